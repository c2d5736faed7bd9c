/*
 * Puts the library's free functions behind classes that can be registered by name. Errors take one
 * of three ways: some methods run the call inside KestError::guarded with their own name and the
 * object's error member, the frame readers hand that member to the function, and clsColstat and
 * clsGraph forward the call with no error handling of their own. RegisterClasses ties the classes
 * to their names.
 */
#include "presentation/components/read/reader_classes.h"

#include "presentation/components/read/artwork_images.h"
#include "presentation/components/read/bridge_file.h"
#include "presentation/components/read/cls_concept.h"
#include "presentation/components/read/concept_new.h"
#include "presentation/components/read/status_file.h"
#include "runtime/paths.h"

namespace KestBSKRead {

bool clsPage::GetColorInfo(rt::Array<Long>& color, rt::Array<Integer>& solid, rt::Array<Integer>& dos,
                           rt::Array<Long>& pattern, rt::Array<Long>& graph_pattern) {
    return KestError::guarded(m_objError, "KestBSKRead.clsPage.GetColorInfo()", [&] {
        // The namespace must be spelled out: inside the method the bare name finds the method
        // itself, not the free function.
        return KestBSKRead::GetColorInfo(color, solid, dos, pattern, graph_pattern);
    }, {});
}

bool clsPage::ReadFrame(const std::string& file, Integer frame, FrameProperties& props,
                        std::vector<clsPageItem>& items) {
    // The function gets the address of this object's error member, so no guard is put around the
    // call here.
    return KestBSKRead::ReadFrame(file, frame, props, items, &m_objError);
}

bool clsPage::GetPageSizeInches(const std::string& file, Integer frame, rt::Single& width, rt::Single& height) {
    return KestBSKRead::GetPageSizeInches(file, frame, width, height, &m_objError);
}

bool clsPage::LoadSkyloomImage(const std::string& file, rt::Array<Integer>& image, Integer index) {
    return KestError::guarded(m_objError, "KestBSKRead.clsPage.LoadSkyloomImage()", [&] {
        // A missing file is an answer, not an error: the caller gets false and an image cut down
        // to the single element 0. A failure while loading an existing file goes through the guard
        // instead.
        if (!rt::file_exists(file)) {
            image.redim(0, 0);
            return false;
        }
        LoadArtworkImage(file, image, index);
        return true;
    }, {});
}

bool clsArtwork::SetArtworkName(std::string& result, const std::string& folder, const std::string& base_name,
                                const std::string& variable_name, Integer index, const std::string& simple_art_file) {
    return KestError::guarded(m_objError, "KestBSKRead.clsArtwork.SetArtworkName()", [&] {
        // The caller's string is assigned only once the name has been formed, so a failure leaves
        // it as it was.
        result = ArtworkFileName(folder, base_name, variable_name, index, simple_art_file);
        return true;
    }, {});
}

bool clsColstat::SetShowAge(Integer& offset, const std::string& file, const std::string& state) {
    return KestBSKRead::SetShowAge(offset, file, state);
}

bool clsGraph::ReadGraphFile(const std::string& file, rt::Array<std::string>& fields, rt::Array<Integer>& columns,
                             Integer& elements, Integer& field_count) {
    // An error passes through unchanged, with the source that the called function gave it. The
    // other clsGraph methods work the same way.
    return KestBSKRead::ReadGraphFile(file, fields, columns, elements, field_count);
}

bool clsGraph::ReadGraphTemplate(const std::string& file, rt::Array<std::string>& fields,
                                 rt::Array<Integer>& columns, Integer& elements, Integer& field_count) {
    return KestBSKRead::ReadGraphTemplate(file, fields, columns, elements, field_count);
}

bool clsGraph::ReadDefaultColumnNames(const std::string& file, rt::Array<std::string>& names, Integer elements,
                                      const rt::Array<Integer>& columns, const std::string& program_dir,
                                      const std::string& graph_dir) {
    return KestBSKRead::ReadDefaultColumnNames(file, names, elements, columns, program_dir, graph_dir);
}

bool clsGraph::ReadGraphLabels(const std::string& file, rt::Array<std::string>& labels) {
    return KestBSKRead::ReadGraphLabels(file, labels);
}

// The names are plain strings that the compiler does not check against the types. Renaming a class
// leaves its registered name as it is, and a new class needs a line of its own here to be
// registered by this call.
void RegisterClasses() {
    plat::RegisterClassOf<clsPage>("KestBSKRead.clsPage");
    plat::RegisterClassOf<clsArtwork>("KestBSKRead.clsArtwork");
    plat::RegisterClassOf<clsColstat>("KestBSKRead.clsColstat");
    plat::RegisterClassOf<clsGraph>("KestBSKRead.clsGraph");
    plat::RegisterClassOf<clsBridge>("KestBSKRead.clsBridge");
    plat::RegisterClassOf<clsConcept>("KestBSKRead.clsConcept");
    plat::RegisterClassOf<clsConceptNew>("KestBSKRead.clsConceptNew");
}

}  // namespace KestBSKRead
