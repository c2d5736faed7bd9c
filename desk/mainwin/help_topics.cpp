#include "desk/mainwin/help_topics.h"

#include "desk/core/desk_globals.h"
#include "desk/support/utility_routines.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "runtime/paths.h"

namespace desk {

namespace {

constexpr rt::Long kDefaultTopic = 7;

// The path goes to the desktop's opener as its argument: never through a shell or a script.
bool desktop_opener(const std::string& path) { return plat::open_with_desktop(rt::resolve_path(path)); }

}  // namespace

std::function<bool(const std::string&)> g_openHelpPage = desktop_opener;

// here: Windows help shows its own message when it cannot show a topic; the desktop's opener
// shows none when no browser is set up, so this message stands in for it.
bool open_page(const std::string& path) {
    if (g_openHelpPage(path)) return true;
    plat::MsgBox("The help file '" + shown_path(path) + "' could not be opened: this desktop has no web browser set up "
                 "to show it." + g_strLineBreak + "Open the file with a browser of your choice.",
                 plat::vbExclamation);
    return false;
}

// here: Windows help files have no reader on Linux; the carrier's help is HTML pages, the
// contents index.html and topic n topic<n>.html, in the company folder's Help folder.
std::string help_folder() { return ProgDir + g_strCompanyDir + "\\Help"; }

std::string help_page(rt::Long context) {
    const std::string contents = help_folder() + "\\index.html";
    if (context == kHelpContents) return contents;
    const std::string topic =
        help_folder() + "\\topic" + std::to_string(context == 0 ? kDefaultTopic : context) + ".html";
    return FileExist(topic) ? topic : contents;
}

void ShowHelpTopic(rt::Long context) {
    if (!FileExist(help_folder() + "\\index.html")) return;
    open_page(help_page(context));
}

void reset_help_topics() { g_openHelpPage = desktop_opener; }

}  // namespace desk
