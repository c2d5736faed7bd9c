#!/usr/bin/env python3
"""Processor time of the interchange batch and instructions of the README's run road, side by
side with an earlier commit built in a worktree of its own (as scripts/regress --from builds
one), both held to one processor.

    bench/processor_time.py [--from REV] [--clients N] [--rounds R] [BUILD_DIR]

REV defaults to 2108d29 (the commit before the batch road was made lean), N to 1000, R to 2;
BUILD_DIR to build/default (built here with the default preset). REV is built in
build/bench-from, a worktree kept between runs, so that a second run builds nothing.

  - Processor time: N bench clients (batch_run.py's variants) without PDFs (Action=NONE with
    CreateBridge=YES) and with them (Action=PDF), batches of at most 250 on fresh copies of
    each tree, the workbench started under `taskset -c 0`. The figure is user + system time
    of the whole process tree (the workbench, its lanes and every engine it waited for, as
    the kernel sums them for a reaped child). The two commits run in turn, A B A B (R rounds,
    the order swapped each round), and the ratio is taken pair by pair, so that the machine's
    drift cancels.
  - Instructions: the README's run road (scripts/run-demo: "Demo, Alice" through an
    interchange batch to a PDF) under valgrind --tool=callgrind --trace-children=yes, every
    process of the run counted, by program; and 12 bench clients each way, per client, with
    a lane's count taken from the start of its own work (a forked lane inherits its parent's
    count).
  - What every run printed: the clients illustrated, and the reasons any was refused.

The figures go to bench/processor_time.latest.txt, the earlier ones kept below the new.
"""
import argparse
import collections
import glob
import os
import platform
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import batch_run  # noqa: E402

START = "2108d29"
ONE_PROCESSOR = ("taskset", "-c", "0")
HEADLESS = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KEST")}


def build_tree(source, build_dir):
    """The runnable tree of the checkout at `source`, built with the default preset."""
    if not os.path.exists(os.path.join(build_dir, "build.ninja")):
        subprocess.run(["cmake", "--preset", "default"], cwd=source, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--target", "runnable_tree"], cwd=source, check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(build_dir, "tree")


def other_tree(rev):
    """REV's runnable tree, built in the worktree build/bench-from (kept for the next run)."""
    work = os.path.join(REPO, "build", "bench-from")
    wanted = subprocess.run(["git", "-C", REPO, "rev-parse", rev + "^{commit}"], capture_output=True, text=True,
                            check=True).stdout.strip()
    here = subprocess.run(["git", "-C", work, "rev-parse", "HEAD"], capture_output=True, text=True).stdout.strip() \
        if os.path.isdir(work) else ""
    if here != wanted:
        subprocess.run(["git", "-C", REPO, "worktree", "remove", "--force", work], stderr=subprocess.DEVNULL)
        shutil.rmtree(work, ignore_errors=True)
        subprocess.run(["git", "-C", REPO, "worktree", "add", "--detach", work, wanted], check=True,
                       stdout=subprocess.DEVNULL)
    return build_tree(work, os.path.join(work, "build", "default")), wanted[:7]


def run_desk(tree, prefix=(), stderr=subprocess.DEVNULL):
    """The workbench on a prepared tree: its exit status, the processor seconds of its whole
    tree, the seconds on the clock and the largest resident set of any process (KiB)."""
    prog = os.path.join(tree, "Alma")
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    done = subprocess.run([*prefix, os.path.join(prog, "AlmaDesk")], cwd=prog, env=HEADLESS,
                          stdout=subprocess.DEVNULL, stderr=stderr)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return done.returncode, cpu, wall, after.ru_maxrss


class Batch:
    """One kind of batch (with or without PDFs) of `clients` bench clients on one tree."""

    def __init__(self, built, scratch, clients, with_pdfs):
        self.built, self.scratch, self.clients, self.with_pdfs = built, scratch, clients, with_pdfs
        self.templates = batch_run.sample_clients()

    def prepared(self, first, count):
        tree = batch_run.fresh_tree(os.path.dirname(self.built), self.scratch)
        output = os.path.join(tree, "Batch%d.pdf" % (first // batch_run.BATCH_LIMIT + 1))
        with open(os.path.join(tree, "KestApps.dat"), "w", newline="", encoding="cp1252") as f:
            f.write(batch_run.batch_file(first, count, self.templates, self.with_pdfs, output))
        return tree

    def run(self, prefix=ONE_PROCESSOR):
        """Processor seconds, seconds on the clock, peak KiB and the log lines of the whole batch."""
        cpu = wall = 0.0
        peak, log = 0, []
        for first in range(0, self.clients, batch_run.BATCH_LIMIT):
            tree = self.prepared(first, min(batch_run.BATCH_LIMIT, self.clients - first))
            status, c, w, rss = run_desk(tree, prefix)
            if status != 0:
                sys.exit("AlmaDesk ended with status %d on %s" % (status, tree))
            cpu, wall, peak = cpu + c, wall + w, max(peak, rss)
            with open(os.path.join(tree, "KestApps.log"), encoding="cp1252") as f:
                log += f.read().splitlines()
        return cpu, wall, peak, log


def timed_pairs(trees, clients, rounds, scratch):
    """Per kind: each side's processor seconds per client, round by round, and the outcome."""
    results = {}
    for with_pdfs in (False, True):
        kind = "with PDFs" if with_pdfs else "without PDFs"
        series = {name: [] for name in trees}
        outcome = {}
        for r in range(rounds):
            order = list(trees) if r % 2 == 0 else list(reversed(list(trees)))
            for name in order:
                cpu, wall, peak, log = Batch(trees[name], scratch, clients, with_pdfs).run()
                series[name].append((cpu / clients, wall / clients, peak))
                good, runs = batch_run.outcome(log, with_pdfs)
                outcome[name] = (good, runs, batch_run.refusals(log))
        results[kind] = series, outcome
    return results


def callgrind_counts(pattern):
    """Instructions of each process whose callgrind output matches `pattern`, by program."""
    by_program = collections.defaultdict(list)
    for path in glob.glob(pattern):
        with open(path, errors="replace") as f:
            text = f.read()
        cmd = re.search(r"^cmd:\s+(\S+)", text, re.M)
        total = re.search(r"^totals:\s+(\d+)", text, re.M) or re.search(r"^summary:\s+(\d+)", text, re.M)
        if cmd and total:
            by_program[os.path.basename(cmd.group(1))].append(int(total.group(1)))
    return by_program


def run_road(built, scratch):
    """Instructions of the README's run road, every process, by program."""
    tree = batch_run.fresh_tree(os.path.dirname(built), scratch)
    pdf = os.path.join(tree, "Demo.pdf")
    lines = ["[SYSTEM]", "FileCreatedBy=RunDemo", "CompanyNumber=9", "Action=PDF", "OutputFile=" + pdf,
             "[CLIENT]", "ClientFirstName=Alice", "ClientLastName=Demo"]
    with open(os.path.join(tree, "KestApps.dat"), "w", newline="", encoding="cp1252") as f:
        f.write("\r\n".join(lines) + "\r\n")
    out = os.path.join(scratch, "road")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    status, _, _, _ = run_desk(tree, ("valgrind", "--tool=callgrind", "--trace-children=yes",
                                      "--callgrind-out-file=%s/cg.%%p" % out))
    if status != 0 or not os.path.exists(pdf):
        sys.exit("the run road wrote no PDF on %s" % tree)
    return callgrind_counts(os.path.join(out, "cg.*"))


# A lane starts its own work here; what it counted before is its parent's, copied by the fork.
LANE_START = "*run_lane*"


def batch_instructions(built, scratch, with_pdfs, clients=12):
    """Instructions per client of a small batch, every process, held to one processor."""
    out = os.path.join(scratch, "batch-cg")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    tree = Batch(built, scratch, clients, with_pdfs).prepared(0, clients)
    status, _, _, _ = run_desk(tree, ONE_PROCESSOR + ("valgrind", "--tool=callgrind", "--trace-children=yes",
                                                      "--zero-before=" + LANE_START,
                                                      "--callgrind-out-file=%s/cg.%%p" % out))
    if status != 0:
        sys.exit("the 12-client batch failed on %s" % tree)
    counts = callgrind_counts(os.path.join(out, "cg.*"))
    return sum(sum(v) for v in counts.values()) / clients


def describe(name, rev):
    return "%s (%s)" % (name, rev)


def report(args, revs, trees, timed, roads, per_client):
    out = []
    current, other = list(trees)
    out.append("Processor time (user + system of the whole process tree) per client, one processor "
               "(taskset -c 0), %d bench clients in batches of at most %d, %d rounds A B / B A"
               % (args.clients, batch_run.BATCH_LIMIT, args.rounds))
    for kind, (series, outcome) in timed.items():
        ratios = [a[0] / b[0] for a, b in zip(series[current], series[other])]
        for name in (other, current):
            cpu = statistics.median(s[0] for s in series[name]) * 1000
            wall = statistics.median(s[1] for s in series[name]) * 1000
            peak = max(s[2] for s in series[name]) / 1024.0
            good, runs, refused = outcome[name]
            out.append("  %-12s %-22s %6.2f ms a client (wall %6.2f ms)  peak %4.0f MiB  %d of %d illustrated"
                       % (kind, describe(name, revs[name]), cpu, wall, peak, good, runs))
            for text, n in refused.most_common():
                out.append("  %-12s %-22s   %d: %s" % ("", "", n, text))
        out.append("  %-12s ratio %s / %s pair by pair: %s  (median %.3f; target at most 0.35)"
                   % (kind, current, other, ", ".join("%.3f" % r for r in ratios), statistics.median(ratios)))
    out.append("Instructions of the README's run road (callgrind, every process of the run):")
    for name in (other, current):
        road = roads[name]
        total = sum(sum(v) for v in road.values())
        parts = ", ".join("%s %s" % (p, "{:,}".format(sum(v))) for p, v in sorted(road.items()))
        out.append("  %-22s %s  (%s)" % (describe(name, revs[name]), "{:,}".format(total), parts))
    out.append("  targets: the whole illustration at most 40,000,000, FolioOne at most 8,000,000")
    out.append("Instructions a client, 12 bench clients on one processor (callgrind, every process):")
    for kind in ("without PDFs", "with PDFs"):
        out.append("  %-12s %s" % (kind, ", ".join("%s %s" % (describe(n, revs[n]), "{:,.0f}".format(per_client[n][kind]))
                                                for n in (other, current))))
    out.append("commands: bench/processor_time.py --from %s --clients %d --rounds %d" % (args.rev, args.clients, args.rounds))
    out.append("taken %s, %s, %d cpus, load average %.1f at the end, %s"
               % (time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()), platform.machine(), os.cpu_count(),
                  os.getloadavg()[0], platform.platform()))
    return "\n".join(out) + "\n"


EARLIER = "Earlier figures, newest first:\n"


def write_figures(text, kept=4):
    path = os.path.join(HERE, "processor_time.latest.txt")
    earlier = []
    if os.path.exists(path):
        head, _, rest = open(path).read().partition(EARLIER)
        earlier = [head.strip("\n")] + [r for r in rest.strip("\n").split("\n\n") if r]
    with open(path, "w") as f:
        f.write(text)
        if earlier:
            f.write("\n" + EARLIER + "\n\n".join(earlier[:kept]) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--from", dest="rev", default=START)
    parser.add_argument("--clients", type=int, default=1000)
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("build_dir", nargs="?", default=os.path.join(REPO, "build", "default"))
    args = parser.parse_args()
    head = subprocess.run(["git", "-C", REPO, "rev-parse", "--short=7", "HEAD"], capture_output=True,
                          text=True).stdout.strip()
    dirty = subprocess.run(["git", "-C", REPO, "status", "--porcelain", "--untracked-files=no"],
                           capture_output=True, text=True).stdout.strip()
    trees = {"this": build_tree(REPO, os.path.abspath(args.build_dir))}
    trees["start"], start_rev = other_tree(args.rev)
    revs = {"this": head + ("+" if dirty else ""), "start": start_rev}
    with tempfile.TemporaryDirectory() as scratch:
        timed = timed_pairs(trees, args.clients, args.rounds, scratch)
        roads = {name: run_road(trees[name], scratch) for name in trees}
        per_client = {name: {kind: batch_instructions(trees[name], scratch, kind == "with PDFs")
                             for kind in ("without PDFs", "with PDFs")} for name in trees}
    text = report(args, revs, trees, timed, roads, per_client)
    write_figures(text)
    sys.stdout.write(text)


if __name__ == "__main__":
    main()
