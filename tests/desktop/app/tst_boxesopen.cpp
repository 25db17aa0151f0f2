// Boxes left open while the program goes on, as a player leaves them: the next network
// match begins under a box of the match window or of the results, a file is handed over
// by a second copy under the splash or under a box. Whatever happens under the box, the
// window that opened it lives until it has returned, the match it shows keeps its own
// state, and the answer of a box that the program has moved past changes nothing.

#include "GameCopy.h"
#include "MatchKeys.h"
#include "ScratchFolder.h"
#include "TestPlatform.h"

#include "core/match/StateHash.h"
#include "core/model/MatchState.h"
#include "desktop/app/Game.h"
#include "desktop/play/frmResult.h"
#include "desktop/setup/frmLoadGame.h"
#include "desktop/setup/frmMainMenu.h"
#include "desktop/setup/frmNet.h"
#include "desktop/setup/frmSplash.h"
#include "net/Client.h"
#include "net/HeadlessPlayer.h"
#include "net/Protocol.h"
#include "net/Server.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

constexpr int Patience = 20'000; // ms any one wait may take

const QString MatchOver = QStringLiteral("Рыба закончена!");
const QString LoadReplay = QStringLiteral("Вы уверены, что хотите загрузить повтор?");

// Whoever has the turn strikes straight ahead at full force: a two-fish match is over in
// a few moves.
KeyPlan fullForce(const MatchState &)
{
    return KeyPlan{false, 0, 0, 100};
}

// Runs `hook` under the first box whose text contains `text`; boxes before it (a fish
// perished) are answered as they come.
void underBox(TestPlatform &platform, const QString &text,
              std::function<void(const ScriptedBoxes::Shown &)> hook)
{
    platform.whileOpen = [&platform, text, hook](const ScriptedBoxes::Shown &box) {
        if (box.text.contains(text))
            hook(box);
        else
            underBox(platform, text, hook);
    };
}

} // namespace

class TestBoxesOpen : public QObject
{
    Q_OBJECT

    ScratchFolder scratch;
    std::unique_ptr<Server> server;
    std::unique_ptr<HeadlessPlayer> creator; // makes the room and starts its matches
    std::unique_ptr<HeadlessPlayer> second;  // a second player when the copy only watches
    std::unique_ptr<GameCopy> copy;          // the copy whose boxes are left open

    QString folder(const char *name)
    {
        QDir().mkpath(QString::fromLatin1(name));
        return scratch.path() + u'/' + QString::fromLatin1(name);
    }

    static void connectHeadless(HeadlessPlayer &p, quint16 port, const QString &name)
    {
        p.setMover(fullForce);
        p.client().setMachineName(name);
        p.client().connectTo(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
        QTRY_COMPARE_WITH_TIMEOUT(p.client().status(), Client::Status::Lobby, Patience);
    }

    // A room on a server of its own: the headless creator seated, a second headless player
    // seated when the copy watches, and the copy joined through its network window, seated
    // and ready unless it watches. The creator starts the match.
    void openRoom(bool watch)
    {
        server = std::make_unique<Server>();
        QVERIFY(server->listen(QHostAddress::LocalHost, 0));
        const quint16 port = server->port();
        creator = std::make_unique<HeadlessPlayer>();
        connectHeadless(*creator, port, QStringLiteral("Аня"));
        creator->client().createRoom(Protocol::MatchSettings{});
        QTRY_COMPARE_WITH_TIMEOUT(creator->client().status(), Client::Status::InRoom, Patience);
        const QString code = creator->client().room().code;
        creator->client().addSeat(QStringLiteral("Аня"));
        QTRY_VERIFY_WITH_TIMEOUT(!creator->client().tokens().isEmpty(), Patience);
        if (watch) {
            second = std::make_unique<HeadlessPlayer>();
            connectHeadless(*second, port, QStringLiteral("Боря"));
            second->client().joinRoom(code);
            second->client().addSeat(QStringLiteral("Боря"));
            QTRY_VERIFY_WITH_TIMEOUT(!second->client().tokens().isEmpty(), Patience);
        }

        // The players wait for the copy's window before the first move.
        creator->setMover(nullptr);
        if (second)
            second->setMover(nullptr);
        if (watch) {
            startNext();
            QTRY_VERIFY_WITH_TIMEOUT(creator->match().running(), Patience);
        }

        copy = std::make_unique<GameCopy>(folder("copy"));
        click(buttonOf(copy->game->mainMenu(), "cmdNet"));
        retype(copy->net()->txtName, QStringLiteral("Вера"));
        retype(copy->net()->txtAddress, QStringLiteral("127.0.0.1"));
        retype(copy->net()->txtJoinPort, QString::number(port));
        retype(copy->net()->txtCode, code);
        if (watch)
            click(copy->net()->chkWatch);
        click(buttonOf(copy->net(), "cmdJoin"));
        if (!watch) {
            QTRY_VERIFY_WITH_TIMEOUT(copy->net()->inRoom(), Patience);
            click(buttonOf(copy->net(), "cmdAddSeat"));
            QTRY_COMPARE_WITH_TIMEOUT(copy->client()->tokens().size(), 1, Patience);
            startNext();
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            copy->match() && copy->match()->isVisible() && !copy->client()->catchingUp(), Patience);
        // The copy is there: the headless players strike, the first at once when it is theirs.
        creator->setMover(fullForce);
        if (second)
            second->setMover(fullForce);
        const int fish = creator->match().state().CurG;
        for (HeadlessPlayer *p : {creator.get(), second.get()})
            if (p && p->client().isLocalSeat(fish))
                p->client().sendMove(fish, fullForce(p->match().state()));
    }

    // Every seated machine is ready and the creator starts the room's next match.
    void startNext()
    {
        const bool seated = copy && copy->client() && !copy->client()->isSpectator();
        if (seated)
            copy->client()->setReady(true);
        creator->client().setReady(true);
        if (second)
            second->client().setReady(true);
        const qsizetype machines = 1 + (second ? 1 : 0) + (seated ? 1 : 0);
        QTRY_COMPARE_WITH_TIMEOUT(creator->client().room().ready.size(), machines, Patience);
        creator->client().startMatch();
    }

    // The copy strikes at full force on its own turns until its match is over, or until
    // `stop` says that what the test waits for has come.
    void playToTheEnd(const bool &stop)
    {
        const QPointer<frmMain> w = copy->match();
        const auto gone = [&] { return stop || !w || !w->isVisible() || w->finished(); };
        for (int k = 0; k < 40; ++k) {
            QVERIFY(QTest::qWaitFor(
                [&] {
                    return gone() || (w->Mode() == 1 && !w->motionRunning() && !w->pauseActive());
                },
                Patience));
            if (gone())
                return;
            const int turns = w->session().turns();
            if (!w->remoteTurn())
                MatchKeys::strike(w, 0, 0, 100);
            QTRY_VERIFY_WITH_TIMEOUT(gone() || w->session().turns() > turns, Patience);
        }
        QFAIL("the match did not end");
    }

private slots:
    void init() { scratch.enterEmpty(); }
    void cleanup()
    {
        copy.reset();
        second.reset();
        creator.reset();
        server.reset();
    }

    // The room's next match begins while a box of this copy is open: the box's window
    // and the match it shows stay as they were until the box has been answered, the new
    // match plays in a window of its own, and the old one goes afterwards.
    void theNextNetworkMatchBeginsUnderABox_data()
    {
        QTest::addColumn<bool>("watch");
        QTest::addColumn<QString>("box");
        QTest::newRow("a watcher's match window") << true << MatchOver;
        QTest::newRow("a player's match window") << false << MatchOver;
        QTest::newRow("the results window") << false << LoadReplay;
    }

    void theNextNetworkMatchBeginsUnderABox()
    {
        QFETCH(bool, watch);
        QFETCH(QString, box);
        openRoom(watch);
        if (QTest::currentTestFailed())
            return;

        QPointer<frmMain> before = copy->match();
        // The next match waits for moves the test makes itself.
        const auto waitForMoves = [this] {
            creator->setMover(nullptr);
            if (second)
                second->setMover(nullptr);
        };
        quint64 endHash = 0;
        bool beganUnderTheBox = false;
        bool beforeLivedThrough = false;
        bool endKept = false;
        underBox(copy->platform, box, [&](const ScriptedBoxes::Shown &) {
            endHash = stateHash(before->state());
            waitForMoves();
            startNext();
            QTRY_VERIFY_WITH_TIMEOUT(
                copy->match() != before && copy->match() && copy->match()->isVisible(), Patience);
            // The events of a while under the box, as a player reading it lets them run.
            QTest::qWait(100);
            beganUnderTheBox = true;
            beforeLivedThrough = !before.isNull();
            endKept = before && stateHash(before->state()) == endHash;
        });
        const bool never = false;
        playToTheEnd(box == LoadReplay ? never : beganUnderTheBox);
        if (box == LoadReplay) {
            QTRY_VERIFY_WITH_TIMEOUT(copy->game->result()->isVisible(), Patience);
            click(buttonOf(copy->game->result(), "cmdLoadGame"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(beganUnderTheBox, Patience);
        if (box == MatchOver) {
            QVERIFY(beforeLivedThrough);
            QVERIFY(endKept);
            // Gone once its box has been answered, and without a word to the program.
            QTRY_VERIFY_WITH_TIMEOUT(before.isNull(), Patience);
        }
        // The answer given to the results after the new match began changes nothing.
        QVERIFY(!copy->game->loadWindow() || !copy->game->loadWindow()->isVisible());
        QVERIFY(!copy->game->result()->isVisible());

        // The new match plays on here, move for move with the room: whoever has the first
        // turn strikes gently.
        frmMain *next = copy->match();
        QVERIFY(next && next->isVisible());
        QVERIFY(MatchKeys::waitForTurn(next));
        QCOMPARE(next->session().turns(), 0);
        const int fish = next->state().CurG;
        if (!next->remoteTurn()) {
            MatchKeys::strike(next, 0, 0, 20);
        } else {
            HeadlessPlayer &mover = creator->client().isLocalSeat(fish) ? *creator : *second;
            mover.client().sendMove(fish, KeyPlan{false, 0, 0, 20});
        }
        QTRY_COMPARE_WITH_TIMEOUT(creator->match().turns(), 1, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(next->session().turns() == 1 && next->Mode() == 1 &&
                                     !next->motionRunning() && !next->pauseActive(),
                                 Patience);
        QCOMPARE(stateHash(next->state()), creator->match().hash());
        QCOMPARE(server->desyncs(), 0);
    }

    // A second copy hands over a saved game while this one is not at a screen a match
    // may start from: the player is told why not, the window under the box stays until
    // the box is answered, and nothing starts under it.
    void aFileHandedOverUnderABoxWaits_data()
    {
        QTest::addColumn<bool>("splash");
        QTest::newRow("during the splash, with the game's real box") << true;
        QTest::newRow("under a box of the main menu") << false;
    }

    void aFileHandedOverUnderABoxWaits()
    {
        QFETCH(bool, splash);
        const QString file =
            QDir::current().filePath(QStringLiteral("игра.pvx")); // need not exist: it is not read
        // The splash shows its slides when their pictures are there.
        for (const char *name : {"img1.gif", "img2.gif", "img3.gif", "img4.gif", "logo.gif"}) {
            QFile picture(QString::fromLatin1(name));
            QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write("GIF89a") == 6);
        }
        TestPlatform platform;
        platform.timerDivisor = 100; // a slide every 20 ms
        platform.realBoxes = splash;
        Game game(platform);
        game.run();
        bool handedUnderTheBox = false;
        bool screenLivedThrough = false;
        if (splash) {
            // The splash is on screen and has the keys, as after the program's start.
            QPointer<frmSplash> shown = game.splash();
            QVERIFY(shown && shown->isVisible());
            shown->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(shown.data()));
            // The splash ends while the box is open.
            underBox(platform, QStringLiteral("не открыт"), [&](const ScriptedBoxes::Shown &) {
                QTRY_VERIFY_WITH_TIMEOUT(game.mainMenu() && game.mainMenu()->isVisible(), Patience);
                QTest::qWait(100);
                handedUnderTheBox = true;
                screenLivedThrough = !shown.isNull();
            });
            game.openHandedFile(file);
            QVERIFY(handedUnderTheBox);
            QVERIFY(screenLivedThrough);
            QTRY_VERIFY_WITH_TIMEOUT(shown.isNull(), Patience);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(game.mainMenu() && game.mainMenu()->isVisible(), Patience);
            // The player closes the main menu and is asked whether to end the program; the
            // file comes while the question is open, and the player stays.
            platform.answers << UserDialogs::Answer::Cancel;
            underBox(platform, QStringLiteral("?"), [&](const ScriptedBoxes::Shown &) {
                game.openHandedFile(file);
                handedUnderTheBox = true;
                screenLivedThrough = game.mainMenu()->isVisible();
            });
            game.mainMenu()->close();
            QVERIFY(handedUnderTheBox);
            QVERIFY(screenLivedThrough);
            QVERIFY(game.mainMenu()->isVisible());
        }
        QVERIFY(!game.match());
        QVERIFY(!game.loadWindow() || !game.loadWindow()->isVisible());
        const QStringList texts = platform.texts();
        QVERIFY2(texts.filter(QStringLiteral("не открыт")).size() == 1,
                 qPrintable(texts.join(u'|')));
    }
};

QTEST_MAIN(TestBoxesOpen)
#include "tst_boxesopen.moc"
