/*
 * Checks that each loader of files from outside refuses a 3 GB sparse file from its size alone,
 * with its own message, and still takes a small file of the game's kind. It also checks that
 * FileRead::readAll stops a sizeless stream just past its cap. A data-driven test pairs each file
 * kind with a Reader lambda that turns the loader's outcome into one string, empty on success. The
 * test writes each file with `file`, calls the lambda on it and compares the start of the returned
 * message. The Stream device behaves as a pipe, so the cap is tested where no file size exists.
 */
#include "core/files/FileRead.h"
#include "core/files/IniFile.h"
#include "core/files/RecordCopy.h"
#include "core/files/ReplayRecord.h"
#include "core/files/SettingsFile.h"
#include "core/files/SettingsForm.h"
#include "core/files/TeamFile.h"
#include "core/files/Terminal.h"
#include "core/model/MatchState.h"
#include "FakeDialogs.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// What one reader made of a file: the message or description of its refusal, "" when
// it took the file.
using Reader = std::function<QString(const QString &path)>;

// Gives the text of the last dialog the loader raised, or empty when it raised none. An empty
// result never starts with any of the non-empty refusal prefixes.
QString shownOrEmpty(const FakeDialogs &dialogs)
{
    return dialogs.shown.isEmpty() ? QString() : dialogs.shown.last().text;
}

// A pipe: no size, bytes until `length` (or for ever).
class Stream : public QIODevice
{
public:
    // A negative length makes the stream endless. The device must still be opened before it is
    // read.
    explicit Stream(qint64 length) : m_length(length) {}
    // Being sequential, the device gives a reader no size to rely on, so the length can only be
    // learned by reading.
    bool isSequential() const override { return true; }
    // Counts the bytes handed out so far, so the test can bound how far a reader went past its
    // cap.
    qint64 served = 0;

protected:
    qint64 readData(char *data, qint64 max) override
    {
        // An endless stream fills all that was asked. Otherwise at most the remainder is handed
        // out: with length 10, served 8 and max 4 this gives 2, and the next call gives 0, which
        // ends the stream.
        const qint64 n = m_length < 0 ? max : qMin(max, m_length - served);
        std::fill_n(data, n, 'x');
        served += n;
        return n;
    }
    // Writes are refused; the stream is only opened read-only.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 m_length;
};

} // namespace

// Registers the std::function type so QTest data columns can carry one loader per row.
Q_DECLARE_METATYPE(Reader)

// Every reader of a file from outside refuses one far over its cap before reading it,
// with its own message, and still takes a file of the game's own size.
class TestFileRead : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // `text` followed by nothing up to `size` bytes: a sparse file, no room taken.
    QString file(const QString &name, const QByteArray &text, qint64 size)
    {
        // Any failure to write or grow the file returns an empty path, which the caller's QVERIFY
        // turns into a failed test rather than a read of the wrong file.
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return {};
        f.close();
        // QFile::resize pads with zero bytes. When size is not above the text's length the file
        // holds only `text`; with 3 << 30 it grows to 3'221'225'472 bytes.
        if (size > text.size() && !QFile::resize(path, size))
            return {};
        return path;
    }

private slots:
    void everyReaderRefusesAHugeFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Reader>("read");
        QTest::addColumn<QString>("refusal"); // how the reader's own message begins

        // Success needs both a Loaded status and s.NextCom == 2 after the load. Anything else
        // reports the last dialog's text.
        const QByteArray team = "[1]\r\nComName=Щуки\r\nK=2\r\nR1=a\r\nR2=b\r\n";
        QTest::newRow("teams") << "pvx.cmd" << team << Reader([](const QString &path) {
            MatchState s;
            FakeDialogs dialogs;
            const bool loaded = TeamFile::LoadCom(path, s, dialogs) == TeamFile::LoadStatus::Loaded;
            return loaded && s.NextCom == 2 ? QString() : shownOrEmpty(dialogs);
        }) << "Ошибка при загрузке файла настроек:";
        QTest::newRow("name list")
            << "pvx.nam" << QByteArray("Карп\r\n") << Reader([](const QString &path) {
                   MatchState s;
                   FakeDialogs dialogs;
                   return TeamFile::ReadNameList(path, s, dialogs) ? QString()
                                                                   : shownOrEmpty(dialogs);
               })
            << "Ошибка при загрузке списка имен!";
        // A load counts only with no message and Num read back as 3. A refusal counts only when it
        // is flagged unreadable with Num still at 2; otherwise "" comes back and fails the prefix
        // check.
        QTest::newRow("settings") << "pvx.ini" << QByteArray("[pvxset]\r\nNum=3\r\n")
                                  << Reader([](const QString &path) {
                                         MatchState s;
                                         SettingsForm form;
                                         bool unreadable = false;
                                         const QString why = SettingsFile::LoadSettings(
                                             path, s, form, QSize(1280, 1024), &unreadable);
                                         if (why.isEmpty() && s.Num == 3)
                                             return QString();
                                         // Unreadable: the defaults, never a half-read file.
                                         return unreadable && s.Num == 2 ? why : QString();
                                     })
                                  << "файл слишком большой";
        // IniFile::load reports its reason through the out-parameter. Success means seeing k=v in
        // section a.
        QTest::newRow("key file") << "xron.dat" << QByteArray("[a]\r\nk=v\r\n")
                                  << Reader([](const QString &path) {
                                         QString why;
                                         const IniFile ini = IniFile::load(path, &why);
                                         return ini.value(QStringLiteral("a"),
                                                          QStringLiteral("k")) == QLatin1String("v")
                                                    ? QString()
                                                    : why;
                                     })
                                  << "файл слишком большой";
        // ReadTextFile returns the text itself, so an empty result means failure and the dialog
        // holds the message.
        QTest::newRow("text file")
            << "asreport.rpt" << QByteArray("текст\r\n") << Reader([](const QString &path) {
                   FakeDialogs dialogs;
                   const QString text = Terminal::ReadTextFile(path, dialogs);
                   return text.isEmpty() ? shownOrEmpty(dialogs) : QString();
               })
            << "Ошибка при чтении файла.";
        // A real replay from the test data serves as the small file; its bytes are copied into the
        // row.
        QFile sav(PVX_TEST_DATA "/sim/two-players-top-walls.sav");
        sav.open(QIODevice::ReadOnly);
        QTest::newRow("replay") << "game.sav" << sav.readAll() << Reader([](const QString &path) {
            MatchState s;
            SettingsForm form;
            ReplayRecord::Loaded loaded;
            return ReplayRecord::Load(path, s, form, loaded).description;
        }) << "Ошибка при открытии файла повтора! Файл слишком большой";
        // Captures this for m_dir. copy returns the refusal, or an empty string when the copy is
        // made.
        QTest::newRow("record copy")
            << "pvx.sav" << QByteArray("[game]\r\n") << Reader([this](const QString &path) {
                   return RecordCopy::copy(path, m_dir.filePath("copy.sav"));
               })
            << "файл слишком большой";
    }

    void everyReaderRefusesAHugeFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(Reader, read);
        QFETCH(QString, refusal);

        // The game's own file is taken.
        const QString small = file(name, text, 0);
        QVERIFY(!small.isEmpty());
        QCOMPARE(read(small), QString());

        // 3 GB is refused from its size, before a byte of it is read.
        const QString huge = file(QStringLiteral("huge-") + name, text, qint64(3) << 30);
        QVERIFY(!huge.isEmpty());
        const QString why = read(huge);
        // On a mismatch, the actual message is printed.
        QVERIFY2(why.startsWith(refusal), qPrintable(why));
    }

    void aStreamIsReadUpToItsCap_data()
    {
        QTest::addColumn<qint64>("length"); // -1: it never ends
        QTest::addColumn<bool>("taken");
        // Exactly the cap is taken. A single byte more refuses the whole read and must leave
        // `read` empty.
        QTest::newRow("at the cap") << qint64(200'000) << true;
        QTest::newRow("one byte past") << qint64(200'001) << false;
        QTest::newRow("endless") << qint64(-1) << false;
    }

    void aStreamIsReadUpToItsCap()
    {
        QFETCH(qint64, length);
        QFETCH(bool, taken);
        Stream stream(length);
        QVERIFY(stream.open(QIODevice::ReadOnly));
        QByteArray read;
        // The cap passed here is what the three rows measure against.
        const QString why = FileRead::readAll(stream, read, 200'000);
        QCOMPARE(why.isEmpty(), taken);
        QCOMPARE(read.size(), taken ? 200'000 : 0);
        // Never read far past the cap.
        QVERIFY(stream.served < 200'000 + 128 * 1024);
    }
};

// Runs the tests with a core application only, no GUI.
QTEST_GUILESS_MAIN(TestFileRead)
#include "tst_fileread.moc"
