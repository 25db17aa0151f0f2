/*
 * Checks the asset files in assets/ by their raw bytes and, where the game has a reader, by
 * reading them: GIF pictures within size bounds, short PCM WAV sounds, an animated cursor with at
 * least two frames, windows-1251 help pages with no outside links and with the words for each
 * feature, and the player-name and chronicle text files. Each `_data` slot fills a table, and Qt
 * Test runs the matching slot once per row. A missing file reads as empty bytes, so its row fails
 * on the first signature check.
 */
#include "core/files/IniFile.h"
#include "core/files/TextCodec.h"
#include "desktop/platform/AniCursor.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QTest>

// Every file the game asks for by name lies in assets/, in the format it is read in.
class TestAssets : public QObject
{
    Q_OBJECT

    static QString path(const QString &name) { return QStringLiteral(PVX_ASSETS "/") + name; }

    // Returns an empty array when the file cannot be opened.
    static QByteArray bytes(const QString &name)
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void pictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("largest"); // the room the window gives it
        QTest::addColumn<QSize>("smallest");
        // Splash slides stand at (176, 96) in a 526 x 406 window, the fourth at (50, 50),
        // the logo at (50, 100) above a caption at 280.
        for (const char *slide : {"img1.gif", "img2.gif", "img3.gif"})
            QTest::newRow(slide) << slide << QSize(350, 270) << QSize(100, 100);
        // Bounds are inclusive, so a picture exactly at the room's size passes.
        QTest::newRow("img4.gif") << "img4.gif" << QSize(476, 310) << QSize(200, 150);
        QTest::newRow("logo.gif") << "logo.gif" << QSize(476, 180) << QSize(200, 80);
        // The upper bounds here are loose; only the lower bound holds these two pictures to a
        // size.
        QTest::newRow("biggerb.gif") << "biggerb.gif" << QSize(2000, 2000) << QSize(254, 212);
        QTest::newRow("moscow.gif") << "moscow.gif" << QSize(4000, 4000) << QSize(1910, 980);
        // Largest and smallest are equal, so each of xron0.gif to xron3.gif must be exactly 257 x
        // 305.
        for (int k = 0; k < 4; ++k)
            QTest::addRow("xron%d.gif", k)
                << QStringLiteral("xron%1.gif").arg(k) << QSize(257, 305) << QSize(257, 305);
    }

    void pictures()
    {
        QFETCH(QString, name);
        QFETCH(QSize, largest);
        QFETCH(QSize, smallest);
        // The signature is checked first, so a picture in another format that QImage can still
        // read fails here.
        QVERIFY(bytes(name).startsWith("GIF8"));
        const QImage image(path(name));
        QVERIFY(!image.isNull());
        QVERIFY2(image.width() <= largest.width() && image.height() <= largest.height(),
                 qPrintable(name));
        QVERIFY2(image.width() >= smallest.width() && image.height() >= smallest.height(),
                 qPrintable(name));
    }

    void sounds_data()
    {
        QTest::addColumn<QString>("name");
        QStringList names{"clap.wav",  "applause.wav", "stenka.wav", "2ryby.wav",
                          "speed.wav", "lya.wav",      "window.wav", "tada.wav"};
        // Adds ryba0 to ryba3 and pot0 to pot3 interleaved, then poswinu0 to poswinu7: 24 rows in
        // all.
        for (int k = 0; k < 4; ++k)
            names << QStringLiteral("ryba%1.wav").arg(k) << QStringLiteral("pot%1.wav").arg(k);
        for (int k = 0; k < 8; ++k)
            names << QStringLiteral("poswinu%1.wav").arg(k);
        for (const QString &n : names)
            QTest::newRow(qPrintable(n)) << n;
    }

    void sounds()
    {
        QFETCH(QString, name);
        const QByteArray wav = bytes(name);
        QVERIFY(wav.startsWith("RIFF"));
        // Bytes 8 to 15 must read "WAVEfmt ", so the fmt chunk follows the RIFF header directly.
        // This is what makes the fixed little-endian offsets valid: format tag at 20, sample rate
        // at 24, byte rate at 28.
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 20), quint16(1)); // PCM
        const quint32 rate = qFromLittleEndian<quint32>(wav.constData() + 24);
        const quint32 bytesPerSecond = qFromLittleEndian<quint32>(wav.constData() + 28);
        QVERIFY(rate >= 8000);
        // Short: a sound never holds up the next one for long.
        const double seconds = double(wav.size() - 44) / bytesPerSecond;
        // The length assumes a 44-byte header with the samples right after it. For example, 88244
        // bytes at 44100 bytes per second is 2.0 s, which passes. Both bounds are exclusive.
        QVERIFY2(seconds > 0.03 && seconds < 4, qPrintable(QString::number(seconds)));
    }

    void animatedCursor()
    {
        const QByteArray ani = bytes("rybcursor.ani");
        QVERIFY(ani.startsWith("RIFF"));
        // The RIFF form type at offset 8 must be ACON, the animated-cursor form.
        QCOMPARE(ani.mid(8, 4), QByteArray("ACON"));
        QString error;
        // fromData sets error when it fails, and the text becomes the failure message.
        const AniCursor cursor = AniCursor::fromData(ani, &error);
        QVERIFY2(!cursor.isEmpty(), qPrintable(error));
        QVERIFY(cursor.frames().size() >= 2);
    }

    void pages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("help") << "index.html";
        QTest::newRow("links") << "links.htm";
        QTest::newRow("dictionary") << "voc.htm";
    }

    void pages()
    {
        QFETCH(QString, name);
        const QByteArray page = bytes(name);
        // The charset is matched with its quotes, exactly as written in the page. A decoder emits
        // U+FFFD, the replacement character, for a byte it cannot map, so any such byte fails the
        // next check.
        QVERIFY(page.contains("charset=\"windows-1251\""));
        const QString text = TextCodec::decode(page);
        QVERIFY(!text.contains(QChar(0xFFFD)));
        // A closing tag shows the page is whole to its end.
        QVERIFY(text.contains("</html>"));
        // Pages link only to each other and to pictures beside them: they work offline.
        QVERIFY(!text.contains("http://") && !text.contains("https://"));
    }

    void helpCoversTheGame()
    {
        const QString help = TextCodec::decode(bytes("index.html"));
        // The topics are UTF-8 in the source and are turned into QString before the search.
        for (const char *topic : {"Правила", "Горшок", "Стенки и пипы", "Командная игра",
                                  "Параметры", "Сохранения и повторы"})
            QVERIFY2(help.contains(QString::fromUtf8(topic)), topic);
    }

    // Each feature the game has is named in both help pages, in the words of its windows.
    void helpNamesEveryFeature_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("words");
        // Each topic yields two rows: the Russian words are looked for in index.html, the English
        // ones in index_en.html.
        const struct
        {
            const char *topic, *ru, *en;
        } topics[] = {
            {"computer players", "Компьютер: слабый", "Computer: weak"},
            {"computer levels", "Компьютер: сильный", "Computer: strong"},
            {"the master", "Компьютер: мастер", "Computer: master"},
            {"hint", "Подсказка", "Hint"},
            {"hint key", "<kbd>F3</kbd>", "<kbd>F3</kbd>"},
            {"full screen key", "<kbd>F11</kbd>", "<kbd>F11</kbd>"},
            {"game pads", "Геймпад", "Gamepad"},
            {"the pad's force", "правый курок", "right trigger"},
            {"network game", "Сетевая игра", "Network game"},
            {"servers", "Добавить сервер", "Add server"},
            {"rooms", "Создать комнату на сервере", "Create a room on the server"},
            {"private rooms", "закрытую комнату", "private room"},
            {"room code", "Код комнаты", "Room code"},
            {"find a game", "Найти игру", "Find a game"},
            {"watching", "Смотреть", "Watch"},
            {"coming back", "Вернуться в игру?", "Go back to the game?"},
            {"hall of fame", "Зал славы", "Hall of fame"},
            {"pictures", "Как это было", "How it went"},
            {"clips", "Сохранить как видео...", "Save as video..."},
            {"file manager", "файловом менеджере", "file manager"},
            {"player's folder", "~/.local/share/Plotvex", "~/.local/share/Plotvex"},
        };
        for (const auto &t : topics) {
            QTest::addRow("ru: %s", t.topic) << "index.html" << QString::fromUtf8(t.ru);
            QTest::addRow("en: %s", t.topic) << "index_en.html" << QString::fromUtf8(t.en);
        }
    }

    void helpNamesEveryFeature()
    {
        QFETCH(QString, page);
        QFETCH(QString, words);
        const QString help = TextCodec::decode(bytes(page));
        // The check below does not depend on the row's words, so it is repeated for every row of
        // each page.
        QVERIFY2(help.contains(words), qPrintable(words));
        // An installed game keeps the player's files in the user's data folder.
        QVERIFY(!help.contains(QStringLiteral("рядом с игрой")));
    }

    void playerNames()
    {
        const QByteArray raw = bytes("pvx.nam");
        // Each newline must be part of a CRLF, no two newlines may stand together, and the file
        // must end with CRLF.
        QVERIFY(raw.endsWith("\r\n"));
        QVERIFY(!raw.contains("\n\n") && raw.count('\n') == raw.count("\r\n"));
        const QStringList names = TextCodec::splitLines(TextCodec::decode(raw));
        // Exactly 160 names, none blank after trimming.
        QCOMPARE(names.size(), 160);
        for (const QString &n : names) {
            QVERIFY(!n.trimmed().isEmpty());
            // The first letter must lie in U+0410 to U+042F, the Cyrillic capitals А to Я. Ё
            // (U+0401) lies outside this range and fails.
            QVERIFY2(n.at(0) >= QChar(0x0410) && n.at(0) <= QChar(0x042F), qPrintable(n));
        }
    }

    void chronicleEvents()
    {
        const QByteArray raw = bytes("xron.dat");
        // Same line-ending rule as the name file: no bare newline.
        QVERIFY(raw.count('\n') == raw.count("\r\n"));
        const IniFile ini(TextCodec::splitLines(TextCodec::decode(raw)));
        // The bound is inclusive: EvTitle0 to EvTitle30 and EvDescr0 to EvDescr30, 31 of each, all
        // non-empty in the general section.
        for (int k = 0; k <= 30; ++k) {
            QVERIFY(!ini.value("general", QStringLiteral("EvTitle%1").arg(k)).isEmpty());
            QVERIFY(!ini.value("general", QStringLiteral("EvDescr%1").arg(k)).isEmpty());
        }
    }
};

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
