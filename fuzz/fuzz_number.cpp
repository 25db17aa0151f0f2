// The number reader and writer: TextToNum, TextToInt, NumToText, NumToSpacedText.

#include "core/files/TextCodec.h"
#include "core/model/NumberText.h"
#include "FuzzCheck.h"

#include <QRegularExpression>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace {

// A plain number ("-12.5E+3", "1000E-10", ".001") that the C library can judge too.
bool isPlain(const QString &s)
{
    static const QRegularExpression plain(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return s.size() < 2000 && plain.match(s).hasMatch();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = TextCodec::decode(fuzzBytes(data, size));

    bool ok = false;
    const double v = TextToNum(text, &ok);
    // Overflow and only overflow gives an infinity; nothing reads as NaN.
    FUZZ_CHECK(!std::isnan(v));
    FUZZ_CHECK(ok == std::isfinite(v));

    if (isPlain(text)) {
        // The C library's strtod is the judge of plain numbers: the same value, an
        // overflow where it overflows, 0 where it underflows.
        std::setlocale(LC_NUMERIC, "C");
        const QByteArray latin = text.toLatin1();
        errno = 0;
        const double c = std::strtod(latin.constData(), nullptr);
        const bool cOverflow = errno == ERANGE && std::isinf(c);
        FUZZ_CHECK(ok == !cOverflow);
        if (ok)
            FUZZ_CHECK(v == c || (errno == ERANGE && v == 0 && std::fabs(c) < 1e-300));
    }

    bool intOk = false;
    const qint16 i = TextToInt(text, &intOk);
    FUZZ_CHECK(intOk || i == 0);
    FUZZ_CHECK(!intOk || (ok && std::fabs(v) <= 32768));

    if (ok) {
        // What the game writes it reads back: the text forms are stable.
        const QString once = NumToText(v);
        bool backOk = false;
        const double back = TextToNum(once, &backOk);
        FUZZ_CHECK(backOk);
        FUZZ_CHECK(NumToText(back) == once);
        const QString spaced = NumToSpacedText(v);
        FUZZ_CHECK(NumToText(TextToNum(spaced)) == once);
        FUZZ_CHECK(spaced.startsWith(u'-') || spaced.startsWith(u' '));
    }
    return 0;
}
