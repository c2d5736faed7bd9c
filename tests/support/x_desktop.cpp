/*
 * Looks at an X server's windows through Xlib and drives them through xdotool, for tests. find()
 * and gone() poll the tree under the root window by title, and the handle found feeds geometry(),
 * title(), close() and screenshot(). These share the one connection display_, so open() must be
 * true before they are called. Keys, text and clicks go through a separate xdotool process, which
 * is given the same display by name_.
 */
#include "tests/support/x_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <thread>
#include <vector>

#include "platform/output/tool_run.h"

namespace kest_testing {
namespace {

using namespace std::chrono_literals;

// Empty when the property is absent, has another type or does not hold 8-bit items. The length
// 1024 counts 32-bit units, so at most 4096 bytes are read.
std::string property_text(Display* d, Window w, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(d, w, property, 0, 1024, False, type, &actual, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr) XFree(data);
    return text;
}

std::string window_title(Display* d, Window w) {
    std::string name = property_text(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False));
    // Programs that set no UTF-8 title may still have the older WM_NAME.
    return name.empty() ? property_text(d, w, XA_WM_NAME, XA_STRING) : name;
}

// IsViewable also requires the window's ancestors to be mapped, so a mapped child of a hidden
// window does not count.
bool viewable(Display* d, Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) != 0 && a.map_state == IsViewable;
}

// The shown windows below the root whose title begins with `title`, deepest last.
std::vector<Window> titled(Display* d, const std::string& title) {
    std::vector<Window> found;
    std::function<void(Window)> walk = [&](Window w) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        // Zero also when the window went away during the walk; its branch is then skipped.
        if (XQueryTree(d, w, &root, &parent, &children, &count) == 0) return;
        for (unsigned int i = 0; i < count; ++i) {
            if (viewable(d, children[i]) && window_title(d, children[i]).rfind(title, 0) == 0) found.push_back(children[i]);
            walk(children[i]);
        }
        if (children != nullptr) XFree(children);
    };
    walk(DefaultRootWindow(d));
    return found;
}

QImage image_of(Display* d, int x, int y, int width, int height) {
    XImage* shot = XGetImage(d, DefaultRootWindow(d), x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (shot == nullptr) return {};
    QImage image(width, height, QImage::Format_RGB32);
    // The pixel is taken as 0xRRGGBB and given full alpha: 0x336699 becomes 0xff336699.
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) image.setPixel(col, row, QRgb(XGetPixel(shot, col, row) | 0xff000000u));
    XDestroyImage(shot);
    return image;
}

// Windows come and go while they are looked at: a request about one that has just gone
// fails, which is no reason to end the test program.
int pass_over(Display*, XErrorEvent*) { return 0; }

}  // namespace

XDesktop::XDesktop(const std::string& display)
    : display_(display.empty() ? nullptr : XOpenDisplay(display.c_str())) {
    // Xlib's default handler ends the process on a protocol error. The replacement holds for the
    // whole process, not just this connection.
    XSetErrorHandler(pass_over);
    if (display_ != nullptr) name_ = DisplayString(display_);
}

XDesktop::~XDesktop() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

QSize XDesktop::screen_size() const {
    return {DisplayWidth(display_, DefaultScreen(display_)), DisplayHeight(display_, DefaultScreen(display_))};
}

unsigned long XDesktop::find(const std::string& title, std::chrono::milliseconds wait) const {
    const auto until = std::chrono::steady_clock::now() + wait;
    do {
        XSync(display_, False);
        const std::vector<Window> found = titled(display_, title);
        // A parent is listed before its children, so the last match is the inner window, not a
        // frame around it with the same title.
        if (!found.empty()) return found.back();
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < until);
    return 0;
}

bool XDesktop::gone(const std::string& title, std::chrono::milliseconds wait) const {
    const auto until = std::chrono::steady_clock::now() + wait;
    do {
        XSync(display_, False);
        if (titled(display_, title).empty()) return true;
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

QRect XDesktop::geometry(unsigned long window) const {
    XWindowAttributes a;
    if (XGetWindowAttributes(display_, window, &a) == 0) return {};
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame. Translating the window's own 0,0 gives the place on the screen.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

std::string XDesktop::title(unsigned long window) const { return window_title(display_, window); }

void XDesktop::close(unsigned long window) const {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &e);
    // No reply is awaited, so without the flush the message could stay in Xlib's output buffer.
    XFlush(display_);
}

bool XDesktop::xdotool(const std::string& arguments) const {
    return plat::run_tool("DISPLAY='" + name_ + "' xdotool " + arguments).rc == 0;
}

bool XDesktop::key(const QRect& over, const std::string& keys) const {
    const QPoint at = over.center();
    // The pointer moves first, for displays where the focus follows it. The keys stay unquoted so
    // that "ctrl+w Tab" reaches xdotool as two keys.
    return xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " key " + keys);
}

bool XDesktop::type(const std::string& text) const { return xdotool("type --delay 5 '" + text + "'"); }

bool XDesktop::click(const QPoint& at) const {
    return xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1");
}

QImage XDesktop::screenshot() const {
    const QSize size = screen_size();
    return image_of(display_, 0, 0, size.width(), size.height());
}

QImage XDesktop::screenshot(unsigned long window) const {
    // XGetImage fails for an area reaching outside the root, so the window is clipped: one at x
    // -10, 200 wide, is pictured from 0, 190 wide. A vanished window has an empty geometry and
    // gives a null image.
    const QRect r = geometry(window).intersected(QRect(QPoint(0, 0), screen_size()));
    return r.isEmpty() ? QImage() : image_of(display_, r.x(), r.y(), r.width(), r.height());
}

}  // namespace kest_testing
