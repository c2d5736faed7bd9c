#!/usr/bin/env python3
"""Imports a client exchange document of 3,000 clients (999 fields and two schedule columns
each) into a fresh client database, then again over the clients it added, and counts the
instructions of the same two imports of 300 clients under callgrind.

    bench/client_import.py [BUILD_DIR]

BUILD_DIR defaults to build/default. The figures go to bench/client_import.latest.txt.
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
CLIENTS = 3000
COUNTED = 300


def times(timer, folder, clients):
    out = subprocess.run([timer, folder, str(clients)], check=True, capture_output=True, text=True).stdout
    return dict((k, float(v)) for k, v in (line.split() for line in out.splitlines()))


def instructions(timer, folder, clients):
    os.makedirs(folder, exist_ok=True)
    log = os.path.join(folder, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + log, timer, folder, str(clients)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(log) as f:
        return int(re.search(r"^(?:summary|totals): (\d+)", f.read(), re.M).group(1))


def main():
    build_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build", "default"))
    subprocess.run(["cmake", "--build", build_dir, "--target", "client_import_timer"], check=True,
                   stdout=subprocess.DEVNULL)
    timer = os.path.join(build_dir, "bench", "client_import_timer")
    with tempfile.TemporaryDirectory(dir=build_dir) as scratch:
        t = times(timer, os.path.join(scratch, "timed"), CLIENTS)
        n = instructions(timer, os.path.join(scratch, "counted"), COUNTED)
    commit = subprocess.run(["git", "-C", REPO, "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True).stdout.strip()
    lines = ["Client import (ImportClientsToWeb, 999 fields and 242 values a client)",
             "%d clients added:   %8.1f s" % (CLIENTS, t["add"] / 1000),
             "%d clients updated: %8.1f s" % (CLIENTS, t["update"] / 1000),
             "%d clients added and updated: %d instructions (callgrind, whole process)" % (COUNTED, n),
             "commit %s, %s UTC, %s, %d cpus, %s" % (commit, time.strftime("%Y-%m-%d %H:%M", time.gmtime()),
                                                    platform.machine(), os.cpu_count(), platform.platform())]
    text = "\n".join(lines) + "\n"
    print(text, end="")
    with open(os.path.join(HERE, "client_import.latest.txt"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
