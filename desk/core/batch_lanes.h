#pragma once
// A batch's clients run side by side, one process per lane, where that gives what a run of one
// client after the other gives: each lane keeps its session work files under names of its own
// (g_intBatchLane), the batch log takes every client's lines in the clients' order, and the
// last client runs in the workbench itself, after the others, so that the work files the batch
// leaves are those of its last client.
#include <functional>
#include <memory>

#include "runtime/basic_types.h"

namespace desk {

// The lanes a batch of `clients` can use: the processors this process may run on, at most one
// for each client before the last. 1 runs the batch one client after the other.
int batch_lane_count(rt::Integer clients);

class LaneSet;

// Lanes that take a batch's positions as they come, so that they can start while the workbench
// still adds the batch's clients: `lanes` processes forked from this one, each running
// `run_client` for the positions it takes, with g_aryBatchClients of the position as sent.
class BatchLanes {
public:
    BatchLanes(int lanes, std::function<void(rt::Integer)> run_client);
    ~BatchLanes();
    BatchLanes(const BatchLanes&) = delete;
    BatchLanes& operator=(const BatchLanes&) = delete;

    // Position `position`, its client as g_aryBatchClients holds it now, for the first lane free.
    void send(rt::Integer position);
    // After the positions before `clients` were sent: their lines reach the batch log in position
    // order; a position whose lane ended without reporting it runs again here, after
    // `before_rerun` for it; then position `clients`, the last, runs here.
    void finish(rt::Integer clients, const std::function<void(rt::Integer)>& before_rerun);

private:
    std::function<void(rt::Integer)> run_client_;
    std::unique_ptr<LaneSet> set_;
};

// Runs `run_client` for positions 1 to `clients`: those before the last in `lanes` lanes, the
// last one here (BatchLanes, every position sent at once).
void run_batch_in_lanes(rt::Integer clients, int lanes, const std::function<void(rt::Integer)>& run_client,
                        const std::function<void(rt::Integer)>& before_rerun);

}  // namespace desk
