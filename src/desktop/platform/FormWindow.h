#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;

// A fixed-size window of the front door: centred on the screen, one back colour, a
// caption, and helpers that place controls where the window's design puts them.
class FormWindow : public QWidget
{
    Q_OBJECT

public:
    FormWindow(QSize size, const QColor &back, const QString &title, QWidget *parent = nullptr);

    // Shows this window in the window state (normal, minimised, maximised) of `from`.
    void showFrom(const QWidget *from);

    // The button that ENTER presses wherever the focus is, unless the focus is on
    // another button, which ENTER then presses.
    void setDefaultButton(QPushButton *button);
    QPushButton *defaultButton() const { return m_default; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    QPushButton *button(const char *name, const QString &text, QRect geometry, const QColor &back,
                        const QString &toolTip = {});
    QLabel *label(const char *name, const QString &text, QRect geometry, bool bold = false,
                  qreal pointSize = 0, QWidget *parent = nullptr);
    void centre();

private:
    // A window larger than its screen (a small screen, or the interface scaled up) shows
    // its controls on a sheet that scrolls, so none is out of reach; the sheet follows the
    // keyboard's focus.
    void fitScreen();

    QPushButton *m_default = nullptr;
    QWidget *m_sheet = nullptr;
};
