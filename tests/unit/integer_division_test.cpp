// Division of big integers: the sign rules of the four forms, the single-word
// and long-division paths, zero divisors, operands that alias the remainder,
// machine-integer divisors and the guards of the long division. Broad value
// coverage against Python's int is in the oracle test (intdiv_oracle.py).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <utility>
#include <vector>
#include <string>

#include "BigIntegers.h"
#include "IntegerDivisionDetail.h"
#include "integer_support.h"
#include "Errors.h"
#include "TestNames.h"

using namespace bignum;
using bignum::testing::Dec;
using bignum::testing::Probe;

namespace {

// Opens the single-word routines to the tests as well.
struct WordProbe : Probe {
    using TInteger::divide2;
    using TInteger::divmodsmall;
    using Probe::Probe;
};

// Every operation must give back all its pool temporaries.
using Division = bignum::testing::IntegerTest;

// The four division entry points under test; Name and DivideIn map each value to its method name
// and call, so a single table of cases can drive every form.
enum class Form { Trunc, Plain, Floor, Euclid };

// Labels a form for the PrintTo overloads, so a failing parameterized case names the method it
// called; "?" is returned only for a value outside the four enumerators.
const char* Name(Form form) {
    switch (form) {
        case Form::Trunc: return "DivideRemTrunc";
        case Form::Plain: return "DivideRem";
        case Form::Floor: return "DivideRemFloor";
        case Form::Euclid: return "DivideRemEuclidean";
    }
    return "?";
}

// q goes in as the dividend and comes back as the quotient, r receives the remainder, and y is
// passed const so the sign test can check that it is left alone.
void DivideIn(Form form, TInteger& q, const TInteger& y, TInteger& r) {
    switch (form) {
        case Form::Trunc: q.DivideRemTrunc(y, r); break;
        case Form::Plain: q.DivideRem(y, r); break;
        case Form::Floor: q.DivideRemFloor(y, r); break;
        case Form::Euclid: q.DivideRemEuclidean(y, r); break;
    }
}

// One row of the sign table, with dividend x, divisor y and the expected quotient q and remainder
// r. For example, Floor -7 by 2 gives q = -4 (floor of -3.5) and r = -7 - (-4 * 2) = 1, while
// Euclid 7 by -2 gives q = -3 and r = 7 - 6 = 1, because its remainder is never negative.
struct SignCase {
    Form form;
    int64_t x, y, q, r;
};

// gtest calls this to print a parameter, so failure messages show the form and both operands.
void PrintTo(const SignCase& c, std::ostream* os) { *os << Name(c.form) << " " << c.x << " by " << c.y; }

class DivisionSigns : public Division, public ::testing::WithParamInterface<SignCase> {};

TEST_P(DivisionSigns, QuotientAndRemainderFollowTheForm) {
    const SignCase c = GetParam();
    TInteger q(c.x);
    const TInteger y(c.y);
    // The remainder starts at 99 so that a remainder the division never wrote cannot pass as 0 or
    // as a correct small value.
    TInteger r(99);
    DivideIn(c.form, q, y, r);
    EXPECT_EQ(Dec(q), std::to_string(c.q));
    EXPECT_EQ(Dec(r), std::to_string(c.r));
    // The divisor is checked as well, because a form that adjusts signs could change it in place.
    EXPECT_EQ(Dec(y), std::to_string(c.y)) << "the divisor keeps its value";
}

// +-7 by +-2 in all forms, and a dividend smaller than a two-limb divisor.
INSTANTIATE_TEST_SUITE_P(
    Table, DivisionSigns,
    ::testing::Values(SignCase{Form::Plain, 7, 2, 3, 1}, SignCase{Form::Plain, -7, 2, -3, -1},
                      SignCase{Form::Plain, 7, -2, -3, 1}, SignCase{Form::Plain, -7, -2, 3, -1},
                      SignCase{Form::Trunc, 7, 2, 3, 1}, SignCase{Form::Trunc, -7, 2, -3, -1},
                      SignCase{Form::Trunc, 7, -2, -3, 1}, SignCase{Form::Trunc, -7, -2, 3, -1},
                      SignCase{Form::Floor, 7, 2, 3, 1}, SignCase{Form::Floor, -7, 2, -4, 1},
                      SignCase{Form::Floor, 7, -2, -4, -1}, SignCase{Form::Floor, -7, -2, 3, -1},
                      SignCase{Form::Euclid, 7, 2, 3, 1}, SignCase{Form::Euclid, -7, 2, -4, 1},
                      SignCase{Form::Euclid, 7, -2, -3, 1}, SignCase{Form::Euclid, -7, -2, 4, 1},
                      SignCase{Form::Plain, -3, 10000000, 0, -3},
                      SignCase{Form::Floor, -3, 10000000, -1, 10000000 - 3},
                      SignCase{Form::Euclid, -3, 10000000, -1, 10000000 - 3},
                      SignCase{Form::Floor, -3, -10000000, 0, -3},
                      SignCase{Form::Plain, 0, -10000000, 0, 0}, SignCase{Form::Floor, 0, 7, 0, 0},
                      SignCase{Form::Plain, -123456789012345, -123456789012345, 1, 0},
                      SignCase{Form::Euclid, 123456789012345, -123456789012345, -1, 0}),
    test_names::Printed{});

// Truncating division rounds the quotient toward zero, and the remainder takes the sign of the
// dividend. The last row has a two-limb divisor, so it takes the long-division path: 4999995 *
// 1000001 = 4999999999995, which leaves 22 of 5000000000017, giving q = -4999995 and r = -22.
TEST_F(Division, DivideAndModuloTruncateOnEveryPath) {
    // One-limb divisors take the single-word pass, longer ones the long division.
    const struct {
        int64_t x, y, q, r;
    } cases[] = {{-7, 2, -3, -1}, {-7, 3, -2, -1}, {7, -3, -2, 1}, {-1000001, 1000000, -1, -1},
                 {-5000000000017, 1000001, -4999995, -22}};
    for (const auto& c : cases) {
        // Divide and Modulo both work in place on the receiver, so each needs its own copy of the
        // dividend.
        TInteger q(c.x), m(c.x);
        q.Divide(TInteger(c.y));
        m.Modulo(TInteger(c.y));
        EXPECT_EQ(Dec(q), std::to_string(c.q)) << c.x << " / " << c.y;
        EXPECT_EQ(Dec(m), std::to_string(c.r)) << c.x << " % " << c.y;
        // The same row is run again through the machine-integer overloads, which must give
        // identical results to the TInteger forms.
        TInteger qi(c.x), mi(c.x);
        qi.Divide(c.y);
        mi.Modulo(c.y);
        EXPECT_EQ(Dec(qi), std::to_string(c.q)) << "machine divisor " << c.y;
        EXPECT_EQ(Dec(mi), std::to_string(c.r)) << "machine divisor " << c.y;
    }
}

// x = 2y - 1 gives a true quotient of 1 and a remainder of y - 1. The first estimate of 2 is one
// too high, so the correction step must bring it down.
TEST_F(Division, OneMoreThanTheTrueDigitIsCorrected) {
    // Limbs 999999, 0, 500000: the estimate for x = 2y - 1 is 2, the digit 1.
    const TInteger y = Probe("500000000000999999");
    // Building x by Mult and Subtract avoids writing out the doubled decimal.
    TInteger x = y;
    x.Mult(int64_t{2});
    x.Subtract(int64_t{1});
    TInteger r;
    x.DivideRem(y, r);
    TInteger yMinus1 = y;
    yMinus1.Subtract(int64_t{1});
    EXPECT_EQ(Dec(x), "1");
    EXPECT_EQ(r.Compare(yMinus1), 0);
}

// Each divisor gets a different normalizing factor. Because 123456789 is below every divisor, the
// exact result is the multiplier as quotient and 123456789 as remainder, although the test only
// checks the identity and the range.
TEST_F(Division, ScalingFactorsFromOneToHalfTheBase) {
    // Top limb b-1 scales by 1, top limb 1 by b/2: q*y + r must give x back
    // with 0 <= r < y either way.
    for (const char* divisor : {"999999000000123456", "1000000000000000001", "1999999999999", "499999000001000000"}) {
        const TInteger y = Probe(divisor);
        TInteger x = y;
        x.Mult(Probe("987654321987654321987654"));
        x.Add(Probe("123456789"));
        // The dividend is kept so the quotient and remainder can be used to rebuild it after
        // DivideRem has overwritten x.
        const TInteger original = x;
        TInteger r;
        x.DivideRem(y, r);
        EXPECT_TRUE(r.Compare(int64_t{0}) >= 0 && r.Compare(y) < 0) << divisor;
        // q * y + r must reproduce the original dividend exactly.
        x.Mult(y);
        x.Add(r);
        EXPECT_EQ(x.Compare(original), 0) << divisor;
    }
}

// Division by zero throws nothing. In every form the quotient keeps the dividend's value and the
// remainder becomes 0.
TEST_F(Division, ZeroDivisorIsNoError) {
    for (Form form : {Form::Trunc, Form::Plain, Form::Floor, Form::Euclid}) {
        TInteger q(-5), r(42);
        DivideIn(form, q, TInteger(0), r);
        EXPECT_EQ(Dec(q), "-5");
        EXPECT_EQ(Dec(r), "0");
        // The sign check makes sure the remainder is a real zero and not a negative zero that
        // happens to print as "0".
        EXPECT_EQ(r.GetSign(), 0);
    }
    // Divide by a zero divisor leaves the value as it was, through both the TInteger and the
    // int64_t overloads, while Modulo by zero gives 0.
    TInteger d = Probe("-123456789012345678");
    d.Divide(TInteger(0));
    EXPECT_EQ(Dec(d), "-123456789012345678");
    d.Divide(int64_t{0});
    EXPECT_EQ(Dec(d), "-123456789012345678");
    TInteger m = Probe("-123456789012345678");
    m.Modulo(TInteger(0));
    EXPECT_EQ(m.GetSign(), 0);
    TInteger mi(77);
    mi.Modulo(int64_t{0});
    EXPECT_EQ(mi.GetSign(), 0);
}

// Dividing by -1 negates the value and dividing by 1 keeps it, and the remainder is zero in both
// cases. Dividing by -1 also exercises the sign flip on a multi-limb value.
TEST_F(Division, UnitDivisors) {
    const std::string x = "-98765432109876543210";
    TInteger a = Probe(x), b = Probe(x), c = Probe(x), d = Probe(x);
    a.Divide(int64_t{-1});
    b.Modulo(int64_t{-1});
    c.Divide(int64_t{1});
    d.Modulo(TInteger(1));
    // substr(1) removes the leading minus sign, which gives the expected magnitude.
    EXPECT_EQ(Dec(a), x.substr(1));
    EXPECT_EQ(b.GetSign(), 0);
    EXPECT_EQ(Dec(c), x);
    EXPECT_EQ(d.GetSign(), 0);
}

// Each machine divisor is at least one limb base, so the machine overload cannot stay on the
// single-word path. Its quotient and remainder must equal those of the same divisor passed as a
// TInteger.
TEST_F(Division, MachineDivisorsAtOrAboveTheBaseMatchTheBigForm) {
    const TInteger x = Probe("-31415926535897932384626433832795028841971");
    for (int64_t y : {int64_t{1000000}, int64_t{1000000000000}, int64_t{-1000000000000000},
                      std::numeric_limits<int64_t>::max()}) {
        TInteger viaMachine = x, viaBig = x, modMachine = x, modBig = x;
        viaMachine.Divide(y);
        viaBig.Divide(TInteger(y));
        modMachine.Modulo(y);
        modBig.Modulo(TInteger(y));
        EXPECT_EQ(viaMachine.Compare(viaBig), 0) << y;
        EXPECT_EQ(modMachine.Compare(modBig), 0) << y;
    }
}

// -2^63 is a machine integer like any other: its magnitude fits no limb, so
// every machine-divisor form goes through the big division.
TEST_F(Division, MostNegativeMachineDivisorGivesTruncatedQuotientAndRemainder) {
    // Under truncation |r| < 2^63, so every remainder fits an int64_t. The row 2^63 - 1 divided by
    // -2^63 gives q = 0 and r = 2^63 - 1, and the row -(2^63 + 1) gives q = 1 and r = -1.
    const int64_t most = std::numeric_limits<int64_t>::min();
    const struct {
        const char* x;
        const char* q;
        int64_t rem;
    } cases[] = {{"-9223372036854775808", "1", 0},
                 {"9223372036854775808", "-1", 0},
                 {"-18446744073709551616", "2", 0},
                 {"9223372036854775807", "0", std::numeric_limits<int64_t>::max()},
                 {"-9223372036854775809", "1", -1},
                 {"1000000000000000000000000000000", "-108420217248", 5076944270305263616},
                 {"-999999999999999999999999999999", "108420217248", -5076944270305263615},
                 {"0", "0", 0},
                 {"-12345", "0", -12345}};
    for (const auto& c : cases) {
        TInteger quotient = Probe(c.x), remainder = Probe(c.x);
        // divmodsmall is called directly with -2^63 and must agree with Divide and Modulo.
        WordProbe word(c.x);
        // The remainder is seeded with 7 so that a remainder left unwritten shows up, since the
        // expected remainders are mostly other values.
        int64_t rem = 7;
        quotient.Divide(most);
        remainder.Modulo(most);
        word.divmodsmall(most, rem);
        EXPECT_EQ(Dec(quotient), c.q) << c.x;
        EXPECT_EQ(Dec(remainder), std::to_string(c.rem)) << c.x;
        EXPECT_EQ(Dec(word), c.q) << c.x;
        EXPECT_EQ(rem, c.rem) << c.x;
        // The scratch-pad count is checked after every case, not once at the end, so a leak can be
        // traced to the row that caused it.
        EXPECT_EQ(ScratchPadsTaken(), 0u) << c.x;
    }
}

// divmodsmall truncates, leaves the value unchanged for d = 0 with a remainder of 0, and negates
// it for d = -1. The row -999999999999 / 999999 is exact because 999999 * 1000001 = 999999999999.
TEST_F(Division, SingleWordRoutines) {
    const struct {
        const char* x;
        int64_t d;
        const char* q;
        int64_t rem;
    } cases[] = {{"-7", 2, "-3", -1},      {"7", -2, "-3", 1},           {"-9", -2, "4", -1},
                 {"-7", 0, "-7", 0},       {"-7", 1, "-7", 0},           {"-7", -1, "7", 0},
                 {"1000001", 7, "142857", 2}, {"-5000000000017", -1000001, "4999995", -22},
                 {"3", 1000000, "0", 3},   {"-999999999999", 999999, "-1000001", 0}};
    for (const auto& c : cases) {
        WordProbe p(c.x);
        // The remainder is seeded with 12345, a value no row expects, so a remainder the call
        // never wrote is caught.
        int64_t rem = 12345;
        p.divmodsmall(c.d, rem);
        EXPECT_EQ(Dec(p), c.q) << c.x << " / " << c.d;
        EXPECT_EQ(rem, c.rem) << c.x << " / " << c.d;
    }
    // Halving truncates toward zero: -3000001000001 / 2 = -1500000500000.5, which becomes
    // -1500000500000.
    WordProbe half("-3000001000001");
    half.divide2();
    EXPECT_EQ(Dec(half), "-1500000500000");
    // Truncating -1 / 2 gives 0, which must come out with sign 0 and not as a negative zero.
    WordProbe one(-1);
    one.divide2();
    EXPECT_EQ(one.GetSign(), 0) << "halving -1 leaves a proper zero";
}

// An operand pair is given as decimal text, so the same case can be rebuilt into fresh objects for
// each aliasing pattern.
struct AliasCase {
    Form form;
    const char* x;
    const char* y;
};

void PrintTo(const AliasCase& c, std::ostream* os) { *os << Name(c.form) << " " << c.x << " by " << c.y; }

// The sign-table fixture is reused for the aliasing cases, so the same pool checks apply to them.
class DivisionAliases : public Division, public ::testing::WithParamInterface<AliasCase> {};

// The remainder object may be the receiver or the divisor: the results are
// those of separate objects, the remainder written last.
TEST_P(DivisionAliases, RemainderObjectMayBeAnOperand) {
    // The reference quotient and remainder are computed with three distinct objects.
    const AliasCase c = GetParam();
    TInteger wantQ = Probe(c.x), wantR;
    DivideIn(c.form, wantQ, Probe(c.y), wantR);

    // When the receiver is also the remainder, only the remainder survives, because it is written
    // after the quotient.
    TInteger self = Probe(c.x);
    DivideIn(c.form, self, Probe(c.y), self);
    EXPECT_EQ(self.Compare(wantR), 0) << "remainder into the receiver";

    // When the divisor is also the remainder, the quotient must still be computed from the
    // divisor's original value.
    TInteger q = Probe(c.x), divisor = Probe(c.y);
    DivideIn(c.form, q, divisor, divisor);
    EXPECT_EQ(q.Compare(wantQ), 0) << "quotient with the remainder into the divisor";
    EXPECT_EQ(divisor.Compare(wantR), 0) << "remainder into the divisor";

    // Dividing a nonzero value by itself gives a quotient of 1 and a remainder of 0 in every form.
    TInteger same = Probe(c.x), r(5);
    DivideIn(c.form, same, same, r);
    EXPECT_EQ(Dec(same), same.IsZero() ? "0" : "1") << "division by itself";
    EXPECT_EQ(r.GetSign(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DivisionAliases,
    ::testing::Values(AliasCase{Form::Plain, "-98765432109876543210", "1234567890123"},
                      AliasCase{Form::Trunc, "98765432109876543210", "-7"},
                      AliasCase{Form::Floor, "-98765432109876543210", "1234567890123"},
                      AliasCase{Form::Floor, "98765432109876543210", "-7"},
                      AliasCase{Form::Euclid, "-98765432109876543210", "-1234567890123"},
                      AliasCase{Form::Euclid, "-98765432109876543210", "7"},
                      AliasCase{Form::Plain, "5", "-1234567890123"}),
    test_names::Printed{});

// Divide and Modulo with the receiver as their own argument must read the operand before
// overwriting it.
TEST_F(Division, DivideAndModuloByThemselves) {
    TInteger a = Probe("-123456789012345678901"), b = Probe("-123456789012345678901");
    a.Divide(a);
    b.Modulo(b);
    EXPECT_EQ(Dec(a), "1");
    EXPECT_EQ(b.GetSign(), 0);
}

// Each SetRaw call stores limbs directly with sign 1 and no normalization check, so a limb such as
// 2000000, which is not below the base, reaches the long division. The long division must throw an
// EInternalError with the given message.
TEST_F(Division, BrokenInvariantsRaiseInternalErrors) {
    // Operands outside normal form (a limb not below the base) can only be
    // made from inside the library; the long division refuses them instead of
    // returning a wrong value, and gives its temporaries back.
    const struct {
        TDigits x, y;
        const char* what;
    } cases[] = {
        {{1, 2, 3}, {5, 2000000}, "Division Overflow"},
        {{1, 2}, {2000000}, "Division Overflow"},
        {{236328, 890469}, {791688704967, 522604}, "Difference Overflow"},
    };
    for (const auto& c : cases) {
        Probe x, y;
        x.SetRaw(c.x, 1);
        y.SetRaw(c.y, 1);
        TInteger r;
        try {
            x.DivideRem(y, r);
            // This is reached only when DivideRem returns normally, which counts as a failure.
            ADD_FAILURE() << "no error for " << c.what;
        } catch (const EInternalError& e) {
            EXPECT_EQ(std::string(e.what()), c.what);
        }
        // The scratch pads must be back in the pool even when the division leaves by an exception.
        EXPECT_EQ(ScratchPadsTaken(), 0u);
    }
}

// Every kernel of the multiply-subtract step that the processor can run gives
// the quotient and remainder of the portable one, and they satisfy
// q * y + r = x with 0 <= r < y.
using detail::ProductKernel;

// The kernel choice is global state. TearDown restores the best available kernel before the base
// teardown, so later tests do not run with a kernel forced here.
class DivisionKernel : public Division, public ::testing::WithParamInterface<ProductKernel> {
protected:
    void TearDown() override {
        detail::UseDivisionKernel(detail::BestProductKernel());
        Division::TearDown();
    }
};

// Returns exactly n decimal digits. The first digit is drawn from 1 to 9 so the number has no
// leading zero and its length is exact.
std::string RandomDigits(std::mt19937_64& gen, size_t n) {
    std::string s(n, '0');
    for (char& c : s) c = static_cast<char>('0' + gen() % 10);
    s[0] = static_cast<char>('1' + gen() % 9);
    return s;
}

// Gives each instantiated kernel a readable name in the test list.
std::string KernelName(const ::testing::TestParamInfo<ProductKernel>& info) {
    switch (info.param) {
        case ProductKernel::Portable: return "Portable";
        case ProductKernel::Sse2: return "Sse2";
        case ProductKernel::Avx2: return "Avx2";
        case ProductKernel::Avx512: return "Avx512";
    }
    return "Unknown";
}

// UseDivisionKernel returns false for a kernel this processor lacks, and the test then skips. The
// fixed seed 11 makes the operands the same on every run.
TEST_P(DivisionKernel, AgreesWithThePortableKernel) {
    if (!detail::UseDivisionKernel(GetParam())) GTEST_SKIP() << "not available on this processor";
    std::mt19937_64 gen(11);
    // Each pair is the number of decimal digits in the dividend and in the divisor. With six
    // digits per limb, 6 * limbs digits with a nonzero first digit gives exactly that many limbs,
    // so 2 limbs means 12 digits.
    std::vector<std::pair<size_t, size_t>> sizes{{12000, 6000}, {3000, 2999}, {30000, 40}, {61, 13}, {13, 12}, {25, 7}};
    // Divisors of 2 to 40 limbs: short ones and, for each kernel, every count
    // of limbs left below its vector steps.
    for (size_t limbs = 2; limbs <= 40; ++limbs) sizes.emplace_back(400, 6 * limbs);
    for (const auto& [dx, dy] : sizes) {
        const Probe x(RandomDigits(gen, dx)), y(RandomDigits(gen, dy));
        // The result is computed with the kernel under test first. The kernel is then switched to
        // Portable for the reference and back again, so the next pair also runs on the kernel
        // under test.
        TInteger q = x, r;
        q.DivideRem(y, r);
        ASSERT_TRUE(detail::UseDivisionKernel(ProductKernel::Portable));
        TInteger wantQ = x, wantR;
        wantQ.DivideRem(y, wantR);
        ASSERT_TRUE(detail::UseDivisionKernel(GetParam()));
        // Comparing the digit vectors checks every limb, not only the numeric value.
        EXPECT_EQ(q.Digits(), wantQ.Digits()) << dx << " / " << dy;
        EXPECT_EQ(r.Digits(), wantR.Digits()) << dx << " / " << dy;
        EXPECT_TRUE(r.Compare(int64_t{0}) >= 0 && r.Compare(y) < 0);
        // This holds independently of the portable kernel, so an error shared by both kernels is
        // still caught.
        q.Mult(y);
        q.Add(r);
        EXPECT_EQ(q.Compare(x), 0) << dx << " / " << dy;
    }
}

// All four kernels are listed, and any kernel the processor cannot run skips inside the test.
INSTANTIATE_TEST_SUITE_P(Kernels, DivisionKernel,
                         ::testing::Values(ProductKernel::Portable, ProductKernel::Sse2, ProductKernel::Avx2,
                                           ProductKernel::Avx512),
                         KernelName);

}  // namespace
