#pragma once

#include "desktop/platform/FormWindow.h"

#include <array>

class Platform;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;

// "Хроника Рыбы": a strip of four periods of the game's history, wider than the window
// and scrolled by HS, and under it the heading of the latest period. Clicking a period
// asks for its page; the pages themselves are another window's business.
class frmXronika : public FormWindow
{
    Q_OBJECT

public:
    explicit frmXronika(Platform &platform, QWidget *parent = nullptr);

    // Paints the four areas and the latest period's heading in the normal colour.
    void Reset();

    // The period texts that the period window shows, 0..3; S4 heads the event list.
    QString S0, S1, S2, S3, S4;
    QString SRybaPrist, SRybaProf, SRybaMnogo;
    // The title of period 0..3, and of the latest period (4).
    QString periodTitle(int period) const;
    QString periodText(int period) const;

    qint16 LastValue = 0;
    const QColor FCol{255, 255, 192}; // the area under the mouse
    const QColor BCol{224, 224, 224}; // the areas otherwise

    std::array<QWidget *, 4> shp{};
    std::array<QLabel *, 4> lbl{};
    QLabel *Label3 = nullptr; // kinds of the game on areas 1 and 2
    QLabel *Label4 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *lblRK = nullptr;
    QLabel *lblYears = nullptr;
    QLabel *lblExt = nullptr;
    QScrollBar *HS = nullptr;
    QPushButton *cmdLinks = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdExit = nullptr;
    QMenu *mnuVS = nullptr; // dated events, never shown

signals:
    // 0..3: a period of the strip; 4: the latest period's events.
    void periodRequested(int period);
    void backRequested();
    void exitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void scrolled(int value);
    void highlight(QWidget *area);
    void clicked(QObject *control);
    void openPage(const QString &file, const QString &missing);
    void openAddress();
    QLabel *linkLabel(QLabel *l);

    Platform &m_platform;
};
