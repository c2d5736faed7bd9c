#!/usr/bin/env python3
"""Reference projection, current basis only, of the demo UL client with withdrawals and loans:
Demo, Carla as in projection_reference.py, plus withdrawals of 6,000 in policy years 12 to 14
and loans of 3,000 in years 15 and 16 (client field 13 "Yes"), written without the engine.

Product rules of loans and withdrawals (data/demo/carrier/ul_products.ini), beyond the
assumptions of projection_reference.py:
  withdrawal  taken at the start of the year, before the year's premium; a fee of 25 comes out
              of the account value with it; at most the last year-end cash surrender value less
              500 and the fee; withdrawals beyond the premiums paid so far are taken as loans;
              with death benefit option 1 each withdrawal lowers the face of later years
  loan        at most 90% of the last year-end cash surrender value less the withdrawal; the
              loaned value is credited 4% a year ((1.04)^(1/12) - 1 a month, as a single) and
              charged 5% a year at the year end, added to the loan
  interest    credited monthly on the account value less the loan
  values      cash surrender value = account value - loan; death benefit = face - loan
Precision as in projection_reference.py.

Output: one line per policy year: year, age, account value, cash surrender value, death
benefit, loan balance at the year end, as the single-precision amounts they are (4 decimals,
so that a half cent of a single shows as such).
Run: python3 cash_flow_reference.py <mortality folder> > cash_flow_reference.txt
"""
import sys

import coi_rates_reference as coi
from projection_reference import (FACE, ISSUE_AGE, LAST_AGE, PREMIUM, PREMIUM_YEARS, Basis, corridor,
                                  f32, one_month, to_cents)

WITHDRAWALS = {year: 6000.0 for year in (12, 13, 14)}
LOANS = {year: 3000.0 for year in (15, 16)}
FEE, KEEP, MAX_LOAN, MIN_LOAN = 25.0, 500.0, 0.90, 250.0
LOAN_RATE = f32(0.05)
CREDIT = f32((1 + f32(0.04)) ** (1 / 12) - 1)


def project(basis):
    av, cash_value, paid, withdrawn, face_reduction, loan = 0.0, 0.0, 0.0, 0.0, 0.0, 0.0
    rows = []
    for year in range(1, LAST_AGE - ISSUE_AGE + 2):
        age = ISSUE_AGE + year - 1
        premium = PREMIUM if year <= PREMIUM_YEARS else 0.0
        # loans and withdrawals of the year
        new_loan, withdrawal = LOANS.get(year, 0.0), WITHDRAWALS.get(year, 0.0)
        if withdrawal > 0:
            withdrawal = min(withdrawal, max(f32(cash_value - KEEP - FEE), 0.0))
            if withdrawal + withdrawn > paid > 0:
                new_loan += WITHDRAWALS[year] - (paid - withdrawn)
                withdrawal = paid - withdrawn
        if new_loan > 0:
            maximum = max(f32(f32(cash_value - withdrawal) * f32(MAX_LOAN * 100) / 100), 0.0)
            if 0 < maximum < MIN_LOAN:
                maximum = MIN_LOAN
            new_loan = min(new_loan, maximum)
        if withdrawal > 0:
            withdrawn += withdrawal
            av -= FEE
            face_reduction = f32(face_reduction + withdrawal)
        av -= withdrawal
        loan = f32(loan + new_loan)
        interest_due = f32(loan * LOAN_RATE) if loan > 0 else 0.0
        paid = f32(paid + premium)
        face = f32(FACE - face_reduction)
        modal = to_cents(premium, 0.49)
        rate = basis.monthly_coi_rate(age)
        for month in range(1, 13):
            av, interest = one_month(av, month, modal, face, loan, basis, age, rate)
            credit = to_cents(f32(loan * CREDIT)) if loan > 0 else 0.0
            av = to_cents(f32(interest + av)) + credit
        loan = f32(loan + interest_due)
        av = f32(av)
        if av - loan < 0:
            rows += [(0.0, 0.0, 0.0, 0.0)] * (LAST_AGE - age + 1)
            break
        cash_value = f32(av - loan)
        death_benefit = max(face, f32(av * corridor(age)))
        rows.append((av, cash_value, f32(death_benefit - loan), loan))
    return rows


def main():
    q = coi.table(sys.argv[1] if len(sys.argv) > 1 else "../../../../shared/data/mortality")
    print("# year age  AV CSV DB loan")
    for year, row in enumerate(project(Basis(1, q)), start=1):
        print(f"{year} {ISSUE_AGE + year - 1} " + " ".join(f"{v:.4f}" for v in row))


if __name__ == "__main__":
    main()
