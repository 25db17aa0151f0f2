#pragma once

#include <QDialog>

class MatchState;
class Platform;
class QLineEdit;

// "Настройка параметров Real-time": changes the motion delay Gk during a match.
class frmParam : public QDialog
{
    Q_OBJECT

public:
    frmParam(MatchState &state, Platform &platform, QWidget *parent = nullptr);

    QLineEdit *txtGk = nullptr;

private:
    void cmdOK();

    MatchState &m_state;
    Platform &m_platform;
};
