#include "desktop/app/ProgramStart.h"

#include "core/files/GameFolders.h"
#include "core/files/GeneralSection.h"
#include "core/files/SettingsFile.h"
#include "core/files/Terminal.h"

#include <QCoreApplication>
#include <QTranslator>

namespace ProgramStart {

QString chosenLanguage(const QStringList &arguments, const GameFolders &folders)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--lang") && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (a.startsWith(QLatin1String("--lang=")))
            return a.mid(7);
    }
    const QString settings = folders.userFile(SettingsFile::FileName);
    if (!Terminal::FileExists(settings))
        return {};
    return Terminal::ReadIniValue(settings, GeneralSection::SettingsName,
                                  GeneralSection::Key::Lang);
}

QString fileArgument(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--lang")) {
            ++i; // its value
            continue;
        }
        if (!a.startsWith(QLatin1String("--")))
            return a;
    }
    return {};
}

bool useLanguage(QTranslator &translator, const QString &language)
{
    // Russian is the language of the source: it needs no translation.
    if (language != QLatin1String("en") || !translator.load(QStringLiteral(":/i18n/plotvex_en.qm")))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace ProgramStart
