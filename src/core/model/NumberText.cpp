#include "core/model/NumberText.h"

#include "core/model/Numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

QString NumToText(double x)
{
    if (x == 0)
        return QStringLiteral("0"); // also for -0
    char buf[40];
    // Shortest %.15G form, independent of the C locale's decimal point.
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    s.replace(u'e', u'E');
    return s;
}

QString NumToSpacedText(double x)
{
    QString s = NumToText(x);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    if (!s.startsWith(u'-'))
        s.prepend(u' ');
    return s;
}

namespace {

bool skippable(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The power of ten of the first significant digit of mantissa × 10^exponent, for a
// mantissa of digits with at most one point; exponents beyond any double saturate.
long long decimalMagnitude(const std::string &mantissa, const std::string &exponent)
{
    long long exp = 0;
    const bool negativeExp = !exponent.empty() && exponent.front() == '-';
    for (const char c : exponent) {
        if (c < '0' || c > '9')
            continue;
        exp = std::min<long long>(exp * 10 + (c - '0'), 1'000'000'000);
    }
    if (negativeExp)
        exp = -exp;

    const std::size_t point = mantissa.find('.');
    const long long intDigits =
        static_cast<long long>(point == std::string::npos ? mantissa.size() : point);
    long long digit = 0; // index among the digits
    for (const char c : mantissa) {
        if (c == '.')
            continue;
        if (c != '0')
            return intDigits - 1 - digit + exp;
        ++digit;
    }
    return std::numeric_limits<long long>::min(); // zero
}

} // namespace

double TextToNum(const QString &s, bool *ok)
{
    std::string mantissa;
    std::string exponent;
    bool negative = false;
    bool seenDigit = false;
    bool seenPoint = false;

    qsizetype i = 0;
    const qsizetype n = s.size();
    auto skip = [&] {
        while (i < n && skippable(s.at(i)))
            ++i;
    };

    skip();
    if (i < n && (s.at(i) == u'-' || s.at(i) == u'+')) {
        negative = s.at(i) == u'-';
        ++i;
    }
    for (;; ++i) {
        skip();
        if (i >= n)
            break;
        const QChar c = s.at(i);
        if (isDigit(c)) {
            mantissa.push_back(char(c.unicode()));
            seenDigit = true;
        } else if (c == u'.' && !seenPoint) {
            mantissa.push_back('.');
            seenPoint = true;
        } else {
            break;
        }
    }
    if (ok)
        *ok = true;
    if (!seenDigit)
        return 0;

    // An exponent counts only when digits follow its letter.
    if (i < n) {
        const QChar c = s.at(i).toUpper();
        if (c == u'E' || c == u'D') {
            qsizetype j = i + 1;
            std::string exp;
            auto skipAt = [&] {
                while (j < n && skippable(s.at(j)))
                    ++j;
            };
            skipAt();
            if (j < n && (s.at(j) == u'-' || s.at(j) == u'+')) {
                if (s.at(j) == u'-')
                    exp.push_back('-');
                ++j;
            }
            bool expDigit = false;
            for (;; ++j) {
                skipAt();
                if (j >= n || !isDigit(s.at(j)))
                    break;
                exp.push_back(char(s.at(j).unicode()));
                expDigit = true;
            }
            if (expDigit)
                exponent = exp;
        }
    }

    std::string text = mantissa;
    if (!exponent.empty())
        text += 'e' + exponent;
    double value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Past the range of a double: a number too large overflows, one too small is
        // 0. Which of the two is told by the place of the first significant digit, not
        // by the exponent's sign alone (1000E-10 is large, .0001E5 small enough).
        if (decimalMagnitude(mantissa, exponent) >= 0) {
            if (ok)
                *ok = false;
            value = std::numeric_limits<double>::infinity();
        } else {
            value = 0.0;
        }
    }
    return negative ? -value : value;
}

qint16 TextToInt(const QString &s, bool *ok)
{
    bool finite = true;
    const double v = roundHalfEven(TextToNum(s, &finite));
    const bool inRange = finite && v >= std::numeric_limits<qint16>::min() &&
                         v <= std::numeric_limits<qint16>::max();
    if (ok)
        *ok = inRange;
    return inRange ? static_cast<qint16>(v) : qint16(0);
}
