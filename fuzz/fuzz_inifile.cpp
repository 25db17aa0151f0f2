// The key-value reader of every sectioned file: the first line of the input is the
// section, the second the key, the rest the file.

#include "core/files/IniFile.h"
#include "core/files/TextCodec.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList lines = TextCodec::splitLines(TextCodec::decode(fuzzBytes(data, size)));
    const QString section = lines.isEmpty() ? QString() : lines.takeFirst();
    const QString key = lines.isEmpty() ? QString() : lines.takeFirst();
    const IniFile file(lines);

    // A value is the end of a line after "key=", a key the start of one.
    const QString value = file.value(section, key);
    if (!value.isEmpty()) {
        bool found = false;
        for (const QString &line : lines)
            found =
                found || (line.endsWith(value) && line.size() == key.size() + 1 + value.size() &&
                          line.at(key.size()) == u'=');
        FUZZ_CHECK(found);
    }
    const QString owner = file.keyOf(section, key);
    if (!owner.isEmpty()) {
        bool found = false;
        for (const QString &line : lines)
            found = found || line.startsWith(owner);
        FUZZ_CHECK(found);
    }
    return 0;
}
