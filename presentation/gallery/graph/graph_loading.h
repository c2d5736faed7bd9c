#pragma once
// A graph item's graph loaded: its template read and its texts filled, the element colours
// of the device, the graph font, the default legend lines of DESCRIBE.TXT, the template
// parsed and the series built; then plotted.
#include <functional>
#include <string>

#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;
using rt::Long;

// Whether the viewer window is minimised; the viewer installs it. A minimised viewer's page
// loads no graph.
extern std::function<bool()> ViewerMinimised;

bool ShowGraph();
void LoadGraph();
void ReadGraphReport();
void ReadDescribeColumns();
void SetupGraphFonts();
void SelectGraphColors();
void GetElementSlot(Integer n, Integer& slot);
void GetElementColor(Integer n, Integer row, Long& color, Integer& patternIndex);
void GetMemberSlotAndColumn(Integer k, Integer& slot, Integer& column);
void SelectElementGroup(Integer n, Integer& kind);

// The template file of a graph number: Report<n>.GRA up to 99, Rep<n>.GRA from 100.
std::string graph_template_path(Integer number);
// The font size a graph without one takes from its width on the device; 0: no texts.
Integer computed_graph_font_size(Integer width_pixels, double pixels_per_inch);

}  // namespace gallery
