#!/usr/bin/env python3
"""Times the interchange batch at scale: variants of the demo carrier's three sample clients
(Alice, the plain UX case; Brian, the UX case with an increase, riders and loans; Carla, the
UL case) at issue ages 25 to 55 and faces of 50,000 to 500,000, added and run by AlmaDesk
through KestApps.dat in a copy of the runnable tree, as an outside program runs a census.

    bench/batch_run.py [BUILD_DIR] [CLIENTS]

BUILD_DIR defaults to build/default (built here with the default preset when missing); CLIENTS
to 10000. A batch holds at most 250 clients, so a run of more is several batches one after the
other, each into a PDF of its own and on a fresh copy of the tree (the client database holds at
most 999 clients). Two kinds of run:
  - without PDFs: Action=NONE with CreateBridge=YES (each client calculated, its bridge file
    written);
  - with PDFs: Action=PDF (each client calculated and printed, the batch's PDF joined once).
Each kind runs at 1, 10, 100, 1000 and CLIENTS clients on one processor, so the processor time
(user and system of every process of the batch) a client shows how the time grows with the
count, and the peak memory (the largest resident set of any program the batch ran) that it
stays flat; every line says how many clients were illustrated and which messages marked or
stopped the others. Beside the times, the instructions a client under callgrind for a
12-client batch (every process counted; a figure that does not move with the machine's load),
and 1000 clients once more on every processor, where the batch's lanes run side by side. The
figures go to bench/batch_run.latest.txt.
"""
import collections
import configparser
import os
import platform
import re
import shutil
import subprocess
import sys
import tempfile
import time

import folio_one_run

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
# The whole runnable tree: a hand-kept list of targets left the demo's graph out once.
TARGETS = ["runnable_tree"]
ONE_PROCESSOR = ("taskset", "-c", "0")
HEADLESS = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KEST")}
BATCH_LIMIT = 250
SCALED_FIELDS = ("6", "45")  # face, face increase
PREMIUM_FIELDS = ("37", "101")  # planned premium, lump sum
SCALED_SCHEDULES = {"1": "FACEAMOUNTDETAIL", "4": "LOANDETAIL"}
PREMIUM_SCHEDULES = {"3": "PREMIUMDETAIL"}
KEPT_SCHEDULES = {"2": "FACEOPTIONDETAIL"}
# Premiums grow with the issue age, about as the cost of insurance does between 25 and 55:
# scaled by the face alone, the older clients' premiums fell short of their charges and those
# cases lapsed in their first year, and the younger clients' went past the guideline limits.
PREMIUM_GROWTH_A_YEAR = 1.04


def write_latest(name, lines, command):
    """The figures with the command that took them, the commit and the date, into
    bench/NAME.latest.txt and onto the standard output."""
    commit = subprocess.run(["git", "-C", REPO, "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True).stdout.strip()
    text = ("\n".join(lines) + "\ncommands: %s\ncommit %s, %s, %s\n"
            % (command, commit, time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()), platform.platform()))
    with open(os.path.join(HERE, name + ".latest.txt"), "w") as f:
        f.write(text)
    sys.stdout.write(text)


def sample_clients():
    """The three sample clients of the demo carrier's source, [common] fields first."""
    ini = configparser.ConfigParser(interpolation=None, comment_prefixes=("#",), delimiters=("=",))
    ini.optionxform = str
    ini.read(os.path.join(REPO, "data", "demo", "carrier", "clients.ini"))
    common = dict(ini["common"])
    return [dict(common, **dict(ini[name])) for name in ("Prop1", "Prop2", "Prop3")]


def schedule(text, scale):
    """'400000 x 5, 500000 x 95' as the interchange's 'amount,years,...', amounts scaled."""
    items = []
    for part in text.split(","):
        amount, years = (p.strip() for p in part.split("x"))
        items += ["%d" % round(float(amount) * scale), years]
    return ",".join(items)


def variant(number, template):
    """Client `number` (from 0): the template at its own age and face, money scaled with the face
    and premiums with the age too."""
    age = 25 + (number * 7) % 31
    face = 50000 + ((number * 37) % 91) * 5000
    scale = face / float(template["6"])
    premium_scale = scale * PREMIUM_GROWTH_A_YEAR ** (age - int(template["2"]))
    lines = ["[CLIENT]", "ClientFirstName=V%04d" % (number + 1), "ClientLastName=Bench", "ClientAge=%d" % age]
    for key, value in template.items():
        if key.startswith("schedule "):
            column = key.split()[1]
            for keys, factor in ((SCALED_SCHEDULES, scale), (PREMIUM_SCHEDULES, premium_scale), (KEPT_SCHEDULES, 1)):
                if column in keys:
                    lines.append("%s=%s" % (keys[column], schedule(value, factor)))
        elif key in ("1", "2") or key in ("421", "422", "423", "424"):
            continue
        elif key in SCALED_FIELDS + PREMIUM_FIELDS and value:
            factor = premium_scale if key in PREMIUM_FIELDS else scale
            lines.append("Field(%s)=%d" % (key, round(float(value) * factor)))
        else:
            lines.append("Field(%s)=%s" % (key, value))
    lines.append("FundNumbers=%s,%s" % (template["421"], template["423"]))
    lines.append("FundAllocations=%s,%s" % (template["422"], template["424"]))
    return lines


def batch_file(first, count, templates, with_pdfs, output):
    system = ["[SYSTEM]", "FileCreatedBy=BatchBench", "CompanyNumber=9"]
    system += ["Action=PDF", "OutputFile=" + output] if with_pdfs else ["Action=NONE", "CreateBridge=YES"]
    lines = list(system)
    for n in range(first, first + count):
        lines += variant(n, templates[n % len(templates)])
    return "\r\n".join(lines) + "\r\n"


def fresh_tree(build_dir, scratch):
    tree = os.path.join(scratch, "tree")
    shutil.rmtree(tree, ignore_errors=True)
    shutil.copytree(os.path.join(build_dir, "tree"), tree)
    return tree


def pdf_pages(tree):
    pages = 0
    for name in sorted(os.listdir(tree)):
        if re.fullmatch(r"Batch\d+\.pdf", name):
            pages += int(subprocess.run(["qpdf", "--show-npages", os.path.join(tree, name)],
                                        capture_output=True, text=True).stdout.strip() or 0)
    return pages


def run_batches(build_dir, scratch, clients, templates, with_pdfs, prefix=()):
    """Runs `clients` variants in batches of at most 250, each on a fresh copy of the tree (the
    client database holds 999 clients): the log lines, the processor seconds of every process
    of the batches (user and system, as the kernel sums them for a reaped child and the children
    it reaped), the seconds on the clock, the largest resident set of any of those processes
    (KiB), the PDFs' pages and what the last batch wrote to its error output."""
    cpu, seconds, peak, pages, log = 0.0, 0.0, 0, 0, []
    for first in range(0, clients, BATCH_LIMIT):
        tree = fresh_tree(build_dir, scratch)
        prog = os.path.join(tree, "Alma")
        errors = os.path.join(tree, "batch.stderr")
        count = min(BATCH_LIMIT, clients - first)
        output = os.path.join(tree, "Batch%d.pdf" % (first // BATCH_LIMIT + 1))
        with open(os.path.join(tree, "KestApps.dat"), "w", newline="", encoding="cp1252") as f:
            f.write(batch_file(first, count, templates, with_pdfs, output))
        with open(errors, "w") as err:
            start = time.perf_counter()
            desk = subprocess.Popen([*prefix, os.path.join(prog, "AlmaDesk")], cwd=prog, env=HEADLESS,
                                    stdout=subprocess.DEVNULL, stderr=err)
            # wait4 gives the whole tree's times and its largest resident set
            _, status, usage = os.wait4(desk.pid, 0)
            seconds += time.perf_counter() - start
        cpu += usage.ru_utime + usage.ru_stime
        desk.returncode = os.waitstatus_to_exitcode(status)
        peak = max(peak, usage.ru_maxrss)
        with open(errors, encoding="utf-8", errors="replace") as f:
            stderr = f.read()
        if desk.returncode != 0:
            sys.exit("AlmaDesk ended with status %d: %s" % (desk.returncode, stderr[-2000:]))
        with open(os.path.join(tree, "KestApps.log"), encoding="cp1252") as f:
            log += f.read().splitlines()
        pages += pdf_pages(tree) if with_pdfs else 0
    return log, cpu, seconds, peak, pages, stderr


def outcome(log, with_pdfs):
    done = "ledger printed." if with_pdfs else "file created."
    runs = [l for l in log if "ledger" in l or "' file" in l]
    return sum(1 for l in runs if l.endswith(done) and "**ERROR**" not in l), len(runs)


def refusals(log):
    """The engines' and edits' messages that stopped or marked clients, with how many each."""
    found = collections.Counter()
    for line in log:
        if "**ERROR** - " in line and " NOT " not in line:
            found[re.sub(r"\d+", "N", line.split("**ERROR** - ", 1)[1])] += 1
    return found


def instructions_per_client(build_dir, scratch, templates, with_pdfs, clients=12):
    """Every instruction of a small batch's processes under callgrind on one processor (no
    lanes, whose counts would begin with their parent's), per client (None without valgrind)."""
    if shutil.which("valgrind") is None:
        return None
    _, _, _, _, _, stderr = run_batches(build_dir, scratch, clients, templates, with_pdfs,
                                        ONE_PROCESSOR + ("valgrind", "--tool=callgrind", "--trace-children=yes",
                                                         "--callgrind-out-file=/dev/null"))
    counts = [int(n) for n in re.findall(r"Collected : (\d+)", stderr)]
    return sum(counts) / clients if counts else None


def table(build_dir, scratch, sizes, templates, with_pdfs, prefix, lines):
    kind = "with PDFs" if with_pdfs else "without PDFs"
    per_client = []
    for n in sizes:
        log, cpu, seconds, peak, pages, _ = run_batches(build_dir, scratch, n, templates, with_pdfs, prefix)
        good, runs = outcome(log, with_pdfs)
        per_client.append(cpu / n)
        lines.append("%-12s %5d clients: processor %8.1f s %6.2f ms a client, clock %7.1f s %6.2f ms a client, "
                     "peak %4.0f MiB, %d of %d illustrated%s"
                     % (kind, n, cpu, 1000 * cpu / n, seconds, 1000 * seconds / n, peak / 1024.0, good, runs,
                        ", %d pages" % pages if with_pdfs else ""))
        for text, count in refusals(log).most_common():
            lines.append("%-12s %5s   %d: %s" % ("", "", count, text))
    if len(sizes) > 1:
        lines.append("%-12s processor time a client at %d against %d clients: x%.2f (1.00 is linear growth)"
                     % (kind, sizes[-1], sizes[1 if len(sizes) > 2 else 0], per_client[-1] / per_client[1 if len(sizes) > 2 else 0]))


def main():
    build_dir = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(REPO, "build", "default")
    clients = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    folio_one_run.TARGETS = TARGETS
    folio_one_run.build(build_dir)
    templates = sample_clients()
    sizes = sorted({n for n in (1, 10, 100, 1000) if n < clients} | {clients})
    lines = ["On one processor (taskset -c 0):"]
    with tempfile.TemporaryDirectory() as scratch:
        for with_pdfs in (False, True):
            table(build_dir, scratch, sizes, templates, with_pdfs, ONE_PROCESSOR, lines)
            count = instructions_per_client(build_dir, scratch, templates, with_pdfs)
            lines.append("%-12s instructions a client (callgrind, 12 clients, every process): %s"
                         % ("with PDFs" if with_pdfs else "without PDFs", "{:,.0f}".format(count) if count else "n/a"))
        lines.append("On every processor (%d; the batch's lanes side by side), 1000 clients:" % os.cpu_count())
        for with_pdfs in (False, True):
            table(build_dir, scratch, [min(1000, clients)], templates, with_pdfs, (), lines)
    commit = subprocess.run(["git", "-C", REPO, "rev-parse", "--short", "HEAD"],
                            capture_output=True, text=True).stdout.strip()
    report = ("Interchange batch of demo client variants (ages 25-55, faces 50,000-500,000, premiums by face "
              "and age; both UX cases and the UL case), batches of at most 250, each on a fresh copy of the tree\n" +
              "\n".join(lines) + "\n" +
              "targets for 1,000 clients: under 15 s without PDFs, under 30 s with PDFs (every processor)\n"
              "commands: bench/batch_run.py %s %d\n"
              "commit %s, %s, %s, %d cpus, load average %.1f at the end, %s\n"
              % (os.path.relpath(build_dir, REPO), clients, commit, time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()),
                 platform.machine(), os.cpu_count(), os.getloadavg()[0], platform.platform()))
    with open(os.path.join(HERE, "batch_run.latest.txt"), "w") as f:
        f.write(report)
    sys.stdout.write(report)


if __name__ == "__main__":
    main()
