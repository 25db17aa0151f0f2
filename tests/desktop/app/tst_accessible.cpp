#include "core/files/GameFolders.h"
#include "core/files/TextCodec.h"
#include "Desk.h"
#include "desktop/app/Game.h"
#include "desktop/app/ProgramStart.h"
#include "desktop/desk/InfoBoard.h"
#include "desktop/extras/Chronicle.h"
#include "desktop/extras/frmGerb.h"
#include "desktop/extras/frmHall.h"
#include "desktop/extras/frmReport.h"
#include "desktop/extras/frmXronika.h"
#include "desktop/extras/frmXronikaInfo.h"
#include "desktop/platform/ScreenReader.h"
#include "desktop/play/frmMain.h"
#include "desktop/play/frmParam.h"
#include "desktop/play/frmPictures.h"
#include "desktop/play/frmResult.h"
#include "desktop/setup/frmCom.h"
#include "desktop/setup/frmLoadGame.h"
#include "desktop/setup/frmMainMenu.h"
#include "desktop/setup/frmNet.h"
#include "desktop/setup/frmNewCom.h"
#include "desktop/setup/frmOptions.h"
#include "desktop/setup/frmStart.h"
#include "MatchFixture.h"
#include "TestPlatform.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#ifdef PVX_QPA_ACCESSIBILITY
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#endif

namespace {

// What the update handler heard: a match window's status line's name at each of its
// name changes.
QStringList heard;

void hear(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::NameChanged &&
        event->object()->objectName() == QLatin1String("lblInfo"))
        if (QAccessibleInterface *face = event->accessibleInterface())
            heard << face->text(QAccessible::Name);
}

// A widget a player reaches with the keyboard or the mouse as a control of its own: it
// takes the focus, or is a menu; the parts Qt builds inside a control ("qt_..."), a
// scroll area's viewport and windows of their own are not.
bool reachable(const QWidget *w)
{
    if (qobject_cast<const QMenu *>(w) || qobject_cast<const QMenuBar *>(w))
        return true;
    if (w->isWindow() || w->focusPolicy() == Qt::NoFocus)
        return false;
    const auto qtPart = [](const QWidget *p) {
        return p && p->objectName().startsWith(QLatin1String("qt_")) &&
               p->objectName() != QLatin1String("qt_scrollarea_viewport");
    };
    if (qtPart(w) || qtPart(w->parentWidget()))
        return false;
    const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
    return !area || area->viewport() != w;
}

QString where(const QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
}

// The silent parts of one accessible object: "" when it has a name and a description.
QString silence(QAccessibleInterface *face, const QString &what)
{
    if (!face)
        return what + QStringLiteral(": no accessible interface");
    QStringList missing;
    if (face->text(QAccessible::Name).trimmed().isEmpty())
        missing << QStringLiteral("name");
    if (face->text(QAccessible::Description).trimmed().isEmpty())
        missing << QStringLiteral("description");
    return missing.isEmpty() ? QString() : what + QStringLiteral(": no ") + missing.join(u'/');
}

QPushButton *buttonOf(QWidget *window, const char *name)
{
    return window ? window->findChild<QPushButton *>(QString::fromLatin1(name)) : nullptr;
}

void press(QWidget *window, const char *name)
{
    QPushButton *b = buttonOf(window, name);
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

// A screen reader finds every control of every window named and described, and hears
// what happens in a match from its status line.
class TestAccessible : public QObject
{
    Q_OBJECT

    QTemporaryDir user;

    // Opens one of the game's windows as a player reaches it.
    QWidget *open(Game &game, TestPlatform &platform, const QString &which)
    {
        game.run();
        if (game.splash()) {
            if (which == QLatin1String("splash"))
                return game.splash();
            QTest::keyClick(game.splash(), Qt::Key_Space);
        }
        QWidget *menu = game.mainMenu();
        if (which == QLatin1String("main menu"))
            return menu;
        if (which == QLatin1String("load")) {
            press(menu, "cmdLoadGame");
            return game.loadWindow();
        }
        if (which == QLatin1String("teams") || which == QLatin1String("team editor")) {
            press(menu, "cmdCom");
            if (which == QLatin1String("teams"))
                return game.teams();
            press(game.teams(), "cmdNew");
            return game.teamEditor();
        }
        if (which == QLatin1String("network")) {
            press(menu, "cmdNet");
            return game.netWindow();
        }
        if (which == QLatin1String("chronicle") || which == QLatin1String("chronicle info")) {
            game.showChronicle();
            if (which == QLatin1String("chronicle"))
                return game.chronicle()->timeline();
            game.chronicle()->Sdvig(4); // the Plotvex era, with its events
            return game.chronicle()->info();
        }
        if (which == QLatin1String("about")) {
            game.showAbout(menu);
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->inherits("frmAbout") && w->isVisible())
                    return w;
            return nullptr;
        }
        if (which == QLatin1String("emblem")) {
            game.showEmblem();
            return game.emblem();
        }
        if (which == QLatin1String("report")) {
            game.showReport();
            return game.report();
        }
        if (which == QLatin1String("hall")) {
            game.showHall();
            return game.hall();
        }
        press(menu, "cmdFewGamers");
        if (which == QLatin1String("quick game"))
            return game.start();
        if (which == QLatin1String("options")) {
            press(game.start(), "cmdOption");
            return game.options();
        }
        press(game.start(), "cmdGo");
        if (which == QLatin1String("match"))
            return game.match();
        if (which == QLatin1String("speed")) {
            auto *speed = new frmParam(game.state(), platform, game.match());
            speed->setAttribute(Qt::WA_DeleteOnClose);
            speed->show();
            return speed;
        }
        if (which == QLatin1String("pictures")) {
            game.showPictures();
            return game.pictures();
        }
        if (which == QLatin1String("results")) {
            game.result()->show();
            return game.result();
        }
        return nullptr;
    }

private slots:
    // A screen reader is listening: Qt then hands its accessibility events to the update
    // handler a test installs.
    void initTestCase()
    {
#ifdef PVX_QPA_ACCESSIBILITY
        if (QPlatformAccessibility *access =
                QGuiApplicationPrivate::platformIntegration()->accessibility())
            access->setActive(true);
#endif
    }

    // The announcements are heard only where Qt's accessibility is on.
    static void needListening()
    {
        if (!QAccessible::isActive())
            QSKIP("Qt's accessibility cannot be switched on here (no private headers of Qt)");
    }
    void init()
    {
        QDir::setCurrent(QStringLiteral(PVX_ASSETS));
    }

    void everyControlHasANameAndADescription_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("controls");
        // The splash and the emblem take any key or click themselves and have no control:
        // their windows are named.
        for (const char *window : {"splash", "emblem"})
            QTest::newRow(window) << QString::fromLatin1(window) << false;
        for (const char *window :
             {"main menu", "load", "teams", "team editor", "network", "quick game", "options",
              "match", "speed", "results", "chronicle", "chronicle info", "about", "report",
              "pictures", "hall"})
            QTest::newRow(window) << QString::fromLatin1(window) << true;
    }

    void everyControlHasANameAndADescription()
    {
        QFETCH(QString, window);
        QFETCH(bool, controls);
        TestPlatform platform(GameFolders(QStringLiteral(PVX_ASSETS), user.path()));
        Game game(platform);
        QWidget *shown = open(game, platform, window);
        QVERIFY(shown);
        QVERIFY(shown->isVisible());

        QStringList silent;
        QAccessibleInterface *own = QAccessible::queryAccessibleInterface(shown);
        QVERIFY(own);
        if (own->text(QAccessible::Name).trimmed().isEmpty())
            silent << QStringLiteral("the window: no name");

        QList<QWidget *> reached;
        for (QWidget *w : shown->findChildren<QWidget *>())
            if (reachable(w) && w->window() == shown)
                reached << w;
        // The match's own parts, which take no focus but which a player must find.
        if (auto *match = qobject_cast<frmMain *>(shown))
            reached << match->deskView() << match->board() << match->lblInfo();
        QCOMPARE(!reached.isEmpty(), controls);

        for (QWidget *w : reached) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
            if (const QString s = silence(face, where(w)); !s.isEmpty())
                silent << s;
            // A menu's entries, which are actions and no widgets.
            if (face && (qobject_cast<QMenu *>(w) || qobject_cast<QMenuBar *>(w)))
                for (int i = 0; i < face->childCount(); ++i) {
                    QAccessibleInterface *entry = face->child(i);
                    if (entry && entry->role() == QAccessible::Separator)
                        continue;
                    if (!entry || entry->text(QAccessible::Name).trimmed().isEmpty())
                        silent << where(w) + QStringLiteral(": an entry without a name");
                }
        }
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(u'\n')));
    }

    void theMatchTellsTurnsStrikesAndPerishedFish_data()
    {
        QTest::addColumn<int>("fish");
        QTest::addColumn<bool>("pot");
        QTest::addColumn<QStringList>("said"); // the first things said, in order
        QTest::newRow("a strike knocks a fish off, the next turn follows")
            << 3 << false
            << QStringList{"Ходит Рыба1", "Рыба1 бьёт", "Рыба Рыба2 сгинула", "Ходит Рыба3"};
        QTest::newRow("the last fish standing wins")
            << 2 << false
            << QStringList{"Ходит Рыба1", "Рыба1 бьёт", "Рыба Рыба2 сгинула",
                           "Выиграл игрок Рыба1"};
        QTest::newRow("the pot") << 3 << true << QStringList{"Ходит Рыба1", "Рыба1: горшок!"};
    }

    void theMatchTellsTurnsStrikesAndPerishedFish()
    {
        QFETCH(int, fish);
        QFETCH(bool, pot);
        QFETCH(QStringList, said);
        needListening();
        MatchFixture f;
        f.setUp(fish, false);
        // Fish 1 at (100, 200) and fish 2 just right of it: a full strike to the right
        // from fish 1's left rim sends fish 2 off the desk.
        place(f.state(), 1, 100, 200, 0);
        place(f.state(), 2, 150, 200, 0);
        heard.clear();
        QAccessible::installUpdateHandler(hear);
        const QPointer<frmMain> w = f.start();
        if (pot) {
            f.tap(Qt::Key_G);
            f.holdSpace(60);
        } else {
            constexpr int QuarterTurn = 30; // arrow presses, 3 degrees each
            f.strike(-QuarterTurn, QuarterTurn, 100);
        }
        MatchKeys::waitForTurn(w);
        QAccessible::installUpdateHandler(nullptr);
        // Said in this order; the prompts of the status line may come between.
        qsizetype next = 0;
        for (const QString &h : std::as_const(heard))
            if (next < said.size() && h == said.at(next))
                ++next;
        QVERIFY2(next == said.size(), qPrintable(heard.join(QStringLiteral(" | "))));
        // Whoever reads the status line now hears the last of it.
        if (w)
            QCOMPARE(QAccessible::queryAccessibleInterface(w->lblInfo())->text(QAccessible::Name),
                     heard.constLast());
    }

    void theSameWordsTwiceAreSaidTwice()
    {
        needListening();
        MatchFixture f;
        f.setUp(2, false);
        frmMain *w = f.start();
        heard.clear();
        QAccessible::installUpdateHandler(hear);
        // Two strikes of one fish in a row (its opponent gone meanwhile) sound alike.
        const QString text = QStringLiteral("Рыба1 бьёт");
        ScreenReader::announce(w->lblInfo(), text);
        ScreenReader::announce(w->lblInfo(), text);
        QAccessible::installUpdateHandler(nullptr);
        QCOMPARE(heard, (QStringList{text, text}));
    }

    void theScaleIsKeptOnlyWhenChosen_data()
    {
        QTest::addColumn<int>("entries"); // steps of the scale box down from 100 %
        QTest::addColumn<int>("scale");
        QTest::newRow("own size") << 0 << 100;
        QTest::newRow("125 %") << 1 << 125;
        QTest::newRow("150 %") << 2 << 150;
        QTest::newRow("200 %") << 4 << 200;
    }

    void theScaleIsKeptOnlyWhenChosen()
    {
        QFETCH(int, entries);
        QFETCH(int, scale);
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        const GameFolders here(folder.path(), folder.path());
        TestPlatform platform(here);
        Game game(platform);
        game.run();
        if (game.splash())
            QTest::keyClick(game.splash(), Qt::Key_Space);
        press(game.mainMenu(), "cmdFewGamers");
        press(game.start(), "cmdOption");
        frmOptions *options = game.options();
        QVERIFY(QTest::qWaitForWindowExposed(options));
        // As a player with the keyboard: the tab of the second pane, then the scale box.
        options->lblAdv->setFocus(Qt::TabFocusReason);
        QTest::keyClick(options->lblAdv, Qt::Key_Space);
        QVERIFY(options->cboScale->isVisible());
        options->cboScale->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < entries; ++i)
            QTest::keyClick(options->cboScale, Qt::Key_Down);
        QCOMPARE(options->cboScale->currentText(), QStringLiteral("%1 %").arg(scale));
        press(options, "cmdOK");
        game.SaveSettings();

        QFile ini(here.userFile(QStringLiteral("pvx.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QString text = TextCodec::decode(ini.readAll());
        if (scale == 100)
            QVERIFY2(!text.contains(QLatin1String("Scale")), qPrintable(text));
        else
            QVERIFY2(text.contains(QStringLiteral("\r\nNum=2\r\nScale=%1\r\n").arg(scale)),
                     qPrintable(text));
        QCOMPARE(ProgramStart::chosenScale(here), scale);
        QDir::setCurrent(QStringLiteral(PVX_ASSETS));
    }

    void theScaleReachesQtBeforeTheApplication_data()
    {
        QTest::addColumn<QByteArray>("session"); // QT_SCALE_FACTOR as the session sets it
        QTest::addColumn<int>("scale");
        QTest::addColumn<QByteArray>("factor"); // as Qt is then asked for
        QTest::newRow("own size, no session scale") << QByteArray() << 100 << QByteArray();
        QTest::newRow("own size keeps the session's") << QByteArray("2") << 100 << QByteArray("2");
        QTest::newRow("150 %") << QByteArray() << 150 << QByteArray("1.5");
        QTest::newRow("200 % of a session at 1.5") << QByteArray("1.5") << 200 << QByteArray("3");
        QTest::newRow("175 % over a bad session value")
            << QByteArray("big") << 175 << QByteArray("1.75");
    }

    void theScaleReachesQtBeforeTheApplication()
    {
        QFETCH(QByteArray, session);
        QFETCH(int, scale);
        QFETCH(QByteArray, factor);
        const QByteArray before = qgetenv("QT_SCALE_FACTOR");
        const bool had = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
        if (session.isEmpty())
            qunsetenv("QT_SCALE_FACTOR");
        else
            qputenv("QT_SCALE_FACTOR", session);
        ProgramStart::useScale(scale);
        const QByteArray now = qgetenv("QT_SCALE_FACTOR");
        const bool set = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
        if (had)
            qputenv("QT_SCALE_FACTOR", before);
        else
            qunsetenv("QT_SCALE_FACTOR");
        QCOMPARE(set, !factor.isEmpty());
        QCOMPARE(now, factor);
    }
};

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
