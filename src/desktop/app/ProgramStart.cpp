/*
 * Settles what must be known before the first window: the language, the file to open, the
 * interface scale and the program's folders. The command line is read first, and the player's
 * "pvx.ini" in the folders from foldersBeforeStart second, so those folders are found before the
 * language or scale is read. useScale only sets an environment variable, so it has to run before
 * the application is made.
 */
#include "desktop/app/ProgramStart.h"

#include "core/files/GameFolders.h"
#include "core/files/GeneralSection.h"
#include "core/files/SettingsFile.h"
#include "core/files/SettingsForm.h"
#include "core/files/Terminal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>

namespace ProgramStart {

QString chosenLanguage(const QStringList &arguments, const GameFolders &folders)
{
    // Index 0 is the program itself. The first "--lang" found wins, so "--lang en --lang=ru" gives
    // "en"; a final "--lang" with no value is passed over.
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

QString fileToOpen(const QStringList &arguments, const QString &workingDir)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // Skipping the value keeps "--lang en" from opening a file named "en"; "--lang=en" falls
        // under the dash rule below.
        if (a == QLatin1String("--lang")) {
            ++i; // its value
            continue;
        }
        // After "--" the next argument is the file even if it starts with a dash; nothing after it
        // means no file.
        if (a == QLatin1String("--")) {
            if (i + 1 < arguments.size())
                return QDir(workingDir).absoluteFilePath(arguments.at(i + 1));
            return {};
        }
        // Only the first argument that is not an option is taken.
        if (a.startsWith(u'-') || a.isEmpty())
            continue;
        // A file manager may hand a local file as a URL.
        const QUrl url(a);
        if (url.isLocalFile())
            return QDir::cleanPath(url.toLocalFile());
        // A relative name is resolved against workingDir and cleaned: "a/../b.pvx" in "/home/x"
        // gives "/home/x/b.pvx".
        return QDir::cleanPath(QDir(workingDir).absoluteFilePath(a));
    }
    return {};
}

int chosenScale(const GameFolders &folders)
{
    const QString settings = folders.userFile(SettingsFile::FileName);
    if (!Terminal::FileExists(settings))
        return SettingsForm::NormalScale;
    bool ok = false;
    const int percent =
        Terminal::ReadIniValue(settings, GeneralSection::SettingsName, GeneralSection::Key::Scale)
            .toInt(&ok);
    return ok && SettingsForm::isScale(percent) ? percent : SettingsForm::NormalScale;
}

void useScale(int percent)
{
    if (percent == SettingsForm::NormalScale || !SettingsForm::isScale(percent))
        return;
    constexpr char Variable[] = "QT_SCALE_FACTOR";
    bool ok = false;
    // An unset, unreadable or non-positive session factor counts as 1.0; a session 1.5 at 125 per
    // cent gives 1.875.
    const double session = qEnvironmentVariable(Variable).toDouble(&ok);
    const double factor = (ok && session > 0 ? session : 1.0) * percent / 100.0;
    qputenv(Variable, QByteArray::number(factor, 'g', 6));
}

GameFolders foldersBeforeStart(const QString &applicationName)
{
    // Without an application Qt knows neither the program's folder nor its name: the
    // folder is that of the running program, the name the one the application gets.
    QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // The fallback is used only for its folder, the current one.
    if (program.isEmpty())
        program = QDir::currentPath() + QStringLiteral("/plotvex");
    // The name is set first because AppDataLocation is built from it.
    QCoreApplication::setApplicationName(applicationName);
    return GameFolders::resolve(QFileInfo(program).absolutePath(),
                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

bool useLanguage(QTranslator &translator, const QString &language)
{
    // Russian is the language of the source: it needs no translation.
    if (language != QLatin1String("en") || !translator.load(QStringLiteral(":/i18n/plotvex_en.qm")))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

bool useQtLanguage(QTranslator &translator, const QString &language)
{
    const bool english = language == QLatin1String("en");
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Any language other than "en", "" included, loads Russian.
    if (translator.load(english ? QStringLiteral("qtbase_en") : QStringLiteral("qtbase_ru"),
                        folder) &&
        QCoreApplication::installTranslator(&translator))
        return true;
    // Qt speaks English of itself; its English file may hold nothing to install.
    return english;
}

} // namespace ProgramStart
