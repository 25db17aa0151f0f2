// The shape of the code: the arrows between files point toward the core. The core (the
// files of the headless library) includes no window or platform header but the
// message-box interface it reports through; a window includes no other window and not
// the program's router, which alone opens windows. A modal dialog that a window owns
// (the speed window of the match) is the one exception.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString Src = QStringLiteral(PVX_SOURCE_DIR "/src/");

QSet<QString> listed(const char *commaList)
{
    QSet<QString> files;
    for (const QString &f : QString::fromUtf8(commaList).split(u',', Qt::SkipEmptyParts))
        files.insert(f);
    return files;
}

QString headerOf(const QString &source)
{
    return source.chopped(4) + QStringLiteral(".h");
}

// The project headers a file includes, as "folder/name.h".
QStringList includes(const QString &file)
{
    QFile f(Src + file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression re(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                       QRegularExpression::MultilineOption);
    QStringList out;
    auto it = re.globalMatch(QString::fromUtf8(f.readAll()));
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

QStringList allFiles()
{
    QStringList files;
    QDir src(Src);
    for (const QString &dir : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString &f : QDir(Src + dir).entryList({"*.h", "*.cpp"}, QDir::Files))
            files << dir + u'/' + f;
    return files;
}

bool isWindow(const QString &file)
{
    return QFileInfo(file).fileName().startsWith(QLatin1String("frm"));
}

} // namespace

class TestHouse : public QObject
{
    Q_OBJECT

private slots:
    void coreIncludesNoWindowOrPlatformHeader()
    {
        const QSet<QString> gui = listed(PVX_GUI_SOURCES);
        QSet<QString> guiHeaders;
        for (const QString &s : gui)
            guiHeaders.insert(headerOf(s));
        const auto isGui = [&](const QString &header) {
            if (header == QLatin1String("platform/UserDialogs.h"))
                return false; // the core reports through it; the platform answers
            return guiHeaders.contains(header) || header.startsWith(QLatin1String("platform/")) ||
                   header.startsWith(QLatin1String("setup/")) ||
                   header.startsWith(QLatin1String("extras/"));
        };

        QStringList core;
        for (const QString &s : listed(PVX_CORE_SOURCES))
            core << s << headerOf(s);
        for (const QString &f : allFiles())
            if (!isGui(f) && f.endsWith(QLatin1String(".h")) && !core.contains(f))
                core << f; // header-only parts of the core

        QVERIFY(core.size() > 30);
        QStringList wrong;
        for (const QString &file : std::as_const(core))
            for (const QString &inc : includes(file))
                if (isGui(inc))
                    wrong << file + QStringLiteral(" -> ") + inc;
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    void windowsIncludeNoOtherWindowNorTheRouter()
    {
        QStringList wrong;
        int windows = 0;
        for (const QString &file : allFiles()) {
            if (!isWindow(file))
                continue;
            ++windows;
            const QString own = QFileInfo(file).completeBaseName();
            for (const QString &inc : includes(file)) {
                const QString name = QFileInfo(inc).completeBaseName();
                const bool otherWindow = isWindow(inc) && name != own &&
                                         !(own.startsWith(QLatin1String("frmMain")) &&
                                           name == QLatin1String("frmMain")) &&
                                         name != QLatin1String("frmParam");
                if (otherWindow || inc == QLatin1String("setup/Game.h"))
                    wrong << file + QStringLiteral(" -> ") + inc;
            }
        }
        QVERIFY(windows >= 8);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }
};

QTEST_MAIN(TestHouse)
#include "tst_house.moc"
