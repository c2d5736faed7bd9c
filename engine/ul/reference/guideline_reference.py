#!/usr/bin/env python3
"""Reference guideline single premium, guideline level premium and 7-pay premium of the demo
UL client (Demo, Carla: female, Non-Tobacco, issue age 55, Larkspur Index UL, face 500,000,
death benefit option 1, one coverage segment), from the tax-law premium definition the engine
follows, written without the engine.

Assumptions (the engine's, stated here):
  horizon     attained age 99: N = 45 policy years
  interest    monthly factor 1.0048676 (6% a year) for the single premium; the guaranteed
              rate's monthly factor (1.02^(1/12)) for the others, raised to 1.003274 (4% a
              year); each factor kept as a single
  mortality   the guaranteed monthly rate per 1000 (100% of the 2001 CSO table, see
              coi_rates_reference.py) rounded to 4 decimals, per unit, plus the unit charge
              (0.24 per 1000 a year, 0.96 more in years 1 to 10, monthly), capped at 1/12
  charges     the guaranteed policy fee of 12 a month; no annual fee, no rider charges
  loads       the premium is net of the current 6% load (factor 0.94 as a single); the
              7-pay premium is not
  level benefit (option 1): a = i (1 + q) a month, Y = a^12 a year, m = (Y - 1) / (a - 1)
  accumulation acc(N + 1) = 1, acc(o) = Y(o) acc(o + 1)
  outgo       A = sum over years p of (12 i + q F) m acc(p + 1)    (12 = the fee)
  premiums    single: (F + A - 0.5) / (acc(1) 0.94); level: (F + A - 0.5) / sum(acc(p) 0.94);
              7-pay: (F + A - 0.5) / (acc(1) + ... + acc(7)); each rounded to cents

Output: the three premiums. Run: python3 guideline_reference.py <mortality folder>
"""
import struct
import sys

import coi_rates_reference as coi

ISSUE_AGE, HORIZON_AGE, FACE, FEE = 55, 99, 500000.0, 12.0


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def to_cents(value, places=2):
    scale = 10 ** places
    return round(f32(f32(value) * scale)) / scale


def monthly_rate(q, age):
    table = f32(to_cents(f32(coi.monthly_per_1000(q[age])), 4))
    unit = f32(f32(0.24) / 12) * 0.001
    if age - ISSUE_AGE < 10:
        unit += f32(f32(0.96) / 12) * 0.001
    return min(table * 0.001 + unit, 1 / 12)


def premium(q, interest, denominator, rider_charge=lambda age: 0.0):
    """rider_charge(age) is a monthly rider charge of the attained age, counted with the fee."""
    years = HORIZON_AGE - ISSUE_AGE + 1
    i = f32(interest)
    acc = [0.0] * (years + 2)
    acc[years + 1] = 1.0
    for o in range(years, 0, -1):
        acc[o] = (i * (1 + monthly_rate(q, ISSUE_AGE + o - 1))) ** 12 * acc[o + 1]
    outgo = 0.0
    for p in range(1, years + 1):
        rate = monthly_rate(q, ISSUE_AGE + p - 1)
        a = i * (1 + rate)
        m = (a ** 12 - 1) / (a - 1)
        outgo += ((FEE + rider_charge(ISSUE_AGE + p - 1)) * i + rate * FACE) * m * acc[p + 1]
    return to_cents((FACE + outgo - 0.5) / denominator(acc))


def print_premiums(q, rider_charge=lambda age: 0.0, label=""):
    k = f32(1 - f32(0.06))
    least = 1.003274
    single = premium(q, 1.0048676, lambda acc: acc[1] * k, rider_charge)
    level = premium(q, least, lambda acc: sum(acc[p] * k for p in range(1, len(acc) - 1)), rider_charge)
    seven_pay = premium(q, least, lambda acc: sum(acc[1:8]), rider_charge)
    print("# guideline single, guideline level, 7-pay")
    print(f"{label}{single:.2f} {level:.2f} {seven_pay:.2f}")


def main():
    print_premiums(coi.table(sys.argv[1] if len(sys.argv) > 1 else "../../../../shared/data/mortality"))


if __name__ == "__main__":
    main()
