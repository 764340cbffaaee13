#!/usr/bin/env python3
"""Differential test of TBigFloat's Exp, Log, Log10, Power, PiConst and Log2Const
against Python's decimal module.

Every reference value is computed at MaxSig + 30 digits and rounded half up to
MaxSig digits; the driver's result, rounded the same way, must equal it. One
unit in the last place is forgiven only when the exact value lies within a
hundredth of a unit of a tie. The precision setting each call leaves is
checked too. Usage: logexp_oracle.py <path of logexp_driver>.
The seed is printed; LOGEXP_ORACLE_SEED overrides it.
"""
import random
import sys
from decimal import (MAX_EMAX, MIN_EMIN, ROUND_CEILING, ROUND_FLOOR, ROUND_HALF_UP, Context, Decimal,
                     localcontext, setcontext)

import oracle_common

TIE_WINDOW = Decimal("0.01")  # in units of the last place
# Values whose machine-float image is not a normal number (below about
# 3.36e-4932, the exponent -4931) are reduced by a power of ten first; right
# at that exponent either road is sound, so no case is drawn there.
EXTENDED_EDGE = -4931


def ctx(prec, rounding=ROUND_HALF_UP):
    return Context(prec=prec, rounding=rounding, Emax=MAX_EMAX, Emin=MIN_EMIN)


def exponent_of(x):
    """The library's exponent: 10^(e-1) <= |x| < 10^e."""
    return x.adjusted() + 1


def pi_digits(n):
    """pi to n significant digits and more, by Machin's formula in integers."""
    guard = 20
    scale = 10 ** (n + guard)

    def arctan_inv(k):
        total, term, i, sign = 0, scale // k, 1, 1
        while term:
            total += sign * (term // i)
            term //= k * k
            i += 2
            sign = -sign
        return total

    pi = 4 * (4 * arctan_inv(5) - arctan_inv(239))
    return Decimal(f"{pi}E-{n + guard}")  # exact; scaleb would round


def random_digits(rng, count):
    first = str(rng.randint(1, 9))
    return first + "".join(rng.choice("0123456789") for _ in range(count - 1))


def random_value(rng, digits, exp):
    """A value with the given number of significant digits and exponent."""
    return Decimal(f"{random_digits(rng, digits)}E{exp - digits}")


def random_precision(rng):
    # Most cases at everyday precisions, a good share up to 400 digits.
    r = rng.random()
    if r < 0.55:
        return rng.randint(5, 60)
    if r < 0.85:
        return rng.randint(61, 200)
    return rng.randint(201, 400)


def text(x):
    return format(x, "E")


class Case:
    def __init__(self, op, maxsig, arg=Decimal(0), sig=16, power=None):
        self.op, self.maxsig, self.arg, self.sig, self.power = op, maxsig, arg, sig, power

    def line(self):
        parts = [self.op, str(self.maxsig), text(self.arg), str(self.sig)]
        if self.power is not None:
            parts.append(text(self.power))
        return " ".join(parts)


def exp_cases(rng, count):
    cases = []
    for _ in range(count):
        m = random_precision(rng)
        kind = rng.random()
        if kind < 0.2:  # the series alone
            v = random_value(rng, rng.randint(1, m + 10), rng.randint(-40, -2))
        elif kind < 0.8:
            v = random_value(rng, rng.randint(1, m + 10), rng.randint(-1, 3))
        else:  # far from zero, results up to about 10^(+-400000)
            v = random_value(rng, rng.randint(1, 25), rng.randint(4, 6))
        if rng.random() < 0.5:
            v = -v
        # The argument's own setting must not matter.
        cases.append(Case("exp", m, v, rng.choice([16, 16, 1, 5, m, m + 40])))
    return cases


def ln_arguments(rng, m):
    kind = rng.random()
    if kind < 0.2:  # next to 1
        return Decimal(1) + random_value(rng, rng.randint(1, m), rng.randint(-m - 5, -3)) * rng.choice([1, -1])
    if kind < 0.55:
        return random_value(rng, rng.randint(1, m + 10), rng.randint(-3, 3))
    if kind < 0.8:
        e = rng.randint(4, 6000) * rng.choice([1, -1])
    elif kind < 0.85:  # around the low end of the machine-float range
        e = rng.randint(-4960, -4900)
    else:  # far beyond the machine-float range, both ways
        e = rng.choice([rng.randint(-2000000, -4946), rng.randint(4933, 2000000)])
    if e == EXTENDED_EDGE:
        e -= 1
    return random_value(rng, rng.randint(1, m + 10 if abs(e) < 10000 else 30), e)


def ln_cases(rng, count, op):
    cases = [Case(op, m, ln_arguments(rng, m)) for m in (random_precision(rng) for _ in range(count))]
    # Exact powers of ten, whose decimal logarithm is a whole number.
    cases += [Case(op, random_precision(rng), Decimal(f"1E{rng.randint(-4900, 8000)}")) for _ in range(count // 20)]
    return cases


def power_cases(rng, count):
    cases = []
    for _ in range(count):
        m = random_precision(rng)
        if rng.random() < 0.15:  # a base beyond the machine-float range, a small power
            v = random_value(rng, rng.randint(1, 30), rng.choice([-1, 1]) * rng.randint(4946, 100000))
            p = random_value(rng, rng.randint(1, 20), rng.randint(-6, -3)) * rng.choice([1, -1])
            cases.append(Case("pow", m, v, 16, p))
            continue
        v = random_value(rng, rng.randint(1, 30), rng.randint(-30, 30))
        if rng.random() < 0.3:
            p = Decimal(rng.randint(-40, 40))
        else:
            p = random_value(rng, rng.randint(1, 20), rng.randint(-3, 1)) * rng.choice([1, -1])
        cases.append(Case("pow", m, v, 16, p))
    return cases


def constant_cases():
    # pi from the start-up cache at every precision it serves, then the cache
    # grows and serves again; ln 2 likewise.
    cases = [Case("pi", m) for m in range(1, 190)]
    cases += [Case("pi", m) for m in (200, 205, 209, 230, 260, 350, 400)]
    cases += [Case("log2", m) for m in list(range(1, 170, 7)) + [162, 163, 200, 400]]
    return cases


def expected_setting(case, level):
    """Precision setting the call leaves, and the new pi cache level."""
    m, v = case.maxsig, case.arg
    if case.op in ("log10", "pow", "log2"):
        return m, level
    if case.op == "pi":
        if m + 2 > level:
            return m + 23, m + 23
        return level, level
    if case.op == "exp":
        if v == 0:
            return case.sig, level
        if exponent_of(v) <= -2:
            return m, level
        return (m + 12 if exp_reduction(v) < 0 else m + 8), level
    # ln
    e = exponent_of(v)
    if e in (0, 1):
        d = v - 1
        if d == 0:
            return case.sig, level
        if exponent_of(d) <= -3:
            return m, level
    if e <= 3 and e > EXTENDED_EDGE:
        return m, level
    return m + 8, level


def exp_reduction(v):
    """The power of two that Exp splits off: n with v = n ln 2 + r, 0.1 <= |r| < 1."""
    with localcontext(ctx(80)) as c:
        t = v * Decimal("1.44269504089")
        n = int((t + Decimal("0.5")).to_integral_value(ROUND_FLOOR) if t > 0
                else (t - Decimal("0.5")).to_integral_value(ROUND_CEILING))
        ln2 = c.ln(Decimal(2))
        r = v - n * ln2
        while r == 0 or exponent_of(r) != 0:
            if r >= 0:
                n, r = n + 1, r - ln2
            else:
                n, r = n - 1, r + ln2
        return n


def reference(case, pi):
    m = case.maxsig
    c = ctx(m + 30)
    if case.op == "exp":
        return c.exp(case.arg)
    if case.op == "ln":
        return c.ln(case.arg)
    if case.op == "log10":
        return c.log10(case.arg)
    if case.op == "pow":
        return c.exp(c.multiply(case.power, c.ln(case.arg)))
    if case.op == "log2":
        return c.ln(Decimal(2))
    return c.plus(pi)


def near_tie(exact, m):
    if exact == 0:
        return False
    scaled = ctx(m + 60).scaleb(abs(exact), m - 1 - exact.adjusted())
    frac = scaled - scaled.to_integral_value(ROUND_FLOOR)
    return abs(frac - Decimal("0.5")) < TIE_WINDOW


def compare(case, exact, got, rounded_to):
    want = ctx(rounded_to).plus(exact)
    mine = ctx(rounded_to).plus(got)
    if mine == want:
        return None
    ulp = Decimal(1).scaleb(want.adjusted() - rounded_to + 1)
    if abs(mine - want) <= ulp and near_tie(exact, rounded_to):
        return None
    return f"want {want}, got {mine} (unrounded {got})"


def main():
    # Plain operators below (differences, comparisons) must not round.
    setcontext(ctx(2000))
    driver = sys.argv[1]
    rng = oracle_common.seeded_random("LOGEXP_ORACLE_SEED")
    # The constants run first, against the start-up cache; the rest in random order.
    tail = exp_cases(rng, 1200) + ln_cases(rng, 1200, "ln") + ln_cases(rng, 400, "log10") + power_cases(rng, 600)
    rng.shuffle(tail)
    cases = constant_cases() + tail

    answers = oracle_common.ask(driver, [c.line() for c in cases])
    if answers is None:
        return 1
    pi = pi_digits(500)
    level = 189  # pi's cache level after start-up

    def check(case, answer):
        nonlocal level
        mant, exp, sig, messages = answer.split()
        digits = mant.lstrip("-")
        got = Decimal(f"{mant}E{int(exp) - (0 if digits == '0' else len(digits))}")
        want_sig, new_level = expected_setting(case, level)
        # pi computed afresh comes back with seven more digits than asked.
        rounded_to = case.maxsig + 7 if case.op == "pi" and new_level != level else case.maxsig
        level = new_level
        problem = compare(case, reference(case, pi), got, rounded_to)
        if problem is None and int(sig) != want_sig:
            problem = f"precision setting {sig}, want {want_sig}"
        if problem is None and messages != "0":
            problem = f"{messages} message(s) shown"
        return f"FAIL {case.line()}: {problem}" if problem else None

    failures = oracle_common.compare(cases, answers, check, shown=len(cases))
    print(f"{len(cases) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
