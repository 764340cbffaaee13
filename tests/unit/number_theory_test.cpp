// Number theory on big integers: modular power and inverse, gcd, integer
// roots, primality, the next prime and the random members. Bulk values against
// Python's int are in the oracle test (intdiv_oracle.py).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "BigIntegers.h"
#include "integer_support.h"
#include "Hooks.h"

using namespace bignum;
using bignum::testing::Dec;
using bignum::testing::Probe;

namespace {

TInteger Power(int64_t base, int64_t exponent) {
    TInteger v(base);
    v.Pow(exponent);
    return v;
}

// The random members draw from the process-wide generator: start each test
// from one state so that runs repeat.
class NumberTheory : public bignum::testing::IntegerTest {
protected:
    // Resetting the seed after the base fixture's own setup means the fixed state is the one each
    // test's first draw sees, so random inputs and draws repeat from run to run.
    void SetUp() override {
        IntegerTest::SetUp();
        RandSeed(20261212);
    }
};

// ---- ModPow ----------------------------------------------------------------

TEST_F(NumberTheory, ModPowTable) {
    // Each row is receiver, exponent, modulus and the expected decimal text. Results are not
    // always reduced: 12345^0 with modulus 1 gives 1, while 2^1000 with modulus 1 gives 0.
    // Remainders keep the base's sign: (-2)^3 = -8, and -8 truncated mod 5 is -3.
    const struct {
        const char *x, *e, *m, *want;
    } cases[] = {
        {"4", "13", "497", "445"},
        {"12345", "0", "1", "1"},        // exponent 0 gives 1, unreduced
        {"-7", "0", "10", "1"},
        {"1000003", "1", "1000", "3"},   // exponent 1 gives Self mod m
        {"-1000003", "1", "1000", "-3"},
        {"55", "-2", "7", "55"},         // a negative exponent leaves Self
        {"55", "3", "0", "55"},          // so does a zero modulus
        {"-2", "3", "5", "-3"},          // truncated remainders: negative base, odd exponent
        {"-2", "4", "5", "1"},
        {"3", "5", "-7", "5"},           // the modulus' sign plays no part
        {"2", "1000", "1", "0"},
    };
    // The exponent and modulus texts are checked after the call as well, so a change to ModPow
    // that writes into its operands shows up here.
    for (const auto& c : cases) {
        TInteger x = Probe(c.x);
        const TInteger e = Probe(c.e), m = Probe(c.m);
        x.ModPow(e, m);
        EXPECT_EQ(Dec(x), c.want) << c.x << "^" << c.e << " mod " << c.m;
        EXPECT_EQ(Dec(e), c.e);
        EXPECT_EQ(Dec(m), c.m);
    }
}

// 2^127 - 1 is prime and a is about 9.9e28, below p, so Fermat's little theorem gives a^(p-1) = 1
// and a^p = a exactly, with no further reduction of a.
TEST_F(NumberTheory, ModPowFermatOnAMersennePrime) {
    // a^(p-1) = 1 mod p for the prime p = 2^127 - 1, and a^p = a.
    TInteger p = Power(2, 127);
    p.Subtract(int64_t{1});
    TInteger pMinus1 = p;
    pMinus1.Subtract(int64_t{1});
    const TInteger a = Probe("98765432109876543210987654321");
    TInteger x = a;
    x.ModPow(pMinus1, p);
    EXPECT_EQ(Dec(x), "1");
    TInteger y = a;
    y.ModPow(p, p);
    EXPECT_EQ(y.Compare(a), 0);
}

// Aliasing: the receiver is also passed as exponent or modulus, so its value must be read before
// the result overwrites it. For x, 5^5 = 3125 = 7 * 446 + 3. For y, y^3 mod y is 0, so the sign is
// 0.
TEST_F(NumberTheory, ModPowWithTheReceiverAsExponentOrModulus) {
    TInteger x(5);
    x.ModPow(x, TInteger(7));  // 5^5 mod 7
    EXPECT_EQ(Dec(x), "3");
    TInteger y(123456);
    y.ModPow(TInteger(3), y);  // y^3 mod y
    EXPECT_EQ(y.GetSign(), 0);
}

// ---- InvMod ----------------------------------------------------------------

TEST_F(NumberTheory, InvModTable) {
    // Rows are receiver, modulus and expected inverse. The inverse takes the receiver's sign: 3 *
    // 5 = 15 = 1 mod 7, so -3 gives -5. The modulus' sign is ignored. No inverse (gcd(4, 6) = 2),
    // a zero receiver, or a modulus of 0 or 1 each give 0. A receiver above the modulus works: 10
    // = 3 mod 7, so its inverse is 5.
    const struct {
        const char *x, *m, *want;
    } cases[] = {{"3", "7", "5"},  {"-3", "7", "-5"}, {"3", "-7", "5"}, {"-3", "-7", "-5"}, {"4", "6", "0"},
                 {"0", "7", "0"},  {"3", "0", "0"},   {"3", "1", "0"},  {"10", "7", "5"},   {"1", "2", "1"}};
    for (const auto& c : cases) {
        TInteger x = Probe(c.x);
        const TInteger m = Probe(c.m);
        x.InvMod(m);
        EXPECT_EQ(Dec(x), c.want) << c.x << " mod " << c.m;
        EXPECT_EQ(Dec(m), c.m);
    }
}

// m = 10^60 + 7 with a negative a: the inverse must be negative, with magnitude below m.
TEST_F(NumberTheory, InvModOfALargeValueIsAnInverse) {
    TInteger m = Power(10, 60);
    m.Add(int64_t{7});
    const TInteger a = Probe("-31415926535897932384626433832795028841971693993751");
    TInteger inv = a;
    inv.InvMod(m);
    EXPECT_TRUE(inv.IsNegative());
    TInteger magnitude = inv;
    magnitude.AbsoluteValue();
    EXPECT_LT(magnitude.Compare(m), 0);
    TInteger check = inv;
    check.Mult(a);
    // inv and a are both negative, so the product is positive and its truncated remainder is 1
    // rather than -1.
    check.Modulo(m);
    EXPECT_EQ(Dec(check), "1");
}

// ---- Gcd -------------------------------------------------------------------

TEST_F(NumberTheory, GcdTableWithZeroOperands) {
    // Rows are x, y and gcd. The gcd is never negative, and gcd(0, 0) is 0. Every y in the table
    // fits in int64, so the machine-integer overload runs on every row too.
    const struct {
        const char *x, *y, *want;
    } cases[] = {{"12", "18", "6"},     {"-12", "18", "6"}, {"12", "-18", "6"},  {"7", "0", "7"},
                 {"0", "7", "7"},       {"-7", "0", "7"},   {"0", "-7", "7"},    {"0", "0", "0"},
                 {"17", "5", "1"},      {"1000000", "1000000000000", "1000000"},
                 {"-123456789012345678901234567890", "0", "123456789012345678901234567890"}};
    for (const auto& c : cases) {
        TInteger x = Probe(c.x);
        const TInteger y = Probe(c.y);
        x.Gcd(y);
        EXPECT_EQ(Dec(x), c.want) << "gcd(" << c.x << ", " << c.y << ")";
        EXPECT_EQ(Dec(y), c.y);
        // The machine-integer overload runs only when ConvertToInt64 reports that y fits.
        int64_t small = 0;
        if (y.ConvertToInt64(small)) {
            TInteger z = Probe(c.x);
            z.Gcd(small);
            EXPECT_EQ(Dec(z), c.want) << "machine form, gcd(" << c.x << ", " << c.y << ")";
        }
    }
}

// The two cofactors are expected to share no factor, so the gcd of g times each of them is g
// itself. The second part passes the receiver as its own operand, and -42 must come back as 42.
TEST_F(NumberTheory, GcdOfMultiplesAndOfItself) {
    const TInteger g = Probe("5678901234567890123");
    TInteger a = g, b = g;
    a.Mult(Probe("1000000000000000000000000000007"));
    b.Mult(Probe("-999999999999999999999999999989"));
    a.Gcd(b);
    EXPECT_EQ(a.Compare(g), 0);
    TInteger self = Probe("-42");
    self.Gcd(self);
    EXPECT_EQ(Dec(self), "42");
}

// ---- NRoot and Sqroot --------------------------------------------------------

// Whether r is the largest integer with r^k <= x.
::testing::AssertionResult IsExactRoot(const TInteger& r, const TInteger& x, int64_t k) {
    // r is accepted when r^k <= x < (r+1)^k. Negative inputs are covered by the table instead.
    TInteger low = r, high = r;
    low.Pow(k);
    high.Add(int64_t{1});
    high.Pow(k);
    if (low.Compare(x) <= 0 && x.Compare(high) < 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Dec(r) << " is not the " << k << "-th root of " << Dec(x);
}

// big = (10^20 + 1)^2 - 1, one below a perfect square, so its floor square root is 10^20 and not
// 10^20 + 1.
TEST_F(NumberTheory, NRootTable) {
    TInteger big = Power(10, 20);
    big.Add(int64_t{1});
    big.Square();
    big.Subtract(int64_t{1});
    // The rows fix the conventions: a negative x gives 0, and k of 0 or 1 gives 0 rather than x. A
    // k above the bit length gives 1: 2^64 with k = 65 gives 1, with k = 64 gives 2. For int64
    // max, 3037000499^2 <= 2^63 - 1 < 3037000500^2.
    const struct {
        TInteger x;
        int64_t k;
        TInteger want;
    } cases[] = {
        {TInteger(1000), 3, TInteger(10)},      {TInteger(999), 3, TInteger(9)},
        {TInteger(15), 2, TInteger(3)},          {TInteger(16), 2, TInteger(4)},
        {TInteger(1), 2, TInteger(1)},           {TInteger(1), 1000, TInteger(1)},
        {TInteger(0), 2, TInteger(0)},           {TInteger(-8), 3, TInteger(0)},
        {TInteger(1000), 1, TInteger(0)},        {TInteger(1000), 0, TInteger(0)},
        {Power(2, 64), 2, Power(2, 32)},         {Power(10, 40), 2, Power(10, 20)},
        {big, 2, Power(10, 20)},                 {Power(2, 64), 65, TInteger(1)},
        {Power(2, 64), 64, TInteger(2)},         {Power(3, 150), 150, TInteger(3)},
        {TInteger(std::numeric_limits<int64_t>::max()), 2, TInteger(3037000499)},
        {TInteger(std::numeric_limits<int64_t>::max()), 63, TInteger(1)},
        {TInteger(std::numeric_limits<int64_t>::max()), 62, TInteger(2)},
    };
    for (const auto& c : cases) {
        TInteger r = c.x;
        r.NRoot(c.k);
        EXPECT_EQ(r.Compare(c.want), 0) << "root " << c.k << " of " << Dec(c.x) << " gave " << Dec(r);
    }
    // Sqroot must agree with NRoot(2) on the same one-below-a-square value.
    TInteger s = big;
    s.Sqroot();
    EXPECT_EQ(s.Compare(Power(10, 20)), 0);
}

// Perfect powers and their neighbours by 1 are where an off-by-one root shows up. For k above 20,
// bases above 7 are skipped to keep the powers small.
TEST_F(NumberTheory, NRootIsExactAroundPerfectPowers) {
    for (int64_t k : {2, 3, 5, 17, 101, 120, 150}) {
        for (int64_t base : {int64_t{2}, int64_t{7}, int64_t{999983}, int64_t{1000000}}) {
            if (k > 20 && base > 7) continue;
            const TInteger p = Power(base, k);
            for (int64_t delta : {-1, 0, 1}) {
                TInteger x = p;
                x.Add(delta);
                TInteger r = x;
                r.NRoot(k);
                EXPECT_TRUE(IsExactRoot(r, x, k)) << base << "^" << k << " + " << delta;
            }
        }
    }
}

// RandomOfSize(100) gives values in [10^99, 10^100). Since 2^332 is about 8.7e99 and 2^333 about
// 1.7e100, k = 332 gives 1 or 2 depending on x, while k = 333 and above always give 1.
TEST_F(NumberTheory, NRootAboveAHundredOnHundredDigitValues) {
    for (int i = 0; i < 6; ++i) {
        TInteger x;
        x.RandomOfSize(100);
        for (int64_t k : {2, 3, 7, 50, 101, 150, 199, 250, 332, 333, 400}) {
            TInteger r = x;
            r.NRoot(k);
            EXPECT_TRUE(IsExactRoot(r, x, k)) << "k = " << k;
        }
    }
}

// A 1000-digit x lies below 2^3322, so every k from 3322 up, including int64 max, must give 1. The
// name says this must happen without computing 2^k.
TEST_F(NumberTheory, NRootOfHugeRootsIsOneWithoutHugePowers) {
    TInteger x;
    x.RandomOfSize(1000);
    for (int64_t k : {int64_t{3322}, int64_t{4000}, int64_t{1} << 31, (int64_t{1} << 31) + 5,
                      std::numeric_limits<int64_t>::max()}) {
        TInteger r = x;
        r.NRoot(k);
        EXPECT_EQ(Dec(r), "1") << "k = " << k;
    }
    // Just below the bit length the root is 2 and still exact.
    TInteger r = x;
    // With b bits, 2^(b-1) <= x < 2^b <= 3^(b-1), so the (b-1)-th root is exactly 2.
    r.NRoot(x.BitCount() - 1);
    EXPECT_EQ(Dec(r), "2");
}

// ---- IsProbablyPrime and Getnextprime ----------------------------------------

TEST_F(NumberTheory, PrimalityTable) {
    // 2^61 - 1 is prime. 2^61 + 1 is divisible by 3, like 2^n + 1 for any odd n.
    TInteger mersenne61 = Power(2, 61);
    mersenne61.Subtract(int64_t{1});
    TInteger above61 = Power(2, 61);
    above61.Add(int64_t{1});
    // A Carmichael number whose factors all lie above the trial divisors,
    // so only the Miller-Rabin rounds can reject it.
    TInteger carmichael(211);
    carmichael.Mult(int64_t{421});
    carmichael.Mult(int64_t{631});
    const struct {
        TInteger x;
        bool prime;
    } cases[] = {
        {TInteger(2), true},        {TInteger(3), true},        {TInteger(5), true},
        {TInteger(7), true},        {TInteger(11), true},       {TInteger(13), true},
        {TInteger(113), true},      {TInteger(0), false},       {TInteger(1), false},
        {TInteger(4), false},       {TInteger(9), false},       {TInteger(10), false},
        {TInteger(21), false},      {TInteger(49), false},      {TInteger(91), false},
        {TInteger(119), false},     {TInteger(121), false},     {TInteger(561), false},
        {TInteger(999983), true},   {TInteger(999999), false},  {TInteger(1000003), true},
        {TInteger(1000001), false}, {mersenne61, true},         {above61, false},
        {carmichael, false},        {TInteger(-3), false},      {TInteger(-12), false},
        {TInteger(-7), false},      {TInteger(-2), false},      {Probe("-1000003"), false},
    };
    // Rows include 0, 1 and negative values, none of them prime, and 561, which trial division
    // rejects.
    for (const auto& c : cases) EXPECT_EQ(c.x.IsProbablyPrime(), c.prime) << Dec(c.x);
}

// The result is strictly above the start and never 2: starts of 2 or below give 3, and a prime
// start such as 113 moves on to 127.
TEST_F(NumberTheory, NextPrimeIsOddAndAboveTheStart) {
    const struct {
        int64_t start, want;
    } cases[] = {{1, 3}, {2, 3}, {3, 5}, {14, 17}, {1000000, 1000003}, {0, 3}, {-10, 3}, {113, 127}};
    for (const auto& c : cases) {
        TInteger x(c.start);
        x.Getnextprime();
        EXPECT_EQ(Dec(x), std::to_string(c.want)) << c.start;
    }
}

// ---- Random numbers ----------------------------------------------------------

TEST_F(NumberTheory, RandomOfSizeHasExactlyThatManyDigits) {
    // Sizes below 2 are expected to give one digit. Each of the 200 draws per size must be
    // positive and have exactly the expected digit count.
    for (int32_t size : {1, 0, -3, 2, 5, 6, 7, 50}) {
        const int32_t digits = size < 2 ? 1 : size;
        for (int i = 0; i < 200; ++i) {
            TInteger x;
            x.RandomOfSize(size);
            ASSERT_EQ(x.DigitCount(), digits) << "size " << size;
            ASSERT_TRUE(x.IsPositive());
        }
    }
}

// Bounds of 1 or less yield zero in normal form, a single limb, even though the receiver starts at
// 99.
TEST_F(NumberTheory, RandomBelowSmallBoundsIsZero) {
    for (int64_t bound : {1, 0, -5}) {
        TInteger x(99);
        x.Random(TInteger(bound));
        EXPECT_EQ(x.GetSign(), 0) << bound;
        EXPECT_EQ(x.Digits().size(), 1u);
    }
}

// Besides staying in [0, bound), each draw must be normal: no zero top limb unless it is the only
// limb, and IsZero exactly when the sole limb is 0. sawZeroTop records draws with fewer limbs than
// the bound.
TEST_F(NumberTheory, RandomStaysBelowTheBoundInNormalForm) {
    for (const char* bound : {"1000000", "1000001", "2", "3000000", "1000000000000000000000", "999999999999"}) {
        const TInteger maxint = Probe(bound);
        bool sawZeroTop = false;
        for (int i = 0; i < 2000; ++i) {
            TInteger x;
            x.Random(maxint);
            ASSERT_GE(x.Compare(int64_t{0}), 0);
            ASSERT_LT(x.Compare(maxint), 0) << bound;
            const TDigits& d = x.Digits();
            ASSERT_TRUE(d.size() == 1 || d.back() != 0);
            ASSERT_EQ(x.IsZero(), d.size() == 1 && d[0] == 0);
            sawZeroTop = sawZeroTop || d.size() < maxint.Digits().size();
        }
        // With a top limb of 2 to 10 a top limb of 0 comes up often enough.
        if (maxint.Digits().size() > 1 && maxint.Digits().back() > 1 && maxint.Digits().back() <= 10) {
            EXPECT_TRUE(sawZeroTop) << "shorter values come up for " << bound;
        }
    }
}

// 2500000 has limbs 500000 and 2. Of the 2.5e6 possible values, 1e6 have top limb 0, 1e6 have 1
// and 0.5e6 have 2. The tolerance of 3% is 600 of 20000 draws.
TEST_F(NumberTheory, RandomIsUniformOverTheTopLimb) {
    // Bound 2.5 * 10^6: the top limb is 0 and 1 with chance 0.4 each and 2
    // with chance 0.2; and below 7 each value has chance 1/7.
    const TInteger maxint(2500000);
    std::array<int, 3> top{};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        TInteger x;
        x.Random(maxint);
        // A one-limb draw counts as top limb 0.
        ++top[x.Digits().size() == 2 ? x.Digits()[1] : 0];
    }
    EXPECT_NEAR(top[0], 0.4 * draws, 0.03 * draws);
    EXPECT_NEAR(top[1], 0.4 * draws, 0.03 * draws);
    EXPECT_NEAR(top[2], 0.2 * draws, 0.03 * draws);

    // 7000 draws below 7 expect each value 1000 times, with a tolerance of 150.
    std::array<int, 7> seven{};
    for (int i = 0; i < 7000; ++i) {
        TInteger x;
        x.Random(TInteger(7));
        int64_t v = -1;
        ASSERT_TRUE(x.ConvertToInt64(v));
        ++seven.at(static_cast<size_t>(v));
    }
    for (int count : seven) EXPECT_NEAR(count, 1000, 150);
}

// ---- AssignRandomPrime ---------------------------------------------------------

TEST_F(NumberTheory, RandomPrimeWithoutLengthIsAProbablePrime) {
    // Without the exact-length flag, only primality is checked, not the bit count.
    for (int32_t bits : {16, 64, 200}) {
        TInteger p;
        ASSERT_TRUE(p.AssignRandomPrime(bits, "1234567", false)) << bits;
        EXPECT_TRUE(p.IsProbablyPrime()) << Dec(p);
    }
}

// The smallest sizes allow few primes: 2 bits gives only 2 or 3, and 3 bits gives 5 or 7.
TEST_F(NumberTheory, RandomPrimeWithLengthHasExactlyThatManyBits) {
    for (int32_t bits : {2, 3, 10, 64, 65, 256, 1024}) {
        TInteger p;
        ASSERT_TRUE(p.AssignRandomPrime(bits, "", true)) << bits;
        EXPECT_EQ(p.BitCount(), bits);
        EXPECT_TRUE(p.IsProbablyPrime()) << Dec(p);
    }
}

// Sizes of 1 or less give false and leave zero, not the prior 12345.
TEST_F(NumberTheory, RandomPrimeThatCannotExistGivesFalseAndZero) {
    for (int32_t bits : {0, 1, -5}) {
        TInteger p(12345);
        EXPECT_FALSE(p.AssignRandomPrime(bits, "99", true)) << bits;
        EXPECT_EQ(p.GetSign(), 0);
    }
    // A seed of 0 makes every base 0 and every candidate -1.
    TInteger p(12345);
    EXPECT_FALSE(p.AssignRandomPrime(16, "0", false));
    EXPECT_EQ(p.GetSign(), 0);
}

TEST_F(NumberTheory, RandomPrimesDrawnTogetherDiffer) {
    // The generator is seeded from the system's entropy at each call, so even
    // a generator put back into one state gives different primes.
    std::set<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        RandSeed(7);
        TInteger p;
        ASSERT_TRUE(p.AssignRandomPrime(128, "", true));
        seen.insert(Dec(p));
    }
    EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
