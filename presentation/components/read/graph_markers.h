#pragma once
// The seven markers that mark a line graph's points on a device without colour: corner
// points in units of the marker's scale, y downward. Marker k is entry k - 1.
#include <vector>

namespace KestBSKRead {

struct MarkerPoint {
    int x, y;
};

inline const std::vector<MarkerPoint> kLineMarkers[7] = {
    {{2, -2}, {2, 2}, {-2, 2}, {-2, -2}},                                   // square
    {{-2, 2}, {-2, -2}, {2, 2}},                                            // triangle
    {{-2, 0}, {0, -2}, {2, 0}, {0, 2}},                                     // diamond
    {{-2, -2}, {0, 0}, {2, -2}, {2, 2}, {0, 0}, {-2, 2}},                   // bow tie
    {{2, -2}, {2, 0}, {0, 2}, {-2, 2}, {-2, 0}, {0, -2}},                   // hexagon
    {{-2, -2}, {2, -2}, {2, 2}},                                            // triangle
    {{-2, -2}, {0, -2}, {0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}, {-2, 0}},   // two squares
};

}  // namespace KestBSKRead
