#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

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

protected:
    QPushButton *button(const char *name, const QString &text, QRect geometry, const QColor &back,
                        const QString &toolTip = {});
    QLabel *label(const char *name, const QString &text, QRect geometry, bool bold = false,
                  qreal pointSize = 0, QWidget *parent = nullptr);
    void centre();
};
