#include "desk/core/batch_lanes.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "desk/core/batch_log.h"
#include "desk/core/batch_run.h"
#include "desk/core/client_database.h"
#include "desk/core/control_file_load.h"
#include "desk/core/desk_globals.h"
#include "desk/core/interchange_file.h"
#include "desk/core/engine_runs.h"
#include "runtime/flush_together.h"
#include "runtime/paths.h"

namespace desk {
namespace {

using Position = std::uint16_t;

// A lane's report of one client: its position, whether it failed, the length of its log
// lines, the lines.
struct ReportHead {
    Position position;
    std::uint16_t failed;
    std::uint32_t length;
};

bool write_all(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A position of the batch and the client of the client database it runs.
struct Job {
    Position position;
    rt::Integer client;
};

// The next job from the job pipe, waiting for the workbench to send one; false when the
// workbench has sent its last. A job is written in one write of a few bytes, which a pipe never
// splits, so a read never takes half of one.
bool next_job(int jobs, Job& job) {
    ssize_t n;
    do {
        n = ::read(jobs, &job, sizeof job);
    } while (n < 0 && errno == EINTR);
    return n == sizeof job;
}

void remove_if_there(const std::string& path) {
    if (rt::file_exists(path)) rt::kill(path);
}

// What a lane's runs left under its own names, also when the lane did not end by itself: the
// batch's result files are the last client's, which the workbench writes under the session's.
void remove_lane_work_files(int lane) {
    const rt::Integer own = g_intBatchLane;
    g_intBatchLane = static_cast<rt::Integer>(lane);
    for (const char* ext : {".txt", ".err", ".er2", ".lck"}) remove_if_there(UserDir + "\\" + work_session() + ext);
    remove_if_there(UserDir + g_strCompanyDir + "\\" + work_session() + ".Prt");
    remove_if_there(client_folder() + calc_line_file_name(g_intCalcLine));
    remove_if_there(client_folder() + temp_client_file_name());
    g_intBatchLane = own;
}

// The lane's life: positions from the job pipe until none is left, each client's log lines
// back to the workbench. It ends with the workbench, and never runs the workbench's exit.
[[noreturn]] void run_lane(int lane, pid_t workbench, int jobs, int results,
                           const std::function<void(rt::Integer)>& run_client) {
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != workbench) ::_exit(1);
    g_intBatchLane = lane;
    g_doEvents = nullptr;  // no window belongs to a lane
    g_unloadWaitWindow = nullptr;
    // What the workbench was making durable when it started the lane is the workbench's to flush.
    rt::flush_each_file_alone();
    std::string lines;
    g_batchLogSink = [&lines](const std::string& text) { lines += text; };
    int status = 0;
    try {
        for (Job job{}; next_job(jobs, job);) {
            lines.clear();
            const Position position = job.position;
            g_aryBatchClients(position) = job.client;
            const rt::Integer failures = g_intBatchFailures;
            run_client(position);
            const auto failed = static_cast<std::uint16_t>(g_intBatchFailures != failures);
            const ReportHead head{position, failed, static_cast<std::uint32_t>(lines.size())};
            if (!write_all(results, &head, sizeof head) || !write_all(results, lines.data(), lines.size())) break;
        }
    } catch (...) {
        status = 1;  // the workbench runs the client again itself
    }
    ::_exit(status);
}

struct Lane {
    pid_t pid = -1;
    int results = -1;
    std::string received;
};

// Whole reports out of what a lane sent so far.
void take_reports(Lane& lane, std::map<Position, std::string>& reports) {
    while (lane.received.size() >= sizeof(ReportHead)) {
        ReportHead head;
        std::memcpy(&head, lane.received.data(), sizeof head);
        if (lane.received.size() < sizeof head + head.length) return;
        reports[head.position] = lane.received.substr(sizeof head, head.length);
        if (head.failed != 0) ++g_intBatchFailures;  // the lane's count is its own
        lane.received.erase(0, sizeof head + head.length);
    }
}

}  // namespace

class LaneSet {
public:
    LaneSet(int lanes, const std::function<void(rt::Integer)>& run_client) {
        int jobs[2];
        if (::pipe2(jobs, O_CLOEXEC) != 0) return;
        jobs_ = jobs[1];
        std::fflush(nullptr);  // nothing buffered is written twice
        const pid_t workbench = ::getpid();
        for (int k = 1; k <= lanes; ++k) {
            int results[2];
            if (::pipe2(results, O_CLOEXEC) != 0) break;
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(results[0]);
                ::close(jobs_);
                for (const Lane& other : lanes_) ::close(other.results);
                run_lane(k, workbench, jobs[0], results[1], run_client);
            }
            ::close(results[1]);
            if (pid < 0) {
                ::close(results[0]);
                break;
            }
            lanes_.push_back(Lane{pid, results[0], {}});
        }
        ::close(jobs[0]);
    }

    ~LaneSet() { close_jobs(); }

    // A job for the first lane free; false when no lane takes jobs any more (the workbench then
    // runs the position itself).
    bool send(Position position, rt::Integer client) {
        const Job job{position, client};
        return jobs_ >= 0 && write_all(jobs_, &job, sizeof job);
    }

    // No more jobs: the lanes end once they have run what they took.
    void close_jobs() {
        if (jobs_ >= 0) ::close(jobs_);
        jobs_ = -1;
    }

    // Collects the reports, writing each into the log as soon as every position before it is
    // written; returns when every lane has ended. `next` is the first position not yet written.
    void collect(Position& next) {
        std::vector<pollfd> watched;
        while (true) {
            watched.clear();
            for (const Lane& lane : lanes_)
                if (lane.results >= 0) watched.push_back(pollfd{lane.results, POLLIN, 0});
            if (watched.empty()) break;
            if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) break;
            for (Lane& lane : lanes_)
                if (lane.results >= 0) read_from(lane);
            write_ready(next);
        }
        for (std::size_t k = 0; k < lanes_.size(); ++k) {
            int status = 0;
            while (::waitpid(lanes_[k].pid, &status, 0) < 0 && errno == EINTR) {
            }
            try {
                remove_lane_work_files(static_cast<int>(k + 1));
            } catch (const rt::Error&) {
                // a work file that cannot go stays; the next run of the lane replaces it
            }
        }
    }

    // The log lines of a position a lane reported; false when none did.
    bool report_of(Position position, std::string& lines) {
        auto it = reports_.find(position);
        if (it == reports_.end()) return false;
        lines = std::move(it->second);
        reports_.erase(it);
        return true;
    }

private:
    int jobs_ = -1;

    void read_from(Lane& lane) {
        char buffer[16384];
        const ssize_t n = ::read(lane.results, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
        if (n <= 0) {
            ::close(lane.results);
            lane.results = -1;
            return;
        }
        lane.received.append(buffer, static_cast<std::size_t>(n));
        take_reports(lane, reports_);
    }

    void write_ready(Position& next) {
        std::string lines;
        while (report_of(next, lines)) {
            if (!lines.empty()) append_batch_log(lines);
            ++next;
        }
    }

    std::vector<Lane> lanes_;
    std::map<Position, std::string> reports_;
};

namespace {

// The log lines of a client run here, kept back until the clients before it are written.
std::string lines_of_run(const std::function<void(rt::Integer)>& run_client, Position position) {
    std::string lines;
    g_batchLogSink = [&lines](const std::string& text) { lines += text; };
    try {
        run_client(position);
    } catch (...) {
        g_batchLogSink = nullptr;
        throw;
    }
    g_batchLogSink = nullptr;
    return lines;
}

}  // namespace

int batch_lane_count(rt::Integer clients) {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int processors = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    return std::max(1, std::min<int>(processors, clients - 1));
}

BatchLanes::BatchLanes(int lanes, std::function<void(rt::Integer)> run_client)
    : run_client_(std::move(run_client)), set_(std::make_unique<LaneSet>(lanes, run_client_)) {}

BatchLanes::~BatchLanes() = default;

void BatchLanes::send(rt::Integer position) {
    set_->send(static_cast<Position>(position), g_aryBatchClients(position));
}

void BatchLanes::finish(rt::Integer clients, const std::function<void(rt::Integer)>& before_rerun) {
    set_->close_jobs();
    Position next = 1;
    set_->collect(next);
    std::string lines;
    for (; next < static_cast<Position>(clients); ++next) {
        if (!set_->report_of(next, lines)) {
            before_rerun(next);
            lines = lines_of_run(run_client_, next);
        }
        if (!lines.empty()) append_batch_log(lines);
    }
    run_client_(clients);
}

void run_batch_in_lanes(rt::Integer clients, int lanes, const std::function<void(rt::Integer)>& run_client,
                        const std::function<void(rt::Integer)>& before_rerun) {
    BatchLanes batch(lanes, run_client);
    for (rt::Integer position = 1; position < clients; ++position) batch.send(position);
    batch.finish(clients, before_rerun);
}

}  // namespace desk
