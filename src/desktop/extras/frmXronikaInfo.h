#pragma once

#include "desktop/platform/FormWindow.h"

#include <array>

class Platform;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// One period of the chronicle: its text beside a picture, or for the latest period the
// list of events read from "xron.dat", whose description shows when one is clicked.
class frmXronikaInfo : public FormWindow
{
    Q_OBJECT

public:
    // dataFile is the chronicle's event file, "xron.dat" in the program's folder.
    explicit frmXronikaInfo(Platform &platform,
                            const QString &dataFile = QStringLiteral("xron.dat"),
                            QWidget *parent = nullptr);

    // Shows picture "xron<n>.gif" in pic, or the reason it could not be read.
    void LoadPic(qint16 n);
    // Fills List with the event titles and XronDescr with their descriptions; false
    // (after telling the player) when the event file is missing.
    bool LoadDat();

    // Descriptions of the listed events by list position. Kept from one load to the
    // next; a load overwrites from position 0 upwards.
    std::array<QString, 31> XronDescr;

    QLabel *lblDate = nullptr;
    QLabel *pic = nullptr;
    QListWidget *List = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdExit = nullptr;

signals:
    void backRequested();
    void exitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showDescription();

    Platform &m_platform;
    QString m_dataFile;
};
