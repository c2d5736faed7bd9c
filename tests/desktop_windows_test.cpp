// The print engine's windows and the presentation program on an X server of their own, as a
// user on a Linux desktop with no printer installed meets them: each window closed each way a
// user closes it (its Cancel or Exit button, the title bar's close button, Esc, Ctrl+W) for
// each demo client and a new one, and the program's exit status read; a print answered in the
// print dialog and the PDF printer's save dialog, the PDF it writes read with the poppler
// tools. The programs run with a font configuration that does not know the report fonts, as
// on a desktop without them: the fonts then live with the application, which a crash on the
// way out (the fonts dropped after Qt's own end) would show as a signal here.
//
// Pictures of the windows at the screen's size are kept under artefacts/desktop-<w>x<h>.
// CTest runs the program under xvfb-run at 1366 x 768 and 1920 x 1080; without a display the
// tests skip.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/framework/core/control_file.h"
#include "platform/output/tool_run.h"
#include "platform/process.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/runnable_tree_copy.h"
#include "tests/support/x_desktop.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The display the test was given, kept before the tree copy takes it from the environment.
const std::string kDisplay = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";

enum class Way { button, close_box, escape, ctrl_w };

const char* way_name(Way w) {
    switch (w) {
    case Way::button: return "Button";
    case Way::close_box: return "CloseBox";
    case Way::escape: return "Esc";
    case Way::ctrl_w: return "CtrlW";
    }
    return "";
}

// A demo client by first name, or a client the database does not hold yet.
struct Client {
    const char* name;
    std::string interchange;  // its [CLIENT] lines
};

const std::vector<Client> kClients = {
    {"Alice", "ClientFirstName=Alice\r\nClientLastName=Demo\r\n"},
    {"Brian", "ClientFirstName=Brian\r\nClientLastName=Demo\r\n"},
    {"Carla", "ClientFirstName=Carla\r\nClientLastName=Demo\r\n"},
    {"NewClient", "ClientFirstName=Pia\r\nClientLastName=Newland\r\nClientAge=38\r\nClientSex=Female\r\n"
                  "FIELD(17)=Yes\r\nFIELD(101)=3000\r\nFIELD(37)=3000\r\nPremiumDetail=3000,20\r\n"},
};

class DesktopWindows : public kest_testing::RunnableTreeCopy {
protected:
    void SetUp() override {
        if (kDisplay.empty()) GTEST_SKIP() << "no X display";
        RunnableTreeCopy::SetUp();
        ASSERT_TRUE(desktop.open()) << "the display " << kDisplay << " cannot be opened";
        const QSize screen = desktop.screen_size();
        artefacts = std::string(KEST_BUILD_DIR) + "/artefacts/desktop-" + std::to_string(screen.width()) + "x" +
                    std::to_string(screen.height());
        fs::create_directories(artefacts);
        // A desktop whose font configuration knows other fonts than the reports' (the default),
        // and one that knows no font at all.
        other_fonts = base + "/fonts-other.conf";
        no_fonts = base + "/fonts-none.conf";
        const std::string other = base + "/other-fonts";
        fs::create_directories(other);
        rt::write_file(other + "/SubstituteSans-Regular.ttf", renamed_family(prog + "/Fonts/LiberationSans-Regular.ttf"));
        write_font_configuration(other_fonts, other);
        write_font_configuration(no_fonts, base + "/no-such-font-folder");
        font_configuration = other_fonts;
    }

    void write_font_configuration(const std::string& file, const std::string& folder) {
        rt::write_file(file, "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + folder + "</dir><cachedir>" + base +
                                 "/font-cache</cachedir></fontconfig>\n");
    }

    // A font of a family the reports never ask for: a report font with its family renamed in
    // its name table (both the single-byte and the UTF-16 records), same length, so nothing
    // else in the file moves.
    static std::string renamed_family(const std::string& font) {
        std::string bytes = rt::read_file(font);
        const auto rename = [&bytes](const std::string& from, const std::string& to) {
            for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
                bytes.replace(at, from.size(), to);
        };
        const auto utf16 = [](const std::string& ascii) {
            std::string wide;
            for (char c : ascii) wide += std::string(1, '\0') + c;
            return wide;
        };
        rename("Liberation", "Substitute");
        rename(utf16("Liberation"), utf16("Substitute"));
        return bytes;
    }

    // The client calculated and printed to PDF by the batch road, which leaves its session (the
    // control file and the bridge file the print engine reads) and the client's presentation
    // bridge file; the PDF's pages.
    int calculate(const Client& c) {
        const std::string pdf = base + "/" + c.name + ".pdf";
        rt::write_file(base + "/KestApps.dat", "[SYSTEM]\r\nFileCreatedBy=DesktopWindows\r\nCompanyNumber=9\r\n"
                                               "Action=PDF\r\nCreateBridge=Yes\r\nOutputFile=" + pdf + "\r\n[CLIENT]\r\n" +
                                               c.interchange);
        EXPECT_EQ(run(prog + "/AlmaDesk"), 0);
        EXPECT_TRUE(fs::exists(pdf)) << rt::Join(lines_of(base + "/KestApps.log"), "\n");
        return pages_of(pdf);
    }

    static int pages_of(const std::string& pdf) {
        std::smatch m;
        const std::string info = plat::tool_output("pdfinfo '" + pdf + "'");
        return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1].str()) : -1;
    }

    // The session run again as the workbench runs it: kind 1 the preview, 2 a print (`part` 0
    // a single print, 1 the first client of a batch).
    void set_run(int kind, const std::string& part = "0") {
        engine::ControlFileData d;
        ASSERT_EQ(engine::read_control_data(prog + "/Control.txt", d), 0);
        d.run_kind = engine::Integer(kind);
        d.text(16) = part;
        engine::write_control_data(prog + "/Control.txt", d);
    }
    std::string control_text(int n) {
        engine::ControlFileData d;
        EXPECT_EQ(engine::read_control_data(prog + "/Control.txt", d), 0);
        return d.text(n);
    }

    // Starts a program of the tree on the display.
    void start(plat::ChildProcess& p, const std::string& program, const std::vector<std::string>& args = {}) {
        ::setenv("DISPLAY", kDisplay.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("FONTCONFIG_FILE", font_configuration.c_str(), 1);
        ASSERT_TRUE(p.start(program, args, fs::path(program).parent_path().string())) << p.error_message();
        for (const char* v : {"DISPLAY", "QT_QPA_PLATFORM", "FONTCONFIG_FILE"}) ::unsetenv(v);
    }

    unsigned long window(const std::string& title) {
        const unsigned long w = desktop.find(title, 60s);
        EXPECT_NE(w, 0u) << "no window \"" << title << "\"";
        return w;
    }

    // Does what closing the window takes, until it is gone (a window that just showed may not
    // take a key yet): its own button at `button` (from its top-left corner), the title bar's
    // close button, or a key.
    void close(unsigned long window, const std::string& title, Way way, QPoint button) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            const QRect place = desktop.geometry(window);
            switch (way) {
            case Way::button: ASSERT_TRUE(desktop.click(place.topLeft() + button)); break;
            case Way::close_box: desktop.close(window); break;
            case Way::escape: ASSERT_TRUE(desktop.key(place, "Escape")); break;
            case Way::ctrl_w: ASSERT_TRUE(desktop.key(place, "ctrl+w")); break;
            }
            if (desktop.gone(title, 3s)) return;
        }
        ADD_FAILURE() << "\"" << title << "\" stayed open";
    }

    // The window once it is drawn: more than a plain ground, two pictures a moment apart alike.
    void keep_picture(unsigned long window, const std::string& name) {
        const auto plain = [](const QImage& image) {
            for (int y = 0; y < image.height(); y += 4)
                for (int x = 0; x < image.width(); x += 4)
                    if (image.pixel(x, y) != image.pixel(0, 0)) return false;
            return true;
        };
        QImage shown = desktop.screenshot(window);
        for (int k = 0; k < 25; ++k) {
            std::this_thread::sleep_for(200ms);
            const QImage again = desktop.screenshot(window);
            if (again == shown && !plain(shown)) break;
            shown = again;
        }
        EXPECT_TRUE(shown.save(QString::fromStdString(artefacts + "/" + name + ".png")));
    }

    // The program ended by itself, with exit status 0.
    static void ended_well(plat::ChildProcess& p) {
        ASSERT_EQ(p.wait(60s), plat::ChildProcess::WaitResult::exited) << "still running after its windows closed";
        EXPECT_FALSE(p.ended_abnormally()) << "killed by signal " << p.term_signal();
        EXPECT_EQ(p.exit_code(), 0);
    }

    // The program started, its window `title` pictured as `picture` (when given) and closed
    // the way asked; the program then ends well.
    void open_and_close(const std::string& program, const std::vector<std::string>& args, const std::string& title,
                        Way way, QPoint button, const std::string& picture) {
        plat::ChildProcess p;
        start(p, program, args);
        const unsigned long w = window(title);
        if (w == 0) return;
        if (!picture.empty()) keep_picture(w, picture);
        close(w, title, way, button);
        ended_well(p);
    }

    // Gallery's job line in its data folder, on the client's presentation bridge file.
    void gallery_job(const std::string& line) {
        std::string bridge = rt::read_file(prog + "/Bridge.");
        rt::write_file(base + "/concepts/Client.brg", bridge);
        rt::write_file(base + "/concepts/Chprint.txt", rt::Replace(line, "<bridge>", base + "/concepts/Client.brg") + "\r\n");
    }

    kest_testing::XDesktop desktop{kDisplay};
    std::string artefacts;
    std::string other_fonts, no_fonts, font_configuration;
};

// The preview's Cancel button, from the window's top-left corner: the command row begins 8
// pixels in; the button is 76 by 24 pixels, 12 down.
const QPoint kPreviewCancel(8 + 38, 12 + 12);
// The viewer's caption (the company's name and the page) and its Exit button, the first of
// the small toolbar: 34 pixels square at (8, 3).
const std::string kViewerTitle = "Larkspur Mutual Life Insurance Company - Page";
const QPoint kViewerExit(8 + 17, 3 + 17);

// The preview closes by its Cancel button and its close box; Esc and Ctrl+W are not its own.
TEST_F(DesktopWindows, ThePreviewEndsWellEveryWayItIsClosedForEveryClient) {
    for (const Client& c : kClients) {
        SCOPED_TRACE(c.name);
        calculate(c);
        set_run(1);
        for (Way way : {Way::button, Way::close_box}) {
            SCOPED_TRACE(way_name(way));
            open_and_close(prog + "/FolioFiveWindows", {"SessionID=Control"}, "Report Preview", way, kPreviewCancel,
                           way == Way::button ? std::string("preview-") + c.name : std::string());
        }
    }
}

// The workbench's Print on a desktop without a printer: the print dialog shows the PDF
// printer; its OK asks for the file, into which the whole illustration goes, as many pages as
// the batch's PDF of the same client. A batch's Cancel ends the run well and tells the
// workbench (control string 16 "-1"); Esc and the close box of the print dialog only unload
// it: the run prints every report, as the dialog was opened.
TEST_F(DesktopWindows, APrintGoesToTheFileTheUserNamesOrIsCancelledWell) {
    const int pages = calculate(kClients[0]);
    ASSERT_GT(pages, 0);
    const std::string printed = base + "/Printed.pdf";
    {
        set_run(2);
        plat::ChildProcess p;
        start(p, prog + "/FolioFiveWindows", {"SessionID=Control"});
        const unsigned long options = window("Print");
        ASSERT_NE(options, 0u);
        keep_picture(options, "print-options");
        const QRect at = desktop.geometry(options);
        ASSERT_TRUE(desktop.key(at, "Return"));  // OK, the dialog's default button
        const unsigned long save = window("Save Print Output As");
        ASSERT_NE(save, 0u);
        keep_picture(save, "print-save-as");
        ASSERT_TRUE(desktop.type(printed));
        ASSERT_TRUE(desktop.key(desktop.geometry(save), "Return"));
        ended_well(p);
        EXPECT_EQ(pages_of(printed), pages);
        EXPECT_EQ(plat::run_tool("qpdf --check '" + printed + "'").rc, 0);
        EXPECT_NE(plat::tool_output("pdftotext '" + printed + "' -").find("Alice"), std::string::npos);
    }
    {
        SCOPED_TRACE("a batch's Cancel");
        set_run(2, "1");
        plat::ChildProcess p;
        start(p, prog + "/FolioFiveWindows", {"SessionID=Control"});
        const unsigned long options = window("Print");
        ASSERT_NE(options, 0u);
        // The focus goes from the range (All) to the copies, OK and Cancel.
        ASSERT_TRUE(desktop.key(desktop.geometry(options), "Tab Tab Tab space"));
        ended_well(p);
        EXPECT_EQ(control_text(16), "-1");
    }
    for (Way way : {Way::escape, Way::close_box}) {
        SCOPED_TRACE(way_name(way));
        fs::remove(printed);
        set_run(2);
        plat::ChildProcess p;
        start(p, prog + "/FolioFiveWindows", {"SessionID=Control"});
        const unsigned long options = window("Print");
        ASSERT_NE(options, 0u);
        close(options, "Print", way, {});
        const unsigned long save = window("Save Print Output As");
        ASSERT_NE(save, 0u) << "the run prints on";
        ASSERT_TRUE(desktop.type(printed));
        ASSERT_TRUE(desktop.key(desktop.geometry(save), "Return"));
        ended_well(p);
        EXPECT_EQ(pages_of(printed), pages);
    }
}

// The report fonts are the program folder's own: with a desktop that knows no font at all, and
// with one that knows only another family, the preview shows and closes well, a print to the
// PDF printer writes the whole illustration with the report fonts embedded, and the
// presentation program shows its pages.
TEST_F(DesktopWindows, ThePreviewAndAPrintDrawWithTheProgramFolderFontsWhateverTheDesktopKnows) {
    const int pages = calculate(kClients[0]);
    ASSERT_GT(pages, 0);
    for (const auto& [name, configuration] : {std::pair{"NoFont", no_fonts}, std::pair{"AnotherFamily", other_fonts}}) {
        SCOPED_TRACE(name);
        font_configuration = configuration;
        set_run(1);
        open_and_close(prog + "/FolioFiveWindows", {"SessionID=Control"}, "Report Preview", Way::button,
                       kPreviewCancel, std::string("preview-fonts-") + name);
        const std::string printed = base + "/Printed-" + name + ".pdf";
        set_run(2);
        plat::ChildProcess p;
        start(p, prog + "/FolioFiveWindows", {"SessionID=Control"});
        const unsigned long options = window("Print");
        ASSERT_NE(options, 0u);
        ASSERT_TRUE(desktop.key(desktop.geometry(options), "Return"));
        const unsigned long save = window("Save Print Output As");
        ASSERT_NE(save, 0u);
        ASSERT_TRUE(desktop.type(printed));
        ASSERT_TRUE(desktop.key(desktop.geometry(save), "Return"));
        ended_well(p);
        EXPECT_EQ(pages_of(printed), pages);
        EXPECT_EQ(plat::run_tool("qpdf --check '" + printed + "'").rc, 0);
        EXPECT_NE(plat::tool_output("pdftotext '" + printed + "' -").find("Alice"), std::string::npos);
        const std::string fonts = plat::tool_output("pdffonts '" + printed + "'");
        EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
        EXPECT_EQ(fonts.find("Substitute"), std::string::npos) << fonts;
        // The presentation program draws its pages with the same fonts.
        gallery_job("2,1,\"\",-5,<bridge>,Library,1,1");
        open_and_close(base + "/concepts/Gallery", {}, kViewerTitle, Way::button, kViewerExit,
                       std::string("gallery-fonts-") + name);
    }
}

// The presentation program on each client's bridge file: the viewer of a page list closed
// each way, and the first window of a job that lets the user choose (Show Concept) closed each
// way, also after a concept was viewed and its viewer closed.
TEST_F(DesktopWindows, ThePresentationProgramEndsWellEveryWayItIsClosedForEveryClient) {
    const std::string gallery = base + "/concepts/Gallery";
    for (const Client& c : kClients) {
        SCOPED_TRACE(c.name);
        calculate(c);
        for (Way way : {Way::button, Way::close_box, Way::escape}) {
            SCOPED_TRACE(std::string("viewer ") + way_name(way));
            gallery_job("2,1,\"\",-5,<bridge>,Library,1,1");
            open_and_close(gallery, {}, kViewerTitle, way, kViewerExit,
                           way == Way::button ? std::string("gallery-viewer-") + c.name : std::string());
        }
        for (Way way : {Way::button, Way::close_box, Way::escape}) {
            SCOPED_TRACE(std::string("Show Concept ") + way_name(way));
            gallery_job("2,1,\"\",-30,<bridge>,Library,0");
            plat::ChildProcess p;
            start(p, gallery);
            unsigned long choice = window("Show Concept");
            if (choice == 0) continue;
            if (way == Way::close_box) {
                // A concept viewed first: Select, then View; the viewer's close comes back here.
                const QRect at = desktop.geometry(choice);
                ASSERT_TRUE(desktop.click(at.topLeft() + QPoint(at.width() * 7 / 10, at.height() - 22)));
                ASSERT_TRUE(desktop.click(at.topLeft() + QPoint(at.width() / 10, at.height() - 22)));
                const unsigned long viewer = window(kViewerTitle);
                ASSERT_NE(viewer, 0u);
                close(viewer, kViewerTitle, way, {});
                choice = window("Show Concept");
                ASSERT_NE(choice, 0u);
            }
            if (way == Way::button) keep_picture(choice, std::string("gallery-show-concept-") + c.name);
            // Cancel is the middle one of its five buttons along the bottom.
            const QRect at = desktop.geometry(choice);
            close(choice, "Show Concept", way, QPoint(at.width() / 2, at.height() - 22));
            ended_well(p);
        }
    }
}

}  // namespace
