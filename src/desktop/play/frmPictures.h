#pragma once

#include "desktop/platform/FormWindow.h"

class MatchFigures;
class MatchState;
class PathPicture;
class QChartView;
class QLineSeries;
class QTableWidget;

// "Как это было": the match just played in pictures: the desk as it ended with every
// fish's path and the places fish perished, the fish alive after each turn, and each
// player's figures. It opens over the results and closes back to them.
class frmPictures : public FormWindow
{
    Q_OBJECT

public:
    frmPictures();

    // Fills the window from the match's state and its figures.
    void showMatch(const MatchState &state, const MatchFigures &figures);

    PathPicture *desk = nullptr;
    QChartView *chart = nullptr;
    QLineSeries *alive = nullptr;
    QTableWidget *players = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
