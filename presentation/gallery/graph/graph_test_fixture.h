#pragma once
// A graph drawn on a page picture with the kit's colours: a box of 300 x 200 at (100, 100)
// without texts (so the plot area is the box itself), bars unless a case says otherwise,
// and the elements' values written into the value table.
#include <vector>

#include "presentation/gallery/drawing/drawing_test_fixture.h"
#include "presentation/gallery/graph/graph_loading.h"
#include "presentation/gallery/graph/graph_state.h"

namespace gallery::testing {

class GraphBoxTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        InsuredAge = 45;
        SelectGraphColors();
        GraphLeft = GraphTop = 100;
        GraphWidth = 300;
        GraphHeight = 200;
        GraphTextHeight = 0;
        GraphKind = "B";
        FillShapes = 1;  // as a graph item sets it
    }
    // Element e's values by point, in value-table column 10 + e, rows 1, 2, ...
    void series(const std::vector<std::vector<float>>& values) {
        GraphElementCount = static_cast<Integer>(values.size());
        PointCount = static_cast<Integer>(values[0].size());
        for (Integer e = 1; e <= GraphElementCount; ++e) {
            ElementValueColumn(e) = static_cast<Integer>(10 + e);
            for (Integer p = 1; p <= PointCount; ++p) {
                PointYear(p) = p;
                ValueTable(static_cast<Integer>(10 + e), p) = values[std::size_t(e - 1)][std::size_t(p - 1)];
            }
        }
    }
};

}  // namespace gallery::testing
