#!/usr/bin/env python3
"""Month-by-month reference projection of small UX cases, written apart from the engine.

It prints, for every case, scenario kind and attained age, the year-end total value (C),
surrender value (S) and death benefit (X) that the ledger run stores, and the lapse year,
as the table projection_reference.csv that projection_reference_test.cpp compares with the
engine to the cent. Run: python3 projection_reference.py > projection_reference.csv

Assumptions (the fixture of the C++ test sets exactly these):
- Single life, issue age 45, last age 99 (55 policy years), new policy, no riders, no
  rating, no flat extras, no bonus rate, no lump sums, no payment fee, no CVAT.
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
  current kind); account 2 is kept as twelve monthly layers that earn 1 % a year monthly
  with an anniversary true-up to the account's rate. The guaranteed kind credits account 1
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
  no-lapse years); a lapsed year stores 0 from the lapse on; the guaranteed kind stops there,
  the primary scenario projects on with zeros.
- Values held as single precision by the engine are rounded to single precision where they
  are stored; sums of money and the layers are double.
"""
import math
import struct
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
    s = 10.0 ** places
    c = f32(value * s + adjustment)
    return float(Decimal(c).quantize(Decimal(1), rounding=ROUND_HALF_EVEN)) / s


ISSUE, LAST_AGE = 45, 99
YEARS = LAST_AGE - ISSUE + 1
DISCOUNT = (1.02) ** (1 / 12)


def coi_per_1000(age, kind):
    base, growth = (0.12, 1.085) if kind == 1 else (0.16, 1.09)
    return f32(round(base * growth ** (age - ISSUE), 5))


def corridor(age):
    if age <= 40:
        return f32(2.5)
    if age < 70:
        return f32(2.5 - 0.05 * (age - 40))
    return f32(1.0)


def monthly_charge(age, kind):
    fee = 10 if kind == 1 else 12
    deduction = 5 if kind == 1 else 6
    early = (2 if age < 55 else 0) if kind == 1 else (3 if age < 65 else 0)
    return float(fee) + float(deduction) + float(early)


class Case:
    def __init__(self, name, face, option, premiums, payments=1, loans=None, withdrawals=None):
        self.name = name
        self.face = face            # face by policy year (list of YEARS)
        self.option = option
        self.premiums = premiums    # premium by policy year
        self.payments = payments
        self.loans = loans or {}
        self.withdrawals = withdrawals or {}


def segments_of(case):
    """Start age and face of every face change (the first is the issue face)."""
    segs = [(ISSUE, case.face[0])]
    for y in range(1, YEARS):
        if case.face[y] != case.face[y - 1]:
            segs.append((ISSUE + y, case.face[y]))
    return segs


def surrender_schedule(segs):
    """Dollar charge per segment and schedule year; units of each segment."""
    sched, units = [], []
    prev = 0.0
    for start, amount in segs:
        u = max(f32((amount - prev) / 1000), 0.0)
        units.append(u)
        sched.append([f32(u * f32(15.0) * f32(1.0 - 0.1 * d)) for d in range(10)])
        prev = amount
    return sched, units


def project(case, kind, stored):
    """`stored` holds the loan and withdrawal columns by year: the case's input for the
    primary scenario, which rewrites them as it cuts them; the other kinds read them."""
    primary = kind == 1
    segs = segments_of(case)
    sched, units = surrender_schedule(segs)
    face_by_age = {ISSUE - 1: f32(case.face[0])}
    for y in range(YEARS):
        face_by_age[ISSUE + y] = f32(case.face[y])
    f1_alloc, f2_alloc = 0.6, 0.4
    f1_rate, f2_rate = (0.045, 0.06) if kind == 1 else (0.02, 0.02)
    layers = [0.0] * 13
    guaranteed = [0.0] * 13
    base = [0.0] * 13
    account1 = 0.0
    month_count = 0
    account_value = 0.0
    cum_premium = 0.0
    cum_withdrawals = f32(0)
    to_basis = f32(0)
    cum_fees = f32(0)
    loan_balance = f32(0)
    part1 = part2 = part3 = f32(0)
    loan_interest = regular_interest = preferred_interest = f32(0)
    total_value = surrender_value = f32(0)
    year_loan = prior_loan = f32(0)
    lapse_year = 0
    rows = {}
    year = 1
    while year <= YEARS:
        age = ISSUE + year - 1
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
        if age > ISSUE and face_by_age[age] < face_by_age[age - 1]:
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
                    total = f32(total + f32(take * f32(15.0) * f32(1.0 - 0.1 * d)))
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
            account1 = take_shortfall(account1, layers, month_count)
            account_value = account1 + sum(layers[1:min(12, month_count) + 1])
        loan_balance = f32(loan_balance + year_loan)
        regular_rate, preferred_rate, credit_rate = f32(0.0275), f32(0.02 if year > 10 else 0.0275), f32(0.02)
        if kind == 3:
            credit_rate, regular_rate = f32(0.02), f32(0.03)
            preferred_rate = f32(0.0225 if year > 10 else 0.03)
        monthly_preferred = f32(0)
        if loan_balance > 0:
            if age > 99:
                loan_interest = f32(0)
            account1 = account1 - loan_interest - year_loan
            account1 = take_shortfall(account1, layers, month_count)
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
        account_value = account1 + sum(layers[1:min(12, month_count) + 1])
        if premium > 0:
            cum_premium += round_single(premium, 2)
        monthly = monthly_charge(age, kind)
        layers_face = face_layers(face_by_age, age)
        for i in range(ISSUE, age + 1):
            if i + 10 > age and layers_face[i] > 0:
                monthly += layers_face[i] / 1000 * f32(0.08)
        # months
        load = f32(1 - (0.06 if kind == 1 else 0.10))
        seg_rate = coi_per_1000(age, kind)
        coi_rate = math.floor(seg_rate * 0.001 * 1e8 + 0.5) * 1e-8
        rates = ((1 + f1_rate) ** (1 / 365) - 1, (1 + f1_rate) ** (1 / 12) - 1,
                 1.01 ** (1 / 365) - 1, 1.01 ** (1 / 12) - 1)
        value1, value2 = part1, part2
        share1 = 0.0
        for month in range(1, 13):
            month_count += 1
            pays = case.payments == 12 or month == 1
            gross = f32(modal if pays else 0.0)
            net = f32(gross * load)
            available = f32(net + account_value) if month == 1 else f32(account_value - value2 - value1 + net)
            new_money = net * f1_alloc
            deposit = net * f2_alloc
            account1 += new_money
            if month_count <= 12:
                base[month_count] = deposit
            account_value = account1 + deposit + sum(layers[1:13])
            if account_value <= 0:
                break
            interest = round_half_away(rates[0] * new_money, 2) + round_half_away(rates[1] * (account1 - new_money), 2)
            account1 += interest
            day = round_half_away(rates[2] * deposit, 2)
            for i in range(1, 13):
                credit = round_half_away(rates[3] * layers[i], 2)
                if i == month:
                    credit += day
                    layers[i] += deposit
                guaranteed[i] += credit
                layers[i] += credit
                interest += credit
            if kind != 3 and year != 1:
                credit = round_half_away(f2_rate * base[month] - guaranteed[month], 2)
                base[month] = layers[month] + credit
                guaranteed[month] = 0.0
                layers[month] += credit
                interest += credit
            account_value = account1 + sum(layers[1:min(12, month_count) + 1])
            if account_value <= 0:
                break
            share1 = account1 / account_value
            # death benefit and the net amount at risk
            cb = f32(corridor(age) * account_value)
            db = benefit_amount
            add = account_value if case.option >= 2 else 0.0
            ben = f32(db + add)
            if cb > ben:
                db, add = cb, 0.0
            vfr = f32(f32(interest) + available)
            disc = (db + add) / DISCOUNT
            offset = f32(disc) if f32(disc) < vfr else vfr
            at_risk = round_single(disc - offset, 2)
            coi = round_single(f32(0 + 0.001), 2) + round_half_away(coi_rate * at_risk, 2)
            total = coi + monthly
            c1 = total * share1
            c2 = total - c1
            account1 -= c1
            if account1 < 0:
                c2 += -account1
                account1 = 0.0
            for i in range(min(12, month_count), 0, -1):
                if c2 == 0:
                    break
                layers[i] -= c2
                c2 = 0.0
                if layers[i] < 0:
                    c2 = -layers[i]
                    layers[i] = 0.0
            value1 = f32(value1 + part1 * credit_rate)
            value2 = f32(value2 + part2 * monthly_preferred)
            account_value = account1 + sum(layers[1:min(12, month_count) + 1]) + value1 + value2
        part1 = f32(part1 + regular_interest)
        part2 = f32(part2 + preferred_interest)
        loan_balance = f32(loan_balance + (regular_interest + preferred_interest))
        lapsed = account_value - charge - loan_balance <= 0
        # year end
        cb = f32(corridor(age) * account_value)
        db = benefit_amount
        if case.option == 2 and account_value > 0:
            db = f32(benefit_amount + account_value)
        db = max(db, cb)
        db = f32(db - loan_balance)
        accounts = account1 + sum(layers[1:min(12, month_count) + 1])
        if kind < 3:
            account_value = accounts
        total_value = f32(value1 + accounts + value2)
        surrender_value = f32(total_value - charge - loan_balance)
        if db < 0 or lapsed:
            surrender_value = f32(0)
            if lapse_year == 0:
                lapse_year = year
        if primary:
            stored['loan'][year] = round_single(year_loan, 2, -0.5)
            stored['withdrawal'][year] = round_single(year_withdrawal, 2, -0.5)
        if lapse_year:
            for a in range(age, LAST_AGE + 1):
                rows[a] = (0.0, 0.0, 0.0)
            if not primary:
                break
            for y in range(year + 1, YEARS + 1):
                stored['loan'][y] = stored['withdrawal'][y] = 0.0
        else:
            c, s = total_value, surrender_value
            s = max(s, 0.0)
            c = max(c, 0.0)
            c = max(c, s)
            rows[age] = (c, s, f32(db))
        year += 1
    return rows, lapse_year


def take_shortfall(account1, layers, month_count):
    if account1 >= 0:
        return account1
    s = -account1
    for i in range(min(12, month_count), 0, -1):
        if s == 0:
            break
        layers[i] -= s
        s = 0.0
        if layers[i] < 0:
            s = -layers[i]
            layers[i] = 0.0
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


def face_layers(face_by_age, age):
    layers = {ISSUE: float(face_by_age[ISSUE])}
    for i in range(ISSUE + 1, age + 1):
        c = float(face_by_age[i]) - float(face_by_age[i - 1])
        layers[i] = c
        if c < 0:
            rest = -c
            for j in range(i - 1, ISSUE - 1, -1):
                take = min(layers[j], rest)
                layers[j] -= take
                rest -= take
                if rest <= 0:
                    break
            layers[i] = 0.0
    return layers


def cases():
    level = [100000.0] * YEARS
    decrease = [100000.0] * 7 + [80000.0] * (YEARS - 7)
    return [
        Case('annual', level, 1, [2500.0] * 20 + [0.0] * (YEARS - 20)),
        Case('withdrawal_decrease', decrease, 2, [3000.0] * 25 + [0.0] * (YEARS - 25), payments=12,
             withdrawals={6: 5000.0}),
        Case('loan', level, 1, [4000.0] * 30 + [0.0] * (YEARS - 30), loans={10: 3000.0, 11: 3000.0, 12: 3000.0}),
        Case('lapse', level, 1, [600.0] * 5 + [0.0] * (YEARS - 5)),
    ]


def main():
    print('case,kind,age,total,surrender,death,lapse_year')
    for case in cases():
        stored = {'loan': dict(case.loans), 'withdrawal': dict(case.withdrawals)}
        for kind in (1, 3):
            rows, lapse = project(case, kind, stored)
            for age in range(ISSUE, LAST_AGE + 1):
                c, s, x = rows.get(age, (0.0, 0.0, 0.0))
                print(f'{case.name},{kind},{age},{c:.4f},{s:.4f},{x:.4f},{lapse}')


if __name__ == '__main__':
    main()
