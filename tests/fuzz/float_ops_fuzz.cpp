// A stream of TBigFloat operations at small precisions.
//
// Each step takes operands built from the input (up to 30 digits, exponents
// within about +-40, or an edge value) and a precision of 1 to 40 digits, runs
// one of Divide, Sqrt, NRoot, IntPower, Round, Exp, Log and Power, or sums and
// comparisons, and checks the result: by an exact inverse computed with the
// library's exact products and sums at full width (q*b against a, r^n against
// a, products for powers), by exact digit rounding for Round, by the window
// rule of a sum and an exact reference sum, and against the extended-precision
// C library for the transcendental functions. A refused operation must report
// one message and leave the receiver as it was. The operands are small, so
// every step is quick; libFuzzer's time and memory limits catch a blow-up.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "BigFloats.h"
#include "Hooks.h"
#include "bignum_checks.h"

using bignum::TBigFloat;
using bignum::TInteger;
using bignum::TView;
using namespace fuzz;

namespace {

std::string Show(const TBigFloat& x) {
    return x.decpart.ConvertToDecimalString(false) + "e" + std::to_string(x.exponent) + "/" + std::to_string(x.sigdigits);
}

// An exact copy whose precision setting is so wide that sums never drop digits.
void Wide(TBigFloat& out, const TBigFloat& x) { out.Assign(x, 65535); }

// |got - want| <= |want| * 10^-digits (got must be 0 when want is).
bool Near(const TBigFloat& got, const TBigFloat& want, int32_t digits) {
    TBigFloat d, bound;
    Wide(d, got);
    TBigFloat w;
    Wide(w, want);
    d.Subtract(w);
    d.AbsoluteValue();
    Wide(bound, want);
    bound.AbsoluteValue();
    if (bound.IsZero()) return d.IsZero();
    bound.exponent -= digits;
    return d.Compare(bound) <= 0;
}

// The value as an extended float, read from the library's scientific text by
// the C library (an independent route).
long double ToLong(const TBigFloat& x) {
    TBigFloat w;
    Wide(w, x);
    std::string t = w.ConvertToString(TView::Scientific);
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    return std::strtold(t.c_str(), nullptr);
}

// A number from the input: mostly up to 30 digits with an exponent in -40..40.
void Operand(Input& in, TBigFloat& x) {
    const int kind = in.Byte() % 10;
    if (kind == 0) {  // a zero mantissa is 0 whatever its exponent
        x.AssignZero();
        x.exponent = static_cast<int32_t>(in.Range(-200, 200));
        return;
    }
    if (kind == 1) { x.Assign(in.Range(-3, 3)); return; }
    std::string digits = in.Text(30, "0123456789");
    digits.insert(digits.begin(), static_cast<char>('1' + in.Byte() % 9));
    if (in.Bool()) digits.insert(digits.begin(), '-');
    x.Assign(digits);
    x.exponent = static_cast<int32_t>(in.Range(-40, 40));
}

// The power of ten of x's last mantissa digit: x = mantissa * 10^LastPlace(x).
int64_t LastPlace(const TBigFloat& x) { return int64_t{x.exponent} - static_cast<int64_t>(Magnitude(x).size()); }

// The exact integer n with x = n * 10^place, for a place at or below LastPlace(x).
RefInt Scaled(const TBigFloat& x, int64_t place) {
    if (x.decpart.IsZero()) return RefInt();
    std::string digits = x.decpart.ConvertToDecimalString(false);
    digits.append(static_cast<size_t>(LastPlace(x) - place), '0');
    return RefInt::FromDecimal(digits);
}

template <class Op>
void Run(const char* what, TBigFloat& x, Op&& op) {
    Messages().clear();
    try {
        op();
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, what << " of " << Show(x) << " raised " << typeid(e).name() << ": " << e.what());
    }
    CheckPoolBalanced(what);
    CheckNormalForm(x.decpart, what);
}

// A refused operation shows one message and leaves the receiver as it was.
void CheckRefused(const char* what, const TBigFloat& before, const TBigFloat& x, bool checkSig = true) {
    FUZZ_CHECK(Messages().size() == 1, what << " of " << Show(before) << " showed " << Messages().size() << " messages");
    FUZZ_CHECK(x.decpart.Compare(before.decpart) == 0 && x.exponent == before.exponent &&
                   (!checkSig || x.sigdigits == before.sigdigits),
               "refused " << what << " changed " << Show(before) << " into " << Show(x));
}

// Exact rounding of x to `places` decimals, half away from zero.
void RoundReference(const TBigFloat& x, int32_t places, std::string& digits, int64_t& exponent) {
    digits = Magnitude(x);
    exponent = x.exponent;
    const int64_t keep = exponent + places;  // digits at or above the 10^-places place
    if (digits == "0" || keep < 0) { digits.clear(); return; }
    if (keep < static_cast<int64_t>(digits.size())) RoundDigits(digits, static_cast<size_t>(keep), exponent);
}

// A sum compares leading-digit exponents only, zeros included (they count by
// their exponent): an operand lying more than the receiver's sigdigits places
// below the receiver is passed over; a receiver lying more than the operand's
// sigdigits places below the operand takes the operand's value (negated for a
// difference) and keeps its own sigdigits; otherwise the sum is exact. The keypad
// converter relies on this to drop remainders below its precision.
void CheckWindowSum(const TBigFloat& a, const TBigFloat& b, bool subtract) {
    TBigFloat x;
    x.Assign(a);
    const char* what = subtract ? "Subtract" : "Add";
    Run(what, x, [&] {
        if (subtract) x.Subtract(b); else x.Add(b);
    });
    FUZZ_CHECK(Messages().empty(), what << " showed " << Messages()[0]);
    FUZZ_CHECK(x.sigdigits == a.sigdigits, what << " changed sigdigits to " << Show(x));
    TBigFloat want;
    if (int64_t{b.exponent} < int64_t{a.exponent} - a.sigdigits) {
        want.Assign(a);
    } else if (int64_t{a.exponent} < int64_t{b.exponent} - b.sigdigits) {
        want.Assign(b);
        if (subtract) want.Negate();
    } else {
        const int64_t scale = std::min({LastPlace(a), LastPlace(b), LastPlace(x)});
        const RefInt sum = subtract ? Scaled(a, scale) - Scaled(b, scale) : Scaled(a, scale) + Scaled(b, scale);
        FUZZ_CHECK(Scaled(x, scale) == sum, Show(a) << " " << what << " " << Show(b) << " gave " << Show(x)
                                                    << ", expected " << sum.Decimal() << "e" << scale);
        return;
    }
    FUZZ_CHECK(x.decpart.Compare(want.decpart) == 0 && x.exponent == want.exponent,
               Show(a) << " " << what << " " << Show(b) << " gave " << Show(x) << ", expected " << Show(want));
}

void Step(Input& in) {
    const int op = in.Byte() % 10;
    const int32_t p = static_cast<int32_t>(in.Range(1, 40));
    TBigFloat a, b, x;
    Operand(in, a);
    Operand(in, b);
    x.Assign(a, static_cast<int32_t>(in.Range(1, 40)));
    TBigFloat x0;  // the receiver before the operation
    x0.Assign(x);
    switch (op) {
        case 0: {  // Divide by a TBigFloat, by itself, by a TInteger or a machine integer
            const int form = in.Byte() % 4;
            TInteger bi;
            bi.Assign(static_cast<int64_t>(in.Range(-20, 20)));
            const int64_t bm = in.Range(-1000000, 1000000);
            TBigFloat divisor;
            if (form == 0) divisor.Assign(b);
            else if (form == 1) divisor.Assign(a);
            else if (form == 2) divisor.Assign(bi);
            else divisor.Assign(bm);
            Run("Divide", x, [&] {
                if (form == 0) x.Divide(b, p);
                else if (form == 1) x.Divide(x, p);
                else if (form == 2) x.Divide(bi, p);
                else x.Divide(bm, p);
            });
            if (divisor.IsZero()) {
                CheckRefused("Divide by 0", x0, x);
                break;
            }
            FUZZ_CHECK(Messages().empty(), "Divide showed " << Messages()[0]);
            if (a.IsZero()) {
                // A zero receiver stays as it is; the TInteger form raises its
                // precision setting to MaxSig first.
                const int32_t sig = form == 2 ? std::max<int32_t>(p, x0.sigdigits) : x0.sigdigits;
                FUZZ_CHECK(x.IsZero() && x.exponent == x0.exponent && x.sigdigits == sig, "Divide of 0 gave " << Show(x));
                break;
            }
            FUZZ_CHECK(x.sigdigits == p, "Divide form " << form << " by " << Show(divisor) << " at " << p << " left sigdigits " << x.sigdigits);
            TBigFloat prod;
            Wide(prod, x);
            prod.MultRaw(divisor);
            FUZZ_CHECK(Near(prod, a, p - 1), "Divide(" << p << "): " << Show(a) << " / " << Show(divisor) << " gave " << Show(x));
            break;
        }
        case 1:
        case 2: {  // Sqrt and NRoot: r^n against the operand
            const int32_t n = op == 1 ? 2 : static_cast<int32_t>(in.Range(2, 7));
            Run("NRoot", x, [&] {
                if (op == 1) x.Sqrt(p); else x.NRoot(n, p);
            });
            if (a.decpart.IsNegative()) {
                CheckRefused("root of a negative number", x0, x, false);
                break;
            }
            FUZZ_CHECK(Messages().empty(), "root showed " << Messages()[0]);
            TBigFloat pw;
            Wide(pw, x);
            for (int i = 1; i < n; ++i) pw.MultRaw(x);
            FUZZ_CHECK(Near(pw, a, p - 2), "NRoot(" << n << ", " << p << ") of " << Show(a) << " gave " << Show(x));
            break;
        }
        case 3: {  // IntPower against exact products
            int32_t k = static_cast<int32_t>(in.Range(-12, 12));
            // A zero to a huge power is 0 at once, with no product ever formed.
            if (a.IsZero() && in.Bool()) k = 300000000 + static_cast<int32_t>(in.Range(0, 700000000));
            Run("IntPower", x, [&] { x.IntPower(k, p); });
            if (a.IsZero() && k < 0) {
                CheckRefused("IntPower of 0", x0, x, false);
                break;
            }
            FUZZ_CHECK(Messages().empty(), "IntPower showed " << Messages()[0]);
            if (a.IsZero()) {
                TBigFloat one;
                one.AssignOne();
                FUZZ_CHECK(k == 0 ? x.Compare(one) == 0 : x.IsZero(), "IntPower(" << k << ") of 0 gave " << Show(x));
                break;
            }
            TBigFloat exact;
            exact.Assign(std::string("1"), 65535);
            for (int i = 0; i < std::abs(k); ++i) exact.MultRaw(a);
            if (k >= 0) {
                FUZZ_CHECK(Near(x, exact, p - 1), "IntPower(" << k << ", " << p << ") of " << Show(a) << " gave " << Show(x));
            } else {
                TBigFloat prod, one;
                Wide(prod, x);
                prod.MultRaw(exact);
                one.AssignOne();
                FUZZ_CHECK(Near(prod, one, p - 1), "IntPower(" << k << ", " << p << ") of " << Show(a) << " gave " << Show(x));
            }
            break;
        }
        case 4: {  // Round: exact, half away from zero
            int32_t places = static_cast<int32_t>(in.Range(-20, 45));
            // Huge counts of places, rarely: the cost must not grow with them.
            if (in.Byte() == 0xFF) places = in.Bool() ? 2000000000 : -2000000000;
            Run("Round", x, [&] { x.Round(places); });
            std::string digits;
            int64_t e = 0;
            RoundReference(a, places, digits, e);
            const auto want = Canonical(digits, e);
            const auto got = Canonical(Magnitude(x), x.exponent);
            FUZZ_CHECK(got == want && (want.first.empty() || x.decpart.GetSign() == a.decpart.GetSign()),
                       "Round(" << places << ") of " << Show(a) << " gave " << Show(x) << ", expected " << want.first << "e" << want.second);
            break;
        }
        case 5: {  // Exp against the C library, and e^a * e^-a = 1
            // Keep e^a inside the extended range.
            if (a.exponent > 3) a.exponent = 3;
            // Rarely a value far below any precision, whose e^a is 1 to every digit asked.
            if (in.Byte() == 0xFF) a.exponent = -2000000000;
            x.Assign(a);
            Run("Exp", x, [&] { x.Exp(p); });
            FUZZ_CHECK(Messages().empty(), "Exp of " << Show(a) << " showed " << Messages()[0]);
            TBigFloat y, prod, one;
            y.Assign(a);
            y.Negate();
            Run("Exp", y, [&] { y.Exp(p); });
            Wide(prod, x);
            prod.MultRaw(y);
            one.AssignOne();
            FUZZ_CHECK(Near(prod, one, p - 3), "Exp(" << p << ") of +-" << Show(a) << " gave " << Show(x) << " and " << Show(y));
            const long double want = expl(ToLong(a));
            const long double got = ToLong(x);
            // The extended argument is a's value rounded, which moves e^a by up to |a| * 2^-64.
            const long double tol = std::max(std::pow(10.0L, -static_cast<long double>(p - 1)),
                                             1e-17L * (1 + std::fabs(ToLong(a))));
            FUZZ_CHECK(std::fabs(got - want) <= tol * want, "Exp(" << p << ") of " << Show(a) << " gave " << Show(x)
                                                                   << ", C library " << static_cast<double>(want));
            break;
        }
        case 6: {  // Log against the C library; refused for values <= 0
            Run("Log", x, [&] { x.Log(p); });
            if (a.decpart.GetSign() <= 0) {
                CheckRefused("Log", x0, x, false);
                break;
            }
            FUZZ_CHECK(Messages().empty(), "Log of " << Show(a) << " showed " << Messages()[0]);
            const long double want = logl(ToLong(a));
            const long double got = ToLong(x);
            const long double tol = std::max(std::pow(10.0L, -static_cast<long double>(p - 1)), 1e-17L);
            FUZZ_CHECK(std::fabs(got - want) <= tol * std::max(1.0L, std::fabs(want)),
                       "Log(" << p << ") of " << Show(a) << " gave " << Show(x) << ", C library " << static_cast<double>(want));
            break;
        }
        case 7: {  // Power of a positive base against the C library
            a.AbsoluteValue();
            if (a.IsZero()) a.AssignOne();
            if (b.exponent > 2) b.exponent = 2;
            if (a.exponent > 3) a.exponent = 3;
            if (a.exponent < -3) a.exponent = -3;
            x.Assign(a);
            // Half the time the operand is the receiver itself.
            const bool self = in.Bool();
            if (self) b.Assign(a);
            Run("Power", x, [&] {
                if (self) x.Power(x, p); else x.Power(b, p);
            });
            FUZZ_CHECK(Messages().empty(), "Power of " << Show(a) << " showed " << Messages()[0]);
            const long double want = powl(ToLong(a), ToLong(b));
            if (!std::isfinite(want) || want == 0) break;
            const long double got = ToLong(x);
            const long double tol = std::max(std::pow(10.0L, -static_cast<long double>(p - 2)),
                                             1e-16L * (1 + std::fabs(logl(want))));
            FUZZ_CHECK(std::fabs(got - want) <= tol * want, "Power(" << p << ") of " << Show(a) << " ^ " << Show(b) << " gave "
                                                                     << Show(x) << ", C library " << static_cast<double>(want));
            break;
        }
        case 8: {  // Operands that are the receiver itself
            TBigFloat want, w;
            Wide(want, a);
            Wide(w, a);
            const int kind = in.Byte() % 3;
            Run("aliased operand", x, [&] {
                if (kind == 0) x.Add(x);
                else if (kind == 1) x.Subtract(x);
                else x.MultRaw(x);
            });
            if (kind == 0) want.Add(w);
            else if (kind == 1) want.Subtract(w);
            else want.MultRaw(w);
            FUZZ_CHECK(x.Compare(want) == 0, "aliased operation " << kind << " on " << Show(a) << " gave " << Show(x));
            FUZZ_CHECK(x.Compare(x) == 0, "Compare with itself");
            // Sums under the window rule, with the other operand, with the zero of
            // AssignZero (exponent 1) and with that zero as the receiver.
            TBigFloat zero;
            zero.AssignZero();
            zero.SetSigDigits(static_cast<int32_t>(in.Range(1, 40)));
            for (const bool subtract : {false, true}) {
                CheckWindowSum(x0, b, subtract);
                CheckWindowSum(x0, zero, subtract);
                CheckWindowSum(zero, x0, subtract);
            }
            break;
        }
        default: {  // Compare: antisymmetric and consistent with the difference
            TBigFloat d, wb;
            Wide(d, a);
            Wide(wb, b);
            d.Subtract(wb);
            const int c = a.Compare(b);
            FUZZ_CHECK(c == d.decpart.GetSign() && b.Compare(a) == -c,
                       "Compare of " << Show(a) << " and " << Show(b) << " gave " << c);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return SetUpLibrary(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    for (int k = 0; k < 8 && !in.Empty(); ++k) Step(in);
    return 0;
}
