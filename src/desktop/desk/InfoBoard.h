#pragma once

#include <QGroupBox>
#include <QList>
#include <QString>

class QColor;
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

    // One living player of the list: the fish and its name.
    struct Living
    {
        int fish;
        QString name;
    };
    // The list of the living players, in turn order.
    void showLiving(const QList<Living> &living);
    // Marks the player of `fish` in the list of the living (each entry keeps its fish
    // in Qt::UserRole), and no other.
    void markTurn(int fish);
    // The player whose turn it is, and in a team match the team.
    void showTurn(const QString &player);
    void showTeam(const QString &team);
    // The team lines are shown in team matches only.
    void showTeams(bool on);
    // "Текущее действие".
    void showInfo(const QString &text);
    // The pot's tag: its colour says whether the pot is chosen.
    void setPotColor(const QColor &back);

private:
    QLabel *lblCurGamer;
    QLabel *lblComT;
    QLabel *lblCom;
    QListWidget *GList;
    QLabel *txtInfo;
    QLabel *lblGor;

    int m_rowHeight = 0;
};
