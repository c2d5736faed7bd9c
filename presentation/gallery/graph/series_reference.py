#!/usr/bin/env python3
"""Reference values of the graph engine's computed series, written from the series' definitions
without Gallery's code.

Assumptions:
  value table  single-precision columns 0 to 45 by policy year 1 to 120; column 0 reads 0;
               columns 1 to 30 filled with the made-up amounts below, the rest 0
  client       insured age 45, so every series has 120 - 45 = 75 rows
  precision    every sum (a sum of two values, a difference, a running total, a yearly change)
               is single precision: each addition or subtraction is rounded to the nearest
               single, halves to even, as it is made; Python's double result of one such step
               rounded to single is that single (a double carries more than twice a single's
               digits); a running total starts at 0 and is a single after every year
  groups       codes 1 to 25: A = 1, B = 2, C = 6, b = 0; codes 26 to 50 (n = code - 25):
               A = 7, B = 8, C = 0, b = 6; net outlay = A - B - C, left to right
  series by n  3 B + C; 4 net outlay; 5 running total of the net outlay; 6 running total of
               B + C; 10, 16, 22 yearly change of column b + 3, b + 4, b + 5 (year 0 reads 0);
               12, 18, 24 gain: column b + 3, b + 4, b + 5 less the running total of the net
               outlay; 13, 19 cost: A + B + C less the yearly change of column b + 3, b + 4
  plain totals codes 92 to 104: running total of column code - 92; 119 to 132: of column
               code - 107
  made-up data x(0) = 20240601, x(k+1) = (1103515245 x(k) + 12345) mod 2^31; column c,
               row y (columns 1 to 30 in turn, rows 1 to 120 within each) takes the next x
               and holds ((x mod 20000000) - 5000000) / 100 as a single: amounts with cents
               from -50,000.00 to 149,999.99

Output: one line per code: the code, then its 75 values as the hexadecimal bits of the singles.
Run: python3 series_reference.py > series_reference.txt
"""
import struct

ROWS = 120 - 45
GROUP_CODES = [3, 4, 5, 6, 10, 12, 13, 16, 18, 19, 22, 24]
PLAIN_TOTALS = list(range(92, 105)) + list(range(119, 133))


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def bits(x):
    return "%08x" % struct.unpack("<I", struct.pack("<f", x))[0]


def made_up_table():
    table = [[0.0] * 121 for _ in range(46)]
    x = 20240601
    for c in range(1, 31):
        for y in range(1, 121):
            x = (1103515245 * x + 12345) % 2 ** 31
            table[c][y] = f32(((x % 20000000) - 5000000) / 100)
    return table


def series(table, code):
    V = lambda c, y: table[c][y]
    if code <= 25:
        A, B, C, b, n = 1, 2, 6, 0, code
    else:
        A, B, C, b, n = 7, 8, 0, 6, code - 25
    net = lambda y: f32(f32(V(A, y) - V(B, y)) - V(C, y))
    change = lambda x, y: f32(V(x, y) - (V(x, y - 1) if y > 1 else 0.0))
    out, total = [], 0.0
    for y in range(1, ROWS + 1):
        if n == 3:
            out.append(f32(V(B, y) + V(C, y)))
        elif n == 4:
            out.append(net(y))
        elif n == 5:
            total = f32(total + net(y))
            out.append(total)
        elif n == 6:
            total = f32(total + f32(V(B, y) + V(C, y)))
            out.append(total)
        elif n in (10, 16, 22):
            out.append(change(b + {10: 3, 16: 4, 22: 5}[n], y))
        elif n in (12, 18, 24):
            total = f32(total + net(y))
            out.append(f32(V(b + {12: 3, 18: 4, 24: 5}[n], y) - total))
        elif n in (13, 19):
            outlay = f32(f32(V(A, y) + V(B, y)) + V(C, y))
            out.append(f32(outlay - change(b + {13: 3, 19: 4}[n], y)))
    return out


def plain_total(table, code):
    column = code - 92 if code <= 104 else code - 107
    out, total = [], 0.0
    for y in range(1, ROWS + 1):
        total = f32(total + table[column][y])
        out.append(total)
    return out


def main():
    table = made_up_table()
    print("# code, then the %d values of its series as the bits of singles (series_reference.py)" % ROWS)
    for code in GROUP_CODES + [n + 25 for n in GROUP_CODES]:
        print(code, " ".join(bits(v) for v in series(table, code)))
    for code in PLAIN_TOTALS:
        print(code, " ".join(bits(v) for v in plain_total(table, code)))


if __name__ == "__main__":
    main()
