#pragma once
// For the tests that drive the programs' windows on an X server of their own (Xvfb): the
// windows found by their titles, closed as a window manager's close button closes them,
// keys and clicks given as a user gives them (xdotool's test input), and pictures of the
// screen kept as artefacts.
#include <QImage>
#include <QRect>

#include <chrono>
#include <string>

struct _XDisplay;

namespace kest_testing {

class XDesktop {
public:
    // The display of that name; open() is false when it cannot be opened.
    explicit XDesktop(const std::string& display);
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    bool open() const { return display_ != nullptr; }
    QSize screen_size() const;

    // A shown top-level window whose title begins with `title`, found within `wait`; 0 when none.
    unsigned long find(const std::string& title, std::chrono::milliseconds wait) const;
    // True once no shown window has such a title, within `wait`.
    bool gone(const std::string& title, std::chrono::milliseconds wait) const;
    // The window's place and size on the screen.
    QRect geometry(unsigned long window) const;
    std::string title(unsigned long window) const;

    // What a window manager's close button does: the window is asked to close (WM_DELETE_WINDOW).
    void close(unsigned long window) const;
    // Keys or key combinations ("Escape", "ctrl+w Tab") typed over the window.
    bool key(const QRect& over, const std::string& keys) const;
    // A text typed where the focus is.
    bool type(const std::string& text) const;
    // A click at a point of the screen.
    bool click(const QPoint& at) const;

    // The screen as it is now, and the part a window covers.
    QImage screenshot() const;
    QImage screenshot(unsigned long window) const;

private:
    // xdotool on this display.
    bool xdotool(const std::string& arguments) const;

    ::_XDisplay* display_ = nullptr;
    std::string name_;
};

}  // namespace kest_testing
