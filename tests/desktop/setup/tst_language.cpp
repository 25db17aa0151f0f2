/*
 * Checks the desktop game's windows in English and in Russian. walk opens the windows in the order
 * a player reaches them. textsOf gathers every string a player can read from each window, and
 * overflowOf reports captions wider or taller than their control. The remaining cases check
 * translated file names, the file dialog's language, English error texts from the file and cursor
 * loaders, and how the command line and settings file choose the language and the file to open.
 * All cases share one temporary user folder, so a case that writes pvx.ini removes it again.
 */
#include "core/files/GameFolders.h"
#include "core/files/SavedGame.h"
#include "core/files/SettingsForm.h"
#include "core/files/TeamFile.h"
#include "desktop/app/Game.h"
#include "desktop/app/ProgramStart.h"
#include "desktop/extras/Chronicle.h"
#include "desktop/extras/frmGerb.h"
#include "desktop/extras/frmHall.h"
#include "desktop/extras/frmReport.h"
#include "desktop/extras/frmXronika.h"
#include "desktop/extras/frmXronikaInfo.h"
#include "desktop/platform/AniCursor.h"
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
#include "desktop/setup/frmSplash.h"
#include "desktop/setup/frmStart.h"
#include "FakeDialogs.h"
#include "TestPlatform.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>

#include <functional>

namespace {

// One readable string and the place it was found, so that a failure message points at the widget.
struct Text
{
    // Window name, a slash, then the object's name; the English case matches its end against
    // "opLang0".
    QString where;
    QString text;
};

// Markup tags must not count as words, so rich text is rendered through QTextDocument and read
// back as plain text. Text that Qt::mightBeRichText judges plain is returned untouched.
QString plain(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

// Every text a player can read in a window, or hear from a screen reader: its title,
// captions, tool tips, menus, list entries, text boxes and accessible names and
// descriptions.
QList<Text> textsOf(QWidget *window)
{
    QList<Text> out;
    // Blank strings are skipped, so an empty tool tip or accessible name adds nothing to the list.
    const auto add = [&](const QObject *o, const QString &text) {
        if (!text.trimmed().isEmpty())
            out.append({window->objectName() + u'/' + o->objectName(), plain(text)});
    };
    add(window, window->windowTitle());
    // findChildren is recursive, so widgets nested in tabs, pages and group boxes are included,
    // hidden ones too.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        add(w, w->toolTip());
        // What a screen reader says of it.
        add(w, w->accessibleName());
        add(w, w->accessibleDescription());
        // Only the first matching cast adds the widget's own text; tool tips and accessible texts
        // were already added for every widget.
        if (auto *l = qobject_cast<QLabel *>(w))
            add(w, l->text());
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            add(w, b->text());
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            add(w, g->title());
        else if (auto *list = qobject_cast<QListWidget *>(w))
            for (int i = 0; i < list->count(); ++i)
                add(w, list->item(i)->text());
        else if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
            add(w, edit->toPlainText());
        else if (auto *edit = qobject_cast<QTextEdit *>(w))
            add(w, edit->toPlainText());
        else if (auto *menu = qobject_cast<QMenu *>(w))
            add(w, menu->title());
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(w, combo->itemText(i));
        else if (auto *table = qobject_cast<QTableWidget *>(w))
            for (int c = 0; c < table->columnCount(); ++c)
                add(w, table->horizontalHeaderItem(c)->text());
    }
    // Actions are not widgets, so menu and toolbar entries are collected in a separate pass.
    for (QAction *a : window->findChildren<QAction *>())
        add(a, a->text());
    return out;
}

// One caption that does not fit its control, or "".
QString overflowOf(QWidget *w)
{
    // Labels that are empty or show a picture have no caption to cut.
    if (auto *l = qobject_cast<QLabel *>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return {};
        // A word-wrapped label grows downward, so it overflows only when the height it needs at
        // its current width exceeds its height.
        if (l->wordWrap())
            return l->heightForWidth(l->width()) > l->height() ? l->text() : QString();
        // A one-line label may exceed its width by one pixel. For example, a sizeHint of 101 at
        // width 100 passes, while 102 is reported.
        return l->sizeHint().width() > l->width() + 1 ? l->text() : QString();
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // Each entry beside the arrow; folders of the system are not the game's words.
        for (int i = 0; i < combo->count(); ++i)
            if (!combo->itemText(i).startsWith(u'/') &&
                combo->fontMetrics().horizontalAdvance(combo->itemText(i)) + 24 > combo->width())
                return combo->itemText(i);
        return {};
    }
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) ||
        qobject_cast<QPushButton *>(w)) {
        // The check above admits only QAbstractButton subclasses, so the static cast holds.
        const auto *b = static_cast<QAbstractButton *>(w);
        // A push button is measured by its text alone with the '&' mnemonic marker removed, since
        // the marker is not drawn. For example, "&Back" is measured as "Back", plus 4. Check boxes
        // and radio buttons use sizeHint, which includes their indicator.
        const int need = qobject_cast<QPushButton *>(w)
                             ? b->fontMetrics().horizontalAdvance(b->text().remove(u'&')) + 4
                             : b->sizeHint().width();
        return need > b->width() ? b->text() : QString();
    }
    return {};
}

// A single letter from the Unicode Cyrillic block, U+0400 to U+04FF, marks a text as Russian.
const QRegularExpression Cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

} // namespace

// The windows in English have no Russian left and every caption fits; in Russian they
// show the game's own texts as they always were.
class TestLanguage : public QObject
{
    Q_OBJECT

    QTemporaryDir user;

    // Opens the game's windows one after another as a player would and collects them.
    QList<QWidget *> walk(Game &game, TestPlatform &platform)
    {
        QList<QWidget *> windows;
        // If a splash window appears, Space dismisses it so the main menu takes input.
        game.run();
        if (game.splash()) {
            windows << game.splash();
            QTest::keyClick(game.splash(), Qt::Key_Space);
        }
        windows << game.mainMenu();
        // The load window, for saved games.
        QTest::mouseClick(game.mainMenu()->findChild<QPushButton *>("cmdLoadGame"), Qt::LeftButton);
        if (game.loadWindow()) {
            windows << game.loadWindow();
            // The main menu is shown again so the next button click reaches a visible menu.
            game.loadWindow()->hide();
            game.mainMenu()->show();
        }
        // The team windows: the team list and the editor of a new team.
        QTest::mouseClick(game.mainMenu()->findChild<QPushButton *>("cmdCom"), Qt::LeftButton);
        if (game.teams()) {
            windows << game.teams();
            // The new-team editor is opened from the team list, so it is collected only when the
            // list exists.
            QTest::mouseClick(game.teams()->findChild<QPushButton *>("cmdNew"), Qt::LeftButton);
            if (game.teamEditor()) {
                windows << game.teamEditor();
                game.teamEditor()->hide();
            }
            game.teams()->hide();
            game.mainMenu()->show();
        }
        // The network game's window, its first page on each tab.
        QTest::mouseClick(game.mainMenu()->findChild<QPushButton *>("cmdNet"), Qt::LeftButton);
        if (game.netWindow()) {
            windows << game.netWindow();
            // cmdBack closes the network window and returns to the main menu for the next click.
            QTest::mouseClick(game.netWindow()->findChild<QPushButton *>("cmdBack"),
                              Qt::LeftButton);
        }
        // cmdFewGamers opens the start window. The options window is collected after its lblAdv
        // label is clicked.
        QTest::mouseClick(game.mainMenu()->findChild<QPushButton *>("cmdFewGamers"),
                          Qt::LeftButton);
        windows << game.start();
        QTest::mouseClick(game.options()->lblAdv, Qt::LeftButton);
        windows << game.options();
        game.showChronicle();
        game.chronicle()->Sdvig(4); // the Plotvex era, with its events
        windows << game.chronicle()->timeline() << game.chronicle()->info();
        // The about window is found by class name among top-level widgets once showAbout has run.
        game.showAbout(game.mainMenu());
        game.showEmblem();
        game.showReport();
        windows << game.emblem() << game.report();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("frmAbout"))
                windows << w;
        // A match: its menus, board and prompt; then its results.
        game.start()->show();
        QTest::mouseClick(game.start()->findChild<QPushButton *>("cmdGo"), Qt::LeftButton);
        if (game.match()) {
            windows << game.match();
            // The parameter window is parented to the match window, so it is deleted along with
            // it.
            auto *param = new frmParam(game.state(), platform, game.match());
            param->show();
            windows << param;
        }
        // The result window is added even when no match opened; the caller's QVERIFY(window) then
        // fails on a null entry.
        windows << game.result();
        // The match in pictures and the hall of fame.
        game.showPictures();
        game.showHall();
        windows << game.pictures() << game.hall();
        return windows;
    }

private slots:
    void init() { QDir::setCurrent(QStringLiteral(PVX_ASSETS)); }

    void englishLeavesNoRussianAndEveryCaptionFits()
    {
        QTranslator translator;
        QVERIFY(ProgramStart::useLanguage(translator, QStringLiteral("en")));
        TestPlatform platform(GameFolders(QStringLiteral(PVX_ASSETS), user.path()));
        Game game(platform);
        const QList<QWidget *> windows = walk(game, platform);
        // Some windows are optional in walk, such as the splash, load, team, network and match
        // windows, so the bound is below the full count.
        QVERIFY(windows.size() >= 15);
        // More than 20 entries in the chronicle's info list show that the events loaded, so their
        // texts are really checked.
        QVERIFY(game.chronicle()->info()->findChild<QListWidget *>()->count() > 20);

        QStringList russian, cut;
        for (QWidget *window : windows) {
            QVERIFY(window);
            for (const Text &t : textsOf(window))
                // The language choice names each language in itself.
                if (t.text.contains(Cyrillic) && !t.where.endsWith(QLatin1String("opLang0")))
                    russian << t.where + QStringLiteral(": ") + t.text;
            // Overflow is checked on every descendant widget, whatever texts were collected.
            for (QWidget *w : window->findChildren<QWidget *>())
                if (const QString text = overflowOf(w); !text.isEmpty())
                    cut << window->objectName() + u'/' + w->objectName() + QStringLiteral(": ") +
                               text;
        }
        QVERIFY2(russian.isEmpty(), qPrintable(russian.join(u'\n')));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        // The platform must have shown no message during the English walk; its texts are printed
        // on failure.
        QVERIFY2(platform.shown.isEmpty(), qPrintable(platform.texts().join(u'\n')));
        QApplication::removeTranslator(&translator);
    }

    void russianStaysAsItWas()
    {
        // No translator is installed here, so the windows show their untranslated Russian source
        // texts.
        TestPlatform platform(GameFolders(QStringLiteral(PVX_ASSETS), user.path()));
        Game game(platform);
        const QList<QWidget *> windows = walk(game, platform);
        QStringList all;
        for (QWidget *window : windows)
            for (const Text &t : textsOf(window))
                all << t.text;
        // Each of these captions must appear somewhere in the collected texts of the Russian walk.
        for (const char *text : {"Главное меню",
                                 "Быстрая игра",
                                 "Загрузить повтор",
                                 "Plotvex: Параметры",
                                 "Общие настройки",
                                 "Дополнительно",
                                 "Использовать стенку",
                                 "РЫБА НЕ ЖДЕТ!!!",
                                 "Информационная Доска",
                                 "Итоги Рыбы",
                                 "НАЧАТЬ РЫБУ ОПЯТЬ!",
                                 "Хроника Рыбы",
                                 "Настройка параметров Real-time",
                                 "Нажмите на любую клавишу, чтобы пропустить ролик.",
                                 "Отчет об ошибках",
                                 "Сохранить игру...",
                                 "Быстродействие...",
                                 "Играющие команды",
                                 "Создание новой команды",
                                 "Записанные игры:"})
            QVERIFY2(all.contains(QString::fromUtf8(text)), text);
        // No English crept in where Russian was.
        for (const QString &t : all)
            QVERIFY2(!t.contains(QLatin1String("Quick game")) && !t.contains(QLatin1String("Back")),
                     qPrintable(t));
    }

    // Each row pairs a translation context with a file name used as source text; its translation
    // names the English copy of that file.
    void everyFileWithWordsHasItsEnglishCopy_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("file");
        const std::pair<const char *, const char *> rows[] = {
            {"ShowHelp", "index.html"},  {"frmXronika", "links.htm"},
            {"frmXronika", "voc.htm"},   {"Chronicle", "xron.dat"},
            {"Game", "pvx.nam"},         {"frmMainMenu", "biggerb.gif"},
            {"frmStart", "biggerb.gif"}, {"frmSplash", "biggerb.gif"},
            {"frmGerb", "biggerb.gif"},  {"frmSplash", "logo.gif"},
            {"frmAbout", "logo.gif"},    {"frmSplash", "img4.gif"},
        };
        for (const auto &[context, file] : rows)
            QTest::addRow("%s %s", context, file)
                << QString::fromLatin1(context) << QString::fromLatin1(file);
    }
    void everyFileWithWordsHasItsEnglishCopy()
    {
        QFETCH(QString, context);
        QFETCH(QString, file);
        QTranslator translator;
        QVERIFY(ProgramStart::useLanguage(translator, QStringLiteral("en")));
        // The file name is translated under its context while the English translator is installed.
        const QString english = QCoreApplication::translate(context.toLatin1().constData(),
                                                            file.toLatin1().constData());
        QApplication::removeTranslator(&translator);
        // The translation must differ from the source name and name a file that exists in the
        // assets folder.
        QVERIFY(english != file);
        QVERIFY2(QFileInfo::exists(QDir(QStringLiteral(PVX_ASSETS)).filePath(english)),
                 qPrintable(english));
        // Russian keeps its own file.
        QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(),
                                             file.toLatin1().constData()),
                 file);
    }

    // An empty language means the game's own Russian.
    void fileDialogsSpeakTheGamesLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("russian");
        QTest::newRow("Russian") << QString() << true;
        QTest::newRow("English") << QStringLiteral("en") << false;
    }

    void fileDialogsSpeakTheGamesLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, russian);
        // The game's translator and Qt's own are both installed, so the dialog's standard labels
        // and buttons follow the chosen language too.
        QTranslator game;
        QTranslator qt;
        // The result is not checked because the Russian row may have nothing to install.
        ProgramStart::useLanguage(game, language);
        QVERIFY(ProgramStart::useQtLanguage(qt, language));
        TestPlatform platform(GameFolders(QStringLiteral(PVX_ASSETS), user.path()));

        // The save dialog of the match window, as the player sees it.
        QStringList filters;
        QStringList texts;
        // ShowSave blocks in the dialog's own event loop, so this callback polls every 20 ms until
        // the modal file dialog appears. It then records the filters and the visible labels and
        // buttons, and rejects the dialog so ShowSave returns. std::function lets the lambda
        // reschedule itself.
        std::function<void()> look = [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                QTimer::singleShot(20, look);
                return;
            }
            filters = dialog->nameFilters();
            for (QLabel *l : dialog->findChildren<QLabel *>())
                if (l->isVisible() && !l->text().isEmpty())
                    texts << l->text();
            for (QPushButton *b : dialog->findChildren<QPushButton *>())
                if (b->isVisible() && !b->text().isEmpty())
                    texts << b->text();
            dialog->reject();
        };
        // Scheduled before the blocking call so it runs inside the dialog's event loop.
        QTimer::singleShot(0, look);
        const QString name =
            QCoreApplication::translate("frmMain", "Файлы с сохраненной игрой PVX (*.pvx)");
        // The qualified call runs Platform's own ShowSave rather than any version TestPlatform
        // supplies, so a real file dialog opens. Rejecting it yields an empty string.
        QCOMPARE(platform.Platform::ShowSave(nullptr, name, QStringLiteral("*.pvx"),
                                             QStringLiteral("Plotvex"), QStringLiteral("*.pvx")),
                 QString());
        QApplication::removeTranslator(&qt);
        QApplication::removeTranslator(&game);

        // The filter is exactly the translated name, and the pattern appears once, so it is not
        // repeated after a name that already contains it.
        QCOMPARE(filters, QStringList{name});
        QCOMPARE(filters.constFirst().count(QLatin1String("(*.pvx)")), 1);
        // At least three visible texts must be found, and each must contain Cyrillic exactly when
        // the row is Russian.
        QVERIFY(texts.size() >= 3);
        for (const QString &t : std::as_const(texts))
            QVERIFY2(t.contains(Cyrillic) == russian, qPrintable(t));
    }

    void filesAndCursorMessagesSpeakEnglish()
    {
        QTranslator translator;
        QVERIFY(ProgramStart::useLanguage(translator, QStringLiteral("en")));
        QTemporaryDir dir;
        FakeDialogs dialogs;
        QStringList said;

        // The team file: damaged, not written.
        MatchState state;
        // The team file is read from a buffer holding a damaged entry, then saved into a folder
        // that does not exist. Both steps must show a message, two in all.
        QBuffer teams;
        teams.setData("[1]\r\nComName=A\r\nK=9\r\n\r\n");
        teams.open(QIODevice::ReadOnly);
        TeamFile::LoadCom(teams, QStringLiteral("pvx.cmd"), state, dialogs);
        state.NextCom = 2;
        TeamFile::SaveCom(dir.filePath(QStringLiteral("none/pvx.cmd")), state, dialogs);
        QCOMPARE(dialogs.shown.size(), 2);
        said << dialogs.texts();

        // A damaged saved game.
        QBuffer game;
        // A saved-game header followed by an incomplete general section must be reported as
        // damaged, with a description.
        game.setData(";PVX Saved game\r\nVer=01.03.2001.0\r\n[general]\r\nNum=9\r\n\r\n");
        game.open(QIODevice::ReadOnly);
        SettingsForm form;
        const SavedGame::Result loaded = SavedGame::Load(game, state, form);
        QCOMPARE(loaded.problem, SavedGame::Problem::Damaged);
        said << loaded.description;

        // Damaged animated cursors.
        for (const QByteArray &bytes : {QByteArray("garbage"), QByteArray("RIFF\x04\0\0\0ACON", 12),
                                        QByteArray("RIFF\x10\0\0\0ACONanih\x40\0\0\0", 20)}) {
            QString error;
            QVERIFY(AniCursor::fromData(bytes, &error).isEmpty());
            said << error;
        }
        QApplication::removeTranslator(&translator);

        // Every collected message must be non-empty and free of Cyrillic.
        for (const QString &text : std::as_const(said)) {
            QVERIFY(!text.isEmpty());
            QVERIFY2(!text.contains(Cyrillic), qPrintable(text));
        }
    }

    void theFileToOpenIsTheArgumentThatIsNoOption_data()
    {
        // The file is the first argument that is neither an option nor an option's value. A
        // relative name is made absolute against the given folder, a file URL is decoded (%20
        // becomes a space), and after "--" even a name starting with a dash is a file.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << QStringList{"plotvex"} << QString();
        QTest::newRow("language only") << QStringList{"plotvex", "--lang", "en"} << QString();
        QTest::newRow("relative") << QStringList{"plotvex", "games/a.pvx"} << "/home/p/games/a.pvx";
        QTest::newRow("after the language")
            << QStringList{"plotvex", "--lang", "en", "../b.sav"} << "/home/b.sav";
        QTest::newRow("before the language")
            << QStringList{"plotvex", "/tmp/c.sav", "--lang=en"} << "/tmp/c.sav";
        QTest::newRow("as a URL") << QStringList{"plotvex", "file:///tmp/d%20e.pvx"}
                                  << "/tmp/d e.pvx";
        QTest::newRow("after --") << QStringList{"plotvex", "--", "-odd.pvx"} << "/home/p/-odd.pvx";
    }

    void theFileToOpenIsTheArgumentThatIsNoOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        // The folder is passed in, so the expected absolute paths do not depend on the current
        // directory.
        QCOMPARE(ProgramStart::fileToOpen(arguments, QStringLiteral("/home/p")), file);
    }

    void theOptionsShowTheLanguageTheGameSpeaks()
    {
        // English from the command line; settings that name no language.
        const GameFolders folders(QStringLiteral(PVX_ASSETS), user.path());
        // A settings file without a language entry, so the language can only come from
        // setLanguage.
        QFile ini(folders.userFile(QStringLiteral("pvx.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[pvxset]\r\nR0=1\r\nNum=2\r\n\r\n");
        ini.close();
        TestPlatform platform(folders);
        Game game(platform);
        game.setLanguage(QStringLiteral("en"));
        game.run();
        QTest::keyClick(game.splash(), Qt::Key_Space);
        QTest::mouseClick(game.mainMenu()->findChild<QPushButton *>("cmdFewGamers"),
                          Qt::LeftButton);
        QVERIFY(game.start()->isVisible());
        // The second language button is checked for English, and the first is not.
        QVERIFY(game.options()->opLang[1]->isChecked());
        QVERIFY(!game.options()->opLang[0]->isChecked());
        // The settings file is removed so later cases sharing the user folder do not read it.
        QFile::remove(ini.fileName());
    }

    void theLanguageComesFromTheCommandLineOrTheSettings()
    {
        // No assets folder is needed; only the user folder's settings file matters here.
        const GameFolders folders(QString(), user.path());
        // Any settings file left by an earlier case is removed first, so no language is chosen by
        // default.
        QFile::remove(folders.userFile(QStringLiteral("pvx.ini")));
        QCOMPARE(ProgramStart::chosenLanguage({"plotvex"}, folders), QString());
        QCOMPARE(ProgramStart::chosenLanguage({"plotvex", "--lang", "en"}, folders),
                 QStringLiteral("en"));
        QCOMPARE(ProgramStart::chosenLanguage({"plotvex", "--lang=en"}, folders),
                 QStringLiteral("en"));
        QFile ini(folders.userFile(QStringLiteral("pvx.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[pvxset]\r\nR0=1\r\nNum=2\r\nLang=en\r\n\r\n");
        ini.close();
        // With no language on the command line, the Lang entry in the settings file is used.
        QCOMPARE(ProgramStart::chosenLanguage({"plotvex"}, folders), QStringLiteral("en"));
        // The command line wins over the settings; Russian needs no translation.
        QCOMPARE(ProgramStart::chosenLanguage({"plotvex", "--lang", "ru"}, folders),
                 QStringLiteral("ru"));
        QTranslator translator;
        // Russian and an unknown code both install nothing, so useLanguage returns false.
        QVERIFY(!ProgramStart::useLanguage(translator, QStringLiteral("ru")));
        QVERIFY(!ProgramStart::useLanguage(translator, QStringLiteral("xx")));
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
