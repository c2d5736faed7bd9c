#!/usr/bin/env python3
"""Reference face amounts of the demo UL client's face solves (Demo, Carla: female,
Non-Tobacco, issue age 55, Larkspur Index UL, death benefit option 1, annual premiums for 10
years), written from the product's definition without the engine.

Assumptions:
  bands       the plan's face bands start at its minimum face 20,000, then 100,000 and
              250,000 (products.ini; band 1 starts at the minimum face)
  solve 6     the face for the premium: the largest face whose current-basis projection
              (projection_reference.py, month by month) stays in force through age 99 with a
              cash value at the end of age 99 above the target, 1 (no target entered); the
              face is found to the cent by halving, the policy being the more in force the
              lower its face
  solve 56    the face that passes the premium tests ("Max Face"), measured as solve 6 is: by
              the projection of each trial face
  solve 16    the largest face in thousands (the company's face unit) whose target premium is
              within the premium: the target is the target premium per 1000 a year of a
              Non-Tobacco female at 55, 20.20 x 0.85 = 17.17 (the table's male rate times the
              female multiplier), times the face in thousands, made monthly and rounded down
              to the cent after 0.0001 is added, times 12; the product has no fee or rider
              part in the target
  solve 17    the same with the minimum premium per 1000, 0.50 x 17.17 to 2 decimals = 8.59
  rounding    a yearly premium P becomes 12 x floor((P / 12 + 0.0001) x 100) / 100

Output: one line per case: solve type, yearly premium, premium years, the face (to the cent for
solve 6, in whole units otherwise) and its band.
Run: python3 face_solve_reference.py <mortality folder> > face_solve_reference.txt
"""
import math
import sys

import coi_rates_reference as coi
import projection_reference as projection

BANDS = (20000.0, 100000.0, 250000.0)
FACE_UNIT = 1000
TARGET_PER_1000 = round(20.20 * 0.85, 2)
MINIMUM_PER_1000 = round(0.50 * TARGET_PER_1000 + 1e-9, 2)
TARGET_CASH_VALUE = 1.0


def band_of(face):
    return max(k + 1 for k, low in enumerate(BANDS) if face >= low) if face >= BANDS[0] else 0


def in_force(q, face, premium, years):
    rows = projection.project(projection.Basis(1, q), face=face, yearly_premium=premium, premium_years=years)
    lapsed = any(row == (0.0, 0.0, 0.0) for row in rows)
    return not lapsed and rows[-1][1] > TARGET_CASH_VALUE


def solved_face(q, premium, years):
    low, high = 1.0, 100000000.0
    while high - low > 0.005:
        middle = (low + high) / 2
        if in_force(q, middle, premium, years):
            low = middle
        else:
            high = middle
    return low


def monthly_rounded(yearly):
    return 12 * math.floor((yearly / 12 + 0.0001) * 100 + 1e-9) / 100


def face_for_rate(premium, per_1000):
    units = int(premium / per_1000 * 1000 / FACE_UNIT) + 2
    while monthly_rounded(units * FACE_UNIT / 1000 * per_1000) > premium:
        units -= 1
    return units * FACE_UNIT


def main():
    q = coi.table(sys.argv[1] if len(sys.argv) > 1 else "../../../../shared/data/mortality")
    print("# solve premium years face band")
    for premium in (9000.0, 3000.0, 1500.0):
        face = solved_face(q, premium, 10)
        print(f"6 {premium:.2f} 10 {face:.2f} {band_of(face)}")
    face = solved_face(q, 9000.0, 10)
    print(f"56 9000.00 10 {face:.2f} {band_of(face)}")
    for solve, rate in ((16, TARGET_PER_1000), (17, MINIMUM_PER_1000)):
        face = face_for_rate(9000.0, rate)
        print(f"{solve} 9000.00 10 {face:.2f} {band_of(face)}")


if __name__ == "__main__":
    main()
