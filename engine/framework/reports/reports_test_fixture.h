#pragma once
// For the report module's tests: a fresh engine and report module, a case with ledger
// values by age, a report definition file written from records built in the test, and a
// device that records what is drawn on it with plain metrics (6 units a character, 7 in
// bold; a line as high as the font size).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/disk_output.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/output/cls_pdf_file.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/footnote_printer.h"
#include "engine/framework/reports/field_lists.h"
#include "engine/framework/reports/page_composer.h"
#include "engine/framework/reports/pagination.h"
#include "engine/framework/reports/preview_setup.h"
#include "engine/framework/reports/report_definition.h"
#include "engine/framework/reports/report_state.h"
#include "engine/framework/reports/report_table.h"
#include "platform/output/device_settings.h"
#include "render/builds/render_builds.h"
#include "render/core/cls_device.h"

namespace engine::testing {

struct DrawnText {
    std::string text;
    double x, y;
    bool bold;
    int page;
};
struct DrawnLine {
    double x1, y1, x2, y2;
    plat::LineShape shape;
    int page;
};

class RecordingDevice : public plat::DeviceSettings {
public:
    explicit RecordingDevice(double width = 612, double height = 792, plat::DeviceKind kind = plat::DeviceKind::printer)
        : DeviceSettings("Times New Roman"), width_(width), height_(height), kind_(kind) {}
    plat::DeviceKind kind() const override { return kind_; }
    std::string_view class_name() const override { return "Recorder"; }
    rt::Integer ScaleMode() const override { return 3; }
    void SetScaleMode(rt::Integer) override {}
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }
    double TextWidth(std::string_view text) override { return double(text.size()) * (FontBold() ? 7 : 6); }
    double TextHeight(std::string_view) override { return FontSize(); }
    double TwipsPerPixelX() const override { return 20; }
    // What the rendering library asks of a device before it draws a line on it.
    rt::Integer DrawWidth() const override { return draw_width_; }
    void SetDrawWidth(rt::Integer width) override { draw_width_ = width; }
    rt::Integer FillStyle() const override { return fill_style_; }
    void SetFillStyle(rt::Integer style) override { fill_style_ = style; }
    rt::Integer ColorBits() const override { return 24; }
    std::string DeviceName() const override { return "Recorder"; }
    double TwipsPerPixelY() const override { return 20; }
    void Print(std::string_view text) override {
        texts.push_back({std::string(text), CurrentX(), CurrentY(), FontBold(), page});
        SetCurrentX(CurrentX() + TextWidth(text));
    }
    void Line(double x1, double y1, double x2, double y2, plat::Color, plat::LineShape shape) override {
        lines.push_back({x1, y1, x2, y2, shape, page});
    }
    void Arc(double cx, double cy, double, double from, double to) override { arcs.push_back({cx, cy, from, to, {}, page}); }
    void Cls() override { ++clears; }
    void NewPage() override { ++page; }
    rt::Long BookMark(std::string_view name) override {
        bookmarks.push_back(std::string(name) + "@" + std::to_string(page));
        return 1;
    }

    // The texts drawn on one page at one y.
    std::vector<DrawnText> row(int on_page, double y) const {
        std::vector<DrawnText> out;
        for (const DrawnText& t : texts)
            if (t.page == on_page && t.y == y) out.push_back(t);
        return out;
    }
    const DrawnText* find(const std::string& text) const {
        for (const DrawnText& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }

    std::vector<DrawnText> texts;
    std::vector<DrawnLine> lines;
    std::vector<DrawnLine> arcs;
    std::vector<std::string> bookmarks;  // caption@page
    int page = 1;
    int clears = 0;

private:
    rt::Integer draw_width_ = 1, fill_style_ = 1;
    double width_, height_;
    plat::DeviceKind kind_;
};

// One column of a test report: code ("0P"), mask, total type, marker.
struct TestColumn {
    std::string code;
    std::string mask = "#,##0";
    Integer total = 0;
    Integer marker = -99;
    std::string heading = "Value";
};

class ReportsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        KestBSKObject2::reset_device_state();
        KestBSKObject2::RegisterClasses();
        reset_ledger_columns();
        reset_report_state();
        reset_disk_output();
        reset_field_codes();
        reset_footnote_files();
        reset_footnote_printer();
        reset_field_lists();
        g_intIssueAge = 40;
        g_intMaturityAge = 99;
        DefaultLastYear = g_intMaturityAge - g_intIssueAge + 1;
        ReportFilePath = prog("UXLedg.RPT");
        ProductFootnotePath = prog("UXFOOTW.ITF");
        put(ProductFootnotePath, "footnotes");
        ControlText.redim(1, kMinControlTexts);
        ControlValues.redim(1, kMinControlValues);
        ControlText(ctl_text::EngineKind) = "WIN3";
        OutputDevice = &device;
    }

    static ReportDefinition definition(Integer number, const std::vector<TestColumn>& columns) {
        ReportDefinition d;
        d.FileId = kReportFileId;
        d.Version = 1;
        d.MinLength = 6;
        d.ReportNumber = number;
        d.ColumnCount = Integer(columns.size());
        for (Integer c = 1; c <= d.ColumnCount; ++c) {
            const TestColumn& col = columns[std::size_t(c - 1)];
            d.ColumnNumber(c) = Integer(std::stoi(col.code));
            d.ColumnGroup(c) = col.code.substr(col.code.find_first_not_of("-0123456789"));
            d.ColumnFormat(c) = col.mask;
            d.TotalType(c) = col.total;
            d.MarkerCode(c) = col.marker;
            d.HeadingText(c, 6) = col.heading;
        }
        return d;
    }

    static std::string file_of(const std::vector<ReportDefinition>& defs) {
        rt::ByteWriter out;
        for (const ReportDefinition& d : defs) write_report_definition(out, d);
        return out.take();
    }

    void write_reports(const std::vector<ReportDefinition>& defs) { put(ReportFilePath, file_of(defs)); }

    // The column of a variable, allocated on first use.
    static Integer column(const std::string& code) { return ColumnByCode(code); }

    // Column values by policy year 1, 2, ... at the row's attained age.
    void set_values(const std::string& code, const std::vector<float>& by_year) {
        const Integer col = column(code);
        for (std::size_t i = 0; i < by_year.size(); ++i) LedgerMatrix(col, g_intIssueAge + Integer(i)) = by_year[i];
    }

    // Marks the policy years first to last as printed in 10Z.
    void print_years(Integer first, Integer last) {
        const Integer flags = column("10Z");
        for (Integer y = first; y <= last; ++y) LedgerMatrix(flags, y) = 1;
    }

    // A ledger report of the numbered definition, in 10-point Times.
    void add_ledger(Integer number, const std::string& caption = "Ledger", Integer continue_previous = 0) {
        std::string code = std::to_string(number);
        code.insert(0, 4 - std::min<std::size_t>(4, code.size()), '0');
        AddReport(kLedger, code + " Ledger", 0, caption,
                  continue_previous, 0, 0, 10.0f, 0, "", 0, -99, 0, 0, "");
    }

    // The output run's loop: every report that starts a chain, its continuations, then the
    // page end.
    void print_all(Integer copies = 1) {
        PaginateReports();
        ComposeMode = kComposeOutput;
        for (Integer copy = 1; copy <= copies; ++copy) {
            for (Integer b = 1; b <= ReportCount; ++b) {
                if (ReportTable(b).ContinuePrevious == 1) continue;
                CurrentReport = b;
                LayoutPreview();
                do {
                    ComposeLedgerPages();
                    ++CurrentReport;
                } while (CurrentReport <= ReportCount && ReportTable(CurrentReport).ContinuePrevious == 1);
                CurrentReport = b;  // the range puts its first report back before the page ends
                EndPage();
            }
        }
        ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    }

    // The same on a PDF document at `path`.
    void print_pdf(const std::string& path, Integer copies = 1) {
        clsPdfFile pdf;
        ASSERT_TRUE(pdf.CreateDocument(path, false, 612, 792, false));
        OutputDevice = &pdf;
        PdfOutput = -1;
        print_all(copies);
        pdf.EndDoc();
        OutputDevice = &device;
        PdfOutput = 0;
    }

    RecordingDevice device;
};

}  // namespace engine::testing
