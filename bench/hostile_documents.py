#!/usr/bin/env python3
"""The three documents whose entities would expand past the bound, each refused by its own
test: the XML mapper's (13 KB that would read as 10 MB), the client import's (that would read
as 4 GB) and the program-file update's 280 KB "File Contents" answer from a plain-http
server (hundreds of GB); and two the mapper reads under the bound, whose entities it once
expanded again and again (a 140 KB document of 10,000 children under a 3.9 MB ID, and a 5 KB
one of 250 nested parties over a 3.9 MB note). Each test is run alone: its wall time and the
peak memory of its process, and its instructions under callgrind.

    bench/hostile_documents.py [BUILD_DIR]

BUILD_DIR defaults to build/default. The figures go to bench/hostile_documents.latest.txt.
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
CASES = [
    ("XML mapper", "libs/dataexchange/xmlmapper/KestBMSXML_tests",
     "Mapper.ADocumentWhoseEntitiesWouldExpandPastTheBoundIsRefused"),
    ("client import", "libs/importexport/ui/KestUIMSImportExport_tests",
     "XmlImport.ADocumentWhoseEntitiesWouldExpandPastTheBoundIsRefused"),
    ("update answer", "libs/dataexchange/update/KestUIMSUpdate_tests",
     "HostileServer.AnAnswerWhoseEntitiesWouldExpandPastTheBoundIsRefused"),
    # Under the bound, and read: a 3.9 MB ID over 10,000 children, 250 parties over a 3.9 MB note.
    ("mapper ID", "libs/dataexchange/xmlmapper/KestBMSXML_tests",
     "Mapper.AnEntityAttributeOfAParentIsReadOnceForAllItsChildren"),
    ("mapper depth", "libs/dataexchange/xmlmapper/KestBMSXML_tests",
     "Mapper.TheTextOfAnElementHoldingOthersIsReadOnlyWhenAsked"),
]


def timed(binary, test, work):
    out = subprocess.run(["/usr/bin/time", "-f", "%e %M", binary, "--gtest_filter=" + test], cwd=work, check=True,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr.split()
    return float(out[-2]), int(out[-1]) / 1024


def instructions(binary, test, work):
    log = os.path.join(work, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + log, binary, "--gtest_filter=" + test],
                   cwd=work, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(log) as f:
        return int(re.search(r"^(?:summary|totals): (\d+)", f.read(), re.M).group(1))


def main():
    build_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build", "default"))
    lines = ["Documents whose entities would expand past the bound, each refused by its test, and two the "
             "mapper reads under it (whole test process: fixture, server and refusal or reading)"]
    for name, binary, test in CASES:
        path = os.path.join(build_dir, binary)
        subprocess.run(["cmake", "--build", build_dir, "--target", os.path.basename(path)], check=True,
                       stdout=subprocess.DEVNULL)
        with tempfile.TemporaryDirectory(dir=build_dir) as work:
            elapsed, peak = timed(path, test, work)
        with tempfile.TemporaryDirectory(dir=build_dir) as work:
            n = instructions(path, test, work)
        lines.append("%-14s %6.2f s  %6.1f MB peak  %14d instructions" % (name, elapsed, peak, n))
    commit = subprocess.run(["git", "-C", REPO, "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True).stdout.strip()
    lines.append("commit %s, %s UTC, %s, %d cpus, %s" % (commit, time.strftime("%Y-%m-%d %H:%M", time.gmtime()),
                                                        platform.machine(), os.cpu_count(), platform.platform()))
    text = "\n".join(lines) + "\n"
    print(text, end="")
    with open(os.path.join(HERE, "hostile_documents.latest.txt"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
