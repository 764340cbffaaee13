// A stream of TInteger operations on four registers built from the input.
//
// Every register has an exact mirror (RefInt, written independently of the
// library). Sums, differences, products, squares, powers and factorials are
// compared with the mirror; divisions are checked by x = q*y + r with the sign
// rule of each form; ModPow against Pow then Modulo and against a split
// exponent; Gcd and InvMod by their defining properties; roots by bracketing.
// After every step the pool of temporaries is balanced, every register is in
// normal form and equals its mirror, and nothing but the library's own range
// and overflow errors may escape.
#include <array>
#include <limits>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "bignum_checks.h"

using bignum::TInteger;
using namespace fuzz;

namespace {

// Runs a short random program against the big-integer library. LLVMFuzzerTestOneInput loads four
// registers from input text, then calls Step until 48 operations have run or the input is used up.
// Each Step reads an opcode and two register indices from the input. It applies the operation to
// register a, with register b as the operand, and applies the same arithmetic to the mirror. Every
// register and its mirror are then compared. Registers that grow too long are cut back in place,
// so the next Step starts from values that still agree.
constexpr int kRegisters = 4;
constexpr int kMaxOps = 48;
// After each Step, a register with more than 240 digits is reloaded from the first 120 characters
// of its decimal text, a leading "-" included; its mirror is reloaded from the same text.
constexpr int kMaxDigits = 240;  // longer registers are cut, to keep each input fast

// Invariant between steps: Ref(reg[i]) == ref[i] for every i; Step checks it for all four
// registers, not only the receiver.
struct Machine {
    std::array<TInteger, kRegisters> reg;
    std::array<RefInt, kRegisters> ref;
};

// Plain repeated multiplication, so the cost grows linearly with e; callers pass at most 12 (Pow)
// or 9 (NRoot). An e of zero or below gives 1.
RefInt Power(const RefInt& x, int e) {
    RefInt r(1);
    for (int i = 0; i < e; ++i) r = r * x;
    return r;
}

// Gives -1, 0 or 1 so it can be compared directly with the library's Compare results and with
// remainder signs.
int SignOf(const RefInt& x) { return x.IsZero() ? 0 : x.IsNegative() ? -1 : 1; }
RefInt Abs(const RefInt& x) { return x.IsNegative() ? -x : x; }

// A value of up to 60 digits, or a machine-integer edge, from the input.
std::string NumberText(Input& in) {
    // Selectors 0 to 3 give zero, a tiny value or a value within 2 of an int64 limit; 4 to 7, half
    // of all bytes, fall through to digit text.
    switch (in.Byte() % 8) {
        case 0: return "0";
        case 1: return std::to_string(in.Range(-3, 3));
        case 2: return std::to_string(std::numeric_limits<int64_t>::min() + in.Range(0, 2));
        case 3: return std::to_string(std::numeric_limits<int64_t>::max() - in.Range(0, 2));
        default: break;
    }
    const bool minus = in.Bool();
    // The alphabet repeats 9 and 0, which favours runs of nines and zeros and allows leading
    // zeros; an empty run becomes "7", so the text is never just a sign.
    std::string digits = in.Text(60, "0123456789999000");
    if (digits.empty()) digits.push_back('7');
    if (minus) digits.insert(digits.begin(), '-');
    return digits;
}

// Selectors 0 to 3 give small, mid-sized or limit values; 4 and 5 build an arbitrary 64-bit
// pattern from eight input bytes.
int64_t Machine64(Input& in) {
    switch (in.Byte() % 6) {
        case 0: return in.Range(-20, 20);
        case 1: return std::numeric_limits<int64_t>::min();
        case 2: return in.Range(-2000000, 2000000);
        case 3: return std::numeric_limits<int64_t>::max() - in.Range(0, 1);
        default: break;
    }
    uint64_t v = 0;
    // The first byte becomes the most significant; a pattern with the top bit set turns into a
    // negative value after the cast.
    for (int i = 0; i < 8; ++i) v = v << 8 | in.Byte();
    return static_cast<int64_t>(v);
}

// Runs op; it must return normally (no error is due).
template <class Op>
void MustReturn(const char* what, Op&& op) {
    // Any std::exception becomes a check failure that reports its dynamic type; exceptions of
    // other types are not caught here.
    try {
        op();
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, what << " raised " << typeid(e).name() << ": " << e.what());
    }
}

// A zero divisor must leave q = x and r = 0. Otherwise x = q*y + r and |r| < |y| must hold, with a
// sign rule per form. For -7 / 2 the truncating forms give q=-3, r=-1, while floor and Euclidean
// give q=-4, r=1. For -7 / -2, floor gives q=3, r=-1 and Euclidean gives q=4, r=1.
void CheckDivision(const char* form, const RefInt& x, const RefInt& y, const TInteger& q, const TInteger& r) {
    CheckNormalForm(q, form);
    CheckNormalForm(r, form);
    const RefInt rq = Ref(q), rr = Ref(r);
    if (y.IsZero()) {
        FUZZ_CHECK(rq == x && rr.IsZero(), form << " by 0 of " << x.Decimal() << " gave " << rq.Decimal() << " r " << rr.Decimal());
        return;
    }
    FUZZ_CHECK(rq * y + rr == x, form << ": " << x.Decimal() << " / " << y.Decimal() << " gave q=" << rq.Decimal()
                                      << " r=" << rr.Decimal());
    FUZZ_CHECK(Compare(Abs(rr), Abs(y)) < 0, form << ": remainder " << rr.Decimal() << " for divisor " << y.Decimal());
    const int s = SignOf(rr);
    // The form is compared as a std::string so the test is on its text, not on pointer identity.
    const std::string f = form;
    if (f == "DivideRem" || f == "DivideRemTrunc")
        FUZZ_CHECK(s == 0 || s == SignOf(x), form << ": remainder sign of " << x.Decimal() << " / " << y.Decimal());
    else if (f == "DivideRemFloor")
        FUZZ_CHECK(s == 0 || s == SignOf(y), form << ": remainder sign of " << x.Decimal() << " / " << y.Decimal());
    else
        FUZZ_CHECK(s >= 0, form << ": negative remainder of " << x.Decimal() << " / " << y.Decimal());
}

// The Euclidean residue of x modulo m (m non-zero), through the checked division.
RefInt Residue(const TInteger& x, const TInteger& m) {
    // Works on a copy, so x is left unchanged; the Euclidean form keeps the result in [0, |m|) for
    // either sign of m.
    TInteger q, r;
    q.Assign(x);
    q.DivideRemEuclidean(m, r);
    return Ref(r);
}

void Step(Machine& mc, Input& in) {
    // Opcodes 0 to 18 have their own cases; only 19 reaches the default, which loads a fresh
    // number.
    const int op = in.Byte() % 20;
    const int a = in.Byte() % kRegisters;
    const int b = in.Byte() % kRegisters;  // may be a: the operand is then the receiver
    TInteger& x = mc.reg[a];
    const TInteger& y = mc.reg[b];
    RefInt& rx = mc.ref[a];
    // ry is copied before the operation, so when a == b the mirror still uses the operand's old
    // value; rx is a reference and is updated in place.
    const RefInt ry = mc.ref[b];
    switch (op) {
        case 0: MustReturn("Add", [&] { x.Add(y); }); rx = rx + ry; break;
        case 1: MustReturn("Subtract", [&] { x.Subtract(y); }); rx = rx - ry; break;
        case 2: MustReturn("Mult", [&] { x.Mult(y); }); rx = rx * ry; break;
        case 3: {
            const int64_t v = Machine64(in);
            const int kind = in.Byte() % 3;
            MustReturn("machine-integer operand", [&] {
                if (kind == 0) x.Add(v);
                else if (kind == 1) x.Subtract(v);
                else x.Mult(v);
            });
            // The mirror takes v exactly, -2^63 included, so the library's machine-integer
            // overloads must be exact at both ends.
            rx = kind == 0 ? rx + RefInt(v) : kind == 1 ? rx - RefInt(v) : rx * RefInt(v);
            break;
        }
        case 4: {
            static const char* const forms[] = {"DivideRem", "DivideRemTrunc", "DivideRemFloor", "DivideRemEuclidean"};
            const int form = in.Byte() % 4;
            // The seed is non-zero in most cases, so a division that failed to write the remainder
            // is caught by CheckDivision.
            TInteger remain(in.Range(-9, 9));  // overwritten
            MustReturn(forms[form], [&] {
                switch (form) {
                    case 0: x.DivideRem(y, remain); break;
                    case 1: x.DivideRemTrunc(y, remain); break;
                    case 2: x.DivideRemFloor(y, remain); break;
                    default: x.DivideRemEuclidean(y, remain); break;
                }
            });
            CheckDivision(forms[form], rx, ry, x, remain);
            // The mirror is taken from the library's quotient only after CheckDivision has checked
            // it against the old value.
            rx = Ref(x);
            break;
        }
        case 5: {  // Divide and Modulo agree with DivideRem
            // q and m are copies of x, so one DivideRem result serves as the reference for both
            // Divide on x and Modulo on m.
            TInteger q, r, m;
            q.Assign(x);
            m.Assign(x);
            MustReturn("DivideRem", [&] { q.DivideRem(y, r); });
            CheckDivision("DivideRem", rx, ry, q, r);
            MustReturn("Divide", [&] { x.Divide(y); });
            MustReturn("Modulo", [&] { m.Modulo(y); });
            FUZZ_CHECK(x.Compare(q) == 0, "Divide differs from DivideRem for " << rx.Decimal() << " / " << ry.Decimal());
            // With a zero divisor, Modulo must give zero.
            FUZZ_CHECK(ry.IsZero() ? m.IsZero() : m.Compare(r) == 0,
                       "Modulo differs from DivideRem for " << rx.Decimal() << " / " << ry.Decimal());
            CheckNormalForm(m, "Modulo");
            rx = Ref(x);
            break;
        }
        case 6: {  // machine-integer divisor: as the same TInteger divisor
            const int64_t v = Machine64(in);
            const bool modulo = in.Bool();
            TInteger expect;
            expect.Assign(x);
            // The expected value uses a TInteger divisor; only the machine-integer call is
            // guarded, and done reports whether it returned normally.
            TInteger d(v);
            if (modulo) expect.Modulo(d); else expect.Divide(d);
            const bool done = Guarded(modulo ? "Modulo(int64)" : "Divide(int64)", [&] {
                if (modulo) x.Modulo(v); else x.Divide(v);
            });
            if (v == std::numeric_limits<int64_t>::min()) {
                // No 64-bit magnitude: either refused with the overflow error,
                // leaving the receiver, or computed exactly.
                FUZZ_CHECK(done ? x.Compare(expect) == 0 : Ref(x) == rx, "division by -2^63 of " << rx.Decimal());
            } else {
                FUZZ_CHECK(done && x.Compare(expect) == 0, (modulo ? "Modulo(" : "Divide(") << v << ") of " << rx.Decimal()
                                                           << " gave " << x.ConvertToDecimalString(false)
                                                           << ", TInteger divisor gives " << expect.ConvertToDecimalString(false));
            }
            rx = Ref(x);
            break;
        }
        case 7: {  // ModPow against Pow then Modulo
            // An e of 0 expects 1 even for a zero modulus. A positive e with a non-zero modulus
            // expects Pow then Modulo. A negative e, or a zero modulus with e > 0, expects x
            // unchanged.
            const int e = static_cast<int>(in.Range(-2, 24));
            const TInteger& m = mc.reg[in.Byte() % kRegisters];
            TInteger expect;
            expect.Assign(x);
            if (e == 0) expect.AssignOne();
            else if (e > 0 && !m.IsZero()) { expect.Pow(e); expect.Modulo(m); }
            TInteger ee(e);
            MustReturn("ModPow", [&] { x.ModPow(ee, m); });
            FUZZ_CHECK(x.Compare(expect) == 0, rx.Decimal() << " ^ " << e << " mod " << m.ConvertToDecimalString(false)
                                                            << " gave " << x.ConvertToDecimalString(false) << ", expected "
                                                            << expect.ConvertToDecimalString(false));
            rx = Ref(x);
            break;
        }
        case 8: {  // ModPow with a long exponent: x^e = (x^(e div 2))^2 * x^(e mod 2) modulo m
            const TInteger& m = mc.reg[in.Byte() % kRegisters];
            TInteger e;
            e.Assign(y);
            e.AbsoluteValue();
            // A zero exponent or modulus leaves this step without effect, so x and its mirror stay
            // as they were.
            if (e.IsZero() || m.IsZero()) break;
            TInteger half, odd, whole, part;
            half.Assign(e);
            // half = e div 2 and odd = e mod 2; for e=13, half=6 and odd=1, so the result must
            // match (x^6 mod m)^2 * x.
            half.DivideRem(TInteger(2), odd);
            whole.Assign(x);
            MustReturn("ModPow", [&] { whole.ModPow(e, m); });
            CheckNormalForm(whole, "ModPow");
            // Multiplying by the modulus's sign handles both signs: for m=5 the result must be
            // below 5, for m=-5 above -5, or else zero.
            FUZZ_CHECK(whole.Compare(m) * m.GetSign() < 0 || whole.IsZero(), "ModPow result beyond the modulus");
            part.Assign(x);
            MustReturn("ModPow", [&] { part.ModPow(half, m); });
            part.Square();
            if (!odd.IsZero()) part.Mult(x);
            // part is neither reduced after Square nor after Mult, so both sides are compared by
            // their Euclidean residues.
            FUZZ_CHECK(Residue(whole, m) == Residue(part, m), rx.Decimal() << " ^ " << e.ConvertToDecimalString(false)
                                                                      << " mod " << m.ConvertToDecimalString(false));
            x.Assign(whole);
            rx = Ref(x);
            break;
        }
        case 9: {  // Gcd: a common divisor whose cofactors are coprime
            TInteger g;
            g.Assign(x);
            MustReturn("Gcd", [&] { g.Gcd(y); });
            CheckNormalForm(g, "Gcd");
            // With one value zero, rx + ry equals the other value, so the expected gcd is its
            // magnitude; two zeros give 0.
            if (rx.IsZero() || ry.IsZero()) {
                // gcd(v, 0) = |v|, and gcd(0, 0) = 0.
                FUZZ_CHECK(Ref(g) == Abs(rx + ry), "Gcd of " << rx.Decimal() << ", " << ry.Decimal() << " gave "
                                                             << g.ConvertToDecimalString(false));
            } else {
                FUZZ_CHECK(g.IsPositive(), "Gcd of " << rx.Decimal() << ", " << ry.Decimal());
                // The cofactors x/g and y/g must both divide evenly and have gcd 1, or g is not
                // the greatest common divisor.
                TInteger p, q, r1, r2;
                p.Assign(x);
                p.DivideRem(g, r1);
                q.Assign(y);
                q.DivideRem(g, r2);
                FUZZ_CHECK(r1.IsZero() && r2.IsZero(), "Gcd " << g.ConvertToDecimalString(false) << " does not divide "
                                                             << rx.Decimal() << ", " << ry.Decimal());
                p.Gcd(q);
                FUZZ_CHECK(p.Compare(1) == 0, "Gcd " << g.ConvertToDecimalString(false) << " of " << rx.Decimal() << ", "
                                                     << ry.Decimal() << " is not the greatest");
            }
            int64_t small = 0;
            // The int64 overload is compared only when y fits and is not -2^63, whose magnitude
            // has no 64-bit form.
            if (y.ConvertToInt64(small) && small != std::numeric_limits<int64_t>::min()) {
                TInteger g2;
                g2.Assign(x);
                MustReturn("Gcd(int64)", [&] { g2.Gcd(small); });
                FUZZ_CHECK(g2.Compare(g) == 0, "Gcd(int64) differs for " << rx.Decimal() << ", " << small);
            }
            x.Assign(g);
            rx = Ref(x);
            break;
        }
        case 10: {  // InvMod
            TInteger inv, m, g;
            inv.Assign(x);
            MustReturn("InvMod", [&] { inv.InvMod(y); });
            CheckNormalForm(inv, "InvMod");
            m.Assign(y);
            m.AbsoluteValue();
            g.Assign(x);
            g.Gcd(y);
            // An inverse exists only for non-zero x, |y| > 1 and gcd 1; otherwise the result must
            // be zero. For x=-3, y=7 it must be -5, which has x's sign, |-5| < 7, and (-3)(-5) =
            // 15, with residue 1 mod 7.
            const bool exists = !rx.IsZero() && m.Compare(1) > 0 && g.Compare(1) == 0;
            if (!exists) {
                FUZZ_CHECK(inv.IsZero(), "InvMod of " << rx.Decimal() << " mod " << ry.Decimal() << " gave "
                                                      << inv.ConvertToDecimalString(false) << " where none exists");
            } else {
                TInteger prod;
                prod.Assign(inv);
                prod.Mult(x);
                FUZZ_CHECK(Residue(prod, m) == RefInt(1), "InvMod of " << rx.Decimal() << " mod " << ry.Decimal()
                                                                      << " gave " << inv.ConvertToDecimalString(false));
                FUZZ_CHECK(inv.GetSign() == x.GetSign(), "InvMod sign of " << rx.Decimal());
                TInteger absInv;
                absInv.Assign(inv);
                absInv.AbsoluteValue();
                FUZZ_CHECK(absInv.Compare(m) < 0, "InvMod beyond the modulus");
            }
            x.Assign(inv);
            rx = Ref(x);
            break;
        }
        case 11: {  // NRoot and Sqroot: r^n <= x < (r+1)^n
            // n lies in -1..9. The extra byte that chooses Sqroot is read only when n is 2,
            // because of short-circuiting. For n < 2 or x <= 0 the result must be zero.
            const int n = static_cast<int>(in.Range(-1, 9));
            MustReturn("NRoot", [&] {
                if (n == 2 && in.Bool()) x.Sqroot(); else x.NRoot(n);
            });
            CheckNormalForm(x, "NRoot");
            const RefInt r = Ref(x);
            if (n < 2 || SignOf(rx) <= 0) {
                FUZZ_CHECK(r.IsZero(), "NRoot(" << n << ") of " << rx.Decimal() << " gave " << r.Decimal());
            } else {
                // For x=30 and n=3 the root must be 3, since 27 <= 30 < 64.
                FUZZ_CHECK(Compare(Power(r, n), rx) <= 0 && Compare(Power(r + RefInt(1), n), rx) > 0,
                           "NRoot(" << n << ") of " << rx.Decimal() << " gave " << r.Decimal());
            }
            rx = r;
            break;
        }
        case 12: MustReturn("Square", [&] { x.Square(); }); rx = rx * rx; break;
        case 13: {
            const int e = static_cast<int>(in.Range(-2, 12));
            MustReturn("Pow", [&] { x.Pow(e); });
            // A negative exponent must give zero.
            rx = e < 0 ? RefInt() : Power(rx, e);
            break;
        }
        case 14: {
            // This case changes nothing; Compare must give the sign of the difference and be
            // antisymmetric.
            const int c = SignOf(rx - ry);
            FUZZ_CHECK(x.Compare(y) == c && y.Compare(x) == -c, "Compare of " << rx.Decimal() << ", " << ry.Decimal());
            const int64_t v = Machine64(in);
            FUZZ_CHECK(x.Compare(v) == SignOf(rx - RefInt(v)), "Compare of " << rx.Decimal() << " with " << v);
            break;
        }
        case 15: {  // Factorial of small values; others stay as they are
            int64_t n = 0;
            // Values that do not fit int64, or are above 80, are replaced by one in -3..80 without
            // calling Factorial. That keeps the mirror's loop short.
            if (!x.ConvertToInt64(n) || n > 80) { x.Assign(in.Range(-3, 80)); rx = Ref(x); break; }
            MustReturn("Factorial", [&] { x.Factorial(); });
            // For a negative n the mirror is left as it is, so Factorial must leave a negative
            // receiver unchanged.
            if (n >= 0) {
                RefInt f(1);
                for (int64_t i = 2; i <= n; ++i) f = f * RefInt(i);
                rx = f;
            }
            break;
        }
        // When a == b this assigns a register to itself.
        case 16: MustReturn("Assign", [&] { x.Assign(y); }); rx = ry; break;
        case 17: x.ChangeSign(); rx = -rx; break;
        case 18: x.AbsoluteValue(); rx = Abs(rx); break;
        default: {
            const std::string t = NumberText(in);
            x.Assign(t);
            rx = RefInt::FromDecimal(t);
            break;
        }
    }
    // Runs after every opcode, including those that only compare.
    CheckPoolBalanced("an operation");
    for (int i = 0; i < kRegisters; ++i) {
        CheckNormalForm(mc.reg[i], "register");
        // Every register is checked, so an operation that changes its operand or any other
        // register is caught.
        FUZZ_CHECK(Ref(mc.reg[i]) == mc.ref[i], "operation " << op << " on registers " << a << ", " << b << ": register " << i
                                                             << " holds " << mc.reg[i].ConvertToDecimalString(false)
                                                             << ", expected " << mc.ref[i].Decimal());
        // Keep the numbers short so that every input runs quickly.
        if (mc.reg[i].DigitCount() > kMaxDigits) {
            std::string t = mc.reg[i].ConvertToDecimalString(false);
            // Keeping the leading characters retains the sign, and both sides are reloaded from
            // the same text, so they stay equal.
            t.resize(kMaxDigits / 2);
            mc.reg[i].Assign(t);
            mc.ref[i] = RefInt::FromDecimal(t);
        }
    }
}

}  // namespace

// Sets up the library once per process, before any input is run.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return SetUpLibrary(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input is read in order: first the four register texts, then the opcodes and their
    // operands.
    Input in(data, size);
    Machine mc;
    for (int i = 0; i < kRegisters; ++i) {
        const std::string t = NumberText(in);
        mc.reg[i].Assign(t);
        mc.ref[i] = RefInt::FromDecimal(t);
    }
    for (int k = 0; k < kMaxOps && !in.Empty(); ++k) Step(mc, in);
    return 0;
}
