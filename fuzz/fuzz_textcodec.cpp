// The Windows-1251 codec and the line splitter.

#include "core/files/TextCodec.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);

    // One byte, one character, and back; only the unassigned 0x98 comes back as '?'.
    const QString text = TextCodec::decode(bytes);
    FUZZ_CHECK(text.size() == bytes.size());
    QByteArray expected = bytes;
    expected.replace('\x98', '?');
    FUZZ_CHECK(TextCodec::encode(text) == expected);

    const QStringList lines = TextCodec::splitLines(text);
    qsizetype breaks = 0;
    for (const QChar c : text)
        breaks += c == u'\r' || c == u'\n';
    FUZZ_CHECK(lines.size() <= breaks + 1);
    qsizetype kept = 0;
    for (const QString &line : lines) {
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
        kept += line.size();
    }
    FUZZ_CHECK(kept + breaks == text.size());

    // The same bytes as UTF-16, as a name typed by a player: every character is one
    // byte in the file, and what can be kept is kept exactly.
    const QString typed =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
    const QByteArray encoded = TextCodec::encode(typed);
    FUZZ_CHECK(encoded.size() == typed.toUcs4().size());
    const QString keepable = TextCodec::keepable(typed);
    FUZZ_CHECK(TextCodec::decode(TextCodec::encode(keepable)) == keepable);
    FUZZ_CHECK(TextCodec::keepable(keepable) == keepable);
    return 0;
}
