#!/usr/bin/env python3
"""Reference guideline, 7-pay and CVAT premiums, written apart from the engine.

Each premium is found by simulating the policy value month by month from the start age to
the end of the last age and solving for the premium that leaves the target value there
(the value is linear in the premium, so two runs give it exactly). The CVAT values are a
forward sum of discounted charges and a month-by-month single-premium solve. Prints
guideline_reference.csv (case, quantity, age, value) that guideline_premiums_test.cpp
compares with the engine to the cent:
    demo_compile data/demo/carrier <prog> <base>
    python3 guideline_reference.py <prog>/RATES > guideline_reference.csv

Assumptions (the engine's, as guideline_premiums_test.cpp sets them into its globals):
- Single life, issue age 45, last age L = 99 (maturity age 99); values run from the start of
  the start age to the end of age 99. Face 100 000, death benefit option 1 unless a case
  says option 2. The increase case: face 100 000, 150 000 from attained age 50.
- Rates are the guaranteed ones. Mortality: the cost of insurance per 1000 at risk a month
  at attained age a is 0.16 x 1.09^(a - 45), rounded to 5 decimals (half away from zero)
  and held in single precision; per dollar it is that / 1000 rounded to 8 decimals (half
  up). No rating, flat extras or riders.
- Interest, monthly: the guideline single premium 6 % a year, (1.06)^(1/12) - 1. The level
  and 7-pay premiums the contract's guaranteed 2 % raised to the floor of 4 %, i.e. the
  monthly 0.0032737397821989145; with a guideline rate override r the first year (only)
  earns (1 + r)^(1/12) - 1. The guaranteed-5 % case: 5 %, above the floor. CVAT runs never
  take the override.
- Death benefit discount base g: 1 + the month's interest; for CVAT runs (and the 7-pay
  premium of a CVAT product) 1.04^(1/12). The amount at risk of a month is the death
  benefit / g less the value at the month's start (option 2: (face + value) / g less the
  value); the single and 7-pay premiums always take option 1.
- A month: value = (value - charges - cost of insurance) x (1 + interest). Premiums are
  paid at the start of a policy year, before that year's first month.
- Charges a month (single precision inputs): for the single and level premiums the
  guaranteed deduction 6, the current early-years charge 2 below age 55, the monthly fee of
  rider position 141 (10), and in the first 10 years from the start age 0.08 per 1000 of the
  face layer the premium is for (the issue face at issue; at a later start the increase of
  the face there when the premium is the one after the change, else nothing). The 7-pay
  premium and CVAT: the deduction 6 alone.
- Premium load: 6 % (single precision) of each single or level premium; none on the 7-pay
  premium or CVAT.
- Payments: single premium once at the start age; level premium every year to age 99;
  7-pay premium in the seven years from the start age.
- Target value at the end of age 99: the death benefit less 0.5 for every premium; the
  7-pay run's net single premium (one payment, no load) reaches the full death benefit.
- CVAT net single premium at age a: one payment at the start of a, cost of insurance
  only, reaching the death benefit at the end of age 99. CVAT present value of charges at
  age a: the charges of every month from a to 99, each discounted at 4 % a year monthly
  and by 1 / (1 + q) for each month before it.
- Results are single precision where the engine stores them (premiums, ledger columns).

Demo clients (guideline_demo_test.cpp calculates them with the whole engine) as above,
except:
- Rates from the demo carrier's compiled rate files: cost of insurance LFXCOIG.RAT
  (guaranteed) by class, sex and attained age; the unit charge LFXUNIT.RAT and premium
  load LFXLOAD.RAT of band 3 (every demo face is 250 000 or more), the unit charge at the
  start age, the load by attained age.
- Guideline interest: the rate set-up's override is the product's current rate, 4.5 %,
  taken by the level and 7-pay premiums in their first year; the contract guarantees 2 %.
- Charges a month: the guaranteed deduction is the riders' charges (Brian: accidental death
  8.00 to 69, children's benefit 5.00 to 59, waiver 35.00 to 64; Alice none); the single
  and level premiums add the current monthly fee of 10 and the first 10 years' unit charge;
  no early-years charge.
- CVAT present value of charges: at the children's benefit rider's cease age (Brian's 60,
  the first age its charge is no longer in the deduction) its monthly charge 6 x 10 / 12 =
  5.00 is taken off again in every month after the month it ceases (case value 361, 0 for
  Brian: all twelve months).
- The child: issue age 0, male, Preferred (rate class 1), face 250 000, no riders; values
  run from the start of age 0.
- Alice: issue age 45, face 250 000. Brian: issue age 40, face 400 000, 500 000 from 45; the
  increase's premiums are those at 45 for 500 000 (unit charge on the 100 000 increase)
  less those for 400 000 (no unit charge).
"""
import math
import struct
import sys

ISSUE, LAST = 45, 99
FLOOR = 0.0032737397821989145


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def monthly(annual):
    return (1 + annual) ** (1 / 12) - 1


def coi(age):
    per_thousand = f32(math.floor(0.16 * 1.09 ** (age - 45) * 1e5 + 0.5) / 1e5)
    return math.floor(per_thousand * 0.001 * 1e8 + 0.5) * 1e-8


class Case:
    def __init__(self, kind, start=ISSUE, amount=100000.0, option=1, layer=None, override=0.0,
                 guaranteed=0.02, cvat=False, cvat_product=False):
        self.kind, self.start, self.amount, self.option = kind, start, f32(amount), option
        self.layer = (amount if start == ISSUE else 0.0) if layer is None else layer
        self.override, self.guaranteed, self.cvat, self.cvat_product = override, guaranteed, cvat, cvat_product

    def interest(self, age):
        if self.kind == 1 and not self.cvat:
            return monthly(0.06)
        if age == self.start and self.override > 0 and not self.cvat:
            return monthly(f32(self.override))
        return max(monthly(self.guaranteed), FLOOR)

    def discount(self, age):
        if self.cvat or (self.kind == 3 and self.cvat_product):
            return 1.04 ** (1 / 12)
        return 1 + self.interest(age)

    def charges(self, age):
        c = 6.0
        if self.kind == 3 or self.cvat:
            return c
        c += (2.0 if age < 55 else 0.0) + 10.0
        if age - self.start < 10:
            c += self.layer / 1000 * f32(0.08)
        return c

    def coi(self, age):
        return coi(age)

    def load_at(self, age):
        return 0.0 if self.kind == 3 or self.cvat else f32(0.06)

    def pays(self, age):
        if self.kind == 1 and not self.cvat:
            return age == self.start
        if self.kind == 3:
            return age < self.start + 7
        return True

    def value_at_end(self, premium, start=None, with_charges=True, pays=None):
        pays = pays or self.pays
        v = 0.0
        for age in range(start or self.start, LAST + 1):
            if pays(age):
                v += premium * (1 - self.load_at(age))
            i, g, q = self.interest(age), self.discount(age), self.coi(age)
            c = self.charges(age) if with_charges else 0.0
            for _ in range(12):
                option2 = self.kind == 2 and self.option == 2
                at_risk = (self.amount + v) / g - v if option2 else self.amount / g - v
                v = (v - c - q * at_risk) * (1 + i)
        return v

    def solve(self, target, **run):
        v0, v1 = self.value_at_end(0.0, **run), self.value_at_end(1.0, **run)
        return (target - v0) / (v1 - v0)

    def premium(self):
        return f32(self.solve(self.amount - 0.5))

    def single_premium(self):
        start = self.start
        return self.solve(self.amount, pays=lambda age: age == start)

    def net_single_premium(self, age):
        return f32(self.solve(self.amount, start=age, with_charges=False, pays=lambda a: a == age))

    def ending_charge(self, age, month):
        return 0.0

    def charges_value(self, age):
        step = 1.04 ** (-1 / 12)
        total, weight = 0.0, 1.0
        for a in range(age, LAST + 1):
            p = 1 / (1 + self.coi(a))
            for month in range(1, 13):
                total += weight * (self.charges(a) - self.ending_charge(a, month))
                weight *= step * p
        return f32(total)


CASES = {
    "issue_single": Case(1),
    "issue_level": Case(2),
    "issue_level_option2": Case(2, option=2),
    "issue_seven_pay": Case(3),
    "increase_single_before": Case(1, start=50, amount=100000, layer=0),
    "increase_single_after": Case(1, start=50, amount=150000, layer=50000),
    "increase_level_before": Case(2, start=50, amount=100000, layer=0),
    "increase_level_after": Case(2, start=50, amount=150000, layer=50000),
    "increase_seven_pay_after": Case(3, start=50, amount=150000),
    "override_level": Case(2, override=0.05),
    "override_seven_pay": Case(3, override=0.05),
    "guaranteed5_level": Case(2, guaranteed=0.05),
    "cvat_seven_pay": Case(3, cvat_product=True, override=0.05),
}
CVAT = Case(2, cvat=True)


class RateFile:
    """A compiled rate file: 4-byte singles, the first the header's length."""

    def __init__(self, folder, name):
        with open(f"{folder}/{name}", "rb") as f:
            data = f.read()
        self.values = struct.unpack("<%df" % (len(data) // 4), data)
        self.first = int(self.values[0])

    def at(self, index):
        return self.values[self.first + index]


class DemoCase(Case):
    BAND = 3

    def __init__(self, folder, kind, start, amount, layer, rate_class, sex, riders=(), cvat=False, ending=None):
        super().__init__(kind, start=start, amount=amount, layer=layer, override=0.045, cvat=cvat)
        self.block = rate_class * 100 + sex * 400
        self.riders = riders
        self.ending = ending  # (cease age, monthly charge, month it ceases)
        self.coi_file = RateFile(folder, "LFXCOIG.RAT")
        self.unit = RateFile(folder, "LFXUNIT.RAT").at((self.BAND - 1) * 100 + start)
        self.loads = RateFile(folder, "LFXLOAD.RAT")

    def coi(self, age):
        return math.floor(self.coi_file.at(self.block + age) * 0.001 * 1e8 + 0.5) * 1e-8

    def ending_charge(self, age, month):
        if not self.ending or age != self.ending[0] or month <= self.ending[2]:
            return 0.0
        return self.ending[1]

    def deduction(self, age):
        return sum(amount for amount, last in self.riders if age <= last)

    def charges(self, age):
        c = self.deduction(age)
        if self.kind == 3 or self.cvat:
            return c
        c += 10.0
        if age - self.start < 10:
            c += self.layer / 1000 * self.unit
        return c

    def load_at(self, age):
        return 0.0 if self.kind == 3 or self.cvat else self.loads.at((self.BAND - 1) * 100 + age)


def demo_cases(folder):
    brian_riders = ((8.0, 69), (5.0, 59), (35.0, 64))
    runs = {
        "demo_alice": dict(start=45, amount=250000, layer=250000, rate_class=2, sex=1),
        "demo_brian": dict(start=40, amount=400000, layer=400000, rate_class=1, sex=0, riders=brian_riders),
        "demo_brian_before": dict(start=45, amount=400000, layer=0, rate_class=1, sex=0, riders=brian_riders),
        "demo_brian_after": dict(start=45, amount=500000, layer=100000, rate_class=1, sex=0, riders=brian_riders),
        "demo_child": dict(start=0, amount=250000, layer=250000, rate_class=1, sex=0),
    }
    cases = {}
    for name, run in runs.items():
        for kind in (1, 2, 3):
            cases[f"{name}_{kind}"] = DemoCase(folder, kind, **run)
    return cases


def main(out, folder=None):
    out.write("case,quantity,age,value\n")
    cases = dict(CASES)
    if folder:
        cases.update(demo_cases(folder))
    for name, case in cases.items():
        out.write(f"{name},premium,{case.start},{case.premium():.4f}\n")
        if case.kind == 3:
            out.write(f"{name},single_premium,{case.start},{case.single_premium():.4f}\n")
    out.write(f"cvat,premium,{ISSUE},{CVAT.premium():.4f}\n")
    cvats = {"cvat": CVAT}
    if folder:
        cvats["demo_alice_cvat"] = DemoCase(folder, 2, 45, 250000, 0, 2, 1, cvat=True)
        cvats["demo_brian_cvat"] = DemoCase(folder, 2, 40, 400000, 0, 1, 0, ((8.0, 69), (5.0, 59), (35.0, 64)), cvat=True,
                                            ending=(60, 6 * 10 / 12, 0))
    for name, case in cvats.items():
        if name != "cvat":
            out.write(f"{name},premium,{case.start},{case.premium():.4f}\n")
        for age in range(case.start, LAST + 1):
            out.write(f"{name},net_single_premium,{age},{case.net_single_premium(age):.4f}\n")
            out.write(f"{name},charges_value,{age},{case.charges_value(age):.4f}\n")


if __name__ == "__main__":
    main(sys.stdout, sys.argv[1] if len(sys.argv) > 1 else None)
