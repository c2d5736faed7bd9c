#!/usr/bin/env python3
"""Month-by-month reference projection of UX cases, written apart from the engine.

It prints, for every case, scenario kind and attained age, the year-end total value (C),
surrender value (S) and death benefit (X) that the ledger run stores, and the lapse year,
as the table projection_reference.csv that the C++ tests compare with the engine to the
cent. Run, with the RATES folder of the demo carrier as tools/demo_compile builds it:
    demo_compile data/demo/carrier <prog> <base>
    python3 projection_reference.py <prog>/RATES > projection_reference.csv

Small cases (projection_reference_test.cpp sets exactly these into the engine):
- Single life, issue age 45, last age 99 (55 policy years), new policy, no riders, no
  rating, no flat extras, no bonus rate, no lump sums, no payment fee, no CVAT. The case's
  tax-law limit tests are off (bit 16 of its flag word), so every premium is paid in full;
  guideline_demo_test.cpp tests the limits through the year step.
- Scenario kinds 1 (current; the primary scenario) and 3 (guaranteed), ledger-run mode.
- Cost of insurance per 1000 at risk a month, by attained age a, held as single precision:
  current 0.12 x 1.085^(a - 45), guaranteed 0.16 x 1.09^(a - 45), both rounded to 5 decimals;
  every coverage segment charges the same rates. The monthly rate per dollar is the rate /
  1000 rounded to 8 decimals (half up). The amount at risk is discounted by the monthly
  factor of 2 % a year, (1.02)^(1/12).
- Monthly charges: a policy fee of 10 (current) or 12 (guaranteed); a deduction of 5
  (current) or 6 (guaranteed); an early-years charge of 2 below age 55 (current) or 3 below
  age 65 (guaranteed); 0.08 per 1000 of each face increase (the issue face counts as one)
  in its first 10 years.
- Premium load: 6 % current, 10 % guaranteed; no excess load (the target load applies to
  the whole premium).
- Accounts: 60 % of each net premium to account 1 at 4.5 %, 40 % to account 2 at 6 % (the
  current kind); account 2 is kept as twelve layers, one per month of the policy year, that
  earn 1 % a year monthly; a layer opens with the first deposit of its month and, a year
  later and every year after, in its anniversary month, is trued up to the account's rate on
  its value at the last anniversary (or its opening deposit). The guaranteed kind credits account 1
  its own 2 % and the layers only the 1 %. New money earns one day of interest in its month.
  Interest amounts are rounded to the cent (half away from zero on the 15-digit value).
- Corridor factor by attained age: 2.50 to age 40, then 0.05 less each year to 1.00 at 70,
  1.00 after; 1 at age 100.
- Surrender charge: 15 per 1000 of each segment's units, graded 1.0, 0.9, ... 0.1 over its
  10 schedule years; a face decrease is charged at the older segments' rate of the year and
  lowers the later years' schedule by that charge.
- Loans: 2.75 % charged, 2 % credited; after policy year 10 the gain may be a preferred loan
  charged 2 % and the loaned value is credited 2 %; the guaranteed kind charges 3 % (2.25 %
  preferred after year 10) and credits 2 %; interest is capitalised at the year's end and
  taken from the accounts the year after. Loans are cut to 90 % of the total value less the
  balance, and withdrawals to the surrender value less 500, in the primary scenario only; a
  withdrawal pays a fee of 25; withdrawals beyond the premiums paid turn into loans; the
  face never falls below 20 000 by withdrawals; a withdrawal under 250 is dropped.
- A year whose account value less surrender charge and loan is 0 or less lapses (no
  no-lapse years); a lapsed year stores 0 from the lapse on; the guaranteed and midpoint kinds
  stop there, the primary scenario projects on with zeros.
- Values held as single precision by the engine are rounded to single precision where they
  are stored; sums of money and the layers are double.
- Midpoint kind 6: both accounts credit its own rate of 3.25 % (the mean of 4.5 % and 2 %)
  with the layers' anniversary true-up; the load is the mean of the two loads; the monthly
  charges are the mean of the current and the guaranteed fee, deduction and early-years
  charge; the segment's cost of insurance per 1000 is the mean of its current and the
  guaranteed rate, taken in single precision; loans are charged as in the current kind and
  the loaned value is credited 3 % (2 % once a preferred loan is possible after year 10).
- Detail of the current kind (columns 1E to 5E), for every year that does not lapse: the
  year's premium loads; its cost of insurance plus the deduction and the early-years charge
  less the unit charges (each a single sum of the months); twelve monthly fees; the interest
  of the months with the loaned values' credit (a single sum; each month adds the credit
  worked out at the end of the month before, 0 in the first month of a run, and only then
  works out its own on the loaned values before its accrual); the last month's rounded net
  amount at risk, at least 0. Later years of a lapsed kind write none (0).
Further small cases, each as above but for what it names:
- guarantee: the lapsing case with a guaranteed death benefit rider and 10 no-lapse years
  over a minimum premium of 400 a year: a year whose value does not cover its surrender
  charge stays in force while the premiums paid less withdrawals (less the loan) reach the
  minimums to date (with a positive account value, no loan and no withdrawal, or within
  half a cent); a lapsed year shows the premiums paid less withdrawals as its death benefit,
  0 as its values, and counts as in force again the next year.
- minimum_period: the lapsing case with 5 no-lapse years over the same minimum and no
  guaranteed death benefit rider (a minimum premium period alone): the first 5 years stay in
  force as in the guarantee case; a later year that lapses stays lapsed, 0 from it on.
- accumulation: the loan case with a premium accumulation rider of 3 % a year. The base
  accumulates the first year's premium at 3 % while no loan, withdrawal or face decrease has
  stopped it (the capped base, at most 4 times the issue face); the benefit accumulates the
  year's premium (at most twice the base after the first year, none once the target of the
  first premium accumulated to age 100 plus the issue face is below the corridor on the
  account value) at 3 % below age 100, at most the capped base. It is a death benefit beyond
  the face, less the corridor's excess over the face (at least 0), charged a month at the
  base cost of insurance per 1000 a month: current 0.05 x 1.08^(a - 45), guaranteed 0.07 x
  1.08^(a - 45), rounded to 5 decimals and held in single precision; the guaranteed rate
  from the second year in the guaranteed and midpoint kinds, the midpoint kind's first year
  the mean of both; per dollar rounded to 8 decimals in single precision; the month's charge
  is that rate times the benefit, plus a tenth of a cent, rounded to the cent.
- unit_charges: the annual case with 40 000 a year for 5 years and a base rider of 50 000
  to age 64 charged by unit charges: its amount is a death benefit beyond the face, less the
  corridor's excess over the face (at least 0); each month charges, per 1000 of what the
  corridor took of it, 0.10 (current) or 0.15 (guaranteed and midpoint), 0.02 for a
  per-thousand rider, and 0.05 in the first 8 years (current) or 20 years (others).
- catch_up: the annual case in the schedule kind 2 (current rates) as a two-run kind: a
  first run of 20 years credits both accounts 1 % more and keeps its total values of years
  19 and 20; the second run, at the end of year 19, adds half of what its account value
  falls short of the first run's, and at the end of year 20 the whole shortfall, split
  between account 1 and the twelfth month's layer of account 2 by account 1's share of the
  value after the year's last month's interest.
- decrease_across: 100 000, raised to 150 000 at 50 and to 180 000 at 52, cut to 110 000 at
  54: the decrease is charged first against the 30 000 of the increase at 52 and then 40 000
  of the one at 50, each at its own schedule year's rate.
- inforce: the monthly case of 3 000 a year for 25 years and a level face, in force 5 years
  with nothing carried in (no premiums paid before, no account value, no loan), illustrated
  from month 5 of policy year 6: only the months from 5 on of that year are projected, and
  each layer's first anniversary is a year after the month it opened.

Demo clients (projection_demo_test.cpp runs them through the whole engine) as above, except:
- Rates from the demo carrier's rate files: cost of insurance LFXCOIC.RAT (current) and
  LFXCOIG.RAT (guaranteed) by class, sex and attained age; corridor CORR7702.RAT; unit
  charge LFXUNIT.RAT and premium load LFXLOAD.RAT of band 3 (faces of 250 000 and more),
  10 % guaranteed load; surrender charge LFXSCR.RAT per 1000 by the segment's start age
  and LFXSCF.RAT by schedule year. Monthly fee 10 current, 12 guaranteed; no deduction or
  early-years charge of the base policy.
- Fund 1 at 4.5 % and fund 2 at 6 % in the client's shares; a lump sum at issue goes
  straight into account 1.
- Riders as the demo prices them, current and guaranteed alike, charged monthly up to the
  last age shown: accidental death 100 x 0.96 / 12 = 8.00 to 69, children's benefit
  10 x 6 / 12 = 5.00 to 59, waiver 7 % of the 500 monthly premium = 35.00 to 64.
- A face increase adds a segment with its own surrender charges; the cost of insurance of
  every segment is the table's rate at the attained age.
"""
import math
import struct
import sys
from decimal import Decimal, ROUND_HALF_EVEN


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def round_half_away(value, places):
    """Half away from zero on the value's 15-significant-digit form."""
    v = float('%.14e' % value)
    s = 10.0 ** places
    b = v * s
    w = math.floor(b)
    frac = math.floor((b - w) * 1e11 + 0.5) / 1e11
    e = math.floor(frac + 0.5)
    if value < 0 and frac == 0.5:
        e -= 1
    if frac == 0:
        e = 0
    return (w + e) / s


def round_single(value, places, adjustment=0.0):
    """The value taken as a single, scaled and held in single precision, halves to even."""
    s = 10.0 ** places
    c = f32(f32(value) * s + adjustment)
    return float(Decimal(c).quantize(Decimal(1), rounding=ROUND_HALF_EVEN)) / s


LAST_AGE = 99
DISCOUNT = (1.02) ** (1 / 12)


class FixtureProduct:
    """The small case's stated rates (see the head)."""
    funds = ((0.6, 0.045), (0.4, 0.06))
    midpoint_rate = 0.0325

    def __init__(self, issue):
        self.issue = issue

    def coi_per_1000(self, age, kind):
        base, growth = (0.12, 1.085) if kind == 1 else (0.16, 1.09)
        return f32(round(base * growth ** (age - self.issue), 5))

    def base_coi_per_1000(self, age, kind):
        base = 0.05 if kind == 1 else 0.07
        return f32(round(base * 1.08 ** (age - self.issue), 5))

    def corridor(self, age):
        if age <= 40:
            return f32(2.5)
        if age < 70:
            return f32(2.5 - 0.05 * (age - 40))
        return f32(1.0)

    def charges(self, age, basis):
        """The month's fee, deduction and early-years charge of the current (1) or the
        guaranteed (3) basis."""
        if basis == 1:
            return 10.0, 5.0, 2.0 if age < 55 else 0.0
        return 12.0, 6.0, 3.0 if age < 65 else 0.0

    def load(self, basis):
        return f32(0.06) if basis == 1 else f32(0.10)

    def unit_rate(self, layer_age):
        return f32(0.08)

    def surrender_rate(self, start_age, d):
        """Per 1000 and its factor in schedule year d + 1 of a segment starting at start_age."""
        return f32(15.0), f32(1.0 - 0.1 * d)


class RateFile:
    """A demo carrier rate file: 4-byte singles, the first the header's length."""

    def __init__(self, folder, name):
        with open(f'{folder}/{name}', 'rb') as f:
            data = f.read()
        self.values = struct.unpack('<%df' % (len(data) // 4), data)
        self.first = int(self.values[0])  # records before the rates

    def at(self, index):
        return self.values[self.first + index]


class DemoProduct:
    """Larkspur Flex UL from the demo carrier's compiled rate files; riders as the demo's
    prices: (monthly amount, last age) pairs, current and guaranteed alike."""

    def __init__(self, folder, issue, rate_class, sex, funds, riders=()):
        self.issue, self.funds, self.riders = issue, funds, riders
        self.block = rate_class * 100 + sex * 400
        self.coi = {1: RateFile(folder, 'LFXCOIC.RAT'), 3: RateFile(folder, 'LFXCOIG.RAT')}
        self.corr = RateFile(folder, 'CORR7702.RAT')
        self.unit = RateFile(folder, 'LFXUNIT.RAT')
        self.loads = RateFile(folder, 'LFXLOAD.RAT')
        self.scr = RateFile(folder, 'LFXSCR.RAT')
        self.scf = RateFile(folder, 'LFXSCF.RAT')
        self.band = 3  # every demo face is 250 000 or more
        self.midpoint_rate = 0.0325

    def coi_per_1000(self, age, kind):
        return self.coi[kind].at(self.block + age)

    def corridor(self, age):
        return self.corr.at(age)

    def charges(self, age, basis):
        fee = 10.0 if basis == 1 else 12.0
        return fee, sum(amount for amount, last in self.riders if age <= last), 0.0

    def load(self, basis):
        return self.loads.at((self.band - 1) * 100 + 45) if basis == 1 else f32(0.10)

    def unit_rate(self, layer_age):
        return self.unit.at((self.band - 1) * 100 + layer_age)

    def surrender_rate(self, start_age, d):
        return self.scr.at(start_age * 10 + d), self.scf.at(start_age * 10 + d)


class Case:
    def __init__(self, name, product, face, option, premiums, payments=1, loans=None, withdrawals=None, lump_sum=0.0,
                 guarantee=False, accumulation=False, unit_rider=False, kinds=(1, 3, 6), inforce_years=0, first_month=1,
                 no_lapse_years=None):
        self.name = name
        self.product = product
        self.issue = product.issue
        self.lump_sum = lump_sum
        self.guarantee = guarantee        # guaranteed death benefit, 10 no-lapse years, minimum 400
        # no-lapse years over the minimum of 400 a year: 10 with the guarantee, else none unless given
        self.no_lapse_years = (GUARANTEE_YEARS if guarantee else 0) if no_lapse_years is None else no_lapse_years
        self.accumulation = accumulation  # premium accumulation rider of 3 %
        self.unit_rider = unit_rider      # base rider of 50 000 to 64 charged by unit charges
        self.kinds = kinds
        self.face = face            # face by policy year
        self.option = option
        self.premiums = premiums    # premium by policy year
        self.payments = payments
        self.loans = loans or {}
        self.withdrawals = withdrawals or {}
        self.inforce_years = inforce_years  # policy years elapsed before the illustration
        self.first_month = first_month      # the month of its first year the illustration starts in


def segments_of(case):
    """Start age and face of every face change (the first is the issue face)."""
    segs = [(case.issue, case.face[0])]
    for y in range(1, len(case.face)):
        if case.face[y] != case.face[y - 1]:
            segs.append((case.issue + y, case.face[y]))
    return segs


def surrender_schedule(product, segs):
    """Dollar charge per segment and schedule year; units of each segment."""
    sched, units = [], []
    prev = 0.0
    for start, amount in segs:
        u = max(f32((amount - prev) / 1000), 0.0)
        units.append(u)
        sched.append([f32(u * product.surrender_rate(start, d)[0] * product.surrender_rate(start, d)[1])
                      for d in range(10)])
        prev = amount
    return sched, units


GUARANTEE_YEARS, MINIMUM_PREMIUM = 10, f32(400.0)
ACCUMULATION_RATE = f32(0.03)
UNIT_RIDER_AMOUNT, UNIT_RIDER_LAST_AGE = f32(50000.0), 64
UNIT_CURRENT, UNIT_GUARANTEED, UNIT_PER_THOUSAND, UNIT_EARLY = f32(0.10), f32(0.15), f32(0.02), f32(0.05)
TWO_RUN_ADJUSTMENT, TWO_RUN_YEARS = f32(0.01), 20


def basis_of(kind):
    """1 for the current rates, 3 for the guaranteed ones, 6 for their mean."""
    if kind == 6:
        return 6
    return 3 if kind >= 3 else 1


def load_factor(product, basis):
    if basis == 6:
        return f32(1 - (product.load(1) + product.load(3)) * 0.5)
    return f32(1 - product.load(basis))


def charges_of(product, age, basis):
    """The month's fee, deduction and early-years charge."""
    if basis == 6:
        return [(a + b) * 0.5 for a, b in zip(product.charges(age, 1), product.charges(age, 3))]
    return product.charges(age, basis)


def coi_of(product, age, basis):
    if basis == 6:
        return f32(0.5 * f32(product.coi_per_1000(age, 1) + product.coi_per_1000(age, 3)))
    return product.coi_per_1000(age, basis)


def base_coi_rate(product, issue, age, kind):
    """The base coverage's monthly rate per dollar: guaranteed after the first year in the
    guaranteed and midpoint kinds, the midpoint's first year the mean of both."""
    current, guaranteed = product.base_coi_per_1000(age, 1), product.base_coi_per_1000(age, 3)
    rate = current
    if age > issue and kind >= 3:
        rate = guaranteed
    if kind == 6 and age == issue:
        rate = 0.5 * (current + guaranteed)
    return round_single(rate * 0.001, 8)


def unit_charges(issue, age, kind, amount):
    """The month's unit charges on what the corridor took of the base rider."""
    u = f32(f32(amount) * 0.001)
    rate = UNIT_CURRENT if kind < 3 else UNIT_GUARANTEED
    early = UNIT_EARLY * u if age < issue + (8 if kind < 3 else 20) else 0.0
    return f32(u * rate + UNIT_PER_THOUSAND * u + 0.0 + early)


class Accumulation:
    """The premium accumulation rider's base and benefit, year by year."""

    def __init__(self):
        self.base = f32(0)
        self.target = f32(0)
        self.benefit = f32(0)
        self.base_column = 0.0   # the accumulated base (12Y) of the previous age
        self.stopped_year = 0

    def year(self, case, age, year, premium, stops, corridor, account_value):
        g, issue = ACCUMULATION_RATE, case.issue
        if age == issue:
            self.base_column = 0.0
            self.base = premium
            n = 100 - issue
            self.target = f32(self.base * (((1 + g) ** n - 1) * (1 + g) / g))
        if stops:
            self.base = f32(0)
        if self.base == 0 and self.stopped_year == 0:
            self.stopped_year = year
        if self.base > 0 and age <= 99:
            self.base_column = f32((self.base + self.base_column) * (1 + g))
        capped = min(self.base_column, 4 * case.face[0])
        if age == issue:
            self.base = premium
        p = premium if age == issue else min(premium, f32(2 * self.base))
        if self.target + case.face[0] < corridor * account_value:
            p = 0.0
        if age < 100:
            self.benefit = f32((self.benefit + p) * (1 + g))
        return min(self.benefit, f32(capped))


def project(case, kind, stored, adjust=0.0, last_year=None, adjusted=None):
    """`stored` holds the loan and withdrawal columns by year: the case's input for the
    primary scenario, which rewrites them as it cuts them; the other kinds read them.
    A two-run kind's first run has `adjust` and `last_year` and fills `adjusted` with its
    total values of years 19 and 20; its second run reads them."""
    primary = kind == 1
    basis = basis_of(kind)
    product, issue = case.product, case.issue
    years = last_year or LAST_AGE - issue + 1
    segs = segments_of(case)
    sched, units = surrender_schedule(product, segs)
    face_by_age = {issue - 1: f32(case.face[0])}
    for y in range(LAST_AGE - issue + 1):
        face_by_age[issue + y] = f32(case.face[y])
    (f1_alloc, f1_rate), (f2_alloc, f2_rate) = product.funds
    if basis == 3:
        f1_rate = f2_rate = 0.02
    if basis == 6:
        f1_rate = f2_rate = product.midpoint_rate
    f1_rate += adjust
    f2_rate += adjust
    guarantee_years = case.no_lapse_years
    minimum_premium = MINIMUM_PREMIUM if guarantee_years else f32(0)
    accumulation = Accumulation() if case.accumulation else None
    layers = [0.0] * 13
    guaranteed = [0.0] * 13
    base = [0.0] * 13
    opened = [False] * 13
    account1 = 0.0
    month_count = 0
    account_value = 0.0
    cum_premium = 0.0
    net_paid = f32(0)
    cum_minimum = f32(0)
    cum_withdrawals = f32(0)
    to_basis = f32(0)
    cum_fees = f32(0)
    loan_balance = f32(0)
    part1 = part2 = part3 = f32(0)
    loan_credit = f32(0)  # carried from month to month, and from year to year, within the run
    loan_interest = regular_interest = preferred_interest = f32(0)
    total_value = surrender_value = f32(0)
    year_loan = prior_loan = f32(0)
    month_at_risk = f32(0)
    share1 = 0.0
    lapse_year = 0
    rows = {}
    year = case.inforce_years + 1
    while year <= years:
        age = issue + year - 1
        premium = f32(case.premiums[year - 1])
        modal = premium if case.payments == 1 else f32(round_single(premium / case.payments, 2, 0.5))
        benefit_amount = face_by_age[age]
        # surrender charge in force, less the charge on a decrease
        charge = f32(0)
        for i, (start, _) in enumerate(segs):
            d = age - start
            if d < 0:
                break
            if d < 10:
                charge = f32(charge + sched[i][d])
        if age > issue and face_by_age[age] < face_by_age[age - 1]:
            drop = f32((face_by_age[age - 1] - face_by_age[age]) / 1000)
            total = f32(0)
            for i in range(len(segs) - 2, -1, -1):
                if drop == 0:
                    break
                d = age - segs[i][0]
                if units[i] <= 0 or d < 0:
                    continue
                take = min(units[i], drop)
                if d < 10:
                    rate, factor = product.surrender_rate(segs[i][0], d)
                    total = f32(total + f32(take * rate * factor))
                drop = f32(drop - take)
            charge = f32(charge - total)
            for j in range(age + 1, age + 10):
                rest = total
                for i in range(len(segs) - 1, -1, -1):
                    if rest <= 0:
                        break
                    d = j - segs[i][0]
                    if segs[i][0] >= age or units[i] <= 0 or d >= 10:
                        continue
                    take = min(sched[i][d], rest)
                    sched[i][d] = f32(sched[i][d] - take)
                    rest = f32(rest - take)
        year_withdrawal_fee = f32(0)
        # loan and withdrawal of the year
        prior_loan = year_loan
        year_loan = f32(stored['loan'].get(year, 0.0))
        year_withdrawal = f32(stored['withdrawal'].get(year, 0.0))
        fee = 25
        requested = year_withdrawal
        if year_loan < 0 and -year_loan > loan_balance:
            year_loan = -loan_balance
        max_withdrawal = max(f32(surrender_value - 500), 0.0)
        max_withdrawal = max(max_withdrawal, fee)
        fee_charged = fee
        if primary:
            if cum_premium > 0 and f32(cum_premium) < f32((year_withdrawal + fee + to_basis) * 1):
                year_withdrawal = f32(cum_premium - to_basis)
                if year_withdrawal < fee:
                    year_withdrawal, fee = f32(0), 0
                if year_withdrawal > 0:
                    year_withdrawal = f32(year_withdrawal - fee)
                year_loan = f32(year_loan + requested - year_withdrawal)
                year_loan = 0.0 if year_loan < 0.5 else year_loan
                requested = year_withdrawal
            if year_withdrawal + fee > max_withdrawal:
                year_withdrawal = f32(max_withdrawal - fee)
                if year_withdrawal < 250:
                    year_withdrawal, fee = f32(0), 0
                year_loan = f32(year_loan + requested - year_withdrawal)
                year_loan = 0.0 if year_loan < 0.5 else year_loan
            if year_withdrawal > 0:
                d = benefit_amount + 0.0  # option adjustment 0 throughout
                if case.option != 1:
                    d = benefit_amount + (account_value if account_value > 0 else 0)
                below = (f32(20000) > f32(d - (cum_withdrawals + year_withdrawal + fee))) if case.option == 1 \
                    else (f32(20000) > f32(d))
                if below:
                    w = year_withdrawal
                    year_withdrawal = f32(d - cum_withdrawals - 20000)
                    if year_withdrawal < 0 or abs(year_withdrawal) < 0.01 or year_withdrawal < 250:
                        year_withdrawal = f32(0)
                    if year_withdrawal > 0 and f32(20000) == f32(d - cum_withdrawals - year_withdrawal):
                        year_withdrawal = f32(year_withdrawal - fee_charged)
                    year_loan = f32(year_loan + w - year_withdrawal)
                    year_loan = 0.0 if year_loan < 0.5 else year_loan
        max_loan = max(f32(0.9 * total_value - loan_balance), 0.0)
        if primary and year_loan > max_loan:
            year_loan = max_loan if max_loan >= 0.5 else f32(0)
        if year_withdrawal > 0:
            if primary:
                year_withdrawal = f32(year_withdrawal + fee)
                year_withdrawal_fee = f32(fee)
            cum_fees = f32(cum_fees + fee)
            to_basis = f32(to_basis + year_withdrawal)
            cum_withdrawals = f32(cum_withdrawals + year_withdrawal)
            account1 -= year_withdrawal
            account1 = take_shortfall(account1, layers)
            account_value = account1 + sum(layers[1:13])
        loan_balance = f32(loan_balance + year_loan)
        regular_rate, preferred_rate, credit_rate = f32(0.0275), f32(0.02 if year > 10 else 0.0275), f32(0.02)
        if basis == 3:
            credit_rate, regular_rate = f32(0.02), f32(0.03)
            preferred_rate = f32(0.0225 if year > 10 else 0.03)
        if basis == 6:
            credit_rate = f32(0.03)
        monthly_preferred = f32(0)
        if loan_balance > 0:
            if age > 99:
                loan_interest = f32(0)
            account1 = account1 - loan_interest - year_loan
            account1 = take_shortfall(account1, layers)
            limit = f32(0)
            if preferred_rate > 0 and year > 10:
                limit = f32(account_value - cum_premium + to_basis)
                credit_rate = preferred_rate
            if year_loan < 0:
                rest = -year_loan
                for name in ('p1', 'p2', 'p3'):
                    val = {'p1': part1, 'p2': part2, 'p3': part3}[name]
                    if val <= rest:
                        rest, val = f32(rest - val), f32(0)
                    else:
                        val, rest = f32(val - rest), f32(0)
                    if name == 'p1':
                        part1 = val
                    elif name == 'p2':
                        part2 = val
                    else:
                        part3 = val
            else:
                part1, part2 = split(loan_balance, part1, part2, part3, limit)
            regular_interest = f32(part1 * regular_rate)
            preferred_interest = f32(part2 * preferred_rate)
            loan_interest = f32(regular_interest + preferred_interest)
            monthly_preferred = f32((1 + preferred_rate) ** (1 / 12) - 1)
            credit_rate = f32((1 + credit_rate) ** (1 / 12) - 1)
            part1, part2 = split(loan_balance, part1, part2, part3, limit)
            loan_balance = f32(part3 + part1 + part2)
        else:
            part1 = part2 = part3 = f32(0)
            loan_interest = regular_interest = preferred_interest = f32(0)
        # opening values and charges
        account_value = account1 + sum(layers[1:13])
        if year == 1:
            account1 += case.lump_sum
            account_value += case.lump_sum
            cum_premium += case.lump_sum
            net_paid = f32(net_paid + case.lump_sum)
        if premium > 0:
            cum_premium += round_single(premium, 2)
        corridor = product.corridor(age)
        base_rider = UNIT_RIDER_AMOUNT if case.unit_rider and age <= UNIT_RIDER_LAST_AGE else f32(0)
        accumulated = f32(0)
        if accumulation:
            stops = year_loan > 0 or year_withdrawal > 0 or face_by_age[age] < face_by_age[age - 1]
            accumulated = accumulation.year(case, age, year, premium, stops, corridor, account_value)
        fee_charge, deduction, early_charge = charges_of(product, age, basis)
        monthly = fee_charge + deduction + early_charge
        layers_face = face_layers(face_by_age, issue, age)
        for i in range(issue, age + 1):
            if i + 10 > age and layers_face[i] > 0:
                monthly += layers_face[i] / 1000 * product.unit_rate(i)
        # months
        load = load_factor(product, basis)
        seg_rate = coi_of(product, age, basis)
        coi_rate = math.floor(seg_rate * 0.001 * 1e8 + 0.5) * 1e-8
        rates = ((1 + f1_rate) ** (1 / 365) - 1, (1 + f1_rate) ** (1 / 12) - 1,
                 1.01 ** (1 / 365) - 1, 1.01 ** (1 / 12) - 1)
        value1, value2 = part1, part2
        net_paid = f32(net_paid + premium - year_withdrawal)
        cum_minimum = f32(cum_minimum + minimum_premium)
        if year > guarantee_years:
            cum_minimum = f32(-1000000)
        detail = [f32(0)] * 5  # premium loads, charges, interest; cost of insurance, unit charges
        for month in range(case.first_month if year == case.inforce_years + 1 else 1, 13):
            month_count += 1
            pays = case.payments == 12 or month == 1
            gross = f32(modal if pays else 0.0)
            net = f32(gross * load)
            available = f32(net + account_value) if month == 1 else f32(account_value - value2 - value1 + net)
            new_money = net * f1_alloc
            deposit = net * f2_alloc
            account1 += new_money
            anniversary = opened[month]
            if not anniversary:
                base[month] = deposit
                opened[month] = True
            account_value = account1 + deposit + sum(layers[1:13])
            if account_value <= 0:
                break
            interest = 0.0
            if f1_alloc > 0:
                interest = round_half_away(rates[0] * new_money, 2) + round_half_away(rates[1] * (account1 - new_money), 2)
                account1 += interest
            day = round_half_away(rates[2] * deposit, 2)
            for i in range(1, 13 if f2_alloc > 0 else 1):
                credit = round_half_away(rates[3] * layers[i], 2)
                if i == month:
                    credit += day
                    layers[i] += deposit
                guaranteed[i] += credit
                layers[i] += credit
                interest += credit
            if f2_alloc > 0 and kind != 3 and anniversary:
                credit = round_half_away(f2_rate * base[month] - guaranteed[month], 2)
                base[month] = layers[month] + credit
                guaranteed[month] = 0.0
                layers[month] += credit
                interest += credit
            account_value = account1 + sum(layers[1:13])
            if account_value <= 0:
                break
            share1 = account1 / account_value
            # death benefit and the net amount at risk
            cb = f32(corridor * account_value)
            db = benefit_amount
            add = account_value if case.option >= 2 else 0.0
            ben = f32(db + add)
            if cb > ben:
                db, add = cb, 0.0
            # the riders' death benefit, less what the corridor takes of it
            rider_benefit = f32(accumulated + base_rider)
            if cb > ben:
                rider_benefit = max(f32(rider_benefit - f32(cb - ben)), 0.0)
            month_coi, month_units = 0.0, 0.0
            if case.unit_rider:
                month_units = unit_charges(issue, age, kind, f32(base_rider - rider_benefit))
            elif rider_benefit != 0:
                rider_coi = f32(rider_benefit * base_coi_rate(product, issue, age, kind))
                month_coi = round_single(f32(rider_coi + 0.001), 2)
            vfr = f32(f32(interest) + available)
            disc = (db + add) / DISCOUNT
            offset = f32(disc) if f32(disc) < vfr else vfr
            at_risk = round_single(disc - offset, 2)
            month_at_risk = f32(at_risk)
            coi = month_coi + round_half_away(coi_rate * at_risk, 2)
            total = coi + monthly + month_units
            c1 = total * share1
            c2 = total - c1
            account1 -= c1
            if account1 < 0:
                c2 += -account1
                account1 = 0.0
            take_from_layers(layers, c2)
            detail[0] = f32(detail[0] + (1 - load) * gross)
            detail[1] = f32(detail[1] + coi)
            detail[2] = f32(detail[2] + (deduction - month_units))
            detail[3] = f32(detail[3] + early_charge)
            detail[4] = f32(detail[4] + (f32(interest) + loan_credit))
            loan_credit = f32(value1 * credit_rate + value2 * monthly_preferred)
            value1 = f32(value1 + part1 * credit_rate)
            value2 = f32(value2 + part2 * monthly_preferred)
            account_value = account1 + sum(layers[1:13]) + value1 + value2
        part1 = f32(part1 + regular_interest)
        part2 = f32(part2 + preferred_interest)
        loan_balance = f32(loan_balance + (regular_interest + preferred_interest))
        # lapse, unless the no-lapse guarantee keeps the policy
        lapsed = False
        if account_value - charge - loan_balance <= 0:
            within = year <= guarantee_years
            kept = account_value > 0 and f32(cum_minimum - 0.005) <= net_paid and within and \
                f32(loan_balance + cum_withdrawals) <= 0
            lapsed = not kept
            if f32(net_paid - loan_balance) >= cum_minimum and within:
                lapsed = False
        # the second run of a two-run kind catches up with the first in years 19 and 20
        if adjust == 0 and not lapsed and adjusted and year in (19, 20):
            shortfall = adjusted[19] - account_value
            catch_up = f32(shortfall / 2 if year == 19 else adjusted[20] - account_value)
            if catch_up > 0:
                account1 += catch_up * share1
                layers[12] += catch_up * (1 - share1)
                account_value += catch_up
        # year end
        cb = f32(corridor * account_value)
        db = benefit_amount
        if case.option == 2 and account_value > 0:
            db = f32(benefit_amount + account_value)
        rider_benefit = f32(0)
        if accumulation or case.unit_rider:
            rider_benefit = f32(accumulated + base_rider)
            if cb > db:
                rider_benefit = max(f32(rider_benefit - (cb - db)), 0.0)
        db = max(db, cb)
        db = f32(db - loan_balance)
        accounts = account1 + sum(layers[1:13])
        if kind < 3:
            account_value = accounts
        total_value = f32(value1 + accounts + value2)
        surrender_value = f32(total_value - charge - loan_balance)
        if db < 0 or lapsed:
            surrender_value = f32(0)
            if lapse_year == 0:
                lapse_year = year
        if adjust > 0:
            if year in (19, 20):
                adjusted[year] = total_value
            year += 1
            continue
        if primary:
            stored['loan'][year] = round_single(year_loan, 2, -0.5)
            stored['withdrawal'][year] = round_single(year_withdrawal, 2, -0.5)
        e = (detail[0], f32(detail[1] + detail[2] + detail[3]), f32(fee_charge * 12), detail[4]) \
            if kind == 1 and not lapsed else (0.0,) * 4
        if lapse_year:
            kept = case.guarantee and loan_balance == 0
            x = f32(cum_premium - cum_withdrawals) if kept else 0.0
            for a in range(age, LAST_AGE + 1):
                rows[a] = (0.0, 0.0, x) + (e if a == age else (0.0,) * 4) + (0.0,)
            if kept:
                lapse_year = 0
            if not primary:
                break
            for y in range(year + 1, years + 1):
                stored['loan'][y] = stored['withdrawal'][y] = 0.0
        else:
            c, s = total_value, surrender_value
            s = max(s, 0.0)
            c = max(c, 0.0)
            c = max(c, s)
            e5 = month_at_risk if kind == 1 and month_at_risk > 0 else 0.0
            rows[age] = (c, s, f32(db + rider_benefit)) + e + (e5,)
        year += 1
    return rows, lapse_year


def take_from_layers(layers, amount):
    """The twelfth month's layer first; what the first cannot give is dropped."""
    for i in range(12, 0, -1):
        if amount == 0:
            break
        layers[i] -= amount
        amount = 0.0
        if layers[i] < 0:
            amount = -layers[i]
            layers[i] = 0.0


def take_shortfall(account1, layers):
    if account1 >= 0:
        return account1
    take_from_layers(layers, -account1)
    return 0.0


def split(balance, part1, part2, part3, limit):
    """The balance less the carried part (and the preferred part while there is no limit)
    split at the limit."""
    amount = f32(balance - part3 - (part2 if limit <= 0 else 0))
    if limit > 0:
        part2 = f32(min(limit, amount))
        part1 = f32(amount - part2)
    else:
        part1 = amount
    return part1, part2


def face_layers(face_by_age, issue, age):
    layers = {issue: float(face_by_age[issue])}
    for i in range(issue + 1, age + 1):
        c = float(face_by_age[i]) - float(face_by_age[i - 1])
        layers[i] = c
        if c < 0:
            rest = -c
            for j in range(i - 1, issue - 1, -1):
                take = min(layers[j], rest)
                layers[j] -= take
                rest -= take
                if rest <= 0:
                    break
            layers[i] = 0.0
    return layers


def cases():
    fixture = FixtureProduct(45)
    years = LAST_AGE - 45 + 1
    level = [100000.0] * years
    decrease = [100000.0] * 7 + [80000.0] * (years - 7)
    across = [100000.0] * 5 + [150000.0] * 2 + [180000.0] * 2 + [110000.0] * (years - 9)
    return [
        Case('annual', fixture, level, 1, [2500.0] * 20 + [0.0] * (years - 20)),
        Case('withdrawal_decrease', fixture, decrease, 2, [3000.0] * 25 + [0.0] * (years - 25), payments=12,
             withdrawals={6: 5000.0}),
        Case('loan', fixture, level, 1, [4000.0] * 30 + [0.0] * (years - 30), loans={10: 3000.0, 11: 3000.0, 12: 3000.0}),
        Case('lapse', fixture, level, 1, [600.0] * 5 + [0.0] * (years - 5)),
        Case('guarantee', fixture, level, 1, [600.0] * 5 + [0.0] * (years - 5), guarantee=True),
        Case('minimum_period', fixture, level, 1, [600.0] * 5 + [0.0] * (years - 5), no_lapse_years=5),
        Case('accumulation', fixture, level, 1, [4000.0] * 30 + [0.0] * (years - 30),
             loans={10: 3000.0, 11: 3000.0, 12: 3000.0}, accumulation=True),
        Case('unit_charges', fixture, level, 1, [40000.0] * 5 + [0.0] * (years - 5), unit_rider=True),
        Case('catch_up', fixture, level, 1, [2500.0] * 20 + [0.0] * (years - 20), kinds=(2,)),
        Case('decrease_across', fixture, across, 1, [3000.0] * 25 + [0.0] * (years - 25)),
        Case('inforce', fixture, level, 1, [3000.0] * 25 + [0.0] * (years - 25), payments=12, inforce_years=5,
             first_month=5),
    ]


def demo_cases(folder):
    alice = DemoProduct(folder, 45, 2, 1, ((1.0, 0.045), (0.0, 0.06)))
    brian = DemoProduct(folder, 40, 1, 0, ((0.5, 0.045), (0.5, 0.06)),
                        riders=((8.0, 69), (5.0, 59), (35.0, 64)))
    return [
        Case('demo_alice', alice, [250000.0] * 55, 1, [3000.0] * 20 + [0.0] * 35, lump_sum=3000.0),
        Case('demo_brian', brian, [400000.0] * 5 + [500000.0] * 55, 1, [6000.0] * 25 + [0.0] * 35, payments=12,
             loans={y: 10000.0 for y in range(21, 26)}, lump_sum=5000.0),
    ]


def main():
    print('case,kind,age,total,surrender,death,lapse_year,premium_loads,charges,fees,interest,at_risk')
    all_cases = cases() + (demo_cases(sys.argv[1]) if len(sys.argv) > 1 else [])
    for case in all_cases:
        stored = {'loan': dict(case.loans), 'withdrawal': dict(case.withdrawals)}
        for kind in case.kinds:
            adjusted = None
            if kind == 2:
                adjusted = {}
                project(case, kind, stored, TWO_RUN_ADJUSTMENT, TWO_RUN_YEARS, adjusted)
            rows, lapse = project(case, kind, stored, adjusted=adjusted)
            for age in range(case.issue, LAST_AGE + 1):
                r = rows.get(age, (0.0,) * 8)
                values = ','.join(f'{v:.4f}' for v in r[:3])
                detail = ','.join(f'{v:.4f}' for v in r[3:])
                print(f'{case.name},{kind},{age},{values},{lapse},{detail}')


if __name__ == '__main__':
    main()
