/*
 * Checks Trig::sin and Trig::cos against the standard library. Over a seeded random sample they
 * must agree to within one unit in the last place, and at fixed angles to the exact bit, with sin
 * odd to the bit.
 */
#include "core/model/Trig.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {

// Both doubles' bits are read as signed 64-bit integers, so the difference counts the
// representable doubles between two values of the same sign. For example, 1.0 and the next double
// up give 1.
qint64 ulps(double a, double b)
{
    qint64 x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x > y ? x - y : y - x;
}

qint64 bits(double a)
{
    qint64 x;
    std::memcpy(&x, &a, sizeof x);
    return x;
}

} // namespace

class TestTrig : public QObject
{
    Q_OBJECT

private slots:
    void withinOneUnitOfTheTrueValue()
    {
        // Seed 5 gives the same sample on each run. Every tenth x is drawn from -1e5 to 1e5 to
        // reach large arguments, and the rest from -20 to 20.
        QRandomGenerator rng(5);
        for (int i = 0; i < 200000; ++i) {
            const double x = i % 10 == 0 ? rng.bounded(2e5) - 1e5 : rng.bounded(40.0) - 20;
            QVERIFY2(ulps(Trig::sin(x), std::sin(x)) <= 1, qPrintable(QString::number(x, 'g', 17)));
            QVERIFY2(ulps(Trig::cos(x), std::cos(x)) <= 1, qPrintable(QString::number(x, 'g', 17)));
        }
    }

    // The game's own angles, to the bit: these values are what every build computes.
    void knownBits_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("sinBits");
        QTest::addColumn<qint64>("cosBits");
        QTest::newRow("quarter turn")
            << 1.570795 << Q_INT64_C(0x3fefffffffffe108) << Q_INT64_C(0x3eb6428a6aa4625b);
        QTest::newRow("three eighths")
            << 2.3561925 << Q_INT64_C(0x3fe6a0a15a05ed01) << qint64(Q_UINT64_C(0xbfe6a09b72f8280d));
        QTest::newRow("half turn")
            << 3.14159 << Q_INT64_C(0x3ec6428a6aa44cd0) << qint64(Q_UINT64_C(0xbfefffffffff8420));
        QTest::newRow("arrow step")
            << 0.052355 << Q_INT64_C(0x3faacb23d86e5948) << Q_INT64_C(0x3feff4c6761d8cac);
    }

    void knownBits()
    {
        QFETCH(double, x);
        QFETCH(qint64, sinBits);
        QFETCH(qint64, cosBits);
        QCOMPARE(bits(Trig::sin(x)), sinBits);
        QCOMPARE(bits(Trig::cos(x)), cosBits);
        QCOMPARE(bits(Trig::sin(-x)), bits(-Trig::sin(x)));
    }
};

QTEST_GUILESS_MAIN(TestTrig)
#include "tst_trig.moc"
