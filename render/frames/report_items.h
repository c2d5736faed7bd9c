#pragma once
// What report pages draw through the rendering library: the report watermark at
// the start of a page, the line, shape and graph items of footnotes and the sides
// of report frames. The report
// composer hands over its current output device and the item's fields as plain
// values; these routines make the library calls in the order the reports make
// them.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "render/frames/graph_drawer.h"
#include "render/frames/value_table.h"
#include "runtime/basic_types.h"

namespace plat {
class OutputDevice;
}

namespace KestBSKObject2 {

using rt::Integer;
using rt::Long;

class clsControl;
class clsLine;
class clsShape;

// The report's current output device; with `pdf_output` the run writes a PDF
// document and the library draws into the device's PDF document.
struct ReportDevice {
    plat::OutputDevice& device;
    bool pdf_output = false;
};

// Report watermarks.
inline constexpr Integer kWatermarkFailed = 1413;
inline constexpr const char* kWatermarkFailedText = "Watermark failed to show";

struct ReportWatermark {
    bool actuary_keys = false;      // the run was started with the testing keys
    bool agent_copy = false;        // the run prints agent copies
    std::string watermark_code;     // the current report's watermark code
    std::string program_dir;        // where the watermark pictures lie
};

// Puts the page's watermark on: testing before agent copies before the report's
// own code. Returns 0, or kWatermarkFailed when the picture file is missing (a
// PDF run needs it too, though the PDF carries the text).
Integer ShowReportWatermark(const ReportDevice& device, const ReportWatermark& watermark);

// The report hands its device to the library's one device state: the device
// itself, or on a PDF run the PDF document with the page's size (the PDF writer
// answers none of a canvas's questions, and the PDF hand-over sets every part of
// the state). Returns what the library draws on.
DeviceRef SetReportDevice(clsControl& control, const ReportDevice& device);

// Footnote items draw with library objects the report creates by name (so that a
// build without them fails at the item), once it has set its device.

// Footnote line items: colour from the colour table, dash style, arrow heads
// and thickness from the item's attributes 2 to 5. Also the sides of report
// frames (colour 0, thickness 0, solid, no heads).
struct FootnoteLine {
    Long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Long color = 0;
    Integer dash_style = 0;
    Integer arrow_heads = 0;
    Integer thickness = 1;
};
void DrawFootnoteLine(const ReportDevice& device, const FootnoteLine& line, clsLine& drawer);

// What a footnote shape item's attributes (Attr(1) to Attr(6), index 0 unused)
// mean to the shape drawer.
struct FootnoteShapeValues {
    Integer shape_number = 1;
    Integer fill_mode = 0;
    Integer fill_index = 0, outline_index = 0, fade_color_index = 0;
    Integer outline_width = 0;
    Integer shadow_style = 0, shadow_width = 0;
    Integer fade_index = 0, fade_steps = 0;
    double bevel_index = 0;
};
FootnoteShapeValues footnote_shape_values(const std::array<Integer, 7>& attr, Long x1, Long x2);

// Draws a footnote shape from the shape file "<system path>\symbol2.int" with the
// report's colour table and the device's scale width (for the bevel).
void DrawFootnoteShape(const ReportDevice& device, Long x1, Long y1, Long x2, Long y2,
                       const std::array<Integer, 7>& attr, const std::vector<Long>& color_table,
                       const std::string& system_path, Long device_scale_width, clsShape& drawer);

// Footnote graphs: the graph definition's path and the value table the report
// built for the item; the item's text and index name it in the failure message. The
// graph's texts are 10-point Times (the item's font code is not read).
inline constexpr Integer kGraphFileMissing = 956;
inline constexpr Integer kGraphNotDrawn = 1421;

struct FootnoteGraph {
    Long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string graph_file;
    std::string item_text;
    Integer item_index = 0;
};

// The engine error and its message argument: 0; 956 with the missing path; 1421
// with "Graph did not display ..." when the graph class drew nothing. An error the graph
// class raises reaches the caller.
struct ReportItemResult {
    Integer error = 0;
    std::string detail;
};

ReportItemResult DrawFootnoteGraph(const ReportDevice& device, const FootnoteGraph& graph,
                                   const BridgeValueTable& table, GraphDrawer& drawer);
// The same with a graph class created here ("KestBSKObject2.clsGraph").
ReportItemResult DrawFootnoteGraph(const ReportDevice& device, const FootnoteGraph& graph,
                                   const BridgeValueTable& table);

// What a footnote graph's series list reads of the case.
struct FootnoteGraphCase {
    Integer issue_age = 0;
    Integer last_age = 121;  // the ledger's last attained age (L)
    std::function<double(int)> case_value;         // CaseValues(n)
    std::function<std::string(int)> client_data;   // ClientData(n)
    std::function<std::string(int)> report_text;   // ReportText(n)
    // The ledger column of a column code (group letter and number) at an attained age.
    std::function<double(char group, int number, int age)> ledger;
    // A case value as the company formats it for a label.
    std::function<std::string(double)> format_by_company;
};

// The value table of a footnote graph from its series list ("P01,3290,YR0,..."):
// up to 12 series by point (point p is attained age issue age + p - 1), their
// labels in key values 15 on, the series count in key value 2 and the last row
// in key value 3. The report fills the other key values.
BridgeValueTable footnote_graph_values(std::string list, const FootnoteGraphCase& c);

}  // namespace KestBSKObject2
