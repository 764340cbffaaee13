#!/usr/bin/env python3
"""Differential test of the big integers against Python's int.

Usage: integer_oracle.py <path of integer_driver>

Generates random cases with a fixed seed (printed; INTEGER_ORACLE_SEED
overrides it), feeds them to the driver in one run per limb base, and compares
every answer with the value Python computes. Operands range from one limb to a
few thousand limbs, with all sign combinations, operands that alias the
receiver, long carry and borrow chains (runs of 999999 and of 0 limbs), and
machine integers at the edges of the 64-bit range. Prints the failing cases and
exits non-zero on any mismatch.
"""
import math
import sys

import oracle_common
from oracle_common import INT64_MAX, INT64_MIN, limbs_value

sys.set_int_max_str_digits(0)


def magnitude(rng, n, base):
    """A random magnitude of exactly n limbs, in one of several shapes."""
    top = base - 1
    shape = rng.randrange(7)
    if shape == 0:  # all limbs maximal: every carry runs the whole length
        limbs = [top] * n
    elif shape == 1:  # a power of the base: borrows cross long zero runs
        limbs = [0] * (n - 1) + [1]
    elif shape == 2:  # runs of zero and maximal limbs
        limbs = []
        while len(limbs) < n:
            limbs += [rng.choice([0, top, rng.randrange(base)])] * rng.randint(1, 12)
        limbs = limbs[:n]
    else:
        limbs = [rng.randrange(base) for _ in range(n)]
    if limbs[-1] == 0:
        limbs[-1] = rng.randrange(1, base)
    return limbs_value(limbs, base)


def signed(rng, n, base):
    v = magnitude(rng, n, base)
    return rng.choice([-1, 1, 1]) * v if rng.randrange(12) else 0


def limb_count(rng, big):
    if big:
        return rng.randint(260, 3000)
    return rng.choice([1, 1, 2, 2, 3, 4, 5, rng.randint(6, 40), rng.randint(40, 320)])


MACHINE_EDGES = [0, 1, -1, 2, -2, 999999, 1000000, -1000000, 2**31 - 1, 2**31, -(2**31), -(2**31) - 1,
                 2**32, INT64_MAX, INT64_MIN, INT64_MIN + 1, 10**18, -(10**18)]


def machine(rng):
    if rng.randrange(3) == 0:
        return rng.choice(MACHINE_EDGES)
    return rng.randint(INT64_MIN, INT64_MAX) >> rng.randrange(64)


def expect_binary(op, a, b):
    r = {"add": a + b, "sub": a - b, "mul": a * b}[op]
    return f"{r} {b} ok"


def text_noise(rng, v):
    """A text whose digits spell |v|, with sign characters and noise about."""
    s = str(abs(v))
    pieces = []
    for ch in s:
        if rng.randrange(6) == 0:
            pieces.append(rng.choice([" ", "+", ".", ",", "x", "Я", "\u0663", "_"]))
        pieces.append(ch)
    if v < 0:
        pieces.insert(rng.randrange(len(pieces) + 1), "-")
        if rng.randrange(3) == 0:
            pieces.insert(rng.randrange(len(pieces) + 1), "-")
    if rng.randrange(4) == 0:
        pieces.insert(0, "0" * rng.randint(1, 14))
    return "".join(pieces)


def text_value(text):
    """The value the reader gives: the ASCII digits, negative if any '-'."""
    digits = "".join(c for c in text if c in "0123456789")
    v = int(digits) if digits else 0
    return -v if "-" in text else v


def cases(rng, base, count, big_count):
    out = []
    for k in range(count + big_count):
        big = k >= count
        op = rng.choice(["mul", "mul", "sqr", "mulself"]) if big else rng.choice(
            ["add", "sub", "mul", "cmp", "addi", "subi", "muli", "cmpi", "addself", "subself", "mulself",
             "sqr", "i64", "text", "commas", "digits", "pow"])
        a = signed(rng, limb_count(rng, big), base)
        if op in ("add", "sub", "mul", "cmp"):
            if rng.randrange(5) == 0:
                b = rng.choice([a, -a, a + 1, a - 1])  # equal magnitudes, borrows at the top
            else:
                # Long products also meet short operands: few rows, long rows.
                b = signed(rng, limb_count(rng, big and rng.randrange(3) > 0), base)
            out.append((f"{op} {a} {b}", expect_binary(op, a, b) if op != "cmp" else str((a > b) - (a < b))))
        elif op in ("addi", "subi", "muli", "cmpi"):
            n = machine(rng)
            if op == "cmpi":
                out.append((f"{op} {a} {n}", str((a > n) - (a < n))))
            else:
                r = {"addi": a + n, "subi": a - n, "muli": a * n}[op]
                out.append((f"{op} {a} {n}", f"{r} ok"))
        elif op in ("addself", "subself", "mulself", "sqr"):
            r = {"addself": a + a, "subself": 0, "mulself": a * a, "sqr": a * a}[op]
            out.append((f"{op} {a}", f"{r} ok"))
        elif op == "i64":
            a = rng.choice([a, INT64_MAX, INT64_MIN, INT64_MAX + 1, INT64_MIN - 1, 2**64, -(2**64),
                            rng.randint(INT64_MIN, INT64_MAX)])
            out.append((f"i64 {a}", f"ok {a}" if INT64_MIN <= a <= INT64_MAX else "no 12345"))
        elif op == "text":
            t = text_noise(rng, a)
            out.append((f"text {t}", f"{text_value(t)} ok"))
        elif op == "commas":
            out.append((f"commas {a}", f"{a:,}"))
        elif op == "digits":
            out.append((f"digits {a}", str(len(str(abs(a))) if a else 0)))
        elif op == "pow":
            a = signed(rng, rng.randint(1, 3), base)
            e = rng.choice([-1, -5, 0, 1, 2, 3, rng.randint(4, 40), rng.randint(40, 300)])
            r = 1 if e == 0 else (0 if e < 0 else a**e)
            out.append((f"pow {a} {e}", f"{r} ok"))
    for n in list(range(-3, 30)) + [97, 128, 300, 1000, 2147483647, 2147483648]:
        r = n if n < 0 or n >= 2147483647 else math.factorial(n)
        out.append((f"fact {n}", f"{r} ok"))
    return out


def square_shapes(rng, base):
    """Squares at every limb count where the squaring changes its course:
    counts 1 to 72 (no group of four rows, one, several, with 0 to 3 rows
    left over, sweeps of every length modulo the vector block, and enough
    limbs for the carries to be settled in separate stretches), lengths
    around the point where deferred sums first reach 2^48 (about 280 maximal
    limbs), and a long one. Each in two shapes: all limbs maximal, which
    makes every sum as large as it gets, and random limbs; each also as a
    product with itself, which must give the same value."""
    out = []
    counts = list(range(1, 73)) + list(range(270, 300, 3)) + [1031]
    for n in counts:
        for v in (limbs_value([base - 1] * n, base), magnitude(rng, n, base)):
            v *= rng.choice([-1, 1])
            out.append((f"sqr {v}", f"{v * v} ok"))
            out.append((f"mulself {v}", f"{v * v} ok"))
    return out


def run(driver, base, todo, kernel=None):
    """Runs the cases in one driver process; returns the number of failures."""
    preamble = [f"kernel {kernel}"] if kernel else []
    lines = oracle_common.ask(driver, preamble + [f"base {base}"] + [c for c, _ in todo], timeout=600)
    if lines is None:
        return 1
    if kernel:
        answer = lines.pop(0)
        if answer.endswith("unsupported"):
            print(f"{answer}: skipped on this processor")
            return 0
    if lines[0] != f"base {base}":
        print(f"driver did not take base {base}: {lines[0]}")
        return 1

    def check(case, got):
        line, want = case
        if got == want:
            return None
        return f"MISMATCH (base {base}) case: {line[:300]}\n  want: {want[:300]}\n  got:  {got[:300]}"

    return oracle_common.compare(todo, lines[1:], check)


def main():
    driver = sys.argv[1]
    rng = oracle_common.seeded_random("INTEGER_ORACLE_SEED")
    failures = 0
    total = 0
    for base, count, big in [(1000000, 3000, 60), (100000, 600, 8), (10, 400, 4)]:
        todo = cases(rng, base, count, big) + square_shapes(rng, base)
        total += len(todo)
        failures += run(driver, base, todo)
        if base == 1000000:
            # The products again through every kernel, not only the one this
            # processor would choose.
            products = [c for c in todo if c[0].split()[0] in ("mul", "sqr", "mulself", "pow", "muli")]
            for kernel in ("portable", "sse2", "avx2", "avx512"):
                total += len(products)
                failures += run(driver, base, products, kernel)
    print(f"{total} cases, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
