#pragma once
// The UL proposal reader: the case as the user entered it and the product record turned into
// the module's case state, with the entered face schedule checked against the product.
#include "runtime/basic_types.h"

namespace engine::ul {

// Hook A. Stops with g_intEngineError set when the product is not found or its settings
// are missing, on a reproposal code 1000 to 1099 and on the face-schedule errors.
void ReadProposalCE();

// The parts of the reader that live in their own files, in the order it calls them.
void set_up_insureds();                 // the insureds' coverage records and rating values
void set_up_riders();                   // the rider amounts a single-life case asks for
void set_up_joint_riders();             // the riders of a case on two lives
bool set_up_face_segments();            // face schedule, its checks and the coverage segments;
                                        // false when a check stopped the case
void add_in_force_segment();            // a reproposal's segment at the in-force row
void set_active_riders();               // which riders the rider pass reads

// The yearly schedule's value of column c in policy year y; 0 outside the schedule.
rt::Single schedule_value(rt::Long column, rt::Long year);

}  // namespace engine::ul
