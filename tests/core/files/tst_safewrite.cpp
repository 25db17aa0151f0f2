/*
 * Checks that replacing a file on a full or read-only disk fails without harm: the call returns
 * false, the old bytes stay exactly as they were, no temporary sibling is left behind, and exactly
 * one dialog gives the reason in Russian. SafeWrite::describe turns Qt's error text into that
 * reason, and replaceFile returns it as a string. removeLeftovers deletes the files that
 * interrupted saves leave behind. Tests that use SmallDisk run SKIP_WITHOUT_SMALL_DISK first, then
 * fill it, empty it or make it read-only to force each case.
 */
#include "core/files/SafeWrite.h"
#include "core/files/SettingsFile.h"
#include "core/files/SettingsForm.h"
#include "core/files/Terminal.h"
#include "core/model/MatchState.h"
#include "FakeDialogs.h"
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

// Saves on full disks, read-only file systems and after kills: the old file is always
// whole, and the player is told why in Russian.
class TestSafeWrite : public QObject
{
    Q_OBJECT

    static QByteArray readBytes(const QString &path)
    {
        // A file that cannot be opened gives an empty array, so it compares unequal to any
        // expected non-empty content instead of aborting the test.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // A failed check inside this helper records the failure and returns from the helper only;
        // the calling test keeps running.
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    static QString settingsText()
    {
        // Starts from the defaults and changes the first name, so the new text differs from any
        // old file content the tests write.
        MatchState s;
        SettingsForm form;
        SettingsFile::LoadDefaults(s, form);
        form.txtG[0] = QStringLiteral("Щука");
        return SettingsFile::SettingsText(s, form);
    }

private slots:
    void settingsOnAFullDiskKeepTheOldFileAndSayWhy()
    {
        SmallDisk disk;
        SKIP_WITHOUT_SMALL_DISK(disk);
        const QString ini = disk.path("pvx.ini");
        // Old content in the file's own CRLF form; after the failed save it must still match byte
        // for byte.
        const QByteArray old = "[pvxset]\r\nR0=Старый\r\nNum=3\r\n\r\n";
        writeBytes(ini, old);
        // The disk is filled only after the old file exists, so the old file is whole and only the
        // replacement lacks room.
        disk.fill();

        FakeDialogs dialogs;
        QVERIFY(!Terminal::WriteTextFile(ini, settingsText(), dialogs));
        QCOMPARE(readBytes(ini), old);
        QCOMPARE(dialogs.shown.size(), 1);
        const QString text = dialogs.shown[0].text;
        // The heading is followed directly by the path, with no separator, and the no-space reason
        // comes after it.
        QVERIFY2(text.startsWith("Ошибка при записи файла:" + ini), qPrintable(text));
        QVERIFY2(text.contains("на диске нет места"), qPrintable(text));
        QVERIFY2(!text.contains("canceled"), qPrintable(text));
        // The fake's busy flag must be false again once the failed call has returned.
        QVERIFY(!dialogs.busy);
        // No temporary file is left beside it.
        QCOMPARE(QDir(disk.path(".")).entryList({"pvx.ini*"}, QDir::Files | QDir::Hidden).size(),
                 1);

        // With room freed, the same call succeeds, which shows the earlier failure left nothing in
        // the way.
        disk.empty();
        QVERIFY(Terminal::WriteTextFile(ini, settingsText(), dialogs));
        // The file now starts with the section header and the new first-name line, in the
        // single-byte form the file is written in.
        QVERIFY(readBytes(ini).startsWith("[pvxset]\r\nR0=\xD9\xF3\xEA\xE0\r\n"));
    }

    void settingsOnAReadOnlyDiskKeepTheOldFileAndSayWhy()
    {
        SmallDisk disk;
        SKIP_WITHOUT_SMALL_DISK(disk);
        const QString ini = disk.path("pvx.ini");
        const QByteArray old = "[pvxset]\r\nNum=4\r\n";
        writeBytes(ini, old);
        // The disk is made writable again at the end of the test.
        QVERIFY(disk.setReadOnly(true));

        FakeDialogs dialogs;
        QVERIFY(!Terminal::WriteTextFile(ini, settingsText(), dialogs));
        QCOMPARE(readBytes(ini), old);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].text.contains("только для чтения"),
                 qPrintable(dialogs.shown[0].text));
        QVERIFY(disk.setReadOnly(false));
    }

    void reasons_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        // Each row pairs an errno value with the start of the Russian reason that describe must
        // produce for Qt's text of that error.
        QTest::newRow("no space") << ENOSPC << "на диске нет места";
        QTest::newRow("read-only") << EROFS << "диск или папка только для чтения";
        QTest::newRow("no permission") << EACCES << "нет прав на запись";
        QTest::newRow("no such folder") << ENOENT << "неверное имя файла";
        QTest::newRow("folder in the way") << EISDIR << "под этим именем уже есть папка";
    }

    void reasons()
    {
        QFETCH(int, code);
        QFETCH(QString, reason);
        // describe receives Qt's message, not the errno, so it has to recognise the text that
        // qt_error_string gives.
        const QString qt = qt_error_string(code);
        const QString said = SafeWrite::describe(qt);
        QVERIFY2(said.startsWith(reason), qPrintable(said));
        QVERIFY(said.endsWith(" (" + qt + ")")); // Qt's own text after it
        // Text that matches no known error passes through unchanged, with no reason added in
        // front.
        QCOMPARE(SafeWrite::describe(QStringLiteral("Something else")),
                 QStringLiteral("Something else"));
    }

    void aMissingFolderIsNamedAsTheReason()
    {
        QTemporaryDir dir;
        // A missing parent folder is reported with the full wording for a bad name or a missing
        // folder.
        const QString why = SafeWrite::replaceFile(dir.filePath("none/pvx.ini"), "x");
        QVERIFY2(why.startsWith("неверное имя файла или нет такой папки"), qPrintable(why));
        // A path that ends in a slash names a folder and also gets the bad-name reason.
        QVERIFY(SafeWrite::replaceFile(dir.filePath("sub/"), "x").startsWith("неверное имя"));
    }

    void leftoversOfKilledSavesGoAtStartUp()
    {
        QTemporaryDir dir;
        // Each leftover is a known kind of file name followed by a dot and six mixed-case letters.
        // The kept names cover an all-lower or all-upper six-letter suffix, a five-letter one, one
        // with digits, unrelated base names and plain names.
        const QStringList leftovers{"pvx.ini.AbCdEf",      "pvx.sav.qWeRtY",    "pvx.cmd.xYzzyA",
                                    "asreport.rpt.Mnopqr", "Партия.pvx.kLmNoP", "copy.sav.UvwXyz",
                                    "pvxnet.ini.GhIjKl"};
        const QStringList kept{"pvx.ini",         "pvx.ini.backup",   "pvx.ini.BACKUP",
                               "pvx.ini.AbCdE",   "notes.txt.AbCdEf", "pvx.ini.AbCd12",
                               "xron.dat.AbCdEf", "pvx.sav",          "pvxnet.ini"};
        for (const QString &name : leftovers + kept)
            writeBytes(dir.filePath(name), "x");

        // The return value counts the deleted files, seven here.
        QCOMPARE(SafeWrite::removeLeftovers(dir.path()), leftovers.size());
        QStringList left = QDir(dir.path()).entryList(QDir::Files);
        QStringList expected = kept;
        // The order of entryList is not part of the check, so both lists are sorted before they
        // are compared.
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
    }
};

QTEST_GUILESS_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"
