#!/usr/bin/env python3
"""Times one whole FolioOne run on the demo carrier's sample UX client (Prop1.ACD), from
process start to results written (control file rewritten, bridge file written).

    bench/folio_one_run.py [BUILD_DIR] [RUNS]

BUILD_DIR defaults to build/bench (configured and built here when missing); RUNS to 50.
The runnable tree is copied to a scratch folder so the build's own tree is never touched;
the control file is put back before each run, as the main program writes it afresh. The
median, with the spread, goes to bench/folio_one_run.latest.txt.

The engine replaces its control file and writes the bridge file durably (fsync of each file
and of its folder). A second series runs with fsync made a no-op through a small preloaded
shim, which shows how much of a run is the engine's own work and how much the disk's; a
third series starts an empty program, the floor that no engine run can go below.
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
REPO = os.path.dirname(HERE)
TARGETS = ["FolioOne", "demo_startup_data", "demo_carrier_data"]


def build(build_dir):
    if not os.path.exists(os.path.join(build_dir, "build.ninja")):
        subprocess.run(["cmake", "-S", REPO, "-B", build_dir, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--target", *TARGETS, "-j4"],
                   check=True, stdout=subprocess.DEVNULL)


def case_tree(build_dir, scratch):
    """A copy of the runnable tree whose control file asks for a full run of Prop1.ACD."""
    tree = os.path.join(scratch, "tree")
    shutil.copytree(os.path.join(build_dir, "tree"), tree)
    prog = os.path.join(tree, "Alma")
    with open(os.path.join(prog, "Control.txt"), newline="") as f:
        lines = f.read().split("\r\n")
    run_line = lines[1].split(",")
    run_line[0] = "1"  # calculate and write the bridge file
    lines[1] = ",".join(run_line)
    bridge = os.path.join(prog, "Larkspur", "Control.Prt")
    lines = [('"%s"' % bridge) if l.endswith('Control.Prt"') else l for l in lines]
    control = "\r\n".join(lines)
    return prog, control, bridge


NO_FSYNC_C = """
int fsync(int fd) { (void)fd; return 0; }
int fdatasync(int fd) { (void)fd; return 0; }
"""


def no_fsync_shim(scratch):
    source = os.path.join(scratch, "no_fsync.c")
    shim = os.path.join(scratch, "no_fsync.so")
    with open(source, "w") as f:
        f.write(NO_FSYNC_C)
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", shim, source], check=True)
    return shim


def run_once(prog, control, bridge, env=None):
    with open(os.path.join(prog, "Control.txt"), "w", newline="") as f:
        f.write(control)
    if os.path.exists(bridge):
        os.remove(bridge)
    start = time.perf_counter()
    done = subprocess.run([os.path.join(prog, "FolioOne"), "SESSIONID=Control"], cwd=prog, env=env)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        err = os.path.join(prog, "Control.ERR")
        detail = open(err, encoding="cp1252").read() if os.path.exists(err) else ""
        sys.exit("FolioOne failed with status %d %s" % (done.returncode, detail))
    return elapsed


def empty_process_ms(runs):
    """What starting any program costs here: the floor under every engine run."""
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(["/bin/true"])
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def main():
    build_dir = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(REPO, "build", "bench")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    build(build_dir)
    with tempfile.TemporaryDirectory() as scratch:
        prog, control, bridge = case_tree(build_dir, scratch)
        run_once(prog, control, bridge)  # warm the page cache
        times = sorted(run_once(prog, control, bridge) * 1000 for _ in range(runs))
        bridge_written = os.path.exists(bridge)
        env = dict(os.environ, LD_PRELOAD=no_fsync_shim(scratch))
        unsynced = sorted(run_once(prog, control, bridge, env) * 1000 for _ in range(runs))
    floor = empty_process_ms(runs)
    commit = subprocess.run(["git", "-C", REPO, "rev-parse", "--short", "HEAD"],
                            capture_output=True, text=True).stdout.strip()
    report = (
        "FolioOne, sample UX client Prop1.ACD (Demo, Alice), process start to results written\n"
        "median %.2f ms  (min %.2f, max %.2f, %d runs)  target: under 10 ms\n"
        "without fsync: median %.2f ms  (min %.2f, max %.2f)\n"
        "an empty process (/bin/true): median %.2f ms\n"
        "bridge file written: %s\n"
        "commit %s, %s, %s, %d cpus, load average %.1f, %s\n"
        % (statistics.median(times), times[0], times[-1], runs,
           statistics.median(unsynced), unsynced[0], unsynced[-1], floor, "yes" if bridge_written else "no",
           commit, time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()), platform.machine(),
           os.cpu_count(), os.getloadavg()[0], platform.platform()))
    with open(os.path.join(HERE, "folio_one_run.latest.txt"), "w") as f:
        f.write(report)
    sys.stdout.write(report)


if __name__ == "__main__":
    main()
