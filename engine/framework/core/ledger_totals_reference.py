#!/usr/bin/env python3
"""Reference values of the life-insurance cost indexes (NAIC model regulation, 5% interest)
for the cases of ledger_totals_test.cpp, from the closed forms rather than year-by-year sums:

  s(n)   = ((1.05)^n - 1) / 0.05 * 1.05          accumulation of 1 paid at each year's start
  net payment index = (L * 1.05^n + P * s(n)) / (sum of face at interest) * 1000
  surrender index   = (L * 1.05^n + P * s(n) - CV_n) / (sum of face at interest) * 1000

Run it and paste its rows into the test's table."""


def s(n):
    return ((1.05 ** n) - 1) / 0.05 * 1.05


def face_sum(n, faces):
    """faces: list of (years, face) blocks from issue; each block accumulated to year n."""
    total, done = 0.0, 0
    for years, face in faces:
        years = min(years, n - done)
        total += face * s(years) * 1.05 ** (n - done - years)
        done += years
    return total


def index(n, lump, prem, cv, faces):
    num = lump * 1.05 ** n + prem * s(n)
    return num * 1000 / face_sum(n, faces), (num - cv) * 1000 / face_sum(n, faces)


assert round(s(10), 4) == 13.2068 and round(s(20), 4) == 34.7193
for name, lump, prem1, prem2, cv, faces in [
    # basis: premiums after charges 1130 (first stream) and 1176 (second), lump sum 5000
    ("level UX", 5000, 1130, 1176, {10: (9000, 8000), 20: (22000, 20000)}, [(200, 100000)]),
    ("face halves after 5 years", 0, 1130, 1176, {10: (9000, 8000), 20: (22000, 20000)},
     [(5, 100000), (200, 50000)]),
]:
    for n in (10, 20):
        p1, s1 = index(n, lump, prem1, cv[n][0], faces)
        p2, s2 = index(n, lump, prem2, cv[n][1], faces)
        print(f'{name} n={n}: second {p2:.6f} {s2:.6f}  first {p1:.6f} {s1:.6f}')
