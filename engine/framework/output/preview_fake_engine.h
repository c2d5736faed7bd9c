#pragma once
// For the window tests: an engine that stands in for the print run. It lists the reports it
// is given, composes sixty lines naming the current report, and counts what the window asks.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/framework/output/report_preview.h"
#include "platform/output/output_device.h"

namespace engine::testing {

struct FakeEngine : PreviewEngine {
    std::vector<PreviewReport> list;
    Integer current = 1;
    bool open = false;
    int composed = 0, printed_all = 0, printed_current = 0, closes = 0;
    std::vector<Integer> companions_started;
    std::vector<Integer> available;
    std::map<Integer, std::vector<std::string>> notes;
    plat::OutputDevice* picture = nullptr;
    std::string pdf;
    PreviewColumns headings;
    int regenerated = 0, test_reports_built = 0;
    bool wide = false;
    rt::Long page_width = -1;

    void attach(plat::OutputDevice& scroll_area, plat::OutputDevice&, rt::Long width) override {
        picture = &scroll_area;
        page_width = width;
        current = 1;
    }
    std::vector<PreviewReport> reports() override { return list; }
    Integer current_report() override { return current; }
    void set_current_report(Integer report) override { current = report; }
    bool printing() override { return false; }
    void compose_current() override {
        ++composed;
        picture->Cls();
        picture->SetCurrentY(0);
        picture->SetFontName("Times New Roman");
        picture->SetFontSize(11);
        for (int line = 0; line < 60; ++line) {
            picture->SetCurrentX(0);
            picture->Print("Report " + std::to_string(current));
            picture->SetCurrentY(picture->CurrentY() + picture->TextHeight("H"));
        }
    }
    bool print_all() override {
        ++printed_all;
        return true;
    }
    void print_current() override { ++printed_current; }
    bool companion_available(Integer run_kind) override {
        return std::find(available.begin(), available.end(), run_kind) != available.end();
    }
    void start_companion(Integer run_kind) override { companions_started.push_back(run_kind); }
    std::vector<std::string> footnote_texts(Integer list_number) override { return notes[list_number]; }
    void show_testing_options() override {}
    std::string pdf_file_name() override { return pdf; }
    void set_pdf_file_name(const std::string& path) override { pdf = path; }
    bool write_pdf() override { return false; }
    PreviewColumns columns() override { return headings; }
    void regenerate() override { ++regenerated; }
    void build_test_reports() override { ++test_reports_built; }
    bool horizontal_scroll() override { return wide; }
    void set_preview_open(bool o) override { open = o; }
    void closed() override { ++closes; }
};

}  // namespace engine::testing
