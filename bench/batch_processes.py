#!/usr/bin/env python3
"""The processes and flushes of an interchange batch as strace sees them, every process of it:
which files are flushed to disk (fsync, fdatasync) and why each must be; how the engines are
started (posix_spawn: a clone that shares the workbench's memory, then the exec) and waited for
(a poll on the engine's pidfd, never a sleep); and when the first engine of a lane starts against
the moment the workbench adds the file's last client, which shows the add phase overlapping the
lanes.

    bench/batch_processes.py [BUILD_DIR] [CLIENTS]

BUILD_DIR defaults to build/default, CLIENTS to 24 (bench clients, batch_run.py's variants), run
on every processor so that the lanes run side by side. The figures go to
bench/batch_processes.latest.txt.
"""
import collections
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import batch_run  # noqa: E402

TRACED = "fsync,fdatasync,clone,clone3,fork,vfork,execve,wait4,waitid,poll,ppoll,nanosleep,clock_nanosleep,rename"

# Every file a batch may flush, and why a kill or a power loss would lose something without it.
WHY = [
    (r"Alma/Larkspur/PropN\.ACD", "a client the batch added: it came only from the interchange file, which is "
                                  "marked as read once the clients are on disk"),
    (r"Alma/Larkspur/Client\.KEY", "the client database's index that names those clients"),
    (r"Alma/Larkspur", "the folder of those files: their new names"),
    (r"KestApps\.dat", "the mark that the file was read: without it on disk a restart adds the same "
                       "clients a second time"),
    (r"\.", "the folder of the interchange file: the marked file's new name"),
]


def run_traced(build_dir, scratch, clients, with_pdfs):
    tree = batch_run.fresh_tree(build_dir, scratch)
    with open(os.path.join(tree, "KestApps.dat"), "w", newline="", encoding="cp1252") as f:
        f.write(batch_run.batch_file(0, clients, batch_run.sample_clients(), with_pdfs,
                                     os.path.join(tree, "Batch1.pdf")))
    trace = os.path.join(scratch, "trace.txt")
    prog = os.path.join(tree, "Alma")
    subprocess.run(["strace", "-f", "-qq", "-y", "-ttt", "-e", "trace=" + TRACED, "-o", trace,
                    os.path.join(prog, "AlmaDesk")], cwd=prog, env=batch_run.HEADLESS, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    with open(trace, errors="replace") as f:
        return tree, f.read().splitlines()


def calls_of(lines):
    """(pid, seconds, call) for every call, a call that strace split around another process's
    joined again."""
    pending = {}
    for line in lines:
        parts = line.split(None, 2)
        if len(parts) < 3 or not parts[0].isdigit():
            continue
        pid, when, rest = int(parts[0]), float(parts[1]), parts[2]
        if rest.endswith("<unfinished ...>"):
            pending[pid] = (when, rest[: -len("<unfinished ...>")])
            continue
        resumed = re.match(r"<\.\.\. \w+ resumed>(.*)", rest)
        if resumed and pid in pending:
            when, head = pending.pop(pid)
            rest = head + resumed.group(1)
        yield pid, when, rest


def analyse(tree, lines):
    calls = list(calls_of(lines))
    desk, start = calls[0][0], calls[0][1]
    program = {desk: "AlmaDesk"}
    spawned_by, lanes = {}, set()
    started, waits, flushed = collections.Counter(), collections.Counter(), collections.Counter()
    last_add = first_lane_engine = None
    # Who started whom first: strace may show a child's exec before its parent's clone returns.
    for pid, when, call in calls:
        child = re.search(r"= (\d+)$", call)
        if call.split("(", 1)[0] in ("clone", "clone3", "fork", "vfork") and child:
            if "CLONE_VM" in call and "CLONE_VFORK" in call:
                spawned_by[int(child.group(1))] = pid
            else:
                lanes.add(int(child.group(1)))
                program[int(child.group(1))] = "lane"
    for pid, when, call in calls:
        name = call.split("(", 1)[0]
        if name == "execve" and call.endswith("= 0"):
            exe = os.path.basename(re.search(r'execve\("([^"]+)"', call).group(1))
            program[pid] = exe
            if exe.startswith("Folio"):
                started[(exe, "posix_spawn" if pid in spawned_by else "fork and exec")] += 1
                if first_lane_engine is None and spawned_by.get(pid) in lanes:
                    first_lane_engine = when - start
        elif name in ("fsync", "fdatasync"):
            rel = os.path.relpath(re.search(r"<([^>]*)>", call).group(1), tree)
            flushed[re.sub(r"\d+", "N", rel)] += 1
        elif name == "rename" and pid == desk and re.search(r'Prop\d+\.ACD"\) = 0', call):
            last_add = when - start
        elif name in ("poll", "ppoll", "wait4", "waitid", "nanosleep", "clock_nanosleep"):
            what = name + (" on a pidfd" if "pidfd" in call else "")
            waits[(program.get(pid, "?"), what)] += 1
    return {"started": started, "lanes": len(lanes), "calls": waits, "flushed": flushed, "last_add": last_add,
            "first_lane_engine": first_lane_engine}


def why(rel):
    for pattern, reason in WHY:
        if re.fullmatch(pattern, rel):
            return reason
    return "NOT EXPECTED: a temporary or a work file"


def report(clients, kind, a, lines):
    lines.append("%s, %d clients, on %d processors:" % (kind, clients, os.cpu_count()))
    lines.append("  files flushed to disk (fsync, fdatasync), every process:")
    for rel, n in sorted(a["flushed"].items()):
        lines.append("    %-26s %3d  %s" % (rel, n, why(rel)))
    lines.append("  engines started: " + ", ".join("%s %d by %s" % (exe, n, how)
                                                 for (exe, how), n in sorted(a["started"].items())))
    lines.append("  lanes forked: %d" % a["lanes"])
    waits = ", ".join("%s %s %d" % (who, call, n) for (who, call), n in sorted(a["calls"].items()))
    lines.append("  waiting calls (sleeps would show as nanosleep): "
                 + waits)
    if a["last_add"] is not None and a["first_lane_engine"] is not None:
        lines.append("  last client added at %.3f s, first engine of a lane started at %.3f s: the lanes %s"
                     % (a["last_add"], a["first_lane_engine"],
                        "start while clients are still being added" if a["first_lane_engine"] < a["last_add"]
                        else "start only after the add phase"))


def main():
    build_dir = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(REPO, "build", "default")
    clients = int(sys.argv[2]) if len(sys.argv) > 2 else 24
    lines = ["Processes and flushes of an interchange batch (strace -f, every process)"]
    with tempfile.TemporaryDirectory() as scratch:
        for with_pdfs in (False, True):
            tree, trace = run_traced(build_dir, scratch, clients, with_pdfs)
            kind = "with PDFs (Action=PDF)" if with_pdfs else "without PDFs (Action=NONE, CreateBridge=YES)"
            report(clients, kind, analyse(tree, trace), lines)
    batch_run.write_latest("batch_processes", lines,
                           "bench/batch_processes.py %s %d" % (os.path.relpath(build_dir, REPO), clients))

if __name__ == "__main__":
    main()
