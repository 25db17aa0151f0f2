#pragma once

#include <QRect>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// The game's own help pages in a window of the game, for a machine on which no browser
// can be started: the pages are plain HTML with links between them, which this window
// follows; links that leave the pages go to the system, if it can. "Закрыть" and ESC
// close it.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the page (a file, absolute or relative to the working folder), beside
    // `keepFree` (screen coordinates: the desk of a match, the window that asked) when
    // that is given. False, with a description, when it cannot be read.
    bool open(const QString &page, QString *error, const QRect &keepFree = {});

    QTextBrowser *browser() const { return m_browser; }
    QPushButton *closeButton() const { return m_close; }

    // Where a window of `size` (frame included) stands on a screen whose free area is
    // `screen` so that it leaves `keepFree` uncovered: right or left of it where either
    // side has room for a readable page (`least`), else below or above it, else on the
    // side with the most room, covering as little of `keepFree` as the page needs.
    static QRect besideRect(const QRect &keepFree, QSize size, const QRect &screen,
                            QSize least = QSize(420, 300));

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placeBeside(const QRect &keepFree);

    QTextBrowser *m_browser = nullptr;
    QPushButton *m_close = nullptr;
    // The size asked for beside a window: a narrower room shrinks the page only there.
    QSize m_preferred;
};
