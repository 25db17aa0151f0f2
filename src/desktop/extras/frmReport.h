#pragma once

#include "desktop/platform/PlayerFiles.h"

#include <QWidget>

class Platform;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Отчет об ошибках": a plain text in which players note the faults they meet while
// playing, kept in one file. It asks before a changed text would be lost, and closing
// it never touches a match. Destroyed when it closes, so each opening reads the file.
class frmReport : public QWidget
{
    Q_OBJECT

public:
    // reportFile is the error report (PlayerFiles::ErrorReport) in the program's folder.
    explicit frmReport(Platform &platform, const QString &reportFile = PlayerFiles::ErrorReport,
                       QWidget *parent = nullptr);

    // True when the text has changed since it was loaded or saved.
    bool TextCh = false;

    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDate = nullptr;
    QPlainTextEdit *txt = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *label(const char *name, const QString &text, QRect geometry);
    // Writes the text and minimises the window; false when the file could not be
    // written, the text then still counting as changed.
    bool save();

    Platform &m_platform;
    QString m_file;
};
