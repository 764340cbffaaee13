#!/usr/bin/env python3
"""Checks big-float sums, products, quotients, powers and roots against Python.

Usage: farith_oracle.py <path of farith_driver>

Random cases (seed printed; set FARITH_SEED to repeat a run) are fed to the
driver in one run. Python's decimal module and exact integers give the
expected answers. Exits non-zero and lists the failing cases on any mismatch.
"""
import random
import sys
from decimal import Decimal, Context, ROUND_HALF_UP, localcontext

import oracle_common

EXACT = Context(prec=200000, Emax=10**9, Emin=-10**9)
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)  # mantissas of many thousand digits


def digits(m):
    return len(str(abs(m))) if m else 0


def value(num):
    """Exact value of (mantissa, exponent, ...): M * 10^(E - D)."""
    m, e = num[0], num[1]
    if m == 0:
        return Decimal(0)
    return Decimal((1 if m < 0 else 0, tuple(int(c) for c in str(abs(m))), e - digits(m)))


def rdp(num):
    return digits(num[0]) - num[1]


def text(num):
    return "%d:%d:%d" % (num[0], num[1], num[2])


def parse(field):
    parts = [int(p) for p in field.split(":")]
    return tuple(parts)


def ulp(q, prec):
    """One unit in the last of prec significant places of q."""
    return Decimal((0, (1,), q.adjusted() - prec + 1))


def round_half_up(x, prec):
    return Context(prec=prec, rounding=ROUND_HALF_UP, Emax=10**9, Emin=-10**9).plus(x)


# ---- random numbers ------------------------------------------------------

def rand_mantissa(rng, ndig):
    kind = rng.random()
    if kind < 0.1:
        m = 10 ** (ndig - 1)                      # a power of ten
    elif kind < 0.2:
        m = 10 ** ndig - 1                        # all nines
    elif kind < 0.3:
        m = rng.randint(1, 9) * 10 ** (ndig - 1)  # one digit and zeros
    else:
        m = rng.randint(10 ** (ndig - 1), 10 ** ndig - 1)
    return -m if rng.random() < 0.4 else m


def rand_num(rng, maxdig, sig=None, erange=30):
    ndig = rng.randint(1, maxdig)
    m = rand_mantissa(rng, ndig)
    e = rng.randint(-erange, erange)
    if sig is None:
        sig = rng.choice([1, 5, 16, 16, 20, 40, 100])
    return (m, e, sig)


def zero(e, sig):
    return (0, e, sig)


# ---- expected answers ----------------------------------------------------

def expect_sum(a, b, negate):
    """Check list for receiver a plus (or minus) b under the window rules."""
    bm = -b[0] if negate else b[0]
    if b[1] < a[1] - a[2]:
        return ("same", a)
    if a[1] < b[1] - b[2]:
        return ("same", (bm, b[1], a[2]))
    total = EXACT.add(value(a), value((bm, b[1])))
    return ("sum", total, max(rdp(a), rdp(b)), a[2])


def check_sum(exp, got):
    if exp[0] == "same":
        want = exp[1]
        return got[:3] == want[:3] and value(got) == value(want)
    _, total, r, sig = exp
    if value(got) != total or got[2] != sig:
        return False
    if total == 0 and (got[0] != 0 or got[3] != 0):
        return False
    return rdp(got) == r


def capped_ok(p_mant, e, got, prec, sig):
    """A product kept whole up to 2*prec+22 digits, else cut by whole limbs."""
    d = digits(p_mant)
    if got[1] != e or got[2] != sig:
        return False
    if d - 22 <= 2 * prec:
        return got[0] == p_mant
    nd = digits(got[0])
    if not (2 * prec + 22 <= nd < 2 * prec + 28) or (d - nd) % 6:
        return False
    cut = abs(p_mant) // 10 ** (d - nd)
    return got[0] == (cut if p_mant > 0 else -cut)


def product_exponent(a, b, p):
    return a[1] + b[1] + digits(p) - (digits(a[0]) + digits(b[0]))


def correct_reciprocal(a, maxsig):
    return round_half_up(EXACT.divide(Decimal(1), value(a)), maxsig + 4)


# ---- the cases -----------------------------------------------------------

def build_cases(rng):
    cases = []

    def add(line, check, message=False):
        cases.append((line, check, message))

    # Sums: near and across both window edges, zeros with various exponents.
    for _ in range(3000):
        a = rand_num(rng, 30)
        b = rand_num(rng, 30)
        r = rng.random()
        if r < 0.25:    # operand exactly at / around the receiver's window edge
            b = (b[0], a[1] - a[2] + rng.randint(-2, 2), b[2])
        elif r < 0.5:   # receiver around the operand's window edge
            a = (a[0], b[1] - b[2] + rng.randint(-2, 2), a[2])
        elif r < 0.6:   # cancelling
            b = a[:2] + (rng.choice([1, 16, 100]),)
        elif r < 0.7:
            b = zero(rng.randint(-40, 40), b[2])
        elif r < 0.75:
            a = zero(rng.randint(-40, 40), a[2])
        op = rng.choice(["add", "sub", "abs"])
        line = "%s %s %s" % (op, text(a), text(b))

        def check(ans, a=a, b=b, op=op):
            res, opnd = ans.split()
            got, gb = parse(res), parse(opnd)
            if value(gb) != value(b) or gb[1:3] != b[1:3]:
                return "operand changed"
            if op == "abs":
                s1 = (a[0] > 0) - (a[0] < 0)
                exp = expect_sum((abs(a[0]),) + a[1:], (abs(b[0]),) + b[1:], False)
                if exp[0] == "same":
                    m = abs(exp[1][0])
                    want_sign = 0 if m == 0 else (s1 if s1 else 1)
                    want = (want_sign * m,) + exp[1][1:]
                    exp = ("same", want)
                else:
                    total = exp[1]
                    if s1 < 0:
                        total = EXACT.minus(total)
                    exp = ("sum", total, exp[2], exp[3])
                ok = check_sum(exp, got)
                return None if ok and not (got[0] == 0 and got[3] != 0) else "wrong"
            return None if check_sum(expect_sum(a, b, op == "sub"), got) else "wrong"
        add(line, check)

    for _ in range(200):
        a = rand_num(rng, 25, sig=rng.choice([16, 100, 1000]), erange=40)
        n = rng.choice([0, 1, -1, rng.randint(-10**18, 10**18), 9223372036854775807])
        op = rng.choice(["addi", "subi"])
        line = "%s %s %d" % (op, text(a), n)

        def check(ans, a=a, n=n, op=op):
            b = (n, digits(n), a[2])
            return None if check_sum(expect_sum(a, b, op == "subi"), parse(ans)) else "wrong"
        add(line, check)

    for _ in range(100):
        a = rand_num(rng, 40)
        line = "subself %s" % text(a)

        def check(ans, a=a):
            got = parse(ans)
            return None if got[:3] == (0, -rdp(a), a[2]) and got[3] == 0 else "wrong"
        add(line, check)

    # Products with the cap, exact products, rounded products, squares.
    for _ in range(1500):
        sig = rng.choice([1, 5, 16, 30, 100])
        a = rand_num(rng, 3 * sig + 40, sig=sig)
        b = rand_num(rng, 3 * sig + 40)
        if rng.random() < 0.1:
            b = zero(rng.randint(-5, 5), b[2])
        op = rng.choice(["mult", "raw", "multp", "square"])
        if op == "multp":
            ms = rng.randint(1, 120)
            line = "multp %s %s %d" % (text(a), text(b), ms)

            def check(ans, a=a, b=b, ms=ms):
                got = parse(ans)
                want = round_half_up(EXACT.multiply(value(a), value(b)), ms)
                return None if value(got) == want and got[2] == max(a[2], ms) else "wrong"
        elif op == "square":
            ms = rng.choice([1, 5, 16, 40])
            line = "square %s %d" % (text(a), ms)

            def check(ans, a=a, ms=ms):
                p = a[0] * a[0]
                ok = capped_ok(p, product_exponent(a, a, p), parse(ans), ms, max(a[2], ms))
                return None if ok else "wrong"
        else:
            line = "%s %s %s" % (op, text(a), text(b))

            def check(ans, a=a, b=b, op=op):
                res, opnd = ans.split()
                got = parse(res)
                if parse(opnd)[:3] != b:
                    return "operand changed"
                p = a[0] * b[0]
                e = product_exponent(a, b, p)
                if op == "raw":
                    return None if got[:3] == (p, e, a[2]) else "wrong"
                return None if capped_ok(p, e, got, a[2], a[2]) else "wrong"
        add(line, check)

    # Long exact products, where the mantissas are split for speed.
    for _ in range(40):
        a = (rand_mantissa(rng, rng.randint(280, 6000)), rng.randint(-9, 9), 16)
        b = (rand_mantissa(rng, rng.randint(280, 6000)), rng.randint(-9, 9), 16)
        line = "raw %s %s" % (text(a), text(b))

        def check(ans, a=a, b=b):
            got = parse(ans.split()[0])
            p = a[0] * b[0]
            return None if got[:3] == (p, product_exponent(a, b, p), a[2]) else "wrong"
        add(line, check)

    for _ in range(100):
        a = rand_num(rng, 40)
        n = rng.randint(-10**12, 10**12)
        line = "multi %s %d" % (text(a), n)

        def check(ans, a=a, n=n):
            p = a[0] * n
            b = (n, digits(n))
            return None if capped_ok(p, product_exponent(a, b, p), parse(ans), a[2], a[2]) else "wrong"
        add(line, check)

    # Reciprocals and quotients. Exact cases must match to the digit; on random
    # inputs the Newton result may differ from the correctly rounded one by one
    # unit in the last place.
    exact_divisors = [(2, 1), (8, 1), (1, 2), (16, 2), (25, 0), (5, 1), (125, 3), (1, -3)]
    for i in range(1200):
        ms = rng.choice([1, 4, 10, 16, 30, 60, 100, 250] + ([1000, 2000] if i % 25 == 0 else []))
        if rng.random() < 0.3:
            bm, be = rng.choice(exact_divisors)
            b = (rng.choice([1, -1]) * bm, be, rng.choice([16, ms]))
            strict = True
        else:
            b = rand_num(rng, min(ms + 10, 80), erange=50)
            strict = False
        a = rand_num(rng, rng.choice([5, ms, ms + 18, 2 * ms]), erange=50)
        op = rng.choice(["recip", "div", "divi"])
        if op == "recip":
            line = "recip %s %d" % (text(b), ms)

            def check(ans, b=b, ms=ms, strict=strict):
                got = parse(ans)
                q = correct_reciprocal(b, ms)
                err = abs(EXACT.subtract(value(got), q))
                if got[2] != ms + 4:
                    return "precision setting"
                if err == 0 or (not strict and err <= ulp(q, ms + 4)):
                    return None
                return "wrong"
        else:
            if op == "divi":
                n = b[0] * 10 ** max(0, b[1] - digits(b[0]))
                if abs(n) > 9 * 10**18:
                    n = rng.randint(2, 10**6)
                b = (n, digits(n), 16)
                line = "divi %s %d %d" % (text(a), n, ms)
            else:
                line = "div %s %s %d" % (text(a), text(b), ms)

            def check(ans, a=a, b=b, ms=ms, strict=strict):
                got = parse(ans)
                if got[2] != ms:
                    return "precision setting"
                q = correct_reciprocal(b, ms)
                exact = EXACT.multiply(value(a), q)
                err = abs(EXACT.subtract(value(got), exact))
                if err == 0:
                    return None
                # Beyond the cap the product keeps at least 2 * MaxSig + 22
                # digits, cut toward zero.
                cap = EXACT.multiply(abs(exact), Decimal((0, (1,), -(2 * ms + 21))))
                if abs(value(got)) <= abs(exact) and err < cap:
                    return None
                if strict:
                    return "wrong"
                # One unit in the reciprocal's last place moves the quotient by
                # at most |a| units of that place.
                bound = EXACT.add(EXACT.multiply(abs(value(a)), ulp(q, ms + 4)), cap)
                return None if err <= bound else "wrong"
        add(line, check)

    # Integer powers whose squares stay whole: positive powers exact, negative
    # powers rounded twice (reciprocal at MaxSig + 4, then MaxSig).
    for _ in range(800):
        ms = rng.choice([1, 2, 3, 10, 16, 40, 100, 260])
        base = rand_num(rng, 6, erange=6)
        if rng.random() < 0.3:
            base = (rng.choice([2, 8, 10, 16, -2, 3, 7]), rng.choice([1, 2]), 16)
        core = abs(base[0])
        while core % 10 == 0:
            core //= 10
        d = digits(core)
        p = 0
        while p < 10**6:
            nxt = p + rng.randint(1, 9)
            if d * (1 << max(0, nxt.bit_length() - 1)) > 2 * ms + 38:
                break
            p = nxt
        if rng.random() < 0.4:
            p = -p
        line = "pow %s %d %d" % (text(base), p, ms)

        def check(ans, base=base, p=p, ms=ms):
            got = parse(ans)
            exact = EXACT.power(value(base), abs(p))
            if p >= 0:
                want, sig = round_half_up(exact, ms), ms
            else:
                want = round_half_up(round_half_up(EXACT.divide(Decimal(1), exact), ms + 4), ms)
                sig = ms + 4
            return None if value(got) == want and got[2] == sig else "wrong"
        add(line, check)

    # Roots, checked within their tolerance against a far more precise root.
    for i in range(320):
        ms = rng.choice([1, 5, 16, 30, 60, 100] + ([400, 1000] if i % 20 == 0 else []))
        a = rand_num(rng, ms + 20, erange=60)
        a = (abs(a[0]),) + a[1:]
        if i % 2 == 0:
            line = "sqrt %s %d" % (text(a), ms)
            n = 2
        else:
            n = rng.choice([2, 3, 5, 7, 12, 40])
            if i % 16 == 1:
                # Reduced exponents far outside the machine float's range.
                n = rng.choice([7000, 10000])
                ms = rng.choice([5, 16])
                a = (a[0], rng.choice([-1, 1]) * rng.randint(5500, 9000), a[2])
            line = "nroot %s %d %d" % (text(a), n, ms)

        def check(ans, a=a, n=n, ms=ms):
            got = parse(ans)
            if got[2] != ms:
                return "precision setting"
            with localcontext(Context(prec=ms + 40, Emax=10**9, Emin=-10**9)):
                v = value(a)
                true = v.sqrt() if n == 2 else (v.ln() / n).exp()
                rel = abs(value(got) - true) / true
                return None if rel < Decimal(10) ** -(ms + 2) else "off by %s" % rel
        add(line, check)

    # Comparison and rounding to decimals.
    for _ in range(400):
        a = rand_num(rng, 20)
        r = rng.random()
        if r < 0.3:
            b = (a[0] * 10 ** rng.randint(0, 8), a[1], 16)   # same value, other digits
        elif r < 0.5:
            b = (a[0] + rng.choice([-1, 1]), a[1], 16)
        elif r < 0.6:
            b = zero(rng.randint(-3, 3), 16)
        else:
            b = rand_num(rng, 20, erange=3)
        line = "cmp %s %s" % (text(a), text(b))

        def check(ans, a=a, b=b):
            want = (value(a) > value(b)) - (value(a) < value(b))
            return None if int(ans) == want else "wrong"
        add(line, check)

    for _ in range(400):
        a = rand_num(rng, 40, sig=rng.choice([1, 5, 16, 100]))
        x = rng.randint(-10, 30)
        line = "round %s %d" % (text(a), x)

        def check(ans, a=a, x=x):
            got = parse(ans)
            want = value(a).quantize(Decimal((0, (1,), -x)), rounding=ROUND_HALF_UP, context=EXACT)
            return None if value(got) == want and got[2] == a[2] else "wrong"
        add(line, check)

    # Failures are reported and leave the receiver as it was.
    for line, receiver in [("recip 0:1:16 10", "0:1:16:0"), ("div 5:1:16 0:0:16 10", "5:1:16:1"),
                           ("divi 5:1:16 0 10", "5:1:16:1"), ("pow 0:1:16 -3 10", "0:1:16:0"),
                           ("sqrt -4:1:16 10", "-4:1:16:-1"), ("nroot -8:1:16 3 10", "-8:1:16:-1"),
                           ("nroot 8:1:16 0 10", "8:1:16:1")]:
        def check(ans, receiver=receiver):
            return None if ans.startswith(receiver + "|") else "receiver changed"
        add(line, check, message=True)
    return cases


def main():
    driver = sys.argv[1]
    rng = oracle_common.seeded_random("FARITH_SEED")
    cases = build_cases(rng)
    answers = oracle_common.ask(driver, [case[0] for case in cases])
    if answers is None:
        return 1

    def check(case, answer):
        line, check_rest, message = case
        kind, _, rest = answer.partition(" ")
        if kind != ("msg" if message else "ok"):
            problem = "unexpected answer"
        else:
            try:
                problem = check_rest(rest)
            except Exception as exc:  # a malformed answer is a failure too
                problem = "unreadable answer (%s)" % exc
        return "FAIL %s\n  -> %s (%s)" % (line, answer, problem) if problem else None

    failures = oracle_common.compare(cases, answers, check, shown=40)
    print("%d cases, %d failures" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
