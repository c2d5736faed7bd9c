#!/usr/bin/env python3
"""Times the whole illustration of the demo carrier's sample UX client (Demo, Alice): the
calculation engine FolioOne and then the print engine FolioFive writing the PDF, the two
processes the workbench starts one after the other, from the first start to the PDF written.

    bench/illustration_run.py [BUILD_DIR] [RUNS]

BUILD_DIR defaults to build/bench (configured and built here when missing); RUNS to 30.
The runnable tree is copied to a scratch folder; the control file is put back before each
run, as the main program writes it afresh. Beside the times, callgrind counts the
instructions of one run of each engine (a figure that does not move with the machine's
load). The figures go to bench/illustration_run.latest.txt.
"""
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import folio_one_run

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
# The whole runnable tree: a hand-kept list of targets left the demo's graph out once.
TARGETS = ["runnable_tree"]


def build(build_dir):
    folio_one_run.TARGETS = TARGETS
    folio_one_run.build(build_dir)


def case_tree(build_dir, scratch):
    """A copy of the runnable tree whose control file asks for Prop1.ACD printed to PDF."""
    prog, control, bridge = folio_one_run.case_tree(build_dir, scratch)
    lines = control.split("\r\n")
    lines[1] = ",".join(["96"] + lines[1].split(",")[1:])  # calculate, then print to PDF
    pdf = os.path.join(os.path.dirname(prog), "Demo.pdf")
    lines[2 + 6] = '"%s"' % pdf   # ControlText(6): the PDF
    lines[2 + 14] = '"WIN3"'      # ControlText(14): engines of this suite
    return prog, "\r\n".join(lines), bridge, pdf


def fail(prog, what, status):
    err = os.path.join(prog, "Control.ERR")
    detail = open(err, encoding="cp1252").read() if os.path.exists(err) else ""
    sys.exit("%s failed with status %d %s" % (what, status, detail))


def run_engine(prog, engine, prefix=()):
    done = subprocess.run([*prefix, os.path.join(prog, engine), "SESSIONID=Control"], cwd=prog,
                          capture_output=bool(prefix), text=True)
    if done.returncode != 0:
        fail(prog, engine, done.returncode)
    return done


def fresh(prog, control, *outputs):
    with open(os.path.join(prog, "Control.txt"), "w", newline="") as f:
        f.write(control)
    for path in outputs:
        if os.path.exists(path):
            os.remove(path)


def illustrate(prog, control, bridge, pdf):
    fresh(prog, control, bridge, pdf)
    start = time.perf_counter()
    run_engine(prog, "FolioOne")
    middle = time.perf_counter()
    run_engine(prog, "FolioFive")
    end = time.perf_counter()
    if not os.path.exists(pdf):
        sys.exit("FolioFive wrote no PDF")
    return (end - start) * 1000, (end - middle) * 1000


def instructions(prog, control, bridge, pdf, engine):
    """Instructions of one engine run under callgrind (None when valgrind is missing)."""
    if shutil.which("valgrind") is None:
        return None
    fresh(prog, control, bridge, pdf)
    if engine == "FolioFive":
        run_engine(prog, "FolioOne")  # the print engine reads what the calculation left
    done = run_engine(prog, engine, ("valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"))
    found = re.search(r"Collected : (\d+)", done.stderr)
    return int(found.group(1)) if found else None


def summary(values):
    values = sorted(values)
    return statistics.median(values), values[0], values[-1]


def main():
    build_dir = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(REPO, "build", "bench")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    build(build_dir)
    with tempfile.TemporaryDirectory() as scratch:
        prog, control, bridge, pdf = case_tree(build_dir, scratch)
        illustrate(prog, control, bridge, pdf)  # warm the page cache
        series = [illustrate(prog, control, bridge, pdf) for _ in range(runs)]
        pages = subprocess.run(["qpdf", "--show-npages", pdf], capture_output=True, text=True).stdout.strip()
        calc_instructions = instructions(prog, control, bridge, pdf, "FolioOne")
        print_instructions = instructions(prog, control, bridge, pdf, "FolioFive")
    whole = summary(t for t, _ in series)
    printing = summary(p for _, p in series)
    commit = subprocess.run(["git", "-C", REPO, "rev-parse", "--short", "HEAD"],
                            capture_output=True, text=True).stdout.strip()
    count = lambda n: "{:,}".format(n) if n is not None else "n/a (no valgrind)"
    both = (calc_instructions + print_instructions
            if calc_instructions is not None and print_instructions is not None else None)
    report = (
        "Illustration of Demo, Alice (Prop1.ACD): FolioOne then FolioFive to a %s-page PDF\n"
        "whole illustration: median %.1f ms  (min %.1f, max %.1f, %d runs)  instructions %s"
        "  targets: under 300 ms, 60,000,000 instructions\n"
        "FolioOne: instructions %s\n"
        "FolioFive alone: median %.1f ms  (min %.1f, max %.1f)  instructions %s\n"
        "commit %s, %s, %s, %d cpus, load average %.1f, %s\n"
        % ((pages,) + whole + (runs, count(both), count(calc_instructions)) + printing + (count(print_instructions),) +
           (commit, time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()), platform.machine(),
            os.cpu_count(), os.getloadavg()[0], platform.platform())))
    write_figures(report)
    sys.stdout.write(report)


EARLIER = "Earlier figures, newest first:\n"


def write_figures(report, kept=6):
    """The new report, then the earlier ones of the file (the last `kept` of them)."""
    path = os.path.join(HERE, "illustration_run.latest.txt")
    earlier = []
    if os.path.exists(path):
        text = open(path).read()
        head, _, rest = text.partition(EARLIER)
        earlier = [head.strip("\n")] + [r for r in rest.strip("\n").split("\n\n") if r]
    with open(path, "w") as f:
        f.write(report)
        if earlier:
            f.write("\n" + EARLIER + "\n\n".join(earlier[:kept]) + "\n")


if __name__ == "__main__":
    main()
