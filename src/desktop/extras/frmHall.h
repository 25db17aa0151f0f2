#pragma once

#include "desktop/platform/FormWindow.h"
#include "records/RecordsDb.h"

class QComboBox;
class QLabel;
class QTableWidget;

// "Зал славы": who wins at this table. Per name the matches, wins, share of wins,
// knock-offs and best winning streak, the computer's seats apart; the head-to-head of
// two chosen names; the recent matches, newest first, each with its replay when one
// was kept.
class frmHall : public FormWindow
{
    Q_OBJECT

public:
    frmHall();

    // Reads the hall from the records anew; `records` stays in use for the head-to-head.
    // Without records the hall is empty.
    void showHall(const RecordsDb *records);

    QTableWidget *people = nullptr;
    QTableWidget *computers = nullptr;
    QComboBox *nameA = nullptr;
    QComboBox *nameB = nullptr;
    QLabel *lblHeadToHead = nullptr;
    QTableWidget *recent = nullptr;

    // The name a computer seat is listed under: its name and strength.
    static QString computerName(const Standing &s);

signals:
    void backRequested();
    // "Смотреть повтор": the replay record kept with a stored match.
    void replayRequested(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fillStandings(QTableWidget *table, const QList<Standing> &list, bool computer);
    void updateHeadToHead();

    const RecordsDb *m_records = nullptr;
    QList<Standing> m_names; // the head-to-head choices, people first
};
