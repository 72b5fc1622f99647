"""Answers to every task, worked out from its condition and not from its model solution.

Each task also names the range of every input as its condition states it. check_programs.py feeds
each model solution the inputs below and every combination of the ranges' boundaries (both ends,
and zero and -1 where allowed), and compares what it prints with these answers: a whole
number or a text must be printed exactly; a real number "with two decimals" must carry exactly
two decimals, lie within half a hundredth of the exact value and never read as a negative zero
("-0.00"), which no student would accept as an answer.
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


class Range:
    """What the condition allows for one input: every number from `low` to `high` (both texts as
    the condition writes them), whole numbers only when `whole`."""

    def __init__(self, low, high, whole=False):
        self.low, self.high, self.whole = low, high, whole

    def boundaries(self):
        """Both ends, and zero and -1 (the sign's edge) where the range holds them."""
        low, high = Fraction(self.low), Fraction(self.high)
        inner = [t for t in ("-1", "0") if low < Fraction(t) < high]
        return [self.low] + inner + [self.high]


def whole(low, high):
    return Range(low, high, whole=True)


def real(low, high):
    return Range(low, high)


class Task:
    """The answers to a task (`rule` of the input tokens), the inputs it is tried on besides its
    example, the range of each input, and `valid` for inputs that must also satisfy a relation
    the condition states (a triangle that exists, a divisor that is not zero)."""

    def __init__(self, rule, inputs, ranges, valid=lambda *tokens: True):
        self.rule, self.inputs, self.ranges, self.valid = rule, inputs, ranges, valid

    def allows(self, stdin):
        """Whether the condition allows the input line `stdin`."""
        tokens = stdin.split()
        if len(tokens) != len(self.ranges):
            return False
        for token, r in zip(tokens, self.ranges):
            value = Fraction(token)
            if not Fraction(r.low) <= value <= Fraction(r.high) or (r.whole and value.denominator != 1):
                return False
        return self.valid(*tokens)

    def boundary_inputs(self):
        """Every combination of the inputs' boundaries that the condition allows."""
        combinations = [[]]
        for r in self.ranges:
            combinations = [c + [b] for c in combinations for b in r.boundaries()]
        return [" ".join(c) for c in combinations if self.valid(*c)]


def triangle(a, b, c):
    a, b, c = fr(a), fr(b), fr(c)
    return a + b > c and b + c > a and a + c > b


def compound(P, p, n):
    total = fr(P) * (1 + fr(p) / 100) ** int(n)
    return [Real(total), Real(total - fr(P))]


def turned(x):
    """fmod(x, 360) (the remainder with the sign of x) and the direction from 0 to 360."""
    v = fr(x)
    remainder = v - 360 * math.trunc(v / 360)
    return [Real(remainder), Real(v % 360)]  # a Fraction's % is floored: 0 <= v % 360 < 360


TASKS = {
    1: Task(lambda a, s, b: [Real(fr(s) * int(b) / int(a))],
            ["12 46.20 30", "3 10 1", "7 0.99 3", "5 12.5 2"],
            [whole("1", "1000"), real("0.01", "10000"), whole("0", "1000")]),
    2: Task(lambda a, b: [macro_cube(int(a), int(b)), (int(a) + int(b)) ** 3],
            ["1 2", "10 7", "99 100", "37 0"],
            [whole("1", "100"), whole("0", "100")]),
    3: Task(lambda n, m: [(20 * int(n) + 50 * int(m)) // 100, (20 * int(n) + 50 * int(m)) % 100],
            ["7 5", "5 0", "0 2", "13 9", "100 100"],
            [whole("0", "10000"), whole("0", "10000")]),
    4: Task(lambda a, b: [Real(pythagoras(float(a), float(b))),
                          Real(float(a) + float(b) + pythagoras(float(a), float(b))),
                          Real(fr(a) * fr(b) / 2)],
            ["3 4", "5 12", "0.5 1.2", "10 0.1"],
            [real("0.01", "1000"), real("0.01", "1000")]),
    5: Task(lambda a, b: list(divmod(int(a), int(b))),  # Python's // and % are Euclid's for b > 0
            ["-17 5", "17 5", "0 3", "-5 5", "-1 7", "20 4", "-100 7", "6 10", "-999999999 1000000000"],
            [whole("-1000000000", "1000000000"), whole("1", "1000000000")]),
    6: Task(lambda r, d: [Real(2 * math.pi * float(r)), Real(math.pi * float(r) ** 2),
                          math.ceil(2 * math.pi * float(r) / float(d))],
            ["2.5 4", "10 7", "0.3 2", "5 3.5"],
            [real("0.1", "100"), real("0.5", "50")]),
    7: Task(lambda n, d, m: [Real(fr(n) * fr(d) / fr(m)), math.ceil(fr(n) * fr(d) / fr(m))],
            ["6 10 8", "3 5 3", "1 1 7", "10 7 4", "5 9 7"],
            [whole("1", "1000"), whole("1", "1000"), whole("1", "1000")]),
    8: Task(lambda m1, m2: [Real(fr(m1) / (fr(m1) + fr(m2)) * 100)],
            ["20 180", "1 300", "7 130", "29.99 100"],
            [real("0", "30"), real("100", "1000")]),
    9: Task(heron, ["5 6 7", "3 4 5", "2 2 2", "10 10 12", "7 8 9", "0.02 999.99 1000"],
            [real("0.01", "1000")] * 3, valid=triangle),
    10: Task(complex_parts,
             ["1 2 3 4", "1 0 -1 0", "1 0 -2 0", "3 2 13 9", "0 0 1 1", "2.5 -1 0.5 3"],
             [real("-1000", "1000")] * 4, valid=lambda a, b, c, d: fr(c) != 0 or fr(d) != 0),
    11: Task(lambda M, d: [Real(fr(M) * fr(d) / 100000)],
             ["25000 7.4", "50000 1", "100000 12.5"],
             [whole("1", "1000000"), real("0.1", "100")]),
    12: Task(lambda L: [Real(fr(L) / fr("1.95583"))],
             ["100", "1.95583", "250", "19.99"],
             [real("0", "1000000")]),
    13: Task(lambda a, b: [int(a) * int(b), sixteen_bit(int(a) * int(b))],
             ["200 300", "32767 1", "32767 32767", "256 256", "181 181", "182 182", "255 257"],
             [whole("0", "32767"), whole("0", "32767")]),
    14: Task(thermometer,
             ["-3.75", "3.75", "-0.25", "-0", "-3", "2.5", "-2.5", "-3.001", "0.004", "7"],
             [real("-60", "60")]),
    15: Task(lambda t1, t2: [Real(abs(fr(t2) - fr(t1)))],
             ["-3.5 7.25", "7.25 -3.5", "5 5", "-2 -2.001", "12.5 3", "-0 0"],
             [real("-60", "60"), real("-60", "60")]),
    16: Task(lambda m, c: [Real(fr(m) * fr(c) / 100), Real(fr(m) - fr(m) * fr(c) / 100)],
             ["250 12", "100 0", "80 25", "33 7"],
             [real("1", "10000"), real("0", "25")]),
    17: Task(lambda v, h, m: [Real(fr(v) * (int(h) + Fraction(int(m), 60)))],
             ["4.5 2 20", "5 0 30", "3 1 0", "6.2 0 45"],
             [real("0", "10"), whole("0", "24"), whole("0", "59")]),
    18: Task(lambda n: [math.comb(int(n), 2), math.comb(int(n), 3)],
             ["25", "4", "10", "1291"],
             [whole("3", "100000")]),
    19: Task(lambda D, n: [Real(math.pi * float(D) * int(n) / 100)],
             ["70 500", "50 1", "66 1000"],
             [real("10", "100"), whole("0", "1000000")]),
    20: Task(lambda S, v1, v2: [Real(fr(S) / (fr(v1) + fr(v2))), Real(fr(v1) * fr(S) / (fr(v1) + fr(v2)))],
             ["300 70 80", "100 50 50", "10 3 7"],
             [real("1", "10000"), real("1", "300"), real("1", "300")]),
    21: Task(clock, ["12307", "3600", "59", "45296"],
             [whole("0", "86399")]),
    22: Task(lambda m1, c1, m2, c2: [Real(fr(m1) * fr(c1) / 100 + fr(m2) * fr(c2) / 100),
                                     Real((fr(m1) * fr(c1) + fr(m2) * fr(c2)) / (fr(m1) + fr(m2)))],
             ["200 10 300 20", "100 0 100 25", "1 25 1 0", "3 7 7 3"],
             [real("1", "10000"), real("0", "25"), real("1", "10000"), real("0", "25")]),
    23: Task(reversed_digits, ["472", "123", "901", "121"],
             [whole("100", "999")]),
    24: Task(lambda a: [Real(fr(a) ** 2), Real(math.pi * float(a) ** 2 / 4), Real(float(a) ** 2 * (1 - math.pi / 4))],
             ["10", "2.5", "0.2"],
             [real("0.01", "1000")]),
    25: Task(compound, ["1000 3 5", "2500.50 4.5 10", "999999.99 19.99 49"],
             [real("0.01", "1000000"), real("0", "20"), whole("0", "50")]),
    26: Task(turned, ["-30", "750", "-360", "-720.01", "359.99", "-0", "1080", "-100000"],
             [real("-100000", "100000")]),
}


def answers(task, stdin):
    """The expected answers of `task` for the input line `stdin`."""
    return TASKS[task].rule(*stdin.split())
