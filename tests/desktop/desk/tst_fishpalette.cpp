/*
 * Checks the fish colour palette for telling fish apart and for readable names. Each palette
 * colour, and the desk's grey, passes through a 3x3 matrix on linear RGB for one kind of eye and
 * is converted to CIE L*a*b*. There the straight-line distance of every pair must reach the Apart
 * threshold. A second test checks the contrast of each colour's ink against its fill by relative
 * luminance. A third checks that colour numbers wrap round the palette.
 */
#include "desktop/desk/FishPalette.h"

#include <QTest>

#include <array>
#include <cmath>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// A colour as CIE L*a*b* (D65).
struct Lab
{
    // L is lightness from 0 to 100; a and b are the two opponent colour axes.
    double L, a, b;
};

// Undoes the sRGB transfer curve for one 0 to 255 channel: 10 gives 0.0392, which is below
// 0.04045, so the result is 0.0392 / 12.92 ≈ 0.0030; 255 gives 1.
double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// How an eye whose cones the matrix describes sees the colour, in L*a*b*: the matrix works
// on linear RGB (Machado, Oliveira and Fernandes 2009, severity 1), clipped to the gamut.
Lab seenAs(const QColor &c, const Matrix &m)
{
    const double in[3] = {linear(c.red()), linear(c.green()), linear(c.blue())};
    double rgb[3];
    // The matrices can push a channel below 0 or above 1, so each result is clamped back into the
    // displayable range.
    for (int k = 0; k < 3; ++k)
        rgb[k] = std::clamp(m[k][0] * in[0] + m[k][1] * in[1] + m[k][2] * in[2], 0.0, 1.0);
    // Converts linear sRGB to CIE XYZ with the D65 white point.
    const double X = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
    const double Y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double Z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
    // The L*a*b* cube-root function, with a straight segment below (6/29)^3 ≈ 0.008856 so that
    // very dark colours avoid the cube root's steep start.
    const auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    // X and Z are scaled by the D65 white's values; Y's white value is 1, so Y is used as it is.
    const double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double distance(const Lab &p, const Lab &q)
{
    // Euclidean distance over all three axes, which is the CIE 1976 colour difference.
    return std::hypot(p.L - q.L, p.a - q.a, p.b - q.b);
}

// Two colours this far apart in L*a*b* (CIE 1976) are told apart at a glance.
constexpr double Apart = 15;

} // namespace

Q_DECLARE_METATYPE(Matrix)

class TestFishPalette : public QObject
{
    Q_OBJECT

private slots:
    void everyTwoFishDifferForEveryEye_data()
    {
        QTest::addColumn<Matrix>("eye");
        // The identity leaves colours as a normal eye sees them; the other rows simulate the named
        // deficiencies.
        QTest::newRow("normal vision") << Matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        QTest::newRow("protanopia") << Matrix{{{0.152286, 1.052583, -0.204868},
                                               {0.114503, 0.786281, 0.099216},
                                               {-0.003882, -0.048116, 1.051998}}};
        QTest::newRow("deuteranopia") << Matrix{{{0.367322, 0.860646, -0.227968},
                                                 {0.280085, 0.672501, 0.047413},
                                                 {-0.011820, 0.042940, 0.968881}}};
        QTest::newRow("tritanopia") << Matrix{{{1.255528, -0.076749, -0.178779},
                                               {-0.078411, 0.930809, 0.147602},
                                               {0.004733, 0.691367, 0.303900}}};
    }

    void everyTwoFishDifferForEveryEye()
    {
        QFETCH(Matrix, eye);
        // Fish numbers start at 1, so seen[i] holds colour(i + 1).
        std::array<Lab, FishPalette::Size> seen{};
        for (int i = 0; i < FishPalette::Size; ++i)
            seen[size_t(i)] = seenAs(FishPalette::colour(i + 1), eye);
        // The desk's grey is RGB 224, 224, 224, and it goes through the same eye as the fish.
        const Lab desk = seenAs(QColor(224, 224, 224), eye);
        for (int i = 0; i < FishPalette::Size; ++i) {
            // Against the desk's grey too: a fish never fades into the desk.
            QVERIFY2(distance(seen[size_t(i)], desk) >= Apart,
                     qPrintable(QStringLiteral("fish %1 and the desk: %2")
                                    .arg(i + 1)
                                    .arg(distance(seen[size_t(i)], desk))));
            // j starts after i, so each unordered pair is checked once and no fish is compared
            // with itself.
            for (int j = i + 1; j < FishPalette::Size; ++j)
                QVERIFY2(distance(seen[size_t(i)], seen[size_t(j)]) >= Apart,
                         qPrintable(QStringLiteral("fish %1 and %2: %3")
                                        .arg(i + 1)
                                        .arg(j + 1)
                                        .arg(distance(seen[size_t(i)], seen[size_t(j)]))));
        }
    }

    void namesReadOnEveryColour()
    {
        // The ink against its fill: a contrast of at least 4.5, as for body text.
        const auto luminance = [](const QColor &c) {
            return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) +
                   0.0722 * linear(c.blue());
        };
        for (int i = 1; i <= FishPalette::Size; ++i) {
            const QColor fill = FishPalette::colour(i);
            const double a = luminance(fill), b = luminance(FishPalette::inkOn(fill));
            // Lighter luminance plus 0.05 over darker plus 0.05; for example, ink of luminance 0
            // on a fill of 0.4 gives 0.45 / 0.05 = 9.
            const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
            QVERIFY2(contrast >= 4.5,
                     qPrintable(QStringLiteral("fish %1: %2").arg(i).arg(contrast)));
        }
    }

    void numbersPastTheEighthWrapRound()
    {
        // Numbers wrap round past eight: 9 gives the same colour as 1, and 0 the same as 8.
        QCOMPARE(FishPalette::colour(9), FishPalette::colour(1));
        QCOMPARE(FishPalette::colour(0), FishPalette::colour(8));
    }
};

QTEST_MAIN(TestFishPalette)
#include "tst_fishpalette.moc"
