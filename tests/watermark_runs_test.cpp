// The watermarks of the print engine's own runs, on an X server of their own: the demo client
// calculated by the batch road, its session then run again by the print engine with its
// windows as the workbench runs it, and the user's keys and clicks given as a user gives them.
// A run for the actuary keys carries the testing watermark on every page it prints, a print of
// part of the reports (an agent copy) carries the agent's, the testing one winning over it;
// a print of all the reports carries none.
//
// Read with the poppler tools, apart from the print engine: pdftotext finds the watermark's
// text in a PDF the PDF writer wrote; pdfimages finds the picture the printer drew, whose
// alpha mask (stored without loss) is compared with the alpha of the picture file in the
// program folder; pdftoppm's pages, against the same pages printed without a watermark, show
// the watermark's colour where the plain page is white.
//
// Pictures of the previews and of the pages are kept under artefacts/watermarks. CTest runs
// the program under xvfb-run; without a display the tests skip.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

const std::string kDisplay = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";

// The preview's command row begins 8 pixels in, 12 down; its buttons are 76 by 24 pixels,
// Cancel first, Print 84 pixels to the right of it.
const QPoint kPreviewCancel(8 + 38, 12 + 12);
const QPoint kPreviewPrint(8 + 84 + 38, 12 + 12);

// Run kinds as the control file's run line gives them.
constexpr int kPreview = 1;
constexpr int kActuaryKeys = -11;

// The watermark colour the PDF writer's text has, a light red; the picture's grey on paper.
bool watermark_red(QRgb p) { return qRed(p) >= 245 && qGreen(p) >= 180 && qGreen(p) <= 215 && qBlue(p) >= 180 && qBlue(p) <= 215; }
bool watermark_grey(QRgb p) {
    return qRed(p) >= 180 && qRed(p) <= 225 && std::abs(qRed(p) - qGreen(p)) < 6 && std::abs(qGreen(p) - qBlue(p)) < 6;
}
bool white(QRgb p) { return qRed(p) >= 250 && qGreen(p) >= 250 && qBlue(p) >= 250; }

// Pixels of `marked` in the watermark's colour where `plain` is white.
int watermark_pixels(const QImage& marked, const QImage& plain, bool (*colour)(QRgb)) {
    if (marked.size() != plain.size()) return -1;
    int n = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (white(plain.pixel(x, y)) && colour(marked.pixel(x, y))) ++n;
    return n;
}

class WatermarkRuns : public kest_testing::RunnableTreeCopy {
protected:
    void SetUp() override {
        if (kDisplay.empty()) GTEST_SKIP() << "no X display";
        RunnableTreeCopy::SetUp();
        ASSERT_TRUE(desktop.open()) << "the display " << kDisplay << " cannot be opened";
        artefacts = std::string(KEST_BUILD_DIR) + "/artefacts/watermarks";
        fs::create_directories(artefacts);
        plain_pdf = base + "/Plain.pdf";
        rt::write_file(base + "/KestApps.dat", "[SYSTEM]\r\nFileCreatedBy=WatermarkRuns\r\nCompanyNumber=9\r\n"
                                               "Action=PDF\r\nCreateBridge=Yes\r\nOutputFile=" + plain_pdf +
                                               "\r\n[CLIENT]\r\nClientFirstName=Alice\r\nClientLastName=Demo\r\n");
        ASSERT_EQ(run(prog + "/AlmaDesk"), 0);
        ASSERT_TRUE(fs::exists(plain_pdf)) << rt::Join(lines_of(base + "/KestApps.log"), "\n");
        plain_pages = pages_of(plain_pdf);
        ASSERT_GT(plain_pages, 1);
    }

    static int pages_of(const std::string& pdf) {
        std::smatch m;
        const std::string info = plat::tool_output("pdfinfo '" + pdf + "'");
        return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1].str()) : -1;
    }

    // The session run again: the run kind, a single print (no part of a batch) and the
    // testing flag.
    void set_run(int kind, bool testing) {
        engine::ControlFileData d;
        ASSERT_EQ(engine::read_control_data(prog + "/Control.txt", d), 0);
        d.run_kind = engine::Integer(kind);
        d.text(10) = testing ? "-1" : "0";
        d.text(16) = "0";
        engine::write_control_data(prog + "/Control.txt", d);
    }

    // The testing options a tester leaves for a print to a PDF file: the 1116-byte record with
    // the destination "PDF File" (1, the 16-bit number at byte 116) and the file's name (50
    // characters from byte 120); every other option 0, the printer option "Print".
    void testing_options_to_pdf(const std::string& name) {
        std::string record(1116, '\0');
        record[116] = 1;
        record.replace(120, 50, (name + std::string(50, ' ')).substr(0, 50));
        rt::write_file(prog + "/Testing.cfg", record);
    }

    // Starts the print engine on the display; its printer writes into `printer_pdf`.
    void start(plat::ChildProcess& p, const std::string& printer_pdf) {
        ::setenv("DISPLAY", kDisplay.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("KEST_PRINTER_PDF", printer_pdf.c_str(), 1);
        const std::string program = prog + "/FolioFiveWindows";
        ASSERT_TRUE(p.start(program, {"SessionID=Control"}, prog)) << p.error_message();
        for (const char* v : {"DISPLAY", "QT_QPA_PLATFORM", "KEST_PRINTER_PDF"}) ::unsetenv(v);
    }

    unsigned long window(const std::string& title) {
        const unsigned long w = desktop.find(title, 60s);
        EXPECT_NE(w, 0u) << "no window \"" << title << "\"";
        return w;
    }

    // The window once its picture stays the same a moment.
    QImage settled_picture(unsigned long w) {
        QImage shown = desktop.screenshot(w);
        for (int k = 0; k < 25; ++k) {
            std::this_thread::sleep_for(200ms);
            const QImage again = desktop.screenshot(w);
            if (again == shown) break;
            shown = again;
        }
        return shown;
    }

    static bool appears(const std::string& path) {
        for (int k = 0; k < 300 && !fs::exists(path); ++k) std::this_thread::sleep_for(200ms);
        return fs::exists(path);
    }

    // The preview of the session, pictured as `picture`; then, when `printed` is named, its
    // Print, the print options answered with `keys` unless the run goes to a PDF file without
    // them, until `printed` is written; then the preview's Cancel ends the program.
    QImage print_from_preview(const std::string& picture, const std::string& keys, const std::string& printed) {
        if (!printed.empty()) fs::remove(printed);
        plat::ChildProcess p;
        start(p, printed.empty() ? base + "/Unused.pdf" : printed);
        const unsigned long preview = window("Report Preview");
        if (preview == 0) return {};
        const QImage shown = settled_picture(preview);
        EXPECT_TRUE(shown.save(QString::fromStdString(artefacts + "/" + picture + ".png")));
        const QPoint at = desktop.geometry(preview).topLeft();
        if (!printed.empty()) {
            EXPECT_TRUE(desktop.click(at + kPreviewPrint));
            if (!keys.empty()) {
                const unsigned long options = window("Print");
                if (options != 0) EXPECT_TRUE(desktop.key(desktop.geometry(options), keys));
            }
            EXPECT_TRUE(appears(printed)) << "nothing printed into " << printed;
            EXPECT_TRUE(desktop.gone("Printing", 30s)) << "the printing status stayed";
        }
        EXPECT_TRUE(desktop.click(at + kPreviewCancel));
        EXPECT_EQ(p.wait(60s), plat::ChildProcess::WaitResult::exited);
        EXPECT_FALSE(p.ended_abnormally()) << "killed by signal " << p.term_signal();
        EXPECT_EQ(p.exit_code(), 0);
        EXPECT_FALSE(fs::exists(prog + "/Control.ERR")) << rt::read_file(prog + "/Control.ERR");
        return shown;
    }

    // Page `n` as pdftoppm draws it at 72 pixels an inch, also kept as an artefact.
    QImage page_picture(const std::string& pdf, int n, const std::string& name) {
        const std::string stem = artefacts + "/" + name + "-page";
        EXPECT_EQ(plat::run_tool("pdftoppm -png -singlefile -r 72 -f " + std::to_string(n) + " -l " + std::to_string(n) +
                                 " '" + pdf + "' '" + stem + std::to_string(n) + "'")
                      .rc,
                  0);
        return QImage(QString::fromStdString(stem + std::to_string(n) + ".png")).convertToFormat(QImage::Format_RGB32);
    }

    // The pictures pdfimages lists on page `n`, by kind ("image", "smask").
    static std::vector<std::string> image_kinds(const std::string& pdf, int n) {
        const std::vector<std::string> lines = rt::Split(
            plat::tool_output("pdfimages -list -f " + std::to_string(n) + " -l " + std::to_string(n) + " '" + pdf + "'"), "\n");
        std::vector<std::string> kinds;
        const std::regex row(R"(^\s*\d+\s+\d+\s+(\w+)\s+(\d+)\s+(\d+)\s)");
        for (const std::string& line : lines) {
            std::smatch m;
            if (std::regex_search(line, m, row)) kinds.push_back(m[1].str() + " " + m[2].str() + "x" + m[3].str());
        }
        return kinds;
    }

    // The alpha mask of the one picture on page `n`, as pdfimages writes it out.
    QImage page_mask(const std::string& pdf, int n) {
        const std::string stem = base + "/mask-" + std::to_string(n);
        EXPECT_EQ(plat::run_tool("pdfimages -png -f " + std::to_string(n) + " -l " + std::to_string(n) + " '" + pdf +
                                 "' '" + stem + "'")
                      .rc,
                  0);
        return QImage(QString::fromStdString(stem + "-001.png")).convertToFormat(QImage::Format_Grayscale8);
    }

    // The alpha of a picture file of the program folder.
    QImage picture_alpha(const std::string& file) {
        QImage picture;
        EXPECT_TRUE(picture.load(QString::fromStdString(prog + "/" + file), "PNG")) << file;
        QImage alpha(picture.size(), QImage::Format_Grayscale8);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int a = qAlpha(picture.pixel(x, y));
                alpha.setPixel(x, y, qRgb(a, a, a));
            }
        return alpha;
    }

    static int differing_pixels(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += qGray(a.pixel(x, y)) != qGray(b.pixel(x, y));
        return n;
    }

    kest_testing::XDesktop desktop{kDisplay};
    std::string artefacts, plain_pdf;
    int plain_pages = 0;
};

// A tester's run for the actuary keys, printed from its preview to the testing PDF file: every
// page carries "For Testing Use Only" once, as text, in the watermark's colour; the batch's
// PDF of the same case carries it on none. The preview shows the watermark too.
TEST_F(WatermarkRuns, AnActuaryKeysRunCarriesTheTestingWatermarkOnEveryPage) {
    testing_options_to_pdf("Testing.pdf");
    const std::string printed = prog + "/Testing.pdf";
    set_run(kPreview, false);
    const QImage plain_preview = print_from_preview("preview-plain", "", "");
    set_run(kActuaryKeys, true);
    const QImage marked_preview = print_from_preview("preview-actuary-keys", "", printed);
    // The preview is a picture of the pages the PDF writer composes: it shows the PDF's text.
    EXPECT_GT(watermark_pixels(marked_preview, plain_preview, watermark_red), 2000)
        << "the preview's page shows no watermark";

    ASSERT_EQ(pages_of(printed), plain_pages);
    EXPECT_EQ(plat::run_tool("qpdf --check '" + printed + "'").rc, 0);
    for (int n = 1; n <= plain_pages; ++n) {
        SCOPED_TRACE("page " + std::to_string(n));
        // The watermark runs diagonally: its letters come one a line.
        const auto marks = [n](const std::string& pdf) {
            std::string text = plat::tool_output("pdftotext -raw -f " + std::to_string(n) + " -l " + std::to_string(n) +
                                                 " '" + pdf + "' -");
            std::erase_if(text, [](char ch) { return ch == '\n' || ch == ' '; });
            int found = 0;
            for (std::size_t at = text.find("ForTestingUseOnly"); at != std::string::npos;
                 at = text.find("ForTestingUseOnly", at + 1))
                ++found;
            return found;
        };
        EXPECT_EQ(marks(printed), 1);
        EXPECT_EQ(marks(plain_pdf), 0);
        EXPECT_GT(watermark_pixels(page_picture(printed, n, "actuary-keys"), page_picture(plain_pdf, n, "plain"),
                                   watermark_red),
                  5000);
    }
}

// Prints from the preview to the printer: all reports carry no watermark; the current report
// alone is an agent copy with the agent's picture; a run for the actuary keys carries the
// testing picture whether all reports print or only the current one.
TEST_F(WatermarkRuns, APrintCarriesThePictureItsRunAsksFor) {
    set_run(kPreview, false);
    const std::string all = base + "/All.pdf";
    print_from_preview("preview-before-all", "Return", all);
    ASSERT_EQ(pages_of(all), plain_pages);
    for (int n = 1; n <= plain_pages; ++n) EXPECT_TRUE(image_kinds(all, n).empty()) << "page " << n;
    const QImage plain_first = page_picture(all, 1, "printed-all");

    const struct Row {
        const char* name;
        int run_kind;
        const char* keys;      // in the print options: Down chooses "Current Report"
        bool every_report;
        const char* picture;   // the watermark's picture file
        const char* other;
    } rows[] = {
        {"agent-copy", kPreview, "Down Return", false, "Agentonly.wmf", "Testingonly.wmf"},
        {"actuary-keys-agent-copy", kActuaryKeys, "Down Return", false, "Testingonly.wmf", "Agentonly.wmf"},
        {"actuary-keys-all", kActuaryKeys, "Return", true, "Testingonly.wmf", "Agentonly.wmf"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        set_run(r.run_kind, false);
        const std::string printed = base + "/" + r.name + ".pdf";
        print_from_preview(std::string("preview-") + r.name, r.keys, printed);
        const int pages = pages_of(printed);
        // The current report of the preview is its first, the cover page.
        EXPECT_EQ(pages, r.every_report ? plain_pages : 1);
        EXPECT_EQ(plat::run_tool("qpdf --check '" + printed + "'").rc, 0);
        EXPECT_EQ(plat::tool_output("pdftotext -f 1 -l 1 '" + printed + "' -"),
                  plat::tool_output("pdftotext -f 1 -l 1 '" + all + "' -"));
        const QImage expected = picture_alpha(r.picture), other = picture_alpha(r.other);
        for (int n = 1; n <= pages; ++n) {
            SCOPED_TRACE("page " + std::to_string(n));
            ASSERT_EQ(image_kinds(printed, n), (std::vector<std::string>{"image 800x800", "smask 800x800"}));
            const QImage mask = page_mask(printed, n);
            EXPECT_EQ(differing_pixels(mask, expected), 0);
            EXPECT_GT(differing_pixels(mask, other), 1000);
        }
        EXPECT_GT(watermark_pixels(page_picture(printed, 1, r.name), plain_first, watermark_grey), 2000);
    }
}

}  // namespace
