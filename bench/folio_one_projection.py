#!/usr/bin/env python3
"""Times one whole FolioOne run on the demo client with riders (Prop2.ACD: a face increase,
accidental death, children's and waiver riders, monthly premiums, loans), every scenario
projected, from process start to the bridge file written; and counts its instructions with
callgrind, since times on a shared machine drift and instruction counts do not.

    bench/folio_one_projection.py [BUILD_DIR] [RUNS]

BUILD_DIR and RUNS as for folio_one_run.py, whose build, tree and run steps this reuses.
The instructions of the projection alone are ProjectScenario's inclusive count. The time of
the projection alone comes from folio_one_projection_timer (FolioOne with its projection hook
timed inside the process), run as many times in the same tree. Figures go to
bench/folio_one_projection.latest.txt.
"""
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import folio_one_run  # noqa: E402

CLIENT = "Prop2.ACD"


def callgrind(prog, control, scratch, function="engine::ux::ProjectScenario()", skip="UXCmpw"):
    """Total instructions of a run and the inclusive count of `function` (the first line of
    callgrind_annotate naming it and not `skip`)."""
    with open(os.path.join(prog, "Control.txt"), "w", newline="") as f:
        f.write(control)
    out = os.path.join(scratch, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                    os.path.join(prog, "FolioOne"), "SESSIONID=Control"],
                   cwd=prog, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    total = 0
    with open(out) as f:
        for line in f:
            if line.startswith("totals:") or line.startswith("summary:"):
                total = int(line.split()[1])
    annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", out],
                               capture_output=True, text=True, check=True).stdout
    inclusive = 0
    for line in annotated.splitlines():
        if function in line and skip not in line:
            inclusive = int(line.split()[0].replace(",", ""))
            break
    return total, inclusive


def projection_ms(build_dir, prog, control, runs):
    """The median and least time of the projections inside a fresh run, in milliseconds."""
    subprocess.run(["cmake", "--build", build_dir, "--target", "folio_one_projection_timer", "-j4"],
                   check=True, stdout=subprocess.DEVNULL)
    timer = os.path.join(prog, "folio_one_projection_timer")
    shutil.copy(os.path.join(build_dir, "bench", "folio_one_projection_timer"), timer)
    times = []
    for _ in range(runs):
        with open(os.path.join(prog, "Control.txt"), "w", newline="") as f:
            f.write(control)
        done = subprocess.run([timer, "SESSIONID=Control"], cwd=prog, capture_output=True, text=True, check=True)
        times.append(float(done.stderr.split()[-1]))
    times.sort()
    return statistics.median(times), times[0]


def machine_line():
    """The commit, the time and the machine a figure was taken on."""
    commit = subprocess.run(["git", "-C", folio_one_run.REPO, "rev-parse", "--short", "HEAD"],
                            capture_output=True, text=True).stdout.strip()
    return "commit %s, %s, %s, %d cpus, load average %.1f, %s\n" % (
        commit, time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()), platform.machine(), os.cpu_count(),
        os.getloadavg()[0], platform.platform())


def main():
    build_dir = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(folio_one_run.REPO, "build", "bench")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    folio_one_run.build(build_dir)
    with tempfile.TemporaryDirectory() as scratch:
        prog, control, bridge = folio_one_run.case_tree(build_dir, scratch)
        control = control.replace("Prop1.ACD", CLIENT)
        folio_one_run.run_once(prog, control, bridge)  # warm the page cache
        times = sorted(folio_one_run.run_once(prog, control, bridge) * 1000 for _ in range(runs))
        bridge_written = os.path.exists(bridge)
        total, projection = callgrind(prog, control, scratch)
        projection_median, projection_least = projection_ms(build_dir, prog, control, runs)
    report = (
        "FolioOne, sample UX client with riders %s (Demo, Brian), every scenario projected,\n"
        "process start to bridge file written\n"
        "median %.2f ms  (min %.2f, max %.2f, %d runs)\n"
        "the projections inside the run: median %.3f ms  (min %.3f)\n"
        "instructions (callgrind): %s in the whole run, %s in the projections (ProjectScenario)\n"
        "target: the projections under 1 ms, about 3 million instructions\n"
        "bridge file written: %s\n"
        % (CLIENT, statistics.median(times), times[0], times[-1], runs, projection_median, projection_least,
           format(total, ","), format(projection, ","), "yes" if bridge_written else "no")) + machine_line()
    with open(os.path.join(HERE, "folio_one_projection.latest.txt"), "w") as f:
        f.write(report)
    sys.stdout.write(report)


if __name__ == "__main__":
    main()
