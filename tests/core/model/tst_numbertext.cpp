/*
 * Checks the conversions between doubles and text. NumToText writes up to 15 significant digits
 * and switches to an E exponent for very small or large values. NumToSpacedText writes the same,
 * but puts a blank where a minus would go and drops the zero before the point. TextToNum reads
 * what number it can from the front, skipping blanks, and gives 0 when no digits come; its
 * optional ok pointer reports overflow. TextToInt rounds the value to a 16-bit integer.
 */
#include "core/model/NumberText.h"

#include <QTest>

#include <cmath>
#include <limits>

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void numToText_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("spaced");
        QTest::newRow("5") << 5.0 << "5"
                           << " 5";
        QTest::newRow("0") << 0.0 << "0"
                           << " 0";
        // Negative zero is written as a plain 0, with the leading blank of a non-negative number
        // in the spaced form.
        QTest::newRow("-0") << -0.0 << "0"
                            << " 0";
        QTest::newRow("-3") << -3.0 << "-3"
                            << "-3";
        QTest::newRow("quarter") << 0.25 << "0.25"
                                 << " .25";
        QTest::newRow("minus quarter") << -0.25 << "-0.25"
                                       << "-.25";
        QTest::newRow("one and a half") << 1.5 << "1.5"
                                        << " 1.5";
        QTest::newRow("minus one and a half") << -1.5 << "-1.5"
                                              << "-1.5";
        // This value has 16 significant digits and is rounded to 15. 1e15 needs 16 digits and goes
        // to exponent form, while the 15-digit whole number below is written out.
        QTest::newRow("15 significant digits") << 557.8842429285234 << "557.884242928523"
                                               << " 557.884242928523";
        QTest::newRow("tiny") << 0.000015 << "1.5E-05"
                              << " 1.5E-05";
        QTest::newRow("huge") << 1e15 << "1E+15"
                              << " 1E+15";
        QTest::newRow("large whole") << 123456789012345.0 << "123456789012345"
                                     << " 123456789012345";
    }

    void numToText()
    {
        QFETCH(double, x);
        QFETCH(QString, plain);
        QFETCH(QString, spaced);
        QCOMPARE(NumToText(x), plain);
        QCOMPARE(NumToSpacedText(x), spaced);
        // Both forms read back as the value they were written from, to 15 digits.
        QCOMPARE(TextToNum(NumToSpacedText(x)), TextToNum(plain));
    }

    void textToNum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("leading blank") << " 12" << 12.0;
        QTest::newRow("trailing letters") << "12abc" << 12.0;
        QTest::newRow("comma stops") << "1,5" << 1.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters only") << "abc" << 0.0;
        QTest::newRow("point only") << "." << 0.0;
        // Blanks and tabs between digits are skipped rather than ending the number.
        QTest::newRow("blanks inside") << "1 2\t3" << 123.0;
        QTest::newRow("spaced fraction") << "-.25" << -0.25;
        QTest::newRow("second point stops") << "1.5.3" << 1.5;
        QTest::newRow("exponent") << "1.5E-05" << 0.000015;
        // D is read as an exponent marker like E, so 2D3 is 2 * 10^3.
        QTest::newRow("D exponent") << "2D3" << 2000.0;
        QTest::newRow("exponent without digits") << "12E" << 12.0;
        QTest::newRow("plus sign") << "+7" << 7.0;
        QTest::newRow("line feed skipped") << "\n42" << 42.0;
        QTest::newRow("underflow") << "1E-999" << 0.0;
    }

    void textToNum()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(TextToNum(text), value);
    }

    // Beyond the range of a double, a number that is too large is an overflow and one
    // that is too small is 0, whatever the sign of its exponent.
    void textToNumBeyondADouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("overflow");
        QTest::addColumn<double>("value");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("1E999") << "1E999" << true << inf;
        QTest::newRow("-1E999") << "-1E999" << true << -inf;
        // A 1 followed by 400 zeros is 1e400. Even after E-10 the result, 1e390, is beyond a
        // double, so a negative exponent does not save it from overflow.
        QTest::newRow("1e390 as 400 zeros and E-10")
            << "1" + QString(400, u'0') + "E-10" << true << inf;
        QTest::newRow("1e-401 as 400 zeros after the point")
            << "0." + QString(400, u'0') + "1" << false << 0.0;
        // A positive exponent still leaves the value far below the smallest double, so it reads as
        // 0 without overflow.
        QTest::newRow("1e-401 with a positive exponent")
            << "." + QString(410, u'0') + "1E+9" << false << 0.0;
        QTest::newRow("1E-999") << "1E-999" << false << 0.0;
        // A zero mantissa stays 0 however large the exponent, and is not an overflow.
        QTest::newRow("huge exponent of zero") << "0E99999999999999999999" << false << 0.0;
        QTest::newRow("largest double")
            << "1.7976931348623157E308" << false << std::numeric_limits<double>::max();
        QTest::newRow("300 nines, in range") << QString(300, u'9') << false << 1e300;
    }

    void textToNumBeyondADouble()
    {
        QFETCH(QString, text);
        QFETCH(bool, overflow);
        QFETCH(double, value);
        bool ok = false;
        const double got = TextToNum(text, &ok);
        QCOMPARE(ok, !overflow);
        QCOMPARE(got, value);
        bool intOk = true;
        TextToInt(text, &intOk);
        // Every nonzero value here lies outside -32768..32767, so TextToInt should fail exactly
        // where the double is not 0.
        QCOMPARE(intOk, value == 0.0);
    }

    void textToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("ok");
        QTest::newRow("blank 1") << " 1" << 1 << true;
        // Halves round to the even neighbour: 7.5 to 8 but 6.5 to 6. Below, 32767.5 rounds up to
        // 32768, past the top of the range.
        QTest::newRow("7.5 to even") << "7.5" << 8 << true;
        QTest::newRow("6.5 to even") << "6.5" << 6 << true;
        QTest::newRow("2.5") << "2.5" << 2 << true;
        QTest::newRow("-2.5") << "-2.5" << -2 << true;
        QTest::newRow("top of range") << "32767" << 32767 << true;
        QTest::newRow("bottom of range") << "-32768" << -32768 << true;
        QTest::newRow("rounds into overflow") << "32767.5" << 0 << false;
        QTest::newRow("overflow") << "32768" << 0 << false;
        QTest::newRow("infinite") << "1E999" << 0 << false;
        QTest::newRow("empty") << "" << 0 << true;
    }

    void textToInt()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(bool, ok);
        // isOk starts as the opposite of the expected flag, so the check passes only if TextToInt
        // writes it.
        bool isOk = !ok;
        QCOMPARE(int(TextToInt(text, &isOk)), value);
        QCOMPARE(isOk, ok);
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
