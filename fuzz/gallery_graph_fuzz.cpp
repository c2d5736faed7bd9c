// Graph templates as the presentation program loads them (texts filled, parsed, series
// built), with the term rate file and the x-axis label file they name.
#include "fuzz/gallery_case.h"
#include "presentation/gallery/graph/graph_loading.h"
#include "presentation/gallery/graph/graph_series.h"
#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/graph/template_parsing.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/concept_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t which = in.byte() % 3;
    const std::string folder = fuzz::gallery_case();
    gallery::GraphDir = folder;
    // The client's age with its sign, as the page list leaves it for the graphs.
    const gallery::Integer age = static_cast<gallery::Integer>(in.byte() % 241) - 120;
    gallery::InsuredAge = age;
    gallery::BridgeAge(1) = age;
    gallery::BridgeRowCount = 60;
    const std::string_view bytes = in.rest();
    // A term series and a mortgage series, whose files the other inputs fill.
    fuzz::put_file(folder + "/Report1.GRA", which == 0 ? bytes : std::string_view("2,0\r\n75,68\r\n"));
    if (which == 1) fuzz::put_file(folder + "/rates.trm", bytes);
    if (which == 2) fuzz::put_file(folder + "/labels.txt", bytes);
    fuzz::runs_or_ends([] {
        gallery::GraphNumber = 1;
        gallery::ReadGraphReport();
        gallery::GraphField(6) = gallery::GraphField(75) = "SPECIFIED";
        gallery::GraphField(84) = "F";
        gallery::GraphField(24) = "labels.txt";
        gallery::GraphField(78) = "rates";
        gallery::ParseGraphTemplate();
        gallery::BuildGraphSeries();
    });
    return 0;
}
