#include "desktop/platform/LetterKey.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <string>

namespace {

// A..Z in order.
constexpr char Latin[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// X11 and Wayland key codes (evdev codes + 8) of the letter keys, A..Z.
constexpr quint32 XKeyCodes[26] = {38, 56, 54, 40, 26, 41, 42, 43, 31, 44, 45, 46, 58,
                                   57, 32, 33, 24, 27, 39, 28, 30, 55, 25, 53, 29, 52};

// macOS virtual key codes (kVK_ANSI_*) of the letter keys, A..Z.
constexpr quint32 MacKeyCodes[26] = {0x00, 0x0B, 0x08, 0x02, 0x0E, 0x03, 0x05, 0x04, 0x22,
                                     0x26, 0x28, 0x25, 0x2E, 0x2D, 0x1F, 0x23, 0x0C, 0x0F,
                                     0x01, 0x11, 0x20, 0x09, 0x0D, 0x07, 0x10, 0x06};

// The letters of the Russian layout on the keys of A..Z.
constexpr char16_t Russian[27] = u"ФИСВУАПРШОЛДЬТЩЗЙКЫЕГМЦЧНЯ";

} // namespace

namespace LetterKey {

bool is(const QKeyEvent &event, char letter, const QString &platformName)
{
    const auto found = std::char_traits<char>::find(Latin, 26, letter);
    if (!found)
        return false;
    const int i = int(found - Latin);

    if (platformName == QLatin1String("xcb") || platformName.startsWith(QLatin1String("wayland"))) {
        if (event.nativeScanCode() != 0)
            return event.nativeScanCode() == XKeyCodes[i];
    } else if (platformName == QLatin1String("windows")) {
        // Windows names the letter keys by their Latin letter whatever the layout.
        if (event.nativeVirtualKey() != 0)
            return event.nativeVirtualKey() == quint32(letter);
    } else if (platformName == QLatin1String("cocoa")) {
        if (event.nativeVirtualKey() != 0 || event.nativeScanCode() != 0)
            return event.nativeVirtualKey() == MacKeyCodes[i];
    }
    return event.key() == letter || event.key() == Russian[i];
}

bool is(const QKeyEvent &event, char letter)
{
    return is(event, letter, QGuiApplication::platformName());
}

} // namespace LetterKey
