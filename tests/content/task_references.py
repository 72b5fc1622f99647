"""Answers to every task, worked out from its condition and not from its model solution.

check_programs.py feeds each model solution the inputs below and compares what it prints with
these answers: a whole number or a text must be printed exactly; a real number "with two
decimals" must carry exactly two decimals, lie within half a hundredth of the exact value and
never read as a negative zero ("-0.00"), which no student would accept as an answer.
Several inputs are chosen so that a careless program prints a negative zero.
"""

import math
from fractions import Fraction


class Real:
    """A real answer printed with two decimals; `value` is exact (Fraction) or close (float)."""

    def __init__(self, value):
        self.value = value

    def __repr__(self):
        return f"{float(self.value):.4f}"


def fr(token):
    return Fraction(token)


def pythagoras(a, b):
    return math.sqrt(a * a + b * b)


def macro_cube(a, b):
    """What the preprocessor makes of CUBE(a + b) with #define CUBE(x) x*x*x, evaluated."""
    expanded = "x*x*x".replace("x", "a + b")
    return eval(expanded, {}, {"a": a, "b": b})  # Python's + and * bind as C++'s do


def sixteen_bit(n):
    return int.from_bytes((n & 0xFFFF).to_bytes(2, "little"), "little", signed=True)


def round_half_away(x):
    return math.floor(x + Fraction(1, 2)) if x >= 0 else -math.floor(-x + Fraction(1, 2))


def complex_parts(a, b, c, d):
    z1, z2 = complex(float(a), float(b)), complex(float(c), float(d))
    product, quotient = z1 * z2, z1 / z2
    return [Real(product.real), Real(product.imag), Real(quotient.real), Real(quotient.imag)]


def thermometer(x):
    v = fr(x)
    whole = math.trunc(v)
    return [Real(Fraction(whole)), Real(v - whole), Real(Fraction(math.floor(v))), Real(Fraction(math.ceil(v))),
            Real(Fraction(round_half_away(v)))]


def clock(s):
    s = int(s)
    return [f"{s // 3600:02d}:{s % 3600 // 60:02d}:{s % 60:02d}"]


def reversed_digits(n):
    n = int(n)
    r = int(str(n)[::-1])
    return [r, abs(n - r)]


def heron(a, b, c):
    a, b, c = float(a), float(b), float(c)
    s = (a + b + c) / 2
    area = math.sqrt(s * (s - a) * (s - b) * (s - c))
    return [Real(area), Real(2 * area / a)]


# task number: (answers from the input tokens, inputs)
TASKS = {
    1: (lambda a, s, b: [Real(fr(s) * int(b) / int(a))],
        ["12 46.20 30", "3 10 1", "7 0.99 3", "1 5 0", "5 12.5 2"]),
    2: (lambda a, b: [macro_cube(int(a), int(b)), (int(a) + int(b)) ** 3],
        ["1 2", "0 0", "-1 3", "5 -5", "10 7", "-3 -4"]),
    3: (lambda n, m: [(20 * int(n) + 50 * int(m)) // 100, (20 * int(n) + 50 * int(m)) % 100],
        ["7 5", "0 0", "5 0", "0 2", "13 9", "100 100"]),
    4: (lambda a, b: [Real(pythagoras(float(a), float(b))),
                      Real(float(a) + float(b) + pythagoras(float(a), float(b))),
                      Real(fr(a) * fr(b) / 2)],
        ["3 4", "1 1", "5 12", "0.5 1.2", "10 0.1"]),
    5: (lambda a, b: list(divmod(int(a), int(b))),  # Python's // and % are Euclid's for b > 0
        ["-17 5", "17 5", "0 3", "-5 5", "-1 7", "20 4", "-100 7", "6 10"]),
    6: (lambda r, d: [Real(2 * math.pi * float(r)), Real(math.pi * float(r) ** 2),
                      math.ceil(2 * math.pi * float(r) / float(d))],
        ["2.5 4", "1 1", "10 7", "0.3 2", "5 3.5"]),
    7: (lambda n, d, m: [Real(fr(n) * fr(d) / fr(m)), math.ceil(fr(n) * fr(d) / fr(m))],
        ["6 10 8", "3 5 3", "1 1 8", "10 7 4", "5 9 7"]),
    8: (lambda m1, m2: [Real(fr(m1) / (fr(m1) + fr(m2)) * 100)],
        ["20 180", "1 3", "5 0", "0 50", "7 13"]),
    9: (heron, ["5 6 7", "3 4 5", "2 2 2", "10 10 12", "7 8 9"]),
    10: (complex_parts,
         ["1 2 3 4", "1 0 -1 0", "1 0 -2 0", "3 2 13 9", "0 0 1 1", "2.5 -1 0.5 3"]),
    11: (lambda M, d: [Real(fr(M) * fr(d) / 100000)],
         ["25000 7.4", "50000 1", "100000 12.5", "1 1"]),
    12: (lambda L: [Real(fr(L) / fr("1.95583"))],
         ["100", "1.95583", "0", "250", "19.99"]),
    13: (lambda a, b: [int(a) * int(b), sixteen_bit(int(a) * int(b))],
         ["200 300", "0 0", "32767 1", "32767 32767", "256 256", "181 181", "182 182", "255 257"]),
    14: (thermometer,
         ["-3.75", "3.75", "-0.25", "-0", "-3", "2.5", "-2.5", "-3.001", "0.004", "7"]),
    15: (lambda t1, t2: [Real(abs(fr(t2) - fr(t1)))],
         ["-3.5 7.25", "7.25 -3.5", "5 5", "-2 -2.001", "12.5 3", "-0 0"]),
    16: (lambda m, c: [Real(fr(m) * fr(c) / 100), Real(fr(m) - fr(m) * fr(c) / 100)],
         ["250 12", "100 0", "80 100", "33 7"]),
    17: (lambda v, h, m: [Real(fr(v) * (int(h) + Fraction(int(m), 60)))],
         ["4.5 2 20", "5 0 30", "3 1 0", "6.2 0 45"]),
    18: (lambda n: [math.comb(int(n), 2), math.comb(int(n), 3)],
         ["25", "3", "4", "10", "100000"]),
    19: (lambda D, n: [Real(math.pi * float(D) * int(n) / 100)],
         ["70 500", "50 1", "66 1000", "0 10"]),
    20: (lambda S, v1, v2: [Real(fr(S) / (fr(v1) + fr(v2))), Real(fr(v1) * fr(S) / (fr(v1) + fr(v2)))],
         ["300 70 80", "100 50 50", "10 3 7", "250 0 50"]),
    21: (clock, ["12307", "0", "86399", "3600", "59", "45296"]),
    22: (lambda m1, c1, m2, c2: [Real(fr(m1) * fr(c1) / 100 + fr(m2) * fr(c2) / 100),
                                 Real((fr(m1) * fr(c1) + fr(m2) * fr(c2)) / (fr(m1) + fr(m2)))],
         ["200 10 300 20", "100 0 100 50", "50 5 0 30", "1 100 1 0"]),
    23: (reversed_digits, ["472", "100", "999", "123", "901", "121"]),
    24: (lambda a: [Real(fr(a) ** 2), Real(math.pi * float(a) ** 2 / 4), Real(float(a) ** 2 * (1 - math.pi / 4))],
         ["10", "1", "2.5", "0.2"]),
}


def answers(task, stdin):
    """The expected answers of `task` for the input line `stdin`."""
    rule, _ = TASKS[task]
    return rule(*stdin.split())
