// The shape of the code: a file's layer is the folder it lies in, and its includes point
// down the layers only. The headless core comes first, in its own order (the records of a
// match, physics, the rules of a match, file formats, the computer players, the
// challenges that use them), then the clip encoder on FFmpeg's libraries (video); the
// desktop game sits on top of them, its services below its drawing, its drawing below the
// clips made of it, those below its windows, the program's start and router above all. A
// window includes no other window and not the router, which alone opens windows; the
// speed window that the match window owns is the one exception. The network game
// (protocol, room, client) stands on the core and the headless server on the network,
// both without windows: Qt Core, Network and WebSockets. The records of the hall of fame
// stand on the core beside the network: Qt Core and Sql.
// A folder with no place fails the test.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Src = QStringLiteral(PVX_SOURCE_DIR "/src/");

// The layers from the bottom up. Folders of one rank are neighbours that must not
// include each other; a file includes its own folder and the folders of lower ranks.
// The Qt modules a layer may use.
enum class Modules
{
    Core,     // Qt Core only
    Headless, // Qt Core, Network and WebSockets: no window, picture or sound
    Records,  // Qt Core and Sql: the hall of fame's database
    Any
};

struct Layer
{
    const char *folder;
    int rank;
    Modules modules;
};

const Layer Layers[] = {
    {"core/model", 0, Modules::Core},
    {"core/physics", 1, Modules::Core},
    {"core/match", 2, Modules::Core},
    {"core/files", 3, Modules::Core},
    {"core/ai", 4, Modules::Core},
    {"core/practice", 5, Modules::Core},
    {"net", 5, Modules::Headless},
    {"records", 5, Modules::Records},
    {"video", 5, Modules::Core},
    {"server", 6, Modules::Headless},
    {"desktop/platform", 10, Modules::Any},
    {"desktop/desk", 11, Modules::Any},
    {"desktop/clip", 12, Modules::Any},
    {"desktop/play", 13, Modules::Any},
    {"desktop/setup", 13, Modules::Any},
    {"desktop/extras", 13, Modules::Any},
    {"desktop/app", 14, Modules::Any},
};

const Layer *layerOf(const QString &folder)
{
    for (const Layer &l : Layers)
        if (folder == QLatin1String(l.folder))
            return &l;
    return nullptr;
}

struct Include
{
    QString header;
    bool quoted; // "project/header.h" rather than <library>
};

QList<Include> includes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression re(QStringLiteral("^\\s*#\\s*include\\s+([\"<])([^\">]+)[\">]"),
                                       QRegularExpression::MultilineOption);
    QList<Include> out;
    auto it = re.globalMatch(QString::fromUtf8(f.readAll()));
    while (it.hasNext()) {
        const auto m = it.next();
        out.append({m.captured(2), m.captured(1) == u'"'});
    }
    return out;
}

// Every source file under src/, as "core/model/MatchState.h".
QStringList allFiles()
{
    QStringList files;
    QDirIterator it(Src, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(Src).relativeFilePath(it.next());
    files.sort();
    return files;
}

QString folderOf(const QString &file)
{
    return QFileInfo(file).path();
}

bool isWindow(const QString &file)
{
    return QFileInfo(file).fileName().startsWith(QLatin1String("frm"));
}

// The include arrows of the given files that break the layer order.
QStringList upwardIncludes(const QString &root, const QStringList &files)
{
    QStringList wrong;
    for (const QString &file : files) {
        const Layer *own = layerOf(folderOf(file));
        if (!own) {
            wrong << file + QStringLiteral(": a folder with no place among the layers");
            continue;
        }
        for (const Include &inc : includes(root + file)) {
            if (!inc.quoted) {
                // The core speaks Qt Core alone; the network adds no window to it.
                static const QRegularExpression windowModule(
                    QStringLiteral("^Qt(Gui|Widgets|Multimedia|Sql|PrintSupport)|^Q(Widget|"
                                   "Painter|Image|Pixmap|Color|Application|GuiApplication)\\b"));
                static const QRegularExpression netModule(
                    QStringLiteral("^Qt(Network|WebSockets)|^Q(WebSocket|TcpSocket|UdpSocket|"
                                   "Ssl|HostAddress)"));
                static const QRegularExpression sqlModule(QStringLiteral("^QtSql|^QSql"));
                const bool window =
                    own->modules != Modules::Any && inc.header.contains(windowModule) &&
                    !(own->modules == Modules::Records && inc.header.contains(sqlModule));
                const bool net =
                    (own->modules == Modules::Core || own->modules == Modules::Records) &&
                    inc.header.contains(netModule);
                // The game pads' SDL is the platform's alone.
                const bool sdl = inc.header.startsWith(QLatin1String("SDL")) &&
                                 folderOf(file) != QLatin1String("desktop/platform");
                if (window || net || sdl)
                    wrong << file + QStringLiteral(" -> <") + inc.header + u'>';
                continue;
            }
            if (!inc.header.contains(u'/'))
                continue; // a moc file or a header beside it
            const Layer *to = layerOf(folderOf(inc.header));
            const bool down = to && (to->rank < own->rank || to == own);
            if (!down)
                wrong << file + QStringLiteral(" -> ") + inc.header;
        }
    }
    return wrong;
}

} // namespace

class TestHouse : public QObject
{
    Q_OBJECT

private slots:
    void includesPointDownTheLayers()
    {
        const QStringList files = allFiles();
        QVERIFY(files.size() > 100);
        const QStringList wrong = upwardIncludes(Src, files);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // The check itself: an upward include, a neighbour's include, a window module in the
    // core and a file in a folder with no place are each found.
    void upwardIncludeIsFound_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("line");
        QTest::newRow("physics up to the rules") << "core/physics"
                                                 << "#include \"core/match/TurnBook.h\"";
        QTest::newRow("core up to the desktop") << "core/files"
                                                << "#include \"desktop/platform/Platform.h\"";
        QTest::newRow("a window into a neighbour's folder")
            << "desktop/play"
            << "#include \"desktop/setup/frmStart.h\"";
        QTest::newRow("widgets in the core") << "core/match"
                                             << "#include <QWidget>";
        QTest::newRow("the network in the core") << "core/files"
                                                 << "#include <QWebSocket>";
        QTest::newRow("widgets in the network") << "net"
                                                << "#include <QWidget>";
        QTest::newRow("the network up to the server") << "net"
                                                      << "#include \"server/Main.h\"";
        QTest::newRow("the server into the desktop") << "server"
                                                     << "#include \"desktop/platform/Platform.h\"";
        QTest::newRow("SDL in the core") << "core/match"
                                         << "#include <SDL2/SDL.h>";
        QTest::newRow("SDL in the match window") << "desktop/play"
                                                 << "#include <SDL.h>";
        QTest::newRow("a folder with no place") << "core/elsewhere"
                                                << "#include <QString>";
    }
    void upwardIncludeIsFound()
    {
        QFETCH(QString, folder);
        QFETCH(QString, line);
        // The probe lies in a scratch tree shaped like src/.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString file = folder + QStringLiteral("/HouseProbe.h");
        const QString path = root.filePath(file);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(line.toUtf8() + '\n');
        f.close();
        const QStringList wrong = upwardIncludes(root.path() + u'/', {file});
        QCOMPARE(wrong.size(), 1);
        QVERIFY(wrong.first().startsWith(file));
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
            for (const Include &inc : includes(Src + file)) {
                const QString name = QFileInfo(inc.header).completeBaseName();
                const bool otherWindow = isWindow(inc.header) && name != own &&
                                         !(own.startsWith(QLatin1String("frmMain")) &&
                                           name == QLatin1String("frmMain")) &&
                                         name != QLatin1String("frmParam");
                if (otherWindow || inc.header == QLatin1String("desktop/app/Game.h"))
                    wrong << file + QStringLiteral(" -> ") + inc.header;
            }
        }
        QVERIFY(windows >= 8);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }
};

QTEST_MAIN(TestHouse)
#include "tst_house.moc"
