#!/usr/bin/env python3
"""The shared libraries of the batch road: what each program of the runnable tree names
(readelf -d) and what it loads with all it needs (ldd), or that it is linked whole, and the
libraries every process of an interchange batch loaded as it ran (the dynamic loader's own
account, LD_DEBUG=files; the programs it started from strace), for a batch without PDFs (bridge
files) and one with them.

    bench/libraries.py [BUILD_DIR]

BUILD_DIR defaults to build/default. The listing goes to bench/libraries.latest.txt.
"""
import collections
import glob
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import batch_run  # noqa: E402

PROGRAMS = ["AlmaDesk", "AlmaDeskWindows", "FolioOne", "FolioTwo", "FolioThree", "FolioFour", "FolioFive",
            "FolioFiveWindows", "FolioFiveMerge", "KestImageReader"]


def short(library):
    """libQt6Widgets.so.6 -> libQt6Widgets"""
    return re.sub(r"\.so.*$", "", os.path.basename(library))


def linked_whole(path):
    """True for a program with no dynamic loader: it loads no shared library at all."""
    return "INTERP" not in subprocess.run(["readelf", "-l", path], capture_output=True, text=True).stdout


def static_listing(prog):
    lines = []
    for name in PROGRAMS:
        path = os.path.join(prog, name)
        if not os.path.exists(path):
            continue
        if linked_whole(path):
            lines.append("%-20s linked whole (readelf -l: no INTERP; ldd: not a dynamic executable): "
                         "loads no shared library" % name)
            continue
        needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]",
                            subprocess.run(["readelf", "-d", path], capture_output=True, text=True).stdout)
        loaded = [l.split()[0] for l in subprocess.run(["ldd", path], capture_output=True, text=True).stdout.splitlines()
                  if "=>" in l or l.strip().startswith("/")]
        qt = sorted({short(l) for l in loaded if "Qt6" in l})
        lines.append("%-20s names %2d, loads %2d: %s" % (name, len(needed), len(loaded), " ".join(short(n) for n in needed)))
        lines.append("%-20s   Qt it loads: %s" % ("", ", ".join(qt) if qt else "none"))
    return lines


def loaded_in_batch(build_dir, scratch, with_pdfs, clients=3):
    """Each program of a small batch and the libraries its processes loaded (None for a program
    linked whole, which the dynamic loader never sees)."""
    tree = batch_run.fresh_tree(build_dir, scratch)
    out = os.path.join(scratch, "ld")
    with open(os.path.join(tree, "KestApps.dat"), "w", newline="", encoding="cp1252") as f:
        f.write(batch_run.batch_file(0, clients, batch_run.sample_clients(), with_pdfs, os.path.join(tree, "Batch1.pdf")))
    for old in glob.glob(out + ".*"):
        os.remove(old)
    env = dict(batch_run.HEADLESS, LD_DEBUG="files", LD_DEBUG_OUTPUT=out)
    prog = os.path.join(tree, "Alma")
    started = os.path.join(scratch, "started.txt")
    subprocess.run(["strace", "-f", "-qq", "-e", "trace=execve", "-o", started, os.path.join(prog, "AlmaDesk")],
                   cwd=prog, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    by_program = collections.defaultdict(set)
    for path in re.findall(r'execve\("([^"]+)".*= 0$', open(started).read(), re.M):
        if linked_whole(path):
            by_program[os.path.basename(path)] = None
    for path in glob.glob(out + ".*"):
        text = open(path, errors="replace").read()
        loaded = re.findall(r"file=(\S+) \[0\];\s+generating link map", text)
        program = re.search(r"initialize program: (\S+)", text)
        name = os.path.basename(program.group(1)) if program else "?"
        if name == "strace":  # the tracer itself
            continue
        by_program[name].update(short(f) for f in loaded)
    return by_program


def main():
    build_dir = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(REPO, "build", "default")
    prog = os.path.join(build_dir, "tree", "Alma")
    lines = ["What each program names (readelf -d) and loads with all it needs (ldd):"]
    lines += static_listing(prog)
    with tempfile.TemporaryDirectory() as scratch:
        for with_pdfs in (False, True):
            kind = "with PDFs (Action=PDF)" if with_pdfs else "without PDFs (Action=NONE, CreateBridge=YES)"
            lines.append("Loaded by each process of a 3-client batch %s (LD_DEBUG=files):" % kind)
            for name, libraries in sorted(loaded_in_batch(build_dir, scratch, with_pdfs).items()):
                if libraries is None:
                    lines.append("  %-18s  0: linked whole, no dynamic loader" % name)
                    continue
                qt = sorted(l for l in libraries if "Qt6" in l)
                lines.append("  %-18s %2d: %s" % (name, len(libraries), " ".join(sorted(libraries))))
                lines.append("  %-18s     Qt: %s" % ("", ", ".join(qt) if qt else "none"))
    batch_run.write_latest("libraries", lines, "bench/libraries.py %s" % os.path.relpath(build_dir, REPO))

if __name__ == "__main__":
    main()
