#!/usr/bin/env python3
"""Differential test of the Single and Double decimal text against Python.

Reading: random decimal texts (signs, "," or "." as the point, exponents that
reach the subnormal range and beyond the largest value) must give the value
nearest to the exact number (ties to even), computed here with
fractions.Fraction; Double also against Python's own float(). A value that
rounds beyond the largest finite one is "range"; malformed texts are "nan".

Writing: random bit patterns must come back as the shortest decimal that reads
back to the same value (closest to it among the shortest), with "." as the
point and "E" before an exponent without "+" or leading zeros, in the shorter
of the plain and the exponent form (the plain one on a tie). For Double the
digits come from Python's repr(); for Single they are searched here exactly.

The seed is fixed and printed; NUMBERTEXT_ORACLE_SEED draws other cases.
"""
import math
import os
import random
import struct
import sys
from fractions import Fraction

import oracle_common

CASES = int(os.environ.get("NUMBERTEXT_ORACLE_CASES", "20000"))

# (mantissa bits, smallest normal exponent, largest exponent, total bits)
FORMATS = {"s": (24, -126, 127, 32), "d": (53, -1022, 1023, 64)}


def round_half_even(q):
    n = math.floor(q)
    rest = q - n
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2 == 1):
        n += 1
    return n


def nearest_bits(q, kind):
    """Bits of the binary float nearest to the exact value q, or None on overflow."""
    p, emin, emax, total = FORMATS[kind]
    sign = 1 << (total - 1) if q < 0 else 0
    q = abs(q)
    if q == 0:
        return sign
    e = q.numerator.bit_length() - q.denominator.bit_length()
    if Fraction(2) ** e > q:
        e -= 1
    e = max(e, emin)
    m = round_half_even(q / Fraction(2) ** (e - p + 1))
    if m == 2 ** p:
        m //= 2
        e += 1
    if e > emax:
        return None
    if m < 2 ** (p - 1):  # subnormal (or zero)
        return sign | m
    return sign | ((e - emin + 1) << (p - 1)) | (m - 2 ** (p - 1))


def value_of(bits, kind):
    p, emin, _, total = FORMATS[kind]
    sign = -1 if bits >> (total - 1) else 1
    biased = (bits >> (p - 1)) & ((1 << (total - p)) - 1)
    frac = bits & ((1 << (p - 1)) - 1)
    if biased == 0:
        return sign * Fraction(frac) * Fraction(2) ** (emin - p + 1)
    return sign * Fraction(frac + 2 ** (p - 1)) * Fraction(2) ** (biased + emin - 1 - p + 1)


def special(bits, kind):
    p, _, _, total = FORMATS[kind]
    biased = (bits >> (p - 1)) & ((1 << (total - p)) - 1)
    if biased != (1 << (total - p)) - 1:
        return None
    if bits & ((1 << (p - 1)) - 1):
        return "NAN"
    return "-INF" if bits >> (total - 1) else "INF"


def parse_text(text):
    """Exact value of a text of the accepted shape, or None."""
    import re
    m = re.fullmatch(r"([+-]?)([0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)(?:[eE]([+-]?[0-9]+))?", text)
    if not m:
        return None
    digits = m.group(2).replace(",", ".")
    whole, _, frac = digits.partition(".")
    q = Fraction(int((whole + frac) or "0"), 10 ** len(frac))
    if m.group(3):
        q *= Fraction(10) ** int(m.group(3))
    return -q if m.group(1) == "-" else q, m.group(1) == "-"


def layout(digits, point, value):
    """The expected text of 0.digits x 10^point (digits without zeros at the end),
    the shortest digits of `value`. A whole number in the plain form shows its
    exact digits (as many, or one fewer when the shortest digits round up to
    the next power of ten)."""
    n = len(digits)
    if point >= n:
        fixed = str(abs(value.numerator))
        assert value.denominator == 1
    elif point > 0:
        fixed = digits[:point] + "." + digits[point:]
    else:
        fixed = "0." + "0" * (-point) + digits
    exp = point - 1
    sci = digits[0] + ("." + digits[1:] if n > 1 else "") + "E" + str(exp)
    return sci if len(sci) < len(fixed) else fixed


def double_digits(x):
    r = repr(abs(x))
    mant, _, exp = r.partition("e")
    whole, _, frac = mant.partition(".")
    if frac == "0":
        frac = ""
    digits = (whole + frac).lstrip("0")
    lead = len(whole + frac) - len((whole + frac).lstrip("0"))
    point = len(whole) - lead + (int(exp) if exp else 0)
    return digits.rstrip("0"), point


def single_digits(bits):
    x = abs(value_of(bits, "s"))
    target = bits & 0x7FFFFFFF
    for k in range(1, 12):
        e = 0
        while Fraction(10) ** e <= x:
            e += 1
        while Fraction(10) ** (e - 1) > x:
            e -= 1
        # candidates with k significant digits around x: floor and ceil
        scale = Fraction(10) ** (e - k)
        lo = math.floor(x / scale)
        best = None
        for m in (lo, lo + 1):
            if m == 0:
                continue
            c = m * scale
            if nearest_bits(c, "s") == target:
                # the closest; on a tie the one with the even last digit
                if best is None or abs(c - x) < abs(best[1] - x) or (abs(c - x) == abs(best[1] - x) and m % 2 == 0):
                    best = (m, c)
        if best:
            s = str(best[0])
            point = e if len(s) == k else e + 1
            return s.rstrip("0"), point
    raise AssertionError("no shortest digits for %08x" % bits)


def expected_write(bits, kind):
    sp = special(bits, kind)
    if sp:
        return sp
    total = FORMATS[kind][3]
    negative = bits >> (total - 1)
    if bits & ((1 << (total - 1)) - 1) == 0:
        return "-0" if negative else "0"
    if kind == "d":
        digits, point = double_digits(struct.unpack("<d", struct.pack("<Q", bits))[0])
    else:
        digits, point = single_digits(bits)
    return ("-" if negative else "") + layout(digits, point, value_of(bits, kind))


def random_text(rng):
    sign = rng.choice(["", "", "-", "+"])
    n = rng.randint(1, 25)
    digits = "".join(rng.choice("0123456789") for _ in range(n))
    pos = rng.randint(0, n)
    point = rng.choice([".", ","])
    body = digits[:pos] + (point + digits[pos:] if pos < n or rng.random() < 0.3 else "")
    if body.startswith(point) and len(body) == 1:
        body = "0"
    if rng.random() < 0.7:
        body += rng.choice("eE") + rng.choice(["", "+", "-"]) + str(rng.randint(0, 340))
    return sign + body


def malformed(rng):
    return rng.choice(["", "-", ".", ",", "1,2.3", "5-", "1e", "e5", "1e5.5", " 1", "1 ", "inf", "nan",
                       "0x10", "1e+-5", "--1", "1..2", "1e5e5", "١٢"])


def main():
    rng = oracle_common.seeded_random("NUMBERTEXT_ORACLE_SEED")
    requests, checks = [], []
    for _ in range(CASES):
        kind = rng.choice("sd")
        text = random_text(rng) if rng.random() < 0.95 else malformed(rng)
        requests.append("r%s %s" % (kind, text))
        checks.append(("r", kind, text))
    edges = [0x00000000, 0x80000000, 0x00000001, 0x007FFFFF, 0x00800000, 0x7F7FFFFF, 0x7F800000, 0xFF800000,
             0x7FC00000, 0x3F800000, 0x3DCCCCCD, 0x4B800000]
    for _ in range(CASES // 2):
        kind = rng.choice("sd")
        bits = rng.getrandbits(FORMATS[kind][3])
        if rng.random() < 0.2:  # near powers of ten and two, and small integers
            x = rng.choice([10.0 ** rng.randint(-45, 38), 2.0 ** rng.randint(-149, 127), float(rng.randint(0, 10 ** 9))])
            bits = struct.unpack("<I", struct.pack("<f", x))[0] if kind == "s" and abs(x) < 3e38 else struct.unpack("<Q", struct.pack("<d", x))[0]
            if kind == "s" and abs(x) >= 3e38:
                kind = "d"
        requests.append("w%s %x" % (kind, bits))
        checks.append(("w", kind, bits))
    for b in edges:
        requests.append("ws %x" % b)
        checks.append(("w", "s", b))
    answers = oracle_common.ask(sys.argv[1], requests)
    if answers is None:
        return 1
    failures = 0
    for (op, kind, arg), got in zip(checks, answers):
        if op == "r":
            parsed = parse_text(arg)
            if parsed is None:
                want = "nan"
            else:
                q, negative = parsed
                bits = nearest_bits(q, kind)
                if bits is not None and q == 0 and negative:
                    bits |= 1 << (FORMATS[kind][3] - 1)
                want = "range" if bits is None else "ok %x" % bits
                if kind == "d":
                    f = float(arg.replace(",", "."))
                    py = "range" if math.isinf(f) else "ok %x" % struct.unpack("<Q", struct.pack("<d", f))[0]
                    if py != want:
                        print("ORACLE DISAGREES", arg, py, want)
                        failures += 1
        else:
            want = expected_write(arg, kind)
        if got != want:
            failures += 1
            if failures <= 30:
                print("MISMATCH %s%s %r: got %r, want %r" % (op, kind, arg, got, want))
    if len(answers) < len(checks):
        print("driver gave", len(answers), "answers for", len(checks), "cases")
        failures += 1
    print("cases", len(checks), "failures", failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
