#pragma once

#include <QWidget>

class Platform;
class QLabel;
class QMenu;

// The emblem of the game in full size. A left click closes it; any other button pops
// up a menu that prints the emblem or closes the window. Destroyed when it closes.
class frmGerb : public QWidget
{
    Q_OBJECT

public:
    explicit frmGerb(Platform &platform, QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QMenu *mnu1 = nullptr;

    // "Напечатать": asks, then prints the emblem on the default printer.
    void print();

signals:
    // The window has closed; the main menu comes back.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Platform &m_platform;
    QImage m_emblem;
};
