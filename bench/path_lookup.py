#!/usr/bin/env python3
"""Instructions of one path look-up in a folder of 10 files and in one of 1,000: a name spelled
in another case than its file's, and a name that is not there. Each is repeated 200 times
under callgrind and only the look-ups are counted (the folder's first listing in the process
is made before). The cost must not grow with the folder.

    bench/path_lookup.py [BUILD_DIR]

BUILD_DIR defaults to build/default. The figures go to bench/path_lookup.latest.txt.
"""
import os
import platform
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
TIMES = 200


def instructions(counter, folder, files):
    with tempfile.TemporaryDirectory() as out:
        log = os.path.join(out, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + log,
                        "--toggle-collect=*lookups*", counter, folder, str(files), str(TIMES)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(log) as f:
            total = re.search(r"^(?:summary|totals): (\d+)", f.read(), re.M)
    return int(total.group(1)) / (2 * TIMES)


def main():
    build_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build", "default"))
    subprocess.run(["cmake", "--build", build_dir, "--target", "path_lookup_counter"], check=True,
                   stdout=subprocess.DEVNULL)
    counter = os.path.join(build_dir, "bench", "path_lookup_counter")
    lines = ["Path look-up (file_exists of a name in another case, and of a missing name), "
             "instructions per look-up"]
    with tempfile.TemporaryDirectory() as scratch:
        for files in (10, 1000):
            n = instructions(counter, os.path.join(scratch, "f%d" % files), files)
            lines.append("folder of %5d files: %8.0f instructions" % (files, n))
    commit = subprocess.run(["git", "-C", REPO, "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True).stdout.strip()
    lines.append("commit %s, %s UTC, %s, %d cpus, %s" % (commit, time.strftime("%Y-%m-%d %H:%M", time.gmtime()),
                                                        platform.machine(), os.cpu_count(), platform.platform()))
    text = "\n".join(lines) + "\n"
    print(text, end="")
    with open(os.path.join(HERE, "path_lookup.latest.txt"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
