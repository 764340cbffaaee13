#!/usr/bin/env python3
"""Differential test of the keypad's base conversion against exact arithmetic.

Random numbers in every pair of the bases 2, 8, 10 and 16 (whole parts from one
to a few hundred digits, fractions up to a few hundred digits) go to the driver
in one run, one case per line: source base, target base, precision and the
number, separated by tabs. Each answer is compared with the exact conversion
made here with int and fractions.Fraction: every whole digit, and the fraction
truncated to the requested number of digits (ending early when it terminates),
with one trailing "0" dropped. The cases run twice, with "." and with "," as
the arithmetic library's decimal separator, and must give the same answers.

The seed is fixed and printed; set ZERBIC_ORACLE_SEED to draw other cases, and
ZERBIC_ORACLE_CASES to change the number of random cases.
"""
import os
import random
import sys
from fractions import Fraction

import oracle_common

DIGITS = "0123456789ABCDEF"
BASES = (2, 8, 10, 16)


def whole_digits(n, base):
    if n == 0:
        return "0"
    out = []
    while n:
        n, r = divmod(n, base)
        out.append(DIGITS[r])
    return "".join(reversed(out))


def expected(src, trg, precision, number):
    s = number.replace(" ", "")
    if s in ("0", "0."):
        return "0"
    if src == trg:
        return s
    whole, point, frac = s.partition(".")
    int_text = "0" if whole == "0" else whole_digits(int(whole, src), trg)
    if not frac:
        return int_text
    rest = Fraction(int(frac, src), src ** len(frac))
    digits = []
    for _ in range(max(precision, 0)):
        rest *= trg
        d = int(rest)  # floor; rest is never negative
        digits.append(DIGITS[d])
        rest -= d
        if rest == 0:
            break
    text = "".join(digits)
    if text.endswith("0"):
        text = text[:-1]
    return int_text + "." + text


def random_digits(rng, base, length):
    return "".join(rng.choice(DIGITS[:base]) for _ in range(length))


def random_length(rng):
    roll = rng.random()
    if roll < 0.55:
        return rng.randint(1, 20)
    if roll < 0.85:
        return rng.randint(21, 100)
    return rng.randint(101, 300)


def decorate(rng, text):
    """Lower-case letters and group spaces now and then: the routine takes both."""
    if rng.random() < 0.2:
        text = text.lower()
    if rng.random() < 0.15 and len(text) > 2:
        cut = rng.randint(1, len(text) - 1)
        if text[cut - 1] != "." and text[cut] != ".":
            text = text[:cut] + " " + text[cut:]
    return text


def random_case(rng):
    src, trg = rng.choice(BASES), rng.choice(BASES)
    if src == trg and rng.random() < 0.8:
        trg = rng.choice([b for b in BASES if b != src])
    shape = rng.random()
    if shape < 0.2:
        whole = "0"
    else:
        whole = rng.choice(DIGITS[1:src]) + random_digits(rng, src, random_length(rng) - 1)
        if rng.random() < 0.03:
            whole = "00" + whole  # leading zeros are taken at face value
    if shape < 0.2 or shape > 0.55:
        frac = random_digits(rng, src, random_length(rng))
        if rng.random() < 0.1:
            frac += "0" * rng.randint(1, 5)
        number = whole + "." + frac
    elif shape > 0.5:
        number = whole + "."
        frac = ""
    else:
        number = whole
        frac = ""
    # The keypad asks for four digits per character after the point.
    precision = 4 * len(frac)
    if rng.random() < 0.15:
        precision = rng.randint(0, 4 * len(frac) + 40)
    return src, trg, precision, decorate(rng, number)


def fixed_cases():
    """Shapes the random draw may miss: exact powers, long runs, terminating
    fractions that need every place value exact, and zeros."""
    cases = []
    for src in BASES:
        for trg in BASES:
            if src == trg:
                continue
            top = DIGITS[src - 1]
            cases += [
                (src, trg, 0, "1" + "0" * 299),          # a power of the source base
                (src, trg, 0, top * 300),                # base^300 - 1
                (src, trg, 4 * 300, "0." + "0" * 299 + "1"),  # smallest 300-digit fraction
                (src, trg, 4 * 300, "0." + top * 300),
                (src, trg, 8, "0.0"),
                (src, trg, 4, "1.000"),
                (src, trg, 0, "1."),
            ]
    return cases


def main():
    driver = sys.argv[1]
    rng = oracle_common.seeded_random("ZERBIC_ORACLE_SEED")
    count = int(os.environ.get("ZERBIC_ORACLE_CASES", "500"))
    print(f"{count} random cases (ZERBIC_ORACLE_CASES)")
    cases = fixed_cases() + [random_case(rng) for _ in range(count)]
    lines = [f"{s}\t{t}\t{p}\t{n}" for s, t, p, n in cases]
    failures = 0
    # The library writes its texts with the process-wide decimal separator; the
    # results must not depend on it.
    for separator in (".", ","):
        print(f"library decimal separator {separator!r}")
        answers = oracle_common.ask(driver, lines, args=(separator,))
        if answers is None:
            return 1

        def check(case, got):
            src, trg, precision, number = case
            want = expected(src, trg, precision, number)
            if got == want:
                return None
            return f"MISMATCH {src}->{trg} precision {precision}: {number!r}\n   got  {got!r}\n   want {want!r}"

        failed = oracle_common.compare(cases, answers, check, shown=10)
        print(f"{len(cases) - failed} passed, {failed} failed")
        failures += failed
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
