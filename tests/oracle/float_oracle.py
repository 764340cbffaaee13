#!/usr/bin/env python3
"""Differential test of the big floats against Python's decimal.

Usage: float_oracle.py <path of float_driver>

Generates random cases with a fixed seed (printed; FLOAT_ORACLE_SEED overrides
it), feeds them all to the driver in one run, and checks every answer with
Python's decimal module:
- RoundToPrec against a context rounding ROUND_HALF_UP;
- Trunc, Floor and Ceiling against quantize with ROUND_DOWN, ROUND_FLOOR and
  ROUND_CEILING;
- the normal and scientific views against a context cutting with ROUND_DOWN;
- the text reader against Decimal's own reading of the same text;
- ConvertToInt64 against int() of the value;
- ConvertToExtended against the exact value (within one unit of the last
  place of the 80-bit result, subnormals included, and the overflow bound);
- Assign from an 80-bit value against its exact value rounded to 20 digits.
Numbers span one to a dozen limbs, with runs of 9 and of 0 that make carries
cross whole limbs, trailing zeros, and exponents around and far from zero.
Both separator settings are used. Prints the failing cases and exits non-zero
on any mismatch.
"""
from fractions import Fraction
import sys
from decimal import (
    Decimal, Context, ROUND_HALF_UP, ROUND_HALF_EVEN, ROUND_DOWN, ROUND_FLOOR, ROUND_CEILING, MAX_EMAX, MIN_EMIN, MAX_PREC,
)

import oracle_common
from oracle_common import INT64_MAX, INT64_MIN

WIDE = Context(prec=MAX_PREC, Emax=MAX_EMAX, Emin=MIN_EMIN)


def context(prec, rounding):
    return Context(prec=prec, rounding=rounding, Emax=MAX_EMAX, Emin=MIN_EMIN)


def value(mantissa, exponent):
    """The value of a representation: M * 10^(e - D)."""
    digits = mantissa.lstrip('-')
    d = 0 if digits == '0' else len(digits)
    return WIDE.scaleb(Decimal(mantissa), exponent - d)


def digit_text(rng, n):
    shape = rng.randrange(6)
    if shape == 0:
        body = '9' * n
    elif shape == 1:
        body = '1' + '0' * (n - 1)
    elif shape == 2:
        body = ''.join(rng.choice(['9' * rng.randint(1, 14), '0' * rng.randint(1, 14),
                                   str(rng.randrange(10**6))]) for _ in range(n))[:n]
    elif shape == 3:  # a tie or near-tie somewhere
        k = rng.randint(1, n)
        body = ''.join(rng.choice('0123456789') for _ in range(k)) + '5' + '0' * rng.randint(0, 13)
        body = body[:n] if len(body) > n else body
    else:
        body = ''.join(rng.choice('0123456789') for _ in range(n))
    body = body.lstrip('0')
    return body or str(rng.randint(1, 9))


def random_number(rng):
    n = rng.choice([rng.randint(1, 8), rng.randint(1, 40), rng.randint(30, 80)])
    mantissa = digit_text(rng, n)
    if rng.randrange(4) == 0:
        mantissa += '0' * rng.randint(1, 15)
    if rng.randrange(2):
        mantissa = '-' + mantissa
    exponent = rng.choice([rng.randint(-8, 8), rng.randint(-60, 60), rng.randint(-3000, 3000)])
    return mantissa, exponent


def check_round(case, answer):
    mantissa, exponent, maxsig = case[1], int(case[2]), int(case[3])
    got_m, got_e, got_sig = answer.split()
    target = max(maxsig, 1)
    v = value(mantissa, exponent)
    expected = context(target, ROUND_HALF_UP).plus(v)
    if value(got_m, int(got_e)) != expected:
        return 'value %s, expected %s' % (value(got_m, int(got_e)), expected)
    if int(got_sig) != max(1, maxsig):
        return 'sigdigits %s' % got_sig
    d = len(mantissa.lstrip('-'))
    got_d = len(got_m.lstrip('-'))
    if d <= target:
        if (got_m, int(got_e)) != (mantissa, exponent):
            return 'changed a short mantissa'
    elif not (got_d == target or (got_d == target + 1 and got_m.lstrip('-') == '1' + '0' * target)):
        return 'mantissa has %d digits' % got_d
    if int(got_e) != expected.adjusted() + 1:
        return 'exponent %s does not place the leading digit' % got_e
    return None


ROUNDINGS = {'trunc': ROUND_DOWN, 'floor': ROUND_FLOOR, 'ceil': ROUND_CEILING}


def check_cut(case, answer):
    op, mantissa, exponent, x = case[0], case[1], int(case[2]), int(case[3])
    got_m, got_e = answer.split()
    v = value(mantissa, exponent)
    expected = v.quantize(Decimal(1).scaleb(-x), rounding=ROUNDINGS[op], context=WIDE)
    got = value(got_m, int(got_e))
    if got != expected:
        return 'value %s, expected %s' % (got, expected)
    if expected == 0:
        if mantissa == '0' and exponent + x >= 0:
            if int(got_e) != exponent:
                return 'a zero with nothing to cut changed its exponent'
        elif (got_m, got_e) != ('0', '1'):
            return 'a zero result is not the zero of AssignZero'
        return None
    if int(got_e) != expected.adjusted() + 1:
        return 'exponent %s does not place the leading digit' % got_e
    d = len(mantissa.lstrip('-'))
    if op == 'trunc' and exponent + x < d and len(got_m.lstrip('-')) != exponent + x:
        return 'Trunc kept %d digits' % len(got_m.lstrip('-'))
    return None


def strip_fraction_zeros(text, sep):
    if sep not in text:
        return text
    while len(text) - text.index(sep) - 1 > 1 and text.endswith('0'):
        text = text[:-1]
    return text


def expected_normal(mantissa, exponent, sig, sep):
    digits = mantissa.lstrip('-')
    kept = min(len(digits), sig)
    if max(kept, abs(exponent)) > sig:
        return '****'
    if digits == '0':
        return '0' + sep + '0' if exponent <= 0 else '0' * exponent
    cut = context(sig, ROUND_DOWN).plus(value(mantissa, exponent))
    places = max(kept - exponent, 0)
    text = format(cut, '.%df' % places)
    return strip_fraction_zeros(text.replace('.', sep), sep)


def expected_scientific(mantissa, exponent, sig, sep):
    if mantissa == '0':
        return '0%s0 E 0' % sep
    cut = context(sig + 1, ROUND_DOWN).plus(value(mantissa, exponent))
    sign, coefficient, _ = cut.as_tuple()
    digits = ''.join(map(str, coefficient)).rstrip('0') or '0'
    text = ('-' if sign else '') + digits[0] + sep + (digits[1:] or '0')
    return '%s E %d' % (text, cut.adjusted())


def random_text(rng, sep, thousands):
    """A number text and what Decimal should read from it ('.' point, no grouping)."""
    sign = rng.choice(['', '-', '+'])
    whole = ''.join(rng.choice('0123456789') for _ in range(rng.randint(0, 30)))
    frac = ''.join(rng.choice('0123456789') for _ in range(rng.randint(0, 30)))
    if not whole and not frac:
        whole = '0'
    if rng.randrange(3) == 0:
        whole = '0' * rng.randint(1, 5) + whole
    grouped = whole
    if len(whole) > 3 and rng.randrange(2):
        head = len(whole) % 3 or 3
        grouped = whole[:head] + ''.join(thousands + whole[i:i + 3] for i in range(head, len(whole), 3))
    text = sign + grouped + (sep + frac if frac or rng.randrange(2) else '')
    plain = (sign if sign == '-' else '') + (whole or '0') + ('.' + frac if frac else '')
    if rng.randrange(2):
        e = rng.randint(-400, 400)
        mark = rng.choice('Ee')
        text += mark + ('+' if e >= 0 and rng.randrange(2) else '') + str(e)
        plain += 'E' + str(e)
    return text, plain


EXT_BIAS = 16383
EXT_MAX = Fraction((2**64 - 1) * 2**(32766 - EXT_BIAS - 63))
EXT_TINY_ULP = Fraction(1, 2**(EXT_BIAS + 62))


def ext_value(sign, biased, significand):
    scale = biased - EXT_BIAS - 63 if biased else 1 - EXT_BIAS - 63
    v = Fraction(significand) * (Fraction(2)**scale)
    return -v if sign else v


def ext_ulp(biased):
    return Fraction(2)**(biased - EXT_BIAS - 63) if biased else EXT_TINY_ULP


def exact(mantissa, exponent):
    digits = mantissa.lstrip('-')
    v = Fraction(int(mantissa)) * Fraction(10)**(exponent - len(digits)) if digits != '0' else Fraction(0)
    return v


def check_ext(case, answer):
    v = exact(case[1], int(case[2]))
    if abs(v) > EXT_MAX + EXT_MAX / 2**64:
        return None if answer == 'fail' else 'expected the overflow report'
    words = answer.split()
    if words[0] != 'ok':
        return 'failed inside the range'
    sign, biased, significand = int(words[1]), int(words[2]), int(words[3])
    if biased and not significand >> 63:
        return 'unnormal result'
    got = ext_value(sign, biased, significand)
    if abs(got - v) > ext_ulp(biased):
        return 'off by %s ulp' % float(abs(got - v) / ext_ulp(biased))
    return None


def random_extended(rng):
    biased = rng.choice([rng.randint(0, 32766), rng.randint(16300, 16460), 0, rng.randint(1, 70)])
    significand = rng.getrandbits(64) | (1 << 63 if biased else 0)
    if biased == 0:
        significand = rng.getrandbits(rng.randint(1, 63)) or 1
    return rng.randrange(2), biased, significand


def check_fromext(case, answer):
    v = ext_value(int(case[1]), int(case[2]), int(case[3]))
    q = context(20, ROUND_HALF_EVEN).divide(Decimal(v.numerator), Decimal(v.denominator))
    sign, coefficient, _ = q.as_tuple()
    digits = ''.join(map(str, coefficient)).ljust(20, '0')
    expected = ('-' if sign else '') + digits + ' ' + str(q.adjusted() + 1)
    return None if answer == expected else 'expected %r' % expected


def check_parse(case, answer, plain):
    words = answer.split()
    if words[0] != 'ok':
        return 'rejected: %s' % answer
    sign, coefficient, exp = Decimal(plain).as_tuple()
    digits = ''.join(map(str, coefficient)).lstrip('0')
    expected_m = ('-' if sign and digits else '') + (digits or '0')
    expected_e = exp + len(digits)
    if (words[1], int(words[2])) != (expected_m, expected_e):
        return 'read %s %s, expected %s %d' % (words[1], words[2], expected_m, expected_e)
    return None


BAD_TEXTS = [
    ('12x5', 'Invalid character in number'), ('1-2', 'Misplaced + or - sign'),
    ('1E-', 'Misplaced + or - sign'), ('1E5{sep}3', 'Invalid character in number'),
    ('1E99999999999', 'Exponent out of range'), ('3#', 'Invalid character in number'),
    ('-{sep}5+', 'Misplaced + or - sign'),
]


def main():
    rng = oracle_common.seeded_random('FLOAT_ORACLE_SEED')
    cases = []  # (line, checker, extra)
    for sep, thousands in (('.', ','), (',', '.')):
        cases.append(('sep %s %s' % (sep, thousands), None, None))
        for _ in range(2500):
            m, e = random_number(rng)
            d = len(m.lstrip('-'))
            maxsig = rng.choice([rng.randint(-2, d + 2), rng.randint(1, 20)])
            cases.append(('round %s %d %d' % (m, e, maxsig), check_round, None))
            op = rng.choice(['trunc', 'floor', 'ceil'])
            x = rng.choice([rng.randint(-e - 3, d - e + 3), rng.randint(-20, 20)])
            cases.append(('%s %s %d %d' % (op, m, e, x), check_cut, None))
            sig = rng.choice([rng.randint(1, 20), rng.randint(1, 100)])
            if rng.randrange(3) == 0:
                e = rng.randint(-sig - 2, sig + 2)
            cases.append(('normal %s %d %d' % (m, e, sig), 'normal', (m, e, sig, sep)))
            cases.append(('sci %s %d %d' % (m, e, sig), 'sci', (m, e, sig, sep)))
            text, plain = random_text(rng, sep, thousands)
            cases.append(('parse ' + text, check_parse, plain))
            ie = rng.choice([rng.randint(-3, 21), rng.randint(17, 20)])
            cases.append(('int64 %s %d' % (m, ie), 'int64', (m, ie)))
            ee = rng.choice([rng.randint(-60, 60), rng.randint(-4960, 4940), rng.randint(4925, 4940),
                             rng.randint(-4960, -4925)])
            cases.append(('ext %s %d' % (m, ee), check_ext, None))
            cases.append(('fromext %d %d %d' % random_extended(rng), check_fromext, None))
        for zero_e in (-30, -2, 0, 1, 3, 17):
            for sig in (3, 16, 20):
                cases.append(('normal 0 %d %d' % (zero_e, sig), 'normal', ('0', zero_e, sig, sep)))
                cases.append(('sci 0 %d %d' % (zero_e, sig), 'sci', ('0', zero_e, sig, sep)))
        for bad, message in BAD_TEXTS:
            cases.append(('parse ' + bad.format(sep=sep), 'bad', message))

    answers = oracle_common.ask(sys.argv[1], [line for line, _, _ in cases])
    if answers is None:
        return 1

    def check(case, answer):
        line, checker, extra = case
        if 'pool-not-empty' in answer or answer.startswith('bad-') or answer.startswith('changed'):
            problem = answer
        elif checker is None:
            problem = None if answer == 'ok' else answer
        elif checker == 'normal':
            expected = expected_normal(*extra)
            problem = None if answer == expected else 'expected %r' % expected
        elif checker == 'sci':
            expected = expected_scientific(*extra)
            problem = None if answer == expected else 'expected %r' % expected
        elif checker == 'int64':
            m, e = extra
            n = int(value(m, e))
            expected = 'ok %d' % n if INT64_MIN <= n <= INT64_MAX else 'fail'
            problem = None if answer == expected else 'expected %r' % expected
        elif checker == 'bad':
            problem = None if answer == 'err ' + extra else 'expected the message %r' % extra
        elif checker is check_parse:
            problem = check_parse(line.split(), answer, extra)
        else:
            problem = checker(line.split(), answer)
        return 'FAIL: %s -> %r: %s' % (line, answer, problem) if problem else None

    failures = oracle_common.compare(cases, answers, check, shown=40)
    print('%d cases, %d failures' % (len(cases), failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
