#!/usr/bin/env python3
"""Reference values of the demo UL client with an other-insured rider, written without the
engine: Demo, Carla as in projection_reference.py and guideline_reference.py, plus term cover
of 100,000 on a second life (male, Non-Tobacco, age 50) to his age 65.

The rider, as the fixture's product gives it (entry 72 of the rider block reads the Index UL
guaranteed cost-of-insurance table, Rider.dat record 23; the rider's other entries have no
table, so it has one charge and no premium of its own):
  rate        the second life's own monthly rate per 1000 at his attained age: 100% of the
              2001 CSO table, male nonsmoker, age last birthday, 1000 (1 - (1 - q)^(1/12)) kept
              to 5 decimals (as coi_rates_reference.py forms it), as a single
  charge      100 x that rate to the cent (halves to even), in the policy years in which he
              is 50 to 64 (Carla's ages 55 to 69), the same on every basis: the policy takes it
              each month with the policy fee (8 + charge current, 12 + charge guaranteed, the
              mean of the two sums on the midpoint basis, each sum a single)
  guideline   the guideline premiums count the charge with the guaranteed fee of 12
Everything else as in projection_reference.py and guideline_reference.py.

Output: the projection lines of projection_reference.py, then the guideline single, level and
7-pay premiums on a line of their own starting "premiums".
Run: python3 other_insured_reference.py <mortality folder> > other_insured_reference.txt
"""
import csv
import sys

import coi_rates_reference as coi
import guideline_reference as guideline
from projection_reference import ISSUE_AGE, f32, print_years, to_cents

OTHER_AGE, OTHER_THOUSANDS, OTHER_TO_AGE = 50, 100.0, 65
FIRST_ROW = ISSUE_AGE
LAST_ROW = ISSUE_AGE + (OTHER_TO_AGE - OTHER_AGE) - 1


def male_table(folder):
    with open(f"{folder}/cso2001_malbnonsmoker.csv") as f:
        return {int(r["age"]): float(r["qx"]) for r in csv.DictReader(f)}


def rider_charge(q_other):
    def charge(row):
        if not FIRST_ROW <= row <= LAST_ROW:
            return 0.0
        rate = f32(coi.monthly_per_1000(q_other[OTHER_AGE + row - ISSUE_AGE]))
        return to_cents(f32(OTHER_THOUSANDS * rate))
    return charge


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "../../../../shared/data/mortality"
    q, charge = coi.table(folder), rider_charge(male_table(folder))
    print_years(q, charge)
    guideline.print_premiums(q, charge, "premiums ")


if __name__ == "__main__":
    main()
