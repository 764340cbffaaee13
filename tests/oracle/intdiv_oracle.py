#!/usr/bin/env python3
"""Differential test of big-integer division, hexadecimal text and number
theory against Python's int.

Usage: intdiv_oracle.py <path of intdiv_driver>

Generates cases with a fixed seed (printed; INTDIV_ORACLE_SEED overrides it),
feeds them to the driver in one run per limb base and checks every answer with
Python: divmod in the library's truncating, floor and Euclidean forms, pow(a, e,
m), pow(a, -1, m), math.gcd, math.isqrt and integer roots checked by
r^k <= x < (r+1)^k, bit lengths, hexadecimal text, and primality against a
sieve below 10^6 and against known primes, products of primes and Carmichael
numbers above it. Divisors are built to stress the quotient-digit estimate:
top limbs 1, b/2 - 1, b/2 and b - 1, middle limbs 0 and b - 1, and dividends
k*y - 1, k*y and k*y + y - 1. Prints the failing cases and exits non-zero on
any mismatch.
"""
import math
import sys

import oracle_common
from oracle_common import INT64_MAX, INT64_MIN, limbs_value

sys.set_int_max_str_digits(0)


# ---- Reference arithmetic -------------------------------------------------

def trunc_divmod(a, b):
    """Quotient toward zero, remainder with the dividend's sign; b = 0 keeps a."""
    if b == 0:
        return a, 0
    q = abs(a) // abs(b)
    if (a < 0) != (b < 0):
        q = -q
    return q, a - q * b


def floor_divmod(a, b):
    return (a, 0) if b == 0 else divmod(a, b)


def euclid_divmod(a, b):
    if b == 0:
        return a, 0
    r = a % abs(b)
    return (a - r) // b, r


def modpow(a, e, m):
    """Powers reduced by truncated remainders: the sign follows a^e."""
    if e < 0 or (e > 0 and m == 0):
        return a
    if e == 0:
        return 1
    r = pow(abs(a), e, abs(m))
    return -r if a < 0 and e % 2 == 1 else r


def invmod(a, m):
    """The inverse of |a| modulo |m|, carrying a's sign; 0 when there is none."""
    if a == 0 or m == 0 or abs(m) == 1 or math.gcd(a, m) != 1:
        return 0
    inv = pow(abs(a), -1, abs(m))
    return -inv if a < 0 else inv


def root_is_exact(r, x, k):
    """Whether r is the largest integer with r^k <= x (x >= 1, k >= 2). Powers
    that would be huge are decided from bit lengths instead."""
    if r < 1 or k * (r.bit_length() - 1) > x.bit_length() or r ** k > x:
        return False
    if k * ((r + 1).bit_length() - 1) >= x.bit_length():
        return True  # (r+1)^k >= 2^bitlength(x) > x
    return (r + 1) ** k > x


def sieve(limit):
    flags = bytearray([1]) * limit
    flags[0:2] = b"\x00\x00"
    for i in range(2, math.isqrt(limit - 1) + 1):
        if flags[i]:
            flags[i * i::i] = bytearray(len(range(i * i, limit, i)))
    return flags


SMALL_PRIMES = [p for p in range(2, 200) if all(p % q for q in range(2, p))]


def is_prime(n):
    """Deterministic Miller-Rabin for n < 3.3 * 10^24 (bases up to 41)."""
    if n < 2:
        return False
    for p in SMALL_PRIMES:
        if n % p == 0:
            return n == p
    assert n < 3317044064679887385961981
    d, s = n - 1, 0
    while d % 2 == 0:
        d, s = d // 2, s + 1
    for a in [2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41]:
        x = pow(a, d, n)
        if x in (1, n - 1):
            continue
        for _ in range(s - 1):
            x = x * x % n
            if x == n - 1:
                break
        else:
            return False
    return True


# ---- Operand shapes --------------------------------------------------------

def stress_divisor(rng, m, base):
    """A divisor of m limbs whose shape makes the quotient estimate work hard."""
    top = rng.choice([1, base // 2 - 1, base // 2, base - 1, rng.randrange(1, base)])
    middle = rng.choice(["zero", "max", "mixed", "random"])
    limbs = []
    for _ in range(m - 1):
        if middle == "zero":
            limbs.append(0)
        elif middle == "max":
            limbs.append(base - 1)
        elif middle == "mixed":
            limbs.append(rng.choice([0, base - 1, rng.randrange(base)]))
        else:
            limbs.append(rng.randrange(base))
    if limbs and rng.randrange(3) == 0:
        limbs[0] = rng.randrange(base)
    return limbs_value(limbs + [top], base)


def random_magnitude(rng, n, base):
    limbs = [rng.randrange(base) for _ in range(n - 1)] + [rng.randrange(1, base)]
    return limbs_value(limbs, base)


def stress_dividend(rng, y, extra, base):
    """A dividend about 'extra' limbs longer than y, near a multiple of it."""
    k = random_magnitude(rng, extra, base) if extra > 0 else rng.randrange(1, base)
    shape = rng.randrange(7)
    if shape == 0:
        return k * y - 1
    if shape == 1:
        return k * y
    if shape == 2:
        return k * y + y - 1
    if shape == 3:
        return y
    if shape == 4:
        return y - 1
    if shape == 5:  # the divisor's top limbs followed by maximal limbs
        return (y + 1) * base ** extra - 1
    return random_magnitude(rng, max(1, len_limbs(y, base) + extra), base)


def len_limbs(v, base):
    n = 0
    while v:
        v //= base
        n += 1
    return max(n, 1)


def signs(rng, x, y):
    return rng.choice([1, -1]) * x, rng.choice([1, -1]) * y


MACHINE_DIVISORS = [0, 1, -1, 2, -2, 3, -3, 16, 999999, -999999, 1000000, -1000000, 10**12, -(10**15),
                    2**31 - 1, 2**32, INT64_MAX, INT64_MIN, INT64_MIN + 1, 99999, 100000]


# ---- Cases -----------------------------------------------------------------

def machine_division_cases(x, y):
    """Divide, Modulo and divmodsmall with the machine-integer divisor y."""
    q, r = trunc_divmod(x, y)
    return [(f"divi {x} {y}", f"{q} ok"), (f"modi {x} {y}", f"{r} ok"), (f"dms {x} {y}", f"{r} {q} ok")]


def division_cases(rng, base, count):
    out = []
    for i in range(count):
        if i % 10 == 0:  # one-limb divisors: the single-word paths
            y = rng.choice([1, 2, 3, 7, 16, base // 2, base - 1, rng.randrange(1, base)])
            x = random_magnitude(rng, rng.randint(1, 30), base)
        else:
            m = rng.choice([2, 2, 3, 4, rng.randint(5, 20), rng.randint(20, 80)])
            if rng.randrange(60) == 0:
                m = rng.randint(200, 400)
            y = stress_divisor(rng, m, base)
            x = stress_dividend(rng, y, rng.choice([0, 1, 2, rng.randint(3, m + 3)]), base)
        if i % 400 == 7:  # long quotients: more limbs than the window settles after
            y = stress_divisor(rng, rng.randint(2, 40), base)
            x = stress_dividend(rng, y, rng.randint(4200, 6000), base)
        if rng.randrange(25) == 0:
            x = 0
        x, y = signs(rng, x, y)
        form = rng.choice(["trunc", "plain", "floor", "eucl"])
        alias = rng.choice(["none", "none", "self", "divisor"])
        q, r = {"trunc": trunc_divmod, "plain": trunc_divmod, "floor": floor_divmod,
                "eucl": euclid_divmod}[form](x, y)
        want = {"none": f"{q} {r} {y} ok", "self": f"{r} ok", "divisor": f"{q} {r} ok"}[alias]
        out.append((f"dr {form} {alias} {x} {y}", want))
        if i % 3 == 0:
            out.append((f"div {x} {y}", f"{trunc_divmod(x, y)[0]} ok"))
            out.append((f"mod {x} {y}", f"{trunc_divmod(x, y)[1]} ok"))
    for y in MACHINE_DIVISORS + [rng.randint(INT64_MIN, INT64_MAX) >> rng.randrange(64) for _ in range(20)]:
        x = rng.choice([1, -1]) * random_magnitude(rng, rng.randint(1, 8), base)
        out += machine_division_cases(x, y)
    # -2^63 against dividends at and around its multiples, and ones that fit a
    # machine integer or a single limb.
    for k in [0, 1, 2, 3, rng.randrange(1, 10**12), rng.randrange(1, 10**40)]:
        for delta in [-1, 0, 1, rng.randrange(1, 2**63)]:
            out += machine_division_cases(rng.choice([1, -1]) * k * INT64_MIN + delta, INT64_MIN)
    for x in [INT64_MIN, INT64_MAX, rng.randint(INT64_MIN, INT64_MAX), rng.randrange(base)]:
        out += machine_division_cases(x, INT64_MIN)
    # Zero divisors in every form: the quotient keeps the dividend, the remainder is 0.
    for form in ["trunc", "plain", "floor", "eucl"]:
        x = -random_magnitude(rng, 3, base)
        out.append((f"dr {form} none {x} 0", f"{x} 0 0 ok"))
    out.append((f"div 12345678901234 0", "12345678901234 ok"))
    out.append((f"mod 12345678901234 0", "0 ok"))
    return out


def random_hex_text(rng, n):
    return "".join(rng.choice("0123456789abcdefABCDEF") for _ in range(n))


def hex_cases(rng, base, count):
    out = []
    for _ in range(count):
        a = random_magnitude(rng, rng.choice([1, 2, 3, rng.randint(4, 60)]), base)
        a = rng.choice([a, 0, 2**rng.randint(0, 300), 2**rng.randint(1, 300) - 1, 16**rng.randint(1, 80)])
        if rng.randrange(8) == 0:
            out.append((f"hex {-a - 1}", f"range {-a - 1} ok"))
        else:
            out.append((f"hex {a}", f"{a:X} {a} ok"))
        out.append((f"bits {a}", f"{a.bit_length()} {a} ok"))
        if rng.randrange(6) == 0:
            out.append((f"bits {-a - 1}", f"0 {-a - 1} ok"))
        text = random_hex_text(rng, rng.choice([1, 2, rng.randint(3, 40), rng.randint(40, 300)]))
        if rng.randrange(3) == 0:
            cut = rng.randrange(len(text) + 1)
            text = text[:cut] + rng.choice(["g", "G", "x", "-", "+", "_", ".", "\u0444"]) + text[cut:]
        good = all(c in "0123456789abcdefABCDEF" for c in text)
        if good:
            out.append((f"fromhex {text}", f"true {int(text, 16)} ok"))
        else:
            bad = next(i for i, c in enumerate(text) if c not in "0123456789abcdefABCDEF")
            partial = int(text[:bad], 16) * 16 if bad else 0
            out.append((f"fromhex {text}", f"false {partial} ok"))
    return out


def theory_cases(rng, base, count):
    out = []
    for i in range(count):
        bits = rng.choice([8, 30, 64, 100, 200, 512, 1024 if i % 20 == 0 else 256])
        a = rng.getrandbits(bits) * rng.choice([1, 1, -1])
        m = rng.getrandbits(rng.choice([8, 40, bits])) * rng.choice([1, 1, -1])
        e = rng.choice([rng.getrandbits(rng.choice([4, 30, bits])), 0, 1, 2, -3])
        if rng.randrange(10) == 0:
            m = rng.choice([0, 1, -1])
        out.append((f"modpow {a} {e} {m}", f"{modpow(a, e, m)} {e} {m} ok"))
        if rng.randrange(3) == 0:  # share a factor now and then, so no inverse exists
            f = rng.randrange(2, 1000)
            a, m = a * f, m * f
        out.append((f"invmod {a} {m}", f"{invmod(a, m)} {m} ok"))
        b = rng.choice([rng.getrandbits(rng.choice([8, bits])), 0, a * rng.randrange(1, 50)])
        g = rng.getrandbits(rng.choice([8, 60, 150]))
        a2, b2 = a * g, rng.choice([1, -1]) * b * g
        out.append((f"gcd {a2} {b2}", f"{math.gcd(a2, b2)} {b2} ok"))
        n = rng.choice([0, 1, -7, 12, INT64_MAX, INT64_MIN, rng.randint(INT64_MIN, INT64_MAX)])
        out.append((f"gcdi {a} {n}", f"{math.gcd(a, n)} ok"))
    for a, b in [(7, 0), (0, 7), (0, 0), (-12, 0), (0, -10**30), (12, 18), (-12, 18)]:
        out.append((f"gcd {a} {b}", f"{math.gcd(a, b)} {b} ok"))
    return out


def root_cases(rng, count):
    """Answers are checked by r^k <= x < (r+1)^k rather than compared."""
    out = []
    for i in range(count):
        digits = rng.choice([5, 18, 19, 20, 40, 100, 100, 300, 1000 if i % 10 == 0 else 60])
        x = rng.randrange(10 ** (digits - 1), 10 ** digits)
        k = rng.choice([2, 2, 3, 4, 5, 7, 10, 33, 64, 65, 100, 101, 150, 333, 1000, 10**6, 2**31 + 5, 2**62])
        shape = rng.randrange(4)
        if shape and k <= 400:  # exact powers and their neighbours
            r = max(2, math.isqrt(x) if k == 2 else round(x ** (1.0 / k)) if x.bit_length() < 1000 else 2)
            x = r ** k + (shape - 2)
        out.append(("nroot", x, k))
        if k == 2 and rng.randrange(2) == 0:
            out.append(("sqrt", x, 2))
    for x, k in [(1000, 3), (999, 3), (15, 2), (16, 2), (1, 2), (0, 2), (-8, 3), (1000, 1), (2**64, 2),
                 (10**40, 2), ((10**20 + 1)**2 - 1, 2), (2**64, 65), (INT64_MAX, 2), (INT64_MAX, 62),
                 (INT64_MAX, 63), (2**63, 63), (2**63, 64), (3**150, 150), (3**150 - 1, 150), (2**200, 201)]:
        out.append(("nroot", x, k))
    return out


def chernick_carmichaels(limit_k):
    """Carmichael numbers (6k+1)(12k+1)(18k+1) with all three factors prime."""
    found = []
    for k in range(1, limit_k):
        f = [6 * k + 1, 12 * k + 1, 18 * k + 1]
        if all(is_prime(p) for p in f):
            found.append((f[0] * f[1] * f[2], f))
    return found


def prime_cases(rng):
    out = []
    flags = sieve(10**6)
    # Every value below 10^6, in ranges, against the sieve; nothing below 2.
    step = 100000
    for lo in range(-50, 10**6, step):
        hi = min(lo + step, 10**6)
        want = " ".join(str(n) for n in range(max(lo, 0), hi) if flags[n])
        out.append((f"primes {lo} {hi}", ("primes " + want).rstrip()))
    # Above 10^6: known primes, products of two primes, Carmichael numbers.
    known = [10**6 + 3, 2**61 - 1, 2**89 - 1, 2**107 - 1, 2**127 - 1, 2**521 - 1, 2**607 - 1]
    randoms = []
    while len(randoms) < 30:
        n = rng.getrandbits(rng.choice([21, 32, 50, 64, 80])) | 1
        if n > 10**6 and is_prime(n):
            randoms.append(n)
    for p in known + randoms:
        out.append((f"prime {p}", f"1 {p} ok"))
    for _ in range(30):
        p, q = rng.sample(randoms + known[:4], 2)
        out.append((f"prime {p * q}", f"0 {p * q} ok"))
    for n, factors in chernick_carmichaels(400):
        out.append((f"prime {n}", f"0 {n} ok"))
    for n in [2**61 + 1, 10**6 + 1, 561 * 1000003, (2**31 - 1) ** 2, 3215031751, 2152302898747]:
        out.append((f"prime {n}", f"0 {n} ok"))
    # The next prime above various starts; 2 is never produced.
    for start in [-10, -1, 0, 1, 2, 3, 14, 10**6, 10**6 - 20] + [rng.randrange(10**12) for _ in range(10)]:
        n = start - 1 if start % 2 == 0 else start
        n += 2
        while not is_prime(n):
            n += 2
        out.append((f"nextprime {start}", f"{n} ok"))
    return out


# ---- Running ---------------------------------------------------------------

def run(driver, base, todo, kernel=None):
    """Feeds the cases; each case is (line, expected) or a root check tuple."""
    lines_in = []
    for case in todo:
        lines_in.append(f"{case[0]} {case[1]} {case[2]}" if case[0] in ("nroot", "sqrt") else case[0])
    header = [f"base {base}"] + ([f"kernel {kernel}"] if kernel else [])
    lines = oracle_common.ask(driver, header + lines_in, timeout=900)
    if lines is None:
        return 1
    if lines[0] != f"base {base}":
        print(f"driver did not take base {base}: {lines[0]}")
        return 1
    if kernel:
        if lines[1] == f"kernel {kernel} unsupported":
            print(f"kernel {kernel}: not available on this processor, skipped")
            return 0
        lines = lines[1:]

    def check(pair, got):
        line, case = pair
        if case[0] in ("nroot", "sqrt"):
            _, x, k = case
            if x <= 0 or k < 2:
                good = got == "0 ok"
            else:
                parts = got.split(" ")
                good = (len(parts) == 2 and parts[1] == "ok" and parts[0].lstrip("-").isdigit()
                        and root_is_exact(int(parts[0]), x, k))
                if good and k == 2:
                    good = int(parts[0]) == math.isqrt(x)
            want = "the exact root"
        else:
            good = got == case[1]
            want = case[1]
        if good:
            return None
        return f"MISMATCH (base {base}) case: {line[:300]}\n  want: {want[:300]}\n  got:  {got[:300]}"

    return oracle_common.compare(list(zip(lines_in, todo)), lines[1:], check)


def main():
    driver = sys.argv[1]
    rng = oracle_common.seeded_random("INTDIV_ORACLE_SEED")
    failures = 0
    total = 0
    plan = [
        (1000000, lambda: division_cases(rng, 1000000, 12000) + hex_cases(rng, 1000000, 800)
         + theory_cases(rng, 1000000, 600) + root_cases(rng, 500) + prime_cases(rng)),
        (100000, lambda: division_cases(rng, 100000, 3000) + hex_cases(rng, 100000, 150)
         + theory_cases(rng, 100000, 100) + root_cases(rng, 100)),
        (10000, lambda: division_cases(rng, 10000, 1500)),
        (1000, lambda: division_cases(rng, 1000, 1500) + theory_cases(rng, 1000, 30)),
        (100, lambda: division_cases(rng, 100, 1500)),
        (10, lambda: division_cases(rng, 10, 1500) + hex_cases(rng, 10, 60) + theory_cases(rng, 10, 30)),
    ]
    for base, make in plan:
        todo = make()
        total += len(todo)
        failures += run(driver, base, todo)
    # The long division's multiply-subtract step has one kernel per
    # instruction set; the runs above used the widest one.
    for kernel in ["portable", "sse2", "avx2", "avx512"]:
        todo = division_cases(rng, 1000000, 1500)
        total += len(todo)
        failures += run(driver, 1000000, todo, kernel)
    print(f"{total} cases, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
