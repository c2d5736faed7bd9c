/*
 * Answers questions about a concept folder by reading its files anew on each call, so a changed
 * folder is seen at once. The public methods here run their bodies through guarded, which ties an
 * error to the method's name. The three print page lists share one path: print_page_info has
 * list_concept_pages gather the pages, using the public page and name methods, and then reads
 * Frames.pik for the layouts and sheet count. They differ only in how concept infos are placed in
 * the caller's array.
 */
#include "presentation/components/read/concept_new.h"

#include "presentation/components/read/page_layouts.h"
#include "presentation/components/read/track_file.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBSKRead {
namespace {

constexpr const char* kRoutinePrefix = "KestBSKRead.clsConceptNew.";

// Checks before reading so that a missing file gives error 50001 with its path in the text,
// whichever file it is.
std::string existing_file(const std::string& path) {
    if (!rt::file_exists(path)) rt::raise(50001, "", "The file '" + rt::shown_path(path) + "' was not found.");
    return rt::read_file(path);
}

std::string track_path(const std::string& dir) { return dir + "\\" + kTrackFileName; }

// Reads the whole file each time; a print page list does so once per concept for the pages and,
// when infos are wanted, again for the name.
TrackFile read_track_file(const std::string& dir) { return TrackFile(existing_file(track_path(dir))); }

// Turns a null optional argument into error 91 at the point where it is first needed, so a caller
// may leave out what its call does not use.
template <class T>
T& given(T* p) {
    if (p == nullptr) rt::raise(91);
    return *p;
}

// An array that was never sized counts as empty: with 0 as the upper bound, loops from 1 on do not
// run.
Long safe_ubound(const rt::Array<rt::Double>& a) { return a.allocated() ? a.ubound() : 0; }

}  // namespace

// Bundles the arguments of one print page call. It holds references and pointers to the caller's
// objects, so it must not outlive the call. It is filled by position, and view_pages and
// page_sizes have the same type, so reordering fields compiles but swaps the results.
struct clsConceptNew::PrintRequest {
    const std::string& dir;
    const rt::Array<rt::Double>& concepts;
    std::vector<Integer>& view_pages;
    std::vector<Integer>& page_sizes;
    Integer& sheets;
    // Null when the caller wants no concept infos.
    ConceptInfoArray* infos;
    bool multiple_bridges;
    // Runs parallel to concepts: element i is the bridge number for every page of concept i. Read
    // only when multiple_bridges is set.
    const rt::Array<rt::Double>* bridges;
    std::vector<rt::Double>* page_bridges;
};

// The body's bool becomes the method's result. The name passed in ends up in the error source, as
// in KestBSKRead.clsConceptNew.GetConcepts().
template <class F>
bool clsConceptNew::guarded(const char* method, F&& body) {
    return KestError::guarded(m_objError, std::string(kRoutinePrefix) + method + "()", std::forward<F>(body), {});
}

// With names given, list is ignored and may be null; otherwise names are appended to list after
// what it already holds. Names are trimmed but otherwise complete, unlike those of GetConceptName.
bool clsConceptNew::GetConcepts(const std::string& dir, std::vector<std::string>* list,
                                rt::Array<std::string>* names) {
    return guarded("GetConcepts", [&] {
        const TrackFile file = read_track_file(dir);
        const Integer count = file.header().nTrack;
        // Only a count of exactly 0 is reported here. A negative count goes on, and the loop over
        // list then adds nothing.
        if (count == 0)
            rt::raise(50002, "", "No concepts were found in file '" + rt::shown_path(track_path(dir)) + "'.");
        if (names != nullptr) {
            names->redim(0, count);
            for (Integer n = 1; n <= count; ++n) (*names)(n) = rt::Trim(file.track(n).TrackName);
        } else {
            // The null check sits inside the loop, so a missing list raises 91 only once there is
            // a name to store.
            for (Integer n = 1; n <= count; ++n) given(list).push_back(rt::Trim(file.track(n).TrackName));
        }
        return true;
    });
}

bool clsConceptNew::GetNumberOfConcepts(const std::string& dir, Integer& count) {
    return guarded("GetNumberOfConcepts", [&] {
        // A negative count in the file is given as 0, and no error is raised for an empty folder,
        // unlike in GetConcepts.
        count = std::max<Integer>(read_track_file(dir).header().nTrack, 0);
        return true;
    });
}

bool clsConceptNew::GetConceptName(const std::string& dir, Integer concept_number, std::string& name) {
    return guarded("GetConceptName", [&] {
        return ShownConceptName(read_track_file(dir), concept_number, name);
    });
}

// Fills the array from element 1. The first page resizes it to 0 to 1, which cuts off older
// entries; a concept without pages never resizes it, so the caller's contents stay. If the chain
// fails midway, the pages found before remain.
bool clsConceptNew::GetConceptPagesByNum(const std::string& dir, Integer concept_number, rt::Array<Integer>& pages) {
    return guarded("GetConceptPagesByNum", [&] {
        Long k = 0;
        read_track_file(dir).for_each_page(concept_number, [&](Integer page) {
            pages.redim_preserve(0, ++k);
            pages(k) = page;
        });
        return true;
    });
}

// Compares without regard to case or outer spaces, against the full stored name. The first of
// several equal names wins, and no match returns false with pages untouched.
bool clsConceptNew::GetConceptPages(const std::string& dir, const std::string& name, rt::Array<Integer>& pages) {
    return guarded("GetConceptPages", [&] {
        std::vector<std::string> names;
        GetConcepts(dir, &names);
        const std::string key = rt::LCase(rt::Trim(name));
        // List positions count from 0 and concept numbers from 1, hence i + 1.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (rt::LCase(names[i]) == key) return GetConceptPagesByNum(dir, static_cast<Integer>(i + 1), pages);
        return false;
    });
}

// Walks the concepts in the caller's order and appends to view_pages, never clearing it.
void clsConceptNew::list_concept_pages(const PrintRequest& r, InfoStyle style) {
    const Long n = safe_ubound(r.concepts);
    // Drops all old infos and makes one place per concept, so places of concepts without pages
    // stay empty.
    if (r.infos != nullptr && style == InfoStyle::by_position) r.infos->redim(0, n);
    Long with_pages = 0;
    for (Long i = 1; i <= n; ++i) {
        const Integer c = rt::to_integer(r.concepts(i));
        // Must be new for each concept: GetConceptPagesByNum leaves the array alone when there are
        // no pages, so a shared one would repeat the previous concept's pages.
        rt::Array<Integer> pages;
        GetConceptPagesByNum(r.dir, c, pages);
        // Resizing inside the loop leaves the caller's array as it was when no concepts are asked
        // for.
        if (r.infos != nullptr && style == InfoStyle::kept) r.infos->redim_preserve(0, n);
        const Long count = pages.allocated() ? pages.ubound() : 0;
        for (Long k = 1; k <= count; ++k) {
            r.view_pages.push_back(pages(k));
            if (r.multiple_bridges) {
                // A missing bridge list gives the same error as one that is too short. The page
                // itself is already in view_pages by then.
                if (r.bridges == nullptr) rt::raise(rt::err::subscript);
                given(r.page_bridges).push_back((*r.bridges)(i));
            }
            // The info is written once, with the concept's first page, so a concept without pages
            // writes none.
            if (k > 1 || r.infos == nullptr) continue;
            ConceptInfo info{c, {}, static_cast<Integer>(count)};
            // The result is not tested, because an unknown number still yields a text to show.
            GetConceptName(r.dir, c, info.name);
            Long at = i;
            // Counts only concepts with pages: for concepts 2, 4, 1 where 4 has none, the infos
            // land at 1 and 2 instead of 1 and 3.
            if (style == InfoStyle::without_gaps) {
                at = ++with_pages;
                r.infos->redim_preserve(0, at);
            }
            (*r.infos)(at) = info;
        }
    }
}

// Takes the public method's name so that errors carry the name the caller used. Pages are listed
// before Frames.pik is opened, so if that file is missing view_pages has already grown, while
// page_sizes and sheets are unchanged.
bool clsConceptNew::print_page_info(const char* method, InfoStyle style, const PrintRequest& r) {
    return guarded(method, [&] {
        list_concept_pages(r, style);
        AppendLayoutsAndCountSheets(existing_file(r.dir + "\\Frames.pik"), r.view_pages, r.page_sizes, r.sheets);
        return true;
    });
}

bool clsConceptNew::GetPrintPageInfo(const std::string& dir, const rt::Array<rt::Double>& concepts,
                                     std::vector<Integer>& view_pages, std::vector<Integer>& page_sizes,
                                     Integer& sheets, ConceptInfoArray* infos, bool multiple_bridges,
                                     const rt::Array<rt::Double>* bridges, std::vector<rt::Double>* page_bridges) {
    return print_page_info("GetPrintPageInfo", InfoStyle::by_position,
                           {dir, concepts, view_pages, page_sizes, sheets, infos, multiple_bridges, bridges, page_bridges});
}

bool clsConceptNew::GetPrintPageInfoWeb(const std::string& dir, const rt::Array<rt::Double>& concepts,
                                        std::vector<Integer>& view_pages, std::vector<Integer>& page_sizes,
                                        Integer& sheets, ConceptInfoArray* infos, bool multiple_bridges,
                                        const rt::Array<rt::Double>* bridges,
                                        std::vector<rt::Double>* page_bridges) {
    return print_page_info("GetPrintPageInfoWeb", InfoStyle::without_gaps,
                           {dir, concepts, view_pages, page_sizes, sheets, infos, multiple_bridges, bridges, page_bridges});
}

bool clsConceptNew::GetWayfarnPrintPageInfo(const std::string& dir, const rt::Array<rt::Double>& concepts,
                                            std::vector<Integer>& view_pages, std::vector<Integer>& page_sizes,
                                            Integer& sheets, ConceptInfoArray* infos, bool multiple_bridges,
                                            const rt::Array<rt::Double>* bridges,
                                            std::vector<rt::Double>* page_bridges) {
    return print_page_info("GetWayfarnPrintPageInfo", InfoStyle::kept,
                           {dir, concepts, view_pages, page_sizes, sheets, infos, multiple_bridges, bridges, page_bridges});
}

bool clsConceptNew::WriteChprintFile(const std::string& file, Integer view, Integer action, const std::string& dir,
                                     const std::string& bridge_file, rt::Double* start_frame, Integer count,
                                     const rt::Array<rt::Double>* concepts, const rt::Array<rt::Double>* bridges) {
    return guarded("WriteChprintFile", [&] {
        // The job's fields stand in a different order from this method's parameters: the start
        // frame comes second and the bridge file before the folder.
        WriteJobFile(file, {view, start_frame, action, bridge_file, dir, Long{count}, concepts, bridges});
        return true;
    });
}

bool clsConceptNew::ReadChprintFile(const std::string& file, rt::Array<rt::Double>& concepts, std::string* dir,
                                    std::string* bridge_file, rt::Array<rt::Double>* bridges, bool* multiple) {
    return guarded("ReadChprintFile", [&] {
        // The text is discarded; the call is here only for its error 50001 when the file is
        // missing. ReadJobFile opens the path itself.
        existing_file(file);
        ReadJobFile(file, {&concepts, dir, bridge_file, bridges, multiple});
        return true;
    });
}

}  // namespace KestBSKRead
