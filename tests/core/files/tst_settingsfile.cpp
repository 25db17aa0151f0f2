/*
 * Checks SettingsFile: LoadDefaults fills a MatchState and a SettingsForm, SettingsText writes
 * them as the [pvxset] INI text, and LoadSettings reads back a path or an IniFile section. It
 * returns an empty string on success and an error text otherwise. init resets the shared members s
 * and form before each test. The load helper adds the section header, parses the body and passes a
 * screen size. The tests pin down the key order, which keys are written only when set, how
 * out-of-range values are clamped, and that a bad value stops reading at that key.
 */
#include "core/files/IniFile.h"
#include "core/files/SettingsFile.h"
#include "core/files/SettingsForm.h"
#include "core/files/TextCodec.h"
#include "core/model/MatchState.h"
#include "FakeDialogs.h"

#include <QTest>

using namespace SettingsFile;

class TestSettingsFile : public QObject
{
    Q_OBJECT

    MatchState s;
    SettingsForm form;

    // Loads a settings text given with "\n" line ends.
    QString load(const QString &body, QSize screen = QSize(1920, 1080))
    {
        // The header has CRLF like the file, so every line end is turned into "\n" and splitLines
        // sees one style only.
        QString text = QStringLiteral("[pvxset]\r\n") + body;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return LoadSettings(IniFile(TextCodec::splitLines(text)), QStringLiteral("pvxset"), s, form,
                            screen);
    }

private slots:
    void init()
    {
        s = MatchState();
        s.InitDefaults();
        form = SettingsForm();
    }

    void missingFileGivesTheDefaultsAndTheirFile()
    {
        // A missing file is not an error: it returns an empty string and leaves the defaults in
        // place.
        QCOMPARE(LoadSettings("/nonexistent/pvx.ini", s, form, QSize(1920, 1080)), QString());
        QCOMPARE(form.txtG[0], QStringLiteral("1"));
        QCOMPARE(form.txtG[7], QStringLiteral("8"));
        QCOMPARE(s.Num, qint16(2));
        QVERIFY(s.SoundOn && s.BorderOn && s.BordSimm && s.PipaOn && s.PipaSimm && s.ShowSgin);
        QCOMPARE(s.BordMode, qint16(1));
        QCOMPARE(s.PipaMode, qint16(0));

        const QString text = SettingsText(s, form);
        // Each default name is its fish number, from 1 to 8.
        QVERIFY(text.startsWith("[pvxset]\r\nR0=1\r\n"));
        QVERIFY(text.contains("\r\nMaxX=600\r\nMaxY=400\r\nFtr=50\r\nMaxScr=0\r\nSound=1\r\n"
                              "Border=1\r\nBordMode=1\r\nBordSimm=1\r\nShowSgin=1\r\nGk=1\r\n"
                              "Pipa=1\r\nPipaMode=0\r\nPipaSimm=1\r\nNum=2\r\n"));
        QVERIFY(text.endsWith("Num=2\r\n"));
    }

    void writtenSettingsReadBack()
    {
        LoadDefaults(s, form);
        form.txtG[2] = QStringLiteral("Щука");
        form.txtG[3] = QString(); // a cleared box reads back as its number
        form.playerCount = 5;
        form.chkPipa = SettingsForm::Unchecked;
        const QString text = SettingsText(s, form);
        // A cleared box is written as an empty value.
        QVERIFY(text.contains("\r\nR3=\r\n"));
        // With the posts off, PipaMode is not written.
        QVERIFY(!text.contains("PipaMode"));

        MatchState other;
        SettingsForm back;
        QCOMPARE(LoadSettings(IniFile(TextCodec::splitLines(text)), "pvxset", other, back,
                              QSize(1920, 1080)),
                 QString());
        QCOMPARE(back.txtG[2], QStringLiteral("Щука"));
        // The blank fourth box reads back as "4".
        QCOMPARE(back.txtG[3], QStringLiteral("4"));
        QCOMPARE(other.Num, qint16(5));
        QVERIFY(!other.PipaOn);
        QCOMPARE(other.MaxX, qint16(600));
    }

    void theInterfaceScaleIsWrittenOnlyWhenSetAndReadsBack_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("line"); // the line written after every other, or none
        QTest::newRow("own size: nothing written") << 100 << QString();
        QTest::newRow("a quarter larger") << 125 << QStringLiteral("Scale=125\r\n");
        QTest::newRow("half as large again") << 150 << QStringLiteral("Scale=150\r\n");
        QTest::newRow("twice the size") << 200 << QStringLiteral("Scale=200\r\n");
    }

    void theInterfaceScaleIsWrittenOnlyWhenSetAndReadsBack()
    {
        QFETCH(int, scale);
        QFETCH(QString, line);
        LoadDefaults(s, form);
        const QString first = SettingsText(s, form);
        // Set so that its key is already in "before"; Scale must follow it as the very last line.
        form.oneFishColour = true; // the newest key before it
        const QString before = SettingsText(s, form);
        form.interfaceScale = scale;
        const QString text = SettingsText(s, form);
        // A Scale line is added only when the scale is not 100.
        QCOMPARE(text, before + line);
        QVERIFY(!first.contains(QLatin1String("Scale")));

        MatchState other;
        SettingsForm back;
        QCOMPARE(LoadSettings(IniFile(TextCodec::splitLines(text)), "pvxset", other, back,
                              QSize(1920, 1080)),
                 QString());
        QCOMPARE(back.interfaceScale, scale);
        QVERIFY(back.oneFishColour);
    }

    void scalesTheOptionsDoNotOfferReadAsTheOwnSize_data()
    {
        QTest::addColumn<QString>("value");
        // None of these values is 100, 125, 150 or 200.
        for (const char *value : {"99", "75", "130", "225", "1000", "-150", "abc", ""})
            QTest::newRow(value) << QString::fromLatin1(value);
    }

    void scalesTheOptionsDoNotOfferReadAsTheOwnSize()
    {
        QFETCH(QString, value);
        LoadDefaults(s, form);
        // Set to 175 so the test can see the read overwrite it with NormalScale, the value for
        // which no Scale line is written.
        form.interfaceScale = 175;
        QCOMPARE(load(QStringLiteral("Scale=") + value + u'\n'), QString());
        QCOMPARE(form.interfaceScale, SettingsForm::NormalScale);
        // The file written again says nothing of it.
        QVERIFY(!SettingsText(s, form).contains(QLatin1String("Scale")));
    }

    void computerSeatsFollowEveryOlderKeyAndReadBack()
    {
        LoadDefaults(s, form);
        const QString people = SettingsText(s, form);
        // Seat keys count from 0, so index 1 is written as Seat1. Only non-zero seats are written,
        // after every older key.
        form.seat[1] = 3; // the strong computer at fish 2
        form.seat[6] = 1;
        const QString text = SettingsText(s, form);
        // Everything a reader without computer seats knows stays as it was, in its place.
        QVERIFY(text.startsWith(people));
        QCOMPARE(text.mid(people.size()), QStringLiteral("Seat1=3\r\nSeat6=1\r\n"));

        MatchState other;
        SettingsForm back;
        // Filled with 2 so that seats missing from the file visibly read back as 0.
        back.seat.fill(2);
        QCOMPARE(LoadSettings(IniFile(TextCodec::splitLines(text)), "pvxset", other, back,
                              QSize(1920, 1080)),
                 QString());
        QCOMPARE(back.seat, (std::array<int, 8>{0, 3, 0, 0, 0, 0, 1, 0}));
        QCOMPARE(other.Num, qint16(2));
    }

    void seatValuesThatNameNoComputerArePeople()
    {
        form.seat.fill(2);
        // 5, -1, "x" and 99999 read as 0 while 2 and 4 stay; Seat6 and Seat7 are absent and read
        // as 0 too.
        QCOMPARE(load("Num=3\nSeat0=5\nSeat1=-1\nSeat2=x\nSeat3=99999\nSeat4=2\nSeat5=4\n"),
                 QString());
        QCOMPARE(form.seat, (std::array<int, 8>{0, 0, 0, 0, 2, 4, 0, 0}));
    }

    void gameFilesLeaveTheSeatsAlone()
    {
        form.seat[0] = 2;
        const QString text = QStringLiteral("[general]\nNum=2\nSeat0=0\n");
        // Read from the game file's "general" section, seat keys are ignored and the form keeps
        // its seat.
        QCOMPARE(LoadSettings(IniFile(TextCodec::splitLines(text)), "general", s, form,
                              QSize(1920, 1080)),
                 QString());
        QCOMPARE(form.seat[0], 2);
    }

    void nameCannotBreakTheFile()
    {
        LoadDefaults(s, form);
        // A name with CRLF in it must not start a new line of its own in the written file.
        form.txtG[0] = QStringLiteral("a\r\nNum=8");
        QVERIFY(!SettingsText(s, form).contains("\r\nNum=8"));
    }

    void clamps_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("curG");
        QTest::addColumn<double>("ftr");
        // Num is clamped into 2..8, and an empty Num gives 2. CurG above Num becomes Num, 0
        // becomes 1 and a negative value is kept. Friction 40 becomes 50. Rows without CurG keep
        // its default of 1.
        QTest::newRow("one player reads as two") << "Num=1\nCurG=1\n" << 2 << 1 << 50.0;
        QTest::newRow("twelve read as eight") << "Num=12\n" << 8 << 1 << 50.0;
        QTest::newRow("empty count") << "Num=\n" << 2 << 1 << 50.0;
        QTest::newRow("CurG above Num") << "Num=3\nCurG=5\n" << 3 << 3 << 50.0;
        QTest::newRow("CurG 0") << "Num=3\nCurG=0\n" << 3 << 1 << 50.0;
        QTest::newRow("negative CurG stays") << "Num=3\nCurG=-2\n" << 3 << -2 << 50.0;
        QTest::newRow("friction 40 reads as 50") << "Ftr=40\n" << 2 << 1 << 50.0;
        QTest::newRow("friction 80") << "Ftr=80\n" << 2 << 1 << 80.0;
    }

    void clamps()
    {
        QFETCH(QString, body);
        QFETCH(int, num);
        QFETCH(int, curG);
        QFETCH(double, ftr);
        QCOMPARE(load(body), QString());
        QCOMPARE(int(s.Num), num);
        QCOMPARE(int(s.CurG), curG);
        QCOMPARE(s.Ftr, ftr);
    }

    void screenSizedDeskKeepsTheTypedSize()
    {
        QCOMPARE(load("MaxX=500\nMaxY=300\nMaxScr=1\n", QSize(1280, 1024)), QString());
        // With MaxScr set the desk follows the screen, here 10 less than its width and 100 less
        // than its height, while the typed width stays in the box.
        QCOMPARE(s.MaxX, qint16(1270));
        QCOMPARE(s.MaxY, qint16(924));
        QCOMPARE(form.txtSizeG, QStringLiteral("500"));
    }

    void wallOffLeavesItsModeAlone()
    {
        // Preset to values different from the file's, to show that with the wall off its mode and
        // mirror keys are not read.
        s.BordMode = 0;
        s.BordSimm = false;
        QCOMPARE(load("Border=0\nBordMode=1\nBordSimm=1\n"), QString());
        QVERIFY(!s.BorderOn);
        QCOMPARE(s.BordMode, qint16(0));
        QVERIFY(!s.BordSimm);
    }

    void badCheckBoxValueStopsTheReading()
    {
        s.SoundOn = true;
        s.PipaOn = false;
        // 5 is not a valid value for a check box, so reading stops at Sound.
        const QString error = load("MaxX=500\nMaxY=300\nNum=4\nBorder=1\nBordMode=0\n"
                                   "Sound=5\nPipa=1\n");
        QVERIFY(!error.isEmpty());
        // Read before the failure: kept. After it: untouched.
        QCOMPARE(s.MaxX, qint16(500));
        QCOMPARE(s.Num, qint16(4));
        QCOMPARE(s.BordMode, qint16(0));
        QVERIFY(s.SoundOn);
        QVERIFY(!s.PipaOn);
    }

    void overflowStopsTheReading()
    {
        QVERIFY(!load("MaxX=40000\n").isEmpty());
        // A value too large for 16 bits is an error, and MaxX reads as 0.
        QCOMPARE(s.MaxX, qint16(0));
    }

    void gameFilesLackSomeKeysWhichSwitchThemOff()
    {
        // A game file has no MaxScr, ShowSgin or Gk, so their box is 0, the flag is off, the text
        // is empty and Gk is 0.
        QCOMPARE(load("MaxX=600\nMaxY=400\n"), QString());
        QCOMPARE(form.chkMaxSize, 0);
        QVERIFY(!s.ShowSgin);
        QCOMPARE(form.txtGAccel, QString());
        QCOMPARE(s.Gk, qint16(0));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
