#!/usr/bin/env python3
"""Reference projection of the demo UL client (Demo, Carla: female, Non-Tobacco, issue age 55,
Larkspur Index UL, face 500,000 level, death benefit option 1, annual premium 9,000 for 10
years, no loans or withdrawals), month by month, written from the product's definition
without the engine.

Product (data/demo/carrier: ul_products.ini, riders.csv, rates.ini):
  interest   5.00% a year credited on the current basis, 2.00% guaranteed, their mean (3.50%)
             on the midpoint basis; each kept as a single-precision factor (1 + i for the
             annual bases, (1.02)^(1/12) for the guaranteed basis, which is held monthly);
             the monthly rate of an annual basis is (1 + i)^(1/12) - 1
  loads      6% of every premium current, 8% guaranteed, 7% midpoint
  fee        8 a month current, 12 guaranteed, 10 midpoint
  COI        the monthly rates per 1000 of coi_rates_reference.py (current select and
             ultimate, guaranteed 100% CSO, midpoint their mean), plus the unit charge
             (0.24 per 1000 a year, 0.96 more in policy years 1 to 10, each / 12 a month)
  NAR        death benefit / (1.02)^(1/12) less the account value, charged at the monthly rate
  corridor   IRC 7702(d) factors by attained age: straight lines through 0: 2.5, 40: 2.5,
             45: 2.15, 50: 1.85, 55: 1.5, 60: 1.3, 65: 1.2, 70: 1.15, 75: 1.05, 90: 1.05,
             95: 1, 120: 1
  lapse      a year whose end value is negative lapses the policy; no surrender charge, no
             no-lapse guarantee

Order of a month: premium less load; cost of insurance on the net amount at risk of the
month (after the premium); the fee; interest on what is left; the account value rounded to
cents. A year ends with the account value kept as a single-precision amount.

Precision (the product's rule: money is single precision, the account value double):
  every amount kept as a single is rounded to single precision when it is formed; a
  product of two numbers in cents is formed in double; "to cents" means: the single-
  precision value times 100 plus the adjustment, as a single, rounded to the nearest
  whole number (halves to even), divided by 100; the modal premium uses the adjustment 0.49.

Output: one line per policy year: year, age, then for the current (1), guaranteed (3)
and midpoint (6) bases the account value, cash surrender value and death benefit at the
year end (0 from the lapse year on), to the cent.
Run: python3 projection_reference.py <mortality folder> > projection_reference.txt
"""
import struct
import sys

import coi_rates_reference as coi

ISSUE_AGE, LAST_AGE, FACE = 55, 99, 500000.0
PREMIUM, PREMIUM_YEARS = 9000.0, 10
CORRIDOR = [(0, 2.5), (40, 2.5), (45, 2.15), (50, 1.85), (55, 1.5), (60, 1.3), (65, 1.2), (70, 1.15),
            (75, 1.05), (90, 1.05), (95, 1.0), (120, 1.0)]


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def to_cents(value, adjustment=0.0):
    return round(f32(f32(value) * 100 + adjustment)) / 100


def corridor(age):
    for (a0, v0), (a1, v1) in zip(CORRIDOR, CORRIDOR[1:]):
        if a0 <= age <= a1:
            return f32(v0 + (v1 - v0) * (age - a0) / (a1 - a0))
    return f32(1.0)


class Basis:
    def __init__(self, kind, q):
        self.kind = kind
        guaranteed_factor = f32((1 + 0.02) ** (1 / 12))
        self.nar_discount = guaranteed_factor
        if kind == 3:
            self.monthly_rate = guaranteed_factor - 1
        else:
            annual = f32(1 + (0.05 if kind == 1 else 0.035))
            r = annual - 1
            # the credited rate with no bonus: the bonus rate is what the single-precision
            # monthly rate of the same annual rate adds to the exact one
            self.monthly_rate = (1 + r) ** (1 / 12) - 1
            self.bonus_rate = f32((1 + f32(r)) ** (1 / 12) - 1) - self.monthly_rate
        self.load_factor = {1: f32(1 - f32(0.06)), 3: f32(1 - f32(0.08)),
                            6: f32(1 - f32(f32(f32(0.06) + f32(0.08)) * 0.5))}[kind]
        self.q = q

    def monthly_charge(self, rider_charge=0.0):
        """The policy fee with a monthly rider charge, each basis's pair added as singles; the
        midpoint takes the mean of the current and the guaranteed sums."""
        current, guaranteed = f32(8.0 + rider_charge), f32(12.0 + rider_charge)
        return {1: current, 3: guaranteed, 6: f32(f32(f32(current + 12.0) + rider_charge) * 0.5)}[self.kind]

    def table_rate(self, age):
        current, guaranteed = f32(coi.current(self.q, age)), f32(coi.monthly_per_1000(self.q[age]))
        return {1: current, 3: guaranteed, 6: f32(f32(current + guaranteed) / 2)}[self.kind]

    def monthly_coi_rate(self, age):
        year = age - ISSUE_AGE + 1
        unit = f32(f32(0.24) / 12) * 0.001
        if year <= 10:
            unit += f32(f32(0.96) / 12) * 0.001
        return min(self.table_rate(age) * 0.001 + unit, 1 / 12)


def cost_of_insurance(av, face, basis, age, rate):
    """The month's charge on the net amount at risk: the face (or the corridor amount when
    larger) discounted a month at the guaranteed rate, less the account value."""
    death_benefit = f32(face)
    corridor_db = f32(av * corridor(age))
    if death_benefit < corridor_db:
        death_benefit = corridor_db
    nar = f32(death_benefit / basis.nar_discount)
    nar = f32(nar - min(nar, f32(av)))
    return to_cents(f32(nar * rate))


def interest_of_month(base, bonus_base, basis):
    """Interest on what the account holds beyond any loan (none on a deficit), to cents, with
    the single-precision bonus of the annual bases unrounded."""
    if base >= 0:
        interest = to_cents(f32(base * basis.monthly_rate))
    else:
        interest = to_cents(f32((basis.nar_discount - 1) * base))
    if basis.kind != 3 and bonus_base * basis.bonus_rate > 0:
        interest = f32(interest + bonus_base * basis.bonus_rate)
    return max(interest, 0.0)


def one_month(av, month, modal, face, loan, basis, age, rate, charge=None):
    """A month up to the interest: premium less load, cost of insurance, fee (and any rider
    charge); returns the account value and the interest of the month."""
    gross = f32(modal if month == 1 else 0.0)
    av += to_cents(f32(gross * basis.load_factor))
    av -= cost_of_insurance(av, face, basis, age, rate)
    bonus_base = f32(av - loan)
    av -= basis.monthly_charge() if charge is None else charge
    return av, interest_of_month(f32(av - loan), bonus_base, basis)


def project(basis, rider_charge=lambda age: 0.0, face=FACE, yearly_premium=PREMIUM, premium_years=PREMIUM_YEARS):
    """The basis projected year by year; rider_charge(age) is a monthly rider charge of the
    attained age, deducted with the policy fee."""
    av, rows = 0.0, []
    for year in range(1, LAST_AGE - ISSUE_AGE + 2):
        age = ISSUE_AGE + year - 1
        premium = yearly_premium if year <= premium_years else 0.0
        modal = to_cents(premium, 0.49)
        rate = basis.monthly_coi_rate(age)
        charge = basis.monthly_charge(rider_charge(age))
        for month in range(1, 13):
            av, interest = one_month(av, month, modal, face, 0.0, basis, age, rate, charge)
            av = to_cents(f32(interest + av))
        av = f32(av)
        death_benefit = f32(face)
        corridor_db = f32(av * corridor(age))
        if corridor_db > death_benefit:
            death_benefit = corridor_db
        if av < 0:
            rows += [(0.0, 0.0, 0.0)] * (LAST_AGE - age + 1)
            break
        rows.append((av, av, death_benefit))
    return rows


def print_years(q, rider_charge=lambda age: 0.0):
    results = [project(Basis(kind, q), rider_charge) for kind in (1, 3, 6)]
    print("# year age  current: AV CSV DB  guaranteed: AV CSV DB  midpoint: AV CSV DB")
    for year in range(1, LAST_AGE - ISSUE_AGE + 2):
        cells = " ".join(f"{v:.2f}" for r in results for v in r[year - 1])
        print(f"{year} {ISSUE_AGE + year - 1} {cells}")


def main():
    print_years(coi.table(sys.argv[1] if len(sys.argv) > 1 else "../../../../shared/data/mortality"))


if __name__ == "__main__":
    main()
