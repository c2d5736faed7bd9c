#pragma once
// The carrier's help: HTML pages in the company folder's Help folder, opened with the
// desktop's handler for them.
#include <functional>
#include <string>

#include "runtime/basic_types.h"

namespace desk {

inline constexpr rt::Long kHelpContents = -99;

// The help folder and the page of a context number: -99 the contents (index.html), 0 topic
// 7, any other n "topic<n>.html"; a topic without a page shows the contents.
std::string help_folder();
std::string help_page(rt::Long context);

// Opens the page; a carrier without help pages shows nothing and raises nothing.
void ShowHelpTopic(rt::Long context);

// Opens a local page with the desktop's handler; a desktop without one says so, naming the
// file. False when nothing opened it.
bool open_page(const std::string& path);

// Opens a local file with the desktop's handler, false when the desktop has none; tests
// replace it.
extern std::function<bool(const std::string& path)> g_openHelpPage;

void reset_help_topics();

}  // namespace desk
