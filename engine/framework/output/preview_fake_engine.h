/*
 * Lets a preview window be tested without a real print run. A test fills the public fields before
 * the window asks, the overrides answer from them, and requests are recorded as counters or lists
 * for the test to read afterwards. The composed pages are real images sized from the requested
 * resolution, so page order, titles and heading positions can be checked at different resolutions.
 */
#pragma once
// For the window tests: an engine that stands in for the print run. It lists the reports it
// is given, composes letter-sized pages for them (a report continuing another shares its
// page), and counts what the window asks.
#include <algorithm>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/framework/output/report_preview.h"

namespace engine::testing {

struct FakeEngine : PreviewEngine {
    std::vector<PreviewReport> list;
    Integer current = 1;
    bool open = false;
    int composed = 0, printed_all = 0, printed_current = 0, closes = 0;
    std::vector<Integer> companions_started;
    std::vector<Integer> available;
    std::map<Integer, std::vector<std::string>> notes;
    std::string pdf;
    PreviewColumns headings;  // at 96 pixels per inch, on every page of a linked report
    std::map<Integer, int> page_count;  // pages of a report; 1 unless given
    bool fixed = true;
    int regenerated = 0, test_reports_built = 0;
    bool prints_test_reports = false;  // a print runs as the testing display opens
    double last_dpi = 0;

    std::vector<PreviewReport> reports() override { return list; }
    Integer current_report() override { return current; }
    void set_current_report(Integer report) override { current = report; }
    bool printing() override { return false; }
    std::vector<PreviewPage> compose_pages(double dpi) override {
        ++composed;
        last_dpi = dpi;
        std::vector<PreviewPage> pages;
        // Report numbers start at 1 while the list starts at 0, hence the r - 1 in each lookup.
        for (Integer r = 1; r <= Integer(list.size()); ++r) {
            // A report with a group mark gets no page of its own, but the first page is always
            // made: a marked report at the head of the list has nothing to share.
            if (list[std::size_t(r - 1)].GroupMark != 0 && !pages.empty()) continue;
            // Looking with contains first keeps page_count free of entries for reports the test
            // did not mention.
            const int count = page_count.contains(r) ? page_count[r] : 1;
            for (int k = 1; k <= count; ++k) {
                PreviewPage page;
                // Letter size in pixels: at 96 dots per inch this is 816 by 1056.
                page.Picture = QImage(int(std::lround(8.5 * dpi)), int(std::lround(11 * dpi)), QImage::Format_RGB32);
                page.Picture.fill(Qt::white);
                QPainter p(&page.Picture);
                p.drawText(QPointF(dpi, dpi), QString("Report %1 page %2").arg(r).arg(k));
                const std::string& title = list[std::size_t(r - 1)].Title;
                // Only later pages carry a number: a two-page "Ledger" gives "Ledger" and "Ledger
                // (page 2)".
                page.Title = k == 1 ? title : title + " (page " + std::to_string(k) + ")";
                page.Report = r;
                if (list[std::size_t(r - 1)].LinkFlag != 0) page.Columns = scaled(headings, dpi);
                pages.push_back(page);
            }
        }
        return pages;
    }
    // Works on a copy, so headings stays at 96 per inch and repeated composing does not add up. An
    // edge at 48 becomes 96 at 192 dots per inch.
    static PreviewColumns scaled(PreviewColumns c, double dpi) {
        const auto at = [dpi](rt::Long v) { return rt::Long(std::lround(double(v) * dpi / 96.0)); };
        for (rt::Long& e : c.Edge) e = at(e);
        c.HeadingTop = at(c.HeadingTop);
        c.HeadingLimit = at(c.HeadingLimit);
        return c;
    }
    bool fixed_headings() override { return fixed; }
    void print_all() override { ++printed_all; }
    void print_current() override { ++printed_current; }
    bool companion_available(Integer run_kind) override {
        return std::find(available.begin(), available.end(), run_kind) != available.end();
    }
    void start_companion(Integer run_kind) override { companions_started.push_back(run_kind); }
    // A list number without notes gives an empty result, and the lookup adds an empty entry to the
    // map.
    std::vector<std::string> footnote_texts(Integer list_number) override { return notes[list_number]; }
    void show_testing_options() override {}
    std::string pdf_file_name() override { return pdf; }
    void set_pdf_file_name(const std::string& path) override { pdf = path; }
    // Reports failure each time and writes nothing.
    bool write_pdf() override { return false; }
    void regenerate() override { ++regenerated; }
    bool build_test_reports() override {
        ++test_reports_built;
        return prints_test_reports;
    }
    void set_preview_open(bool o) override { open = o; }
    void closed() override { ++closes; }
};

}  // namespace engine::testing
