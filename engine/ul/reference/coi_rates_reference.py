#!/usr/bin/env python3
"""Reference cost-of-insurance rates of the demo UL client (Demo, Carla: female, Non-Tobacco,
issue age 55, Larkspur Index UL), computed from the public 2001 CSO table and the demo
carrier's stated formula, without the engine or the carrier's compilers.

Assumptions (the demo carrier's design, data/demo/README.md and carrier/rates.ini):
  q(x)        2001 CSO ultimate, female nonsmoker, age last birthday (../shared/data/mortality)
  class       Non-Tobacco: current multiple 0.70, graded straight to 1.00 from attained age
              70 to 95 (f(x) = 0.70 + 0.30 (x - 70) / 25 for 70 < x < 95, 1.00 from 95)
  select      current rates in policy years 1 to 15 also carry 0.70 + 0.02 (year - 1)
  ultimate    from policy year 16 the current rate is q(x) f(x)
  guaranteed  100% of the table
  monthly     rate per 1000 a month = 1000 (1 - (1 - m q)^(1/12)), kept to 5 decimals (halves
              away from zero), as the rate files hold it
  deduction   monthly rate per unit = rate / 1000 (cost of insurance multiple 1) plus the unit
              charge (0.24 per 1000 a year in every year, 0.96 more in policy years 1 to 10,
              each / 12 per month, / 1000 per unit), capped at 1/12; the extra scenario charges
              the mean of the current and the guaranteed rate

Output: one line per attained age 55 to 99: age, current rate, guaranteed rate (per 1000 a
month), and the monthly deduction rates per unit of the current, guaranteed and extra
scenarios. Run: python3 coi_rates_reference.py <mortality folder> > coi_rates_reference.txt
"""
import csv
import sys
from decimal import ROUND_HALF_UP, Decimal

ISSUE_AGE, LAST_AGE = 55, 99
CLASS_MULTIPLE, GRADE_FROM, GRADE_TO = 0.70, 70, 95
SELECT_YEARS, SELECT_FIRST, SELECT_STEP = 15, 0.70, 0.02
UNIT_CHARGE, EARLY_UNIT_CHARGE, EARLY_YEARS = 0.24, 0.96, 10


def table(folder):
    with open(f"{folder}/cso2001_falbnonsmoker.csv") as f:
        return {int(r["age"]): float(r["qx"]) for r in csv.DictReader(f)}


def graded(x):
    if x >= GRADE_TO:
        return 1.0
    if x > GRADE_FROM:
        return CLASS_MULTIPLE + (1 - CLASS_MULTIPLE) * (x - GRADE_FROM) / (GRADE_TO - GRADE_FROM)
    return CLASS_MULTIPLE


def monthly_per_1000(q):
    exact = 1000 * (1 - (1 - min(q, 1.0)) ** (1 / 12))
    return float(Decimal(repr(exact)).quantize(Decimal("0.00001"), rounding=ROUND_HALF_UP))


def current(q, x):
    year = x - ISSUE_AGE + 1
    m = graded(x)
    if year <= SELECT_YEARS:
        m *= SELECT_FIRST + SELECT_STEP * (year - 1)
    return monthly_per_1000(q[x] * m)


def deduction(rate, x):
    unit = UNIT_CHARGE / 12 + (EARLY_UNIT_CHARGE / 12 if x - ISSUE_AGE < EARLY_YEARS else 0)
    return min(rate / 1000 + unit / 1000, 1 / 12)


def main():
    q = table(sys.argv[1] if len(sys.argv) > 1 else "../../../../shared/data/mortality")
    print("# age current guaranteed deduction_current deduction_guaranteed deduction_extra")
    for x in range(ISSUE_AGE, LAST_AGE + 1):
        c, g = current(q, x), monthly_per_1000(q[x])
        print(f"{x} {c:.5f} {g:.5f} {deduction(c, x):.12e} {deduction(g, x):.12e} {deduction((c + g) / 2, x):.12e}")


if __name__ == "__main__":
    main()
