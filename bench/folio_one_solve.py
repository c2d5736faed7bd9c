#!/usr/bin/env python3
"""Times one whole FolioOne run on the demo carrier's sample UX client (Prop1.ACD) that asks
for a solve (client field 14), every scenario projected, from process start to the bridge
file and the solved client file written; and counts its instructions with callgrind beside
the time.

    bench/folio_one_solve.py [BUILD_DIR] [RUNS] [SOLVE ...]

BUILD_DIR and RUNS as for folio_one_run.py; each SOLVE is the text of client field 14 that
names a solve ("PREMIUM", "FACE", "# OF PAYMENTS" ...), by default the premium solve and the
face solve. A premium solve pays its premium to age 100 (client field 38 "A100"), so that
its target, an account value of 1 at 100, can be met. The client file is put back before
each run, since the engine rewrites it with the solved values. The instructions of the
solve are RunSolves' inclusive count. Figures go to bench/folio_one_solve.latest.txt.
"""
import os
import re
import statistics
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import folio_one_projection  # noqa: E402
import folio_one_run  # noqa: E402

SOLVE_FIELD = 14
PREMIUM_YEARS_FIELD = 38


def with_field(client, number, text):
    """The client file's bytes with field `number` holding `text`."""
    field = list(re.finditer(rb'"[^"]*"', client))[number - 1]
    return client[:field.start()] + b'"' + text.encode("cp1252") + b'"' + client[field.end():]


def with_solve(client, solve):
    """The client file's bytes asking for the solve; a premium solve pays to age 100."""
    client = with_field(client, SOLVE_FIELD, solve)
    return with_field(client, PREMIUM_YEARS_FIELD, "A100") if solve == "PREMIUM" else client


def measure(build_dir, runs, solve):
    """The report lines of one solve."""
    with tempfile.TemporaryDirectory() as scratch:
        prog, control, bridge = folio_one_run.case_tree(build_dir, scratch)
        client_path = os.path.join(prog, "Larkspur", "Prop1.ACD")
        with open(client_path, "rb") as f:
            client = with_solve(f.read(), solve)

        def run_once():
            with open(client_path, "wb") as f:
                f.write(client)
            return folio_one_run.run_once(prog, control, bridge)

        run_once()  # warm the page cache
        times = sorted(run_once() * 1000 for _ in range(runs))
        bridge_written = os.path.exists(bridge)
        with open(client_path, "wb") as f:
            f.write(client)
        total, solving = folio_one_projection.callgrind(prog, control, scratch, "engine::ux::RunSolves()")
    return (
        "FolioOne, sample UX client Prop1.ACD (Demo, Alice) with the solve \"%s\", every scenario\n"
        "projected, process start to bridge file and solved client file written\n"
        "median %.2f ms  (min %.2f, max %.2f, %d runs)  target: under 18 ms\n"
        "instructions (callgrind): %s in the whole run, %s in the solves (RunSolves)\n"
        "bridge file written: %s\n"
        % (solve, statistics.median(times), times[0], times[-1], runs, format(total, ","), format(solving, ","),
           "yes" if bridge_written else "no"))


def main():
    build_dir = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(folio_one_run.REPO, "build", "bench")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    solves = sys.argv[3:] or ["PREMIUM", "FACE"]
    folio_one_run.build(build_dir)
    report = "\n".join(measure(build_dir, runs, solve) for solve in solves) + folio_one_projection.machine_line()
    with open(os.path.join(HERE, "folio_one_solve.latest.txt"), "w") as f:
        f.write(report)
    sys.stdout.write(report)


if __name__ == "__main__":
    main()
