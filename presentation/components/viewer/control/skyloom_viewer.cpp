/*
 * Connects a host program to the rendering and reader libraries and holds the state they work on.
 * SetClientInfo fills the value table, the directory setters say where the library lies, and
 * ViewPage hands both to a newly created rendering control that draws on the picture box's
 * surface. The concept and page size queries need only the library directory and use reader
 * objects created for the single call. Drawing and queries turn an exception into false, while the
 * border and pointer setters let the box's errors through to the caller.
 */
#include "presentation/components/viewer/control/skyloom_viewer.h"

#include <QResizeEvent>
#include <vector>

#include "platform/event_pump.h"
#include "platform/output/printer_device.h"
#include "presentation/components/read/bridge_file.h"
#include "presentation/components/read/cls_concept.h"
#include "presentation/components/read/reader_classes.h"
#include "render/frames/cls_control.h"
#include "runtime/convert.h"

namespace skyloom {
namespace {

constexpr QSize kBuiltInPictureSize(480, 640);

// A list handed back to the host: indexed 0 to its count, filled from 1.
template <class T>
void fill_from_one(rt::Array<T>& list, const std::vector<T>& items) {
    // An empty result gives bounds 0 to 0, so a loop from 1 to the upper bound does nothing; three
    // items give 0 to 3, with items[0] in slot 1.
    list.redim(0, static_cast<rt::Long>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) list(static_cast<rt::Long>(i + 1)) = items[i];
}

std::unique_ptr<KestBSKRead::clsConcept> concept_reader() {
    return plat::CreateObjectAs<KestBSKRead::clsConcept>("KestBSKRead.clsConcept");
}

}  // namespace

// The box keeps a reference to events_, so handlers the host sets later take effect without
// telling the box. The label is never shown: it only stores the zoom cursor's pixmap for
// SetMousePointer.
SkyloomViewer::SkyloomViewer(const ViewerBuild& build, QWidget* parent)
    : QWidget(parent),
      build_(build),
      show_box_(new ShowBox(events_, this)),
      mouse_cursor_box_(new QLabel(this)),
      error_(KestError::Version::one, build.steps),
      errors_{build.routine_prefix(), build.logs ? &error_ : nullptr, !build.logs} {
    mouse_cursor_box_->setPixmap(ZoomCursorPicture());
    mouse_cursor_box_->hide();
    show_box_->SetPicture(BuiltInPicture(kBuiltInPictureSize));
    show_box_->setGeometry(rect());
}

// Defined here because the header only forward-declares PrinterDevice, and deleting printer_ needs
// the complete type.
SkyloomViewer::~SkyloomViewer() = default;

void SkyloomViewer::log_failure(const char* routine) { errors_.log(routine); }

std::string SkyloomViewer::frames_file() const { return library_dir_ + "\\Frames.pik"; }

void SkyloomViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    show_box_->setGeometry(rect());
}

bool SkyloomViewer::ViewPage(Integer frame) {
    // Stored before anything can fail, so Refresh tries the same frame again even after a failed
    // view.
    current_frame_ = frame;
    return handled("ViewPage()", [&] {
        // Created before the picture is dropped: if the class is not registered, the box goes on
        // showing what it had.
        auto control = plat::CreateObjectAs<KestBSKObject2::clsControl>(build_.render_control);
        show_box_->SetPicture({});
        plat::PictureDevice& surface = show_box_->surface();
        surface.Cls();
        KestBSKObject2::DrawFrameOptions options;
        options.p_strProgramDir = program_dir_;
        options.p_strArtDir = artwork_dir_;
        options.p_strGraphDir = graph_dir_;
        // Whatever was drawn before a failure shows too.
        struct Repaint {
            // The destructor runs on a normal return and when DrawFrame throws; update() only
            // queues the paint.
            ShowBox* box;
            ~Repaint() { box->update(); }
        } repaint{show_box_};
        return control->DrawFrame(surface, frames_file(), frame, table_, options);
    });
}

bool SkyloomViewer::Refresh() { return ViewPage(current_frame_); }

bool SkyloomViewer::SetClientInfo(const std::string& bridge_file, const rt::Array2<rt::Double>* values,
                                  const rt::Array<std::string>* key_values, const rt::Array<std::string>* key_ids,
                                  Integer num_keys) {
    try {
        ClearValueTable(table_);
        // A false result from the reader is passed on with the table as the reader left it; only
        // an exception reaches the clearing below.
        if (!bridge_file.empty()) return ReadBridgeFile(bridge_file, table_, errors_);
        copy_client_arrays(values, key_values, key_ids, num_keys);
        return true;
    } catch (...) {
        // A failed fill leaves no half table behind.
        ClearValueTable(table_);
        log_failure("SetClientInfo()");
        return false;
    }
}

void SkyloomViewer::copy_client_arrays(const rt::Array2<rt::Double>* values, const rt::Array<std::string>* key_values,
                                       const rt::Array<std::string>* key_ids, Integer num_keys) {
    // An argument left out is no array at all.
    if (values == nullptr || key_values == nullptr || key_ids == nullptr) rt::raise(rt::err::type_mismatch);
    // Slot 0 of either dimension is not copied. An index beyond the table raises, and
    // SetClientInfo then empties the table.
    for (rt::Long i = 1; i <= values->ubound(1); ++i)
        for (rt::Long j = 1; j <= values->ubound(2); ++j) table_.ColValue(i, j) = (*values)(i, j);
    // The upper bound of the key values sets the count for both key arrays, so key_ids must reach
    // as far. With five keys, num_keys 3 copies three, while 0, 1 and 9 copy all five.
    rt::Long k = key_values->ubound();
    if (num_keys > 1 && num_keys < k) k = num_keys;
    for (rt::Long i = 1; i <= k; ++i) {
        table_.KeyValue(i) = (*key_values)(i);
        table_.KeyID(i) = (*key_ids)(i);
        table_.KeyOrder(i) = static_cast<Integer>(i);
    }
    // An array whose upper bound is below zero counts as no keys. The sort rearranges KeyOrder and
    // leaves the keys in place: identifiers b, a, e, d, c give the order 2, 1, 5, 4, 3.
    const Integer n = rt::to_integer(std::max<rt::Long>(k, 0));
    KestBSKRead::SortKeywords(table_.KeyOrder, table_.KeyID, n);
    // fault: the rendering library searches only the first KeyOrder(0) entries, so a table
    // left with the cleared count 0 would find none of the host's keys: the count is set.
    table_.KeyOrder(0) = n;
}

bool SkyloomViewer::GetConceptNames(rt::Array<std::string>& list) {
    return handled("GetConceptNames()", [&] {
        std::vector<std::string> names;
        // The list is refilled even when the read reports false, so the host's old entries do not
        // survive a failed call.
        const bool read = concept_reader()->GetConcepts(library_dir_, &names);
        fill_from_one(list, names);
        return read;
    });
}

bool SkyloomViewer::GetConceptPages(const std::string& name, rt::Array<Integer>& pages) {
    return handled("GetConceptPages()", [&] {
        std::vector<Integer> found;
        const bool read = concept_reader()->GetConceptPages(library_dir_, name, &found);
        fill_from_one(pages, found);
        return read;
    });
}

bool SkyloomViewer::GetConceptPagesByIndexArray(Integer index, rt::Array<Integer>& pages) {
    return handled("GetConceptPagesByIndexArray()", [&] {
        std::vector<Integer> found;
        const bool read = concept_reader()->GetConceptPagesByNum(library_dir_, index, &found);
        fill_from_one(pages, found);
        return read;
    });
}

bool SkyloomViewer::GetConceptPagesByIndex(Integer index, std::string& pages) {
    return handled("GetConceptPagesByIndex()", [&] {
        std::vector<Integer> found;
        const bool read = concept_reader()->GetConceptPagesByNum(library_dir_, index, &found);
        plat::DoEvents();
        pages.clear();
        // The comma goes before every page but the first, so pages 7, 8 and 9 give "7,8,9" and no
        // pages give an empty text.
        for (std::size_t i = 0; i < found.size(); ++i) pages += (i ? "," : "") + rt::CStr(rt::Long{found[i]});
        return read;
    });
}

bool SkyloomViewer::GetPageSizeInches(rt::Single& width, rt::Single& height) {
    return handled("GetPageSizeInches()", [&] {
        auto page = plat::CreateObjectAs<KestBSKRead::clsPage>("KestBSKRead.clsPage");
        return page->GetPageSizeInches(frames_file(), 1, width, height);
    });
}

bool SkyloomViewer::SetBackColor(rt::Long, rt::Long, Integer) { return false; }

void SkyloomViewer::SetBorderStyle(Integer style) {
    border_style_ = style;
    show_box_->SetBorderStyle(style);
}

void SkyloomViewer::SetMousePointer(Integer pointer) {
    mouse_pointer_ = pointer;
    // The box does not know pointer 50, so it gets 99 with the zoom icon, while the property still
    // reads back as 50. Any other pointer clears the icon, so Custom chosen after Zoom does not
    // keep the zoom cursor.
    if (pointer == Zoom) {
        show_box_->SetMouseIcon(mouse_cursor_box_->pixmap());
        show_box_->SetMousePointer(Custom);
        return;
    }
    show_box_->SetMouseIcon({});
    show_box_->SetMousePointer(pointer);
}

// Both the factory and the viewers it makes keep a reference to the build, so it must outlive the
// registration and every viewer.
void register_viewer_build(const ViewerBuild& build) {
    plat::RegisterClass(std::string(build.library) + ".SkyloomViewer",
                        [&build] { return std::unique_ptr<plat::ComObject>(new SkyloomViewer(build)); });
}

}  // namespace skyloom
