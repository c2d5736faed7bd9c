#include <algorithm>
#include <cstdlib>

#include "presentation/components/read/graph_definition.h"
#include "presentation/gallery/drawing/text_fields.h"
#include "presentation/gallery/graph/graph_loading.h"
#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/shell/binary_fields.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace gallery {
namespace {

// The template's own texts, columns and legend lines are cleared before the next is read, so
// no field of an earlier graph stands in one the new template leaves out. The points, value
// columns and labels stay as the last graph left them until a template with elements replaces
// them.
void clear_loaded_graph() {
    GraphElementCount = 0;
    GraphColumn.clear();
    GraphField.clear();
    ElementLegend.clear();
}

}  // namespace

std::string graph_template_path(Integer number) {
    // The name follows the signed number; the digits are written without the sign.
    return GraphDir + (number <= 99 ? "\\Report" : "\\Rep") + rt::CStr(std::abs(rt::Long{number})) + ".GRA";
}

void ReadGraphReport() {
    clear_loaded_graph();
    const std::string path = graph_template_path(GraphNumber);
    if (!CheckFileExists(path)) return;
    rt::Array<std::string> fields(0, 150);
    rt::Array<Integer> columns(0, 7);
    Integer elements = 0, count = 0;
    try {
        KestBSKRead::ReadGraphTemplate(path, fields, columns, elements, count);
    } catch (const rt::Error&) {
        // A template past 7 elements or 150 fields, or cut short, is no graph.
        return;
    }
    if (elements < 0 || elements > 7 || count < 0 || count > 150) return;
    // conflict: the variable fields of every template text are filled whether or not the
    // presentation shows variables; the reader of templates says so step by step, where the
    // list of its callers only names it among those that fill them when variables are shown.
    for (Integer j = 1; j <= count; ++j) {
        std::string text = fields(j);
        ConvertAtFields(text);
        FillTextVariables(text);
        GraphField(j) = text;
    }
    for (Integer i = 1; i <= elements; ++i) GraphColumn(i) = columns(i);
    GraphElementCount = elements;
}

void ReadDescribeColumns() {
    const std::string path = ProgramDir + "\\DESCRIBE.TXT";
    const BinaryFields f = CheckFileExists(path) ? BinaryFields::of_file(path) : BinaryFields(std::string());
    for (Integer i = 1; i <= GraphElementCount; ++i) {
        const rt::Long at = 22 * (rt::Long{GraphColumn(i)} - 1) + 1;
        // A column past the file's records has empty legend lines.
        const bool held = GraphColumn(i) >= 1 && f.holds(at, 22);
        ElementLegend(1, i) = held ? rt::RTrim(f.text_at(at, 11)) : std::string();
        ElementLegend(2, i) = held ? rt::RTrim(f.text_at(at + 11, 11)) : std::string();
    }
}

}  // namespace gallery
