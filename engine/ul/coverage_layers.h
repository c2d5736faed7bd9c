#pragma once
// Coverage layers: every face increase is a layer charged from the age it was added, and a
// decrease comes off the newest layers first. The minimum premium's layer charge and the
// face-change charges of the target and minimum premiums are built on them.
#include "runtime/bounded_array.h"

namespace engine::ul {

using rt::Integer;
using rt::Single;

// The layers of rows first to last from the face by row; a run from the issue age starts
// the layers afresh.
void BuildFaceLayers(Integer issue_age, Integer first_row, Integer last_row, const rt::Array<Single>& faces,
                     rt::Array<Single>& layers);

// The layer charge of row r for the minimum premium. `segment` is the segment counter of
// one premium schedule run (start it at 1).
Single layer_charge(Integer r, Integer& segment);

// Segment layers 7Y last in, first out at a segment start (3Y too when `replacing`); the
// counter moves to the next segment at its start row. True at a segment's start row.
bool update_segment_layers(Integer r, Integer& segment, bool replacing);

// The face-change charges of row r over the coverage layers (total, rider part and all but
// the last segment's), for two plans or the rating method flag 1; else three zeros.
void LayerPremiums(Integer segment_count, Integer row, Single& total, Single& rider_part, Single& all_but_last);

}  // namespace engine::ul
