#pragma once
// The hand-off of chosen presentation pages to the workbench's presentation viewer window
// "SkyloomForm": the viewer's settings object, and the check whether a window is open.
#include <array>
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace desk {

// The viewer's settings (one object for the whole run).
class clsSkyloomOCX {
public:
    // Every LastPage slot and ViewType back to 0.
    bool ResetViewerStatus();
    rt::Integer LastPage(rt::Integer view) const;  // views 1 to 5
    void LetLastPage(rt::Integer view, rt::Integer page);
    // Accepted and read back as empty: nothing sets or reads it.
    std::string LastURL() const { return {}; }
    void LetLastURL(const std::string&) {}

    std::string ArtworkDir, ConceptList, GraphDir, LibraryDir, ProgramDir, WindowCaption;
    rt::Integer ViewType = 0;  // 2 overview, 3 presentation, 4 marketing

private:
    std::array<rt::Integer, 5> last_page_{};
};

clsSkyloomOCX& skyloom_settings();

// True when an open window of the program has this name, in any case.
bool IsFormLoaded(const std::string& name);

// Pages 1 to `count` of `pages` (entry 0 unused) of the library, shown in the viewer window in
// place of the main window; `kind` 1 to 6 names the view.
void PickPresentationPages(const std::string& library, const std::vector<rt::Integer>& pages, rt::Integer count,
                           const std::string& program_dir, const std::string& graph_dir, rt::Integer kind);

void reset_presentation_handoff();

}  // namespace desk
