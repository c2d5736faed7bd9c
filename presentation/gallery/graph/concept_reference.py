#!/usr/bin/env python3
"""Writes concept_reference_table.inc: the graphs' concept calculations worked out apart from
the program, by closed forms in 40-digit decimal arithmetic.

Assumptions: a mortgage of L at a yearly rate R percent over Y years is paid monthly at
P = L r / (1 - (1 + r)^(-12 Y)), r = R / 1200, and its balance after k payments is
L (1 + r)^k - P ((1 + r)^k - 1) / r; a yearly outlay D accumulated at rate R percent taxed at
T grows by M = 1 + R (1 - T) / 100 a year, so after n years it is D M (M^n - 1) / (M - 1); the
rate of return i of outlays D paid at the start of years 1..n that grow to a target solves
sum D (1 + i)^k (k = 1..n) = target, found here to 30 digits by halving.

Usage: concept_reference.py > concept_reference_table.inc"""
from decimal import Decimal as D, getcontext

getcontext().prec = 40


def payment(L, R, Y):
    r = D(R) / 1200
    return D(L) * r / (1 - (1 + r) ** (-12 * Y))


def balance(L, R, Y, k):
    r = D(R) / 1200
    P = payment(L, R, Y)
    return D(L) * (1 + r) ** k - P * ((1 + r) ** k - 1) / r


def accumulation(outlay, R, T, n):
    M = 1 + D(R) * (1 - D(T)) / 100
    return D(outlay) * M * (M ** n - 1) / (M - 1)


def exact_return(outlay, years, target):
    lo, hi = D(-99), D(200)
    for _ in range(200):
        mid = (lo + hi) / 2
        value = sum(D(outlay) * (1 + mid / 100) ** k for k in range(1, years + 1))
        lo, hi = (mid, hi) if value < D(target) else (lo, mid)
    return (lo + hi) / 2


def row(*values):
    return "{" + ", ".join("%.12f" % v if not isinstance(v, int) else str(v) for v in values) + "},"


print("// Written by concept_reference.py: closed forms in decimal arithmetic (see its head).")
print("// Mortgages: loan, rate %, years, monthly payment, balance after year 1, year 1's interest and principal.")
print("constexpr MortgageReference kMortgages[] = {")
for L, R, Y in [(100000, 6, 30), (60000, 10, 40), (250000, 4.5, 15), (5000, 20, 1)]:
    P = payment(L, R, Y)
    b1 = balance(L, R, Y, 12)
    print("    " + row(float(L), float(R), Y, float(P), float(b1), float(12 * P - (D(L) - b1)), float(D(L) - b1)))
print("};")
print("// Accumulations of 1000 a year: rate %, tax, years, value.")
print("constexpr AccumulationReference kAccumulations[] = {")
for R, T in [(8, 0.3), (5, 0), (20, 0.6)]:
    for n in (1, 2, 10):
        print("    " + row(float(R), float(T), n, float(accumulation(1000, D(R), D(str(T)), n))))
print("};")
print("// Rates of return of 100 a year: years, target, exact rate %.")
print("constexpr ReturnReference kReturns[] = {")
for years, target in [(2, 210), (2, 200), (10, 1500), (20, 5000)]:
    print("    " + row(years, float(target), float(exact_return(100, years, target))))
print("};")
