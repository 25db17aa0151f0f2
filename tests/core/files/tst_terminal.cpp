/*
 * Tests the lower file helpers: the one-byte code page in TextCodec, the Terminal INI lookups by
 * key and by value, whole-file reading and writing, the IniFile::MaxFileSize limit, and the file
 * and folder checks. Each test writes its input into a temporary folder with writeBytes, reads
 * output back with readBytes, and checks the shown list and busy flag of FakeDialogs. The folder
 * is not cleared between tests, so each test uses file names of its own.
 */
#include "core/files/IniFile.h"
#include "core/files/Terminal.h"
#include "core/files/TextCodec.h"
#include "FakeDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Terminal;

class TestTerminal : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }

    void writeBytes(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray readBytes(const QString &name)
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void codecRoundTripsCyrillicInOneByteEach()
    {
        const QString text = QStringLiteral("Рыба ёЁ №1 «x»");
        const QByteArray bytes = TextCodec::encode(text);
        // Each character takes one byte, so the byte count equals the string length.
        QCOMPARE(bytes.size(), text.size());
        QCOMPARE(quint8(bytes.at(0)), quint8(0xD0)); // Р
        QCOMPARE(TextCodec::decode(bytes), text);
        // A character the code page lacks is written as "?".
        QCOMPARE(TextCodec::encode(QStringLiteral("日")), QByteArray("?"));
    }

    void iniLookup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");

        // Section and key names match regardless of case.
        QTest::newRow("case-insensitive") << "[General]\r\nnum=3\r\n"
                                          << "general"
                                          << "Num"
                                          << "3";
        // Text after the closing bracket does not stop the header from matching.
        QTest::newRow("text after the header") << "[general] extra\r\nNum=4\r\n"
                                               << "general"
                                               << "Num"
                                               << "4";
        // A header must begin its line with the bracket, so here the section is not found.
        QTest::newRow("blank before the bracket") << " [general]\r\nNum=4\r\n"
                                                  << "general"
                                                  << "Num"
                                                  << "";
        // The key must be followed directly by "=", so "Num =" does not match.
        QTest::newRow("blank before =") << "[s]\r\nNum =4\r\n"
                                        << "s"
                                        << "Num"
                                        << "";
        // The first matching line wins, even when its value is empty.
        QTest::newRow("empty value") << "[s]\r\nNum=\r\nNum=5\r\n"
                                     << "s"
                                     << "Num"
                                     << "";
        // Values come back as written, blanks included.
        QTest::newRow("value keeps its blanks") << "[s]\r\nGk= 1 \r\n"
                                                << "s"
                                                << "Gk"
                                                << " 1 ";
        // After the section's header, the search runs on to the end of the file, not just to the
        // next header.
        QTest::newRow("search runs on past the next header") << "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"
                                                             << "a"
                                                             << "y"
                                                             << "2";
        QTest::newRow("search starts after its header") << "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"
                                                        << "b"
                                                        << "x"
                                                        << "";
        // An empty section name searches from the first line.
        QTest::newRow("no section: from the top") << ";c\r\nVer=01\r\n[general]\r\n"
                                                  << ""
                                                  << "Ver"
                                                  << "01";
        // The key must match the whole name before "=".
        QTest::newRow("Pipa is not PipaMode") << "[s]\r\nPipaMode=1\r\n"
                                              << "s"
                                              << "Pipa"
                                              << "";
        QTest::newRow("missing section") << "[a]\r\nx=1\r\n"
                                         << "zz"
                                         << "x"
                                         << "";
        QTest::newRow("LF-only lines") << "[a]\nx=1\n"
                                       << "a"
                                       << "x"
                                       << "1";
    }

    void iniLookup()
    {
        QFETCH(QString, text);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        writeBytes("t.ini", TextCodec::encode(text));
        QCOMPARE(ReadIniValue(path("t.ini"), section, key), value);
    }

    void iniLookupOfAMissingFileIsEmpty()
    {
        QCOMPARE(ReadIniValue(path("none.ini"), "a", "x"), QString());
        // An empty path also gives an empty value.
        QCOMPARE(ReadIniValue(QString(), "a", "x"), QString());
    }

    void keyOfAValue()
    {
        writeBytes("k.ini", "[pvxset]\r\nMaxX=600\r\nFtr=50\r\n");
        // ReadKeyValue returns the key whose value matches within the section; with no match it
        // returns empty text.
        QCOMPARE(ReadKeyValue(path("k.ini"), "pvxset", "50"), QStringLiteral("Ftr"));
        QCOMPARE(ReadKeyValue(path("k.ini"), "pvxset", "77"), QString());
    }

    void readTextFileEndsEveryLineWithCrLf()
    {
        FakeDialogs dialogs;
        writeBytes("r.txt", "one\r\ntwo");
        // A CRLF is added after the last line even when the file lacks one; a missing file gives
        // empty text with no message.
        QCOMPARE(ReadTextFile(path("r.txt"), dialogs), QStringLiteral("one\r\ntwo\r\n"));
        QCOMPARE(ReadTextFile(path("missing.txt"), dialogs), QString());
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(!dialogs.busy);
    }

    void filesBeyondAnyOfTheGameAreNotReadWhole()
    {
        writeBytes("big.ini", "[a]\r\nx=1\r\n");
        QVERIFY(QFile::resize(path("big.ini"), IniFile::MaxFileSize + 1)); // sparse: no disk
        FakeDialogs dialogs;
        // One byte over the limit, the INI lookup gives empty text without a message, while
        // ReadTextFile shows one read error.
        QCOMPARE(ReadIniValue(path("big.ini"), "a", "x"), QString());
        QCOMPARE(ReadTextFile(path("big.ini"), dialogs), QString());
        QCOMPARE(dialogs.texts(), QStringList{"Ошибка при чтении файла. Возможно, он поврежден "
                                              "или слишком большой."});
        // At exactly the limit the file is read again.
        QVERIFY(QFile::resize(path("big.ini"), IniFile::MaxFileSize));
        QCOMPARE(ReadIniValue(path("big.ini"), "a", "x"), QStringLiteral("1"));
    }

    void writeTextFileAddsCrLf()
    {
        FakeDialogs dialogs;
        QVERIFY(WriteTextFile(path("w.txt"), QStringLiteral("A\r\n"), dialogs));
        // WriteTextFile always appends CRLF, even after text that already ends with one.
        QCOMPARE(readBytes("w.txt"), QByteArray("A\r\n\r\n"));
        QVERIFY(WriteTextFile(path("w.txt"), QStringLiteral("Щука"), dialogs));
        // The Cyrillic word is written one byte per letter, so four letters take four bytes before
        // the CRLF.
        QCOMPARE(readBytes("w.txt"), QByteArray("\xD9\xF3\xEA\xE0\r\n"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void failedWriteLeavesWhatWasThereAndSaysSo()
    {
        // A folder stands where the file should go: the new text cannot take its place,
        // whoever runs the test, and what was there stays.
        FakeDialogs dialogs;
        const QString target = path("taken");
        QVERIFY(QDir().mkpath(target));
        writeBytes("taken/inside.txt", "old");
        QVERIFY(!WriteTextFile(target, QStringLiteral("new"), dialogs));
        QCOMPARE(readBytes("taken/inside.txt"), QByteArray("old"));
        // Only the folder matches taken*, so no other file beginning with that name is left beside
        // it.
        QCOMPARE(QDir(path(".")).entryList({"taken*"}, QDir::AllEntries).size(), 1);
        QCOMPARE(dialogs.shown.size(), 1);
        // The message names the target path and comes with its own caption and the Exclamation
        // icon.
        QVERIFY(dialogs.shown[0].text.startsWith("Ошибка при записи файла:" + target +
                                                 ". Возможно, имя неверное"));
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Запись файла"));
        QCOMPARE(dialogs.shown[0].icon, UserDialogs::Icon::Exclamation);
        QVERIFY(!dialogs.busy);
    }

    void fileExists()
    {
        writeBytes("f.txt", "x");
        writeBytes(".hidden", "x");
        QVERIFY(QDir().mkpath(path("empty")));
        QVERIFY(QDir().mkpath(path("full")));
        QFile::copy(path("f.txt"), path("full/g.txt"));

        // A plain file counts; a dot-named file, a folder, a missing name and an empty path do
        // not.
        QVERIFY(FileExists(path("f.txt")));
        QVERIFY(!FileExists(path(".hidden")));
        QVERIFY(!FileExists(path("empty")));
        QVERIFY(!FileExists(path("nothing")));
        QVERIFY(!FileExists(QString()));
        // With a trailing slash, a folder counts only when it holds a file.
        QVERIFY(FileExists(path("full") + "/"));
        QVERIFY(!FileExists(path("empty") + "/"));
        // DirExists is true for a folder and, as the next check shows, for a plain file too.
        QVERIFY(DirExists(path("empty")));
        QVERIFY(DirExists(path("f.txt")));
    }
};

QTEST_GUILESS_MAIN(TestTerminal)
#include "tst_terminal.moc"
