#pragma once

#include <QGroupBox>

class QLabel;
class QListWidget;

// "Информационная Доска": the panel beside the desk, or over its top left when the
// window has no room beside it, that F2 opens and closes, with the current player and team, the
// living players in turn order, the current action and a short help.
class InfoBoard : public QGroupBox
{
    Q_OBJECT

public:
    explicit InfoBoard(QWidget *parent = nullptr);

    // Marks the player of `fish` in the list of the living (each entry keeps its fish
    // in Qt::UserRole), and no other.
    void markTurn(int fish);

    QLabel *lblCurGamer;
    QLabel *lblComT;
    QLabel *lblCom;
    QListWidget *GList;
    QLabel *txtInfo;
    QLabel *lblGor;

private:
    int m_rowHeight = 0;
};
