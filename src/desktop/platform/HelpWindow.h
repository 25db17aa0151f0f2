#pragma once

#include <QWidget>

class QTextBrowser;

// The game's own help pages in a window of the game, for a machine on which no browser
// can be started: the pages are plain HTML with links between them, which this window
// follows; links that leave the pages go to the system, if it can.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the page (a file, absolute or relative to the working folder). False, with
    // a description, when it cannot be read.
    bool open(const QString &page, QString *error);

    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser = nullptr;
};
