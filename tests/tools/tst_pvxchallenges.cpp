// pvx-challenges: --verify tells a challenge that can be met from one that cannot, and
// what --generate makes verifies.

#include "core/model/MatchState.h"
#include "core/practice/Challenge.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Place
{
    qint16 x;
    qint16 y;
};

// A quick game on a 600 by 400 desk with no walls, fish 1 to strike.
MatchState position(const QList<Place> &fish)
{
    MatchState s;
    s.MaxX = 600;
    s.MaxY = 400;
    s.InitDefaults();
    s.Num = qint16(fish.size());
    s.StartPlaces();
    for (int i = 1; i <= s.Num; ++i) {
        Ryba &r = s.RybaTab(i);
        r.Xpos = fish.at(i - 1).x;
        r.Ypos = fish.at(i - 1).y;
        r.Xvec = r.Yvec = r.u = r.Phi = 0;
        r.Life = true;
        s.KtoHodit(i) = qint16(i);
    }
    s.CurG = 1;
    s.CurNG = 1;
    return s;
}

bool write(const QString &path, ChallengeGoal goal, const MatchState &state)
{
    Challenge c;
    c.title = QStringLiteral("Проба");
    c.goal = goal;
    c.position = state;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(c.bytes()) == c.bytes().size();
}

struct Run
{
    int exitCode = -1;
    QStringList lines;
};

Run run(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(PVX_CHALLENGES), args);
    // Bounded: a fixed sweep per challenge.
    if (!p.waitForFinished(300'000))
        return {};
    return {p.exitCode(),
            QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)};
}

} // namespace

class TestPvxChallenges : public QObject
{
    Q_OBJECT

private slots:
    // Two fish side by side near the edge can be knocked off together; with one opponent
    // on the desk no strike knocks off two; a file that is no challenge cannot be read.
    void verifyTellsWhichCanBeMet()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(write(dir.filePath("a-pair.pvc"), ChallengeGoal::TwoAtOnce,
                      position({{300, 200}, {520, 179}, {520, 221}})));
        QVERIFY(write(dir.filePath("b-alone.pvc"), ChallengeGoal::TwoAtOnce,
                      position({{300, 200}, {520, 200}})));
        QVERIFY(write(dir.filePath("c-one.pvc"), ChallengeGoal::WinInOne,
                      position({{300, 200}, {520, 200}})));
        QFile other(dir.filePath("d-other.pvc"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write(";PVX Saved game\r\n");
        other.close();
        QFile notOne(dir.filePath("notes.txt"));
        QVERIFY(notOne.open(QIODevice::WriteOnly));
        notOne.close();

        const Run r = run({"--verify", dir.path()});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines.size(), 6);
        QVERIFY2(r.lines.at(0).startsWith("a-pair.pvc solvable 0."), qPrintable(r.lines.at(0)));
        QVERIFY(r.lines.at(0) != "a-pair.pvc solvable 0.000000");
        QCOMPARE(r.lines.at(1), QStringLiteral("b-alone.pvc unsolvable 0.000000"));
        QVERIFY2(r.lines.at(2).startsWith("c-one.pvc solvable 0."), qPrintable(r.lines.at(2)));
        QVERIFY2(r.lines.at(3).startsWith("d-other.pvc unreadable"), qPrintable(r.lines.at(3)));
        QCOMPARE(r.lines.at(4), QStringLiteral("challenges 4"));
        QCOMPARE(r.lines.at(5), QStringLiteral("solvable 2"));
        // One opponent is met by many more keys than two at once.
        const double pair = r.lines.at(0).section(u' ', 2).toDouble();
        const double one = r.lines.at(2).section(u' ', 2).toDouble();
        QVERIFY2(one > pair, qPrintable(r.lines.join(u'\n')));
    }

    // What the generator makes reads back, is rare, and verifies with the share it wrote.
    void generatedChallengesVerify()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Run made = run({"--generate", "2", dir.path(), "--seed", "5", "--budget", "120"});
        QCOMPARE(made.exitCode, 0);
        QVERIFY(!made.lines.isEmpty());
        QCOMPARE(made.lines.last(), QStringLiteral("made %1").arg(made.lines.size() - 1));
        QVERIFY2(made.lines.size() == 3, qPrintable(made.lines.join(u'\n')));

        const Run checked = run({"--verify", dir.path()});
        QCOMPARE(checked.exitCode, 0);
        QCOMPARE(checked.lines.size(), 4);
        for (int i = 0; i < 2; ++i) {
            const QStringList m = made.lines.at(i).split(u' ');
            QCOMPARE(checked.lines.at(i), m.at(0) + " solvable " + m.at(2));
            QVERIFY(m.at(2).toDouble() >= 0.0003 && m.at(2).toDouble() <= 0.10);
            Challenge c;
            QVERIFY(Challenge::load(QDir(dir.path()).filePath(m.at(0)), c).ok());
            QCOMPARE(goalWord(c.goal), m.at(1));
        }
        QCOMPARE(checked.lines.at(2), QStringLiteral("challenges 2"));
        QCOMPARE(checked.lines.at(3), QStringLiteral("solvable 2"));
    }

    void wrongArgumentsAreRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("no count") << QStringList{"--generate"};
        QTest::newRow("a count of nought") << QStringList{"--generate", "0", "out"};
        QTest::newRow("a seed without its number")
            << QStringList{"--generate", "1", "out", "--seed"};
        QTest::newRow("an unknown word") << QStringList{"--solve", "dir"};
    }
    void wrongArgumentsAreRefused()
    {
        QFETCH(QStringList, args);
        QCOMPARE(run(args).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestPvxChallenges)
#include "tst_pvxchallenges.moc"
