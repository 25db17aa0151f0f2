#pragma once

#include <QWidget>

class Platform;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "О программе": version and date, the technologies, the developers and the game's
// web page. It opens beside the window that asked for it, which stays usable, and is
// destroyed when it closes.
class frmAbout : public QWidget
{
    Q_OBJECT

public:
    explicit frmAbout(Platform &platform, QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblUpdate = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QLabel *lblLinkPVX = nullptr;
    QPushButton *cmdSotr = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label(const char *name, const QString &text, QRect geometry);
    void cmdSotrClick();
    void openHomePage();

    Platform &m_platform;
};
