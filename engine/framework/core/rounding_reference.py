#!/usr/bin/env python3
"""Reference table of rounding_test.cpp: exact-cent and exact-tie (half-cent) amounts from
0.01 to 10^9, of both signs, rounded to the cent by Python's decimal module on their decimal
text, independently of the engine's binary arithmetic:

  half up (adjustment 0):      Decimal(text).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
  half a cent down first (-0.5): Decimal(text).quantize(Decimal("0.01"), rounding=ROUND_FLOOR)

Assumptions: ROUND_HALF_UP rounds halves away from zero (as the carriers' rule does with no
adjustment), and an adjustment of -0.5 moves the amount half a cent down before rounding
half up, which leaves an exact cent as it is and takes anything else down to the cent below.

Run it from this folder to write rounding_reference_table.inc."""

import random
from decimal import Decimal, ROUND_FLOOR, ROUND_HALF_UP

CENT = Decimal("0.01")


def amounts():
    rng = random.Random(20261217)
    out = [Decimal("641.06"), Decimal("551.045"), Decimal("0.01"), Decimal("0.005"),
           Decimal("1000000000"), Decimal("999999999.99"), Decimal("999999999.995")]
    for digits in range(1, 12):  # whole cents from 1 to 10^11 - 1, every size
        for _ in range(12):
            cents = rng.randrange(10 ** (digits - 1), 10 ** digits)
            out.append(Decimal(cents) / 100)
            out.append((Decimal(cents) + Decimal("0.5")) / 100)
    for power in range(8, 37):  # cents next to the powers of two, where the binary spacing doubles
        for cents in (2 ** power - 1, 2 ** power, 2 ** power + 1):
            if cents < 10 ** 11:
                out.append(Decimal(cents) / 100)
                out.append((Decimal(cents) - Decimal("0.5")) / 100)
    return sorted(set(out + [-a for a in out]))


def main():
    with open("rounding_reference_table.inc", "w") as f:
        f.write("// Written by rounding_reference.py: amount, half up to the cent, floor to the cent.\n")
        for a in amounts():
            up = a.quantize(CENT, rounding=ROUND_HALF_UP)
            down = a.quantize(CENT, rounding=ROUND_FLOOR)
            f.write('{"%s", "%s", "%s"},\n' % (a, up, down))


if __name__ == "__main__":
    main()
