#pragma once
// A batch's clients run side by side, one process per lane, where that gives what a run of one
// client after the other gives: each lane keeps its session work files under names of its own
// (g_intBatchLane), the batch log takes every client's lines in the clients' order, and the
// last client runs in the workbench itself, after the others, so that the work files the batch
// leaves are those of its last client.
#include <functional>

#include "runtime/basic_types.h"

namespace desk {

// The lanes a batch of `clients` can use: the processors this process may run on, at most one
// for each client before the last. 1 runs the batch one client after the other.
int batch_lane_count(rt::Integer clients);

// Runs `run_client` for positions 1 to `clients`: those before the last in `lanes` processes
// forked from this one, the last one here. A lane's lines for the batch log reach the log in
// position order. A position whose lane ended without reporting it runs again here, after
// `before_rerun` for it, and before the last.
void run_batch_in_lanes(rt::Integer clients, int lanes, const std::function<void(rt::Integer)>& run_client,
                        const std::function<void(rt::Integer)>& before_rerun);

}  // namespace desk
