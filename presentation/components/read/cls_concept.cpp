/*
 * Answers questions about the concepts and pages of a folder, reading its track file afresh on
 * each call so that only the error object lives on between calls. The public methods run their
 * bodies through guarded, which gives errors their source name. For printing, list_pages first
 * appends the pages of the wanted concepts with their names and bridge numbers or positions, and
 * only then are layouts and sheets worked out from Frames.pik, since those depend on the finished
 * page list. The job file methods hand their arguments on to the job file's writer and reader.
 */
#include "presentation/components/read/cls_concept.h"

#include "presentation/components/read/page_layouts.h"
#include "presentation/components/read/track_file.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBSKRead {
namespace {

constexpr const char* kRoutinePrefix = "KestBSKRead.clsConcept.";

std::string track_path(const std::string& dir) { return dir + "\\" + kTrackFileName; }

// Checks first so that a missing file is reported as 50001 with its path; otherwise gives back the
// whole contents.
std::string located(const std::string& path) {
    if (!rt::file_exists(path)) rt::raise(50001, "", "Cannot locate file: " + rt::shown_path(path));
    return rt::read_file(path);
}

TrackFile read_track_file(const std::string& dir) { return TrackFile(located(track_path(dir))); }

// Turns an optional argument left out by the caller into error 91. It is called where an item is
// about to be added, so a null list goes unnoticed when there is nothing to add.
template <class T>
T& given(T* p) {
    if (p == nullptr) rt::raise(91);
    return *p;
}

}  // namespace

// Holds references and pointers to the caller's arguments, so it must not outlive the call it is
// built for.
struct clsConcept::PageRequest {
    const std::string& dir;
    const std::vector<rt::Double>& concepts;
    std::vector<Integer>& view_pages;
    std::vector<std::string>* names;
    bool multiple_bridges;
    const rt::Array<rt::Double>* bridges;
    std::vector<rt::Double>* page_bridges;
    std::vector<Integer>* concept_positions;  // the Wayfarn list: always appended to
    bool wayfarn;
};

// Where one public method calls another, as GetConceptPages calls GetConcepts, the error that
// reaches the caller names the outer method.
template <class F>
bool clsConcept::guarded(const char* method, F&& body) {
    return KestError::guarded(m_objError, std::string(kRoutinePrefix) + method + "()", std::forward<F>(body), {});
}

bool clsConcept::GetConceptNames(const std::string& dir, const rt::Array<rt::Double>& wanted,
                                 rt::Array<std::string>& names) {
    return guarded("GetConceptNames", [&] {
        const TrackFile file = read_track_file(dir);
        // Leaves before names is resized, so the caller's array stays as it was.
        if (file.header().nTrack == 0) return false;
        // An unallocated list counts as no concepts: the result is true and names is left alone.
        const Long k = wanted.allocated() ? wanted.ubound() : 0;
        if (k > 0) names.redim(0, k);
        for (Long i = 1; i <= k; ++i) {
            const Integer c = rt::to_integer(wanted(i));
            // This is the whole stored name, such as "Alpha>>Web", where GetConceptName gives
            // "Alpha".
            if (c > 0) names(i) = rt::Trim(file.track(c).TrackName);
        }
        return true;
    });
}

bool clsConcept::GetConceptName(const std::string& dir, Integer concept_number, std::string& name) {
    return guarded("GetConceptName", [&] {
        // The result is that of ShownConceptName, which can be false with a placeholder already
        // put in name.
        return ShownConceptName(read_track_file(dir), concept_number, name);
    });
}

bool clsConcept::GetConcepts(const std::string& dir, std::vector<std::string>* list, rt::Array<std::string>* names) {
    return guarded("GetConcepts", [&] {
        const TrackFile file = read_track_file(dir);
        const Integer count = file.header().nTrack;
        if (count == 0) return false;
        if (names != nullptr) names->redim(0, count);
        for (Integer n = 1; n <= count; ++n) {
            std::string name = rt::Trim(file.track(n).TrackName);
            // The array wins when both are passed: the list then gets nothing and may be null.
            if (names != nullptr)
                (*names)(n) = std::move(name);
            else
                given(list).push_back(std::move(name));
        }
        return true;
    });
}

bool clsConcept::GetNumberOfConcepts(const std::string& dir, Integer& count) {
    return guarded("GetNumberOfConcepts", [&] {
        // A negative count in the header is reported as 0.
        count = std::max<Integer>(read_track_file(dir).header().nTrack, 0);
        return true;
    });
}

bool clsConcept::GetConceptPagesByNum(const std::string& dir, Integer concept_number, std::vector<Integer>* pages) {
    return guarded("GetConceptPagesByNum", [&] {
        // Here a missing track file is an answer, not an error; list_pages relies on this and
        // simply gets no pages.
        if (!rt::file_exists(track_path(dir))) return false;
        TrackFile(rt::read_file(track_path(dir))).for_each_page(concept_number, [&](Integer page) {
            given(pages).push_back(page);
        });
        return true;
    });
}

bool clsConcept::GetConceptPages(const std::string& dir, const std::string& name, std::vector<Integer>* pages) {
    return guarded("GetConceptPages", [&] {
        std::vector<std::string> names;
        // Without concepts this is false and the search below is skipped; a missing track file
        // raises 50001 here, before the gentler check in GetConceptPagesByNum.
        const bool listed = GetConcepts(dir, &names);
        const std::string key = rt::LCase(rt::Trim(name));
        // The first match wins when names repeat, and its index plus 1 is the concept number. The
        // listed names are already trimmed, so only their case needs levelling.
        for (std::size_t i = 0; listed && i < names.size(); ++i)
            if (rt::LCase(names[i]) == key) return GetConceptPagesByNum(dir, static_cast<Integer>(i + 1), pages);
        return false;
    });
}

void clsConcept::list_pages(const PageRequest& r) {
    // Counts from 1 because i is also the position handed to the Wayfarn list and the index into
    // bridges.
    for (std::size_t i = 1; i <= r.concepts.size(); ++i) {
        const Integer c = rt::to_integer(r.concepts[i - 1]);
        // A new list for each concept, as GetConceptPagesByNum appends and would otherwise repeat
        // earlier pages.
        std::vector<Integer> pages;
        GetConceptPagesByNum(r.dir, c, &pages);
        for (const Integer page : pages) {
            r.view_pages.push_back(page);
            if (r.wayfarn) given(r.concept_positions).push_back(static_cast<Integer>(i));
            if (!r.wayfarn && r.multiple_bridges) {
                if (r.bridges == nullptr) rt::raise(rt::err::subscript);
                // Looked up by place in the request, not by concept number: for concepts 3 and 2,
                // element 1 belongs to concept 3.
                given(r.page_bridges).push_back((*r.bridges)(static_cast<Long>(i)));
            }
            if (r.names == nullptr) continue;
            std::string name;
            // The result is ignored so that each page gets a name entry, keeping names in step
            // with the pages added.
            GetConceptName(r.dir, c, name);
            r.names->push_back(name);
        }
    }
}

bool clsConcept::GetPrintPageInfo(const std::string& dir, const std::vector<rt::Double>& concepts,
                                  std::vector<Integer>& view_pages, std::vector<Integer>& page_sizes,
                                  Integer& sheets, std::vector<std::string>* names, bool multiple_bridges,
                                  const rt::Array<rt::Double>* bridges, std::vector<rt::Double>* page_bridges) {
    return guarded("GetPrintPageInfo", [&] {
        list_pages({dir, concepts, view_pages, names, multiple_bridges, bridges, page_bridges, nullptr, false});
        // Frames.pik is looked for only now, so when it is missing the caller's view_pages has
        // already grown.
        AppendLayoutsAndCountSheets(located(dir + "\\Frames.pik"), view_pages, page_sizes, sheets);
        return true;
    });
}

bool clsConcept::GetWayfarnPrintPageInfo(const std::string& dir, const std::vector<rt::Double>& concepts,
                                         std::vector<Integer>& view_pages, std::vector<Integer>& page_sizes,
                                         Integer& sheets, std::vector<std::string>* names,
                                         std::vector<Integer>* positions) {
    return guarded("GetWayfarnPrintPageInfo", [&] {
        // The false and null arguments switch bridge numbers off; the last one makes positions
        // required as soon as a page is found.
        list_pages({dir, concepts, view_pages, names, false, nullptr, nullptr, positions, true});
        AppendLayoutsAndCountSheets(located(dir + "\\Frames.pik"), view_pages, page_sizes, sheets);
        return true;
    });
}

bool clsConcept::WriteChprintFile(const std::string& file, Integer view, Integer action, const std::string& dir,
                                  const std::string& bridge_file, rt::Double* start_frame, rt::Double count,
                                  const rt::Array<rt::Double>* concepts, const rt::Array<rt::Double>* bridges) {
    return guarded("WriteChprintFile", [&] {
        // The values are matched to the job's fields by place, so their order must follow that
        // struct. The count arrives as a Double and is rounded to a Long.
        WriteJobFile(file, {view, start_frame, action, bridge_file, dir, rt::to_long(count), concepts, bridges});
        return true;
    });
}

bool clsConcept::ReadChprintFile(const std::string& file, rt::Array<rt::Double>& concepts, std::string* dir,
                                 std::string* bridge_file, rt::Array<rt::Double>* bridges, bool* multiple) {
    return guarded("ReadChprintFile", [&] {
        if (!rt::file_exists(file)) rt::raise(50001, "", "File not found: " + rt::shown_path(file));
        // Optional outputs go on as pointers, null where the caller left them out.
        ReadJobFile(file, {&concepts, dir, bridge_file, bridges, multiple});
        return true;
    });
}

}  // namespace KestBSKRead
