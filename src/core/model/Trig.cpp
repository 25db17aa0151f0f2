/*
 * Computes sine and cosine by reducing the argument to y0 + y1, which lies within pi/4 of a
 * multiple n of pi/2, evaluating one of two polynomial kernels on that pair, and choosing the
 * kernel and the sign by n mod 4. The low part y1 carries bits that subtracting n times pi/2 would
 * otherwise lose, and the kernels fold it in with a first-order correction. Arguments within pi/4
 * skip the reduction, and non-finite or very large ones go to the standard library.
 */
#include "core/model/Trig.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Polynomial coefficients on [-pi/4, pi/4].
constexpr double S1 = -1.66666666666666324348e-01;
constexpr double S2 = 8.33333333332248946124e-03;
constexpr double S3 = -1.98412698298579493134e-04;
constexpr double S4 = 2.75573137070700676789e-06;
constexpr double S5 = -2.50507602534068634195e-08;
constexpr double S6 = 1.58969099521155010221e-10;

constexpr double C1 = 4.16666666666666019037e-02;
constexpr double C2 = -1.38888888888741095749e-03;
constexpr double C3 = 2.48015872894767294178e-05;
constexpr double C4 = -2.75573143513906633035e-07;
constexpr double C5 = 2.08757232129817482790e-09;
constexpr double C6 = -1.13596475577881948265e-11;

// pi/2 in three parts, each exact in its leading bits, with the tails of each.
constexpr double InvPio2 = 6.36619772367581382433e-01;
constexpr double Pio2_1 = 1.57079632673412561417e+00;
constexpr double Pio2_1t = 6.07710050650619224932e-11;
constexpr double Pio2_2 = 6.07710050630396597660e-11;
constexpr double Pio2_2t = 2.02226624879595063154e-21;
constexpr double Pio2_3 = 2.02226624871116645580e-21;
constexpr double Pio2_3t = 8.47842766036889956997e-32;

// Beyond this the three-part reduction loses accuracy; no heading of the game gets
// there (it would take a fish spinning millions of radians in a step).
constexpr double ReductionLimit = 823549.6;

// Evaluates x + x³(S1 + x²·r) + y(1 - x²/2), the sine of x + y to first order in the tail y.
double kernelSin(double x, double y)
{
    const double z = x * x;
    const double v = z * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// Evaluates 1 - x²/2 + x⁴·poly - x·y; the term ((1 - w) - hz) recovers the rounding lost in
// forming w = 1 - x²/2.
double kernelCos(double x, double y)
{
    const double z = x * x;
    const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    return w + (((1.0 - w) - hz) + (z * r - x * y));
}

// The top 32 bits hold the sign, the 11-bit exponent and the leading mantissa bits; memcpy reads
// them without breaking aliasing rules.
std::uint32_t highWord(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return std::uint32_t(bits >> 32);
}

// x = n * pi/2 + (y0 + y1); returns n.
int reduce(double x, double &y0, double &y1)
{
    const double fn = std::nearbyint(x * InvPio2);
    const int n = int(fn);
    double r = x - fn * Pio2_1;
    double w = fn * Pio2_1t;
    y0 = r - w;

    // Where cancellation leaves too few bits, take the next parts of pi/2.
    const int ex = int((highWord(x) >> 20) & 0x7ff);
    // ex - ey is how many binary orders of magnitude y0 fell below x, a measure of the leading
    // bits cancelled; past 16, and again past 49, the next part of pi/2 is subtracted.
    int ey = int((highWord(y0) >> 20) & 0x7ff);
    if (ex - ey > 16) {
        double t = r;
        w = fn * Pio2_2;
        r = t - w;
        w = fn * Pio2_2t - ((t - r) - w);
        y0 = r - w;
        ey = int((highWord(y0) >> 20) & 0x7ff);
        if (ex - ey > 49) {
            t = r;
            w = fn * Pio2_3;
            r = t - w;
            w = fn * Pio2_3t - ((t - r) - w);
            y0 = r - w;
        }
    }
    // y1 holds what rounding y0 = r - w dropped.
    y1 = (r - y0) - w;
    return n;
}

} // namespace

namespace Trig {

double sin(double x)
{
    if (std::fabs(x) <= 0.7853981633974483)
        return kernelSin(x, 0.0);
    if (!std::isfinite(x) || std::fabs(x) > ReductionLimit)
        return std::sin(x);
    double y0, y1;
    // For x 2.0: 2.0 × 2/pi ≈ 1.27, so n is 1 and y0 ≈ 0.429; sin 2 = cos 0.429 ≈ 0.909.
    switch (reduce(x, y0, y1) & 3) {
    case 0:
        return kernelSin(y0, y1);
    case 1:
        return kernelCos(y0, y1);
    case 2:
        return -kernelSin(y0, y1);
    default:
        return -kernelCos(y0, y1);
    }
}

double cos(double x)
{
    if (std::fabs(x) <= 0.7853981633974483)
        return kernelCos(x, 0.0);
    if (!std::isfinite(x) || std::fabs(x) > ReductionLimit)
        return std::cos(x);
    double y0, y1;
    switch (reduce(x, y0, y1) & 3) {
    case 0:
        return kernelCos(y0, y1);
    case 1:
        return -kernelSin(y0, y1);
    case 2:
        return -kernelCos(y0, y1);
    default:
        return kernelSin(y0, y1);
    }
}

void sincos(double x, double &s, double &c)
{
    if (std::fabs(x) <= 0.7853981633974483) {
        s = kernelSin(x, 0.0);
        c = kernelCos(x, 0.0);
        return;
    }
    if (!std::isfinite(x) || std::fabs(x) > ReductionLimit) {
        s = std::sin(x);
        c = std::cos(x);
        return;
    }
    double y0, y1;
    // The & 3 maps negative quadrants too: n -1 gives 3, where sin is -cos and cos is sin.
    const int n = reduce(x, y0, y1) & 3;
    const double ks = kernelSin(y0, y1);
    const double kc = kernelCos(y0, y1);
    switch (n) {
    case 0:
        s = ks;
        c = kc;
        break;
    case 1:
        s = kc;
        c = -ks;
        break;
    case 2:
        s = -ks;
        c = -kc;
        break;
    default:
        s = -kc;
        c = ks;
        break;
    }
}

} // namespace Trig
