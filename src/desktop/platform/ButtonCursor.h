#pragma once

#include "desktop/platform/AniCursor.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QAbstractButton>

// Gives every push button of the program, present and future, an animated cursor: it
// watches the application's events and animates the cursor of the button under the
// mouse.
class ButtonCursor : public QObject
{
    Q_OBJECT

public:
    explicit ButtonCursor(AniCursor cursor, QObject *parent = nullptr);
    ~ButtonCursor() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The button being animated, if any.
    QAbstractButton *hovered() const { return m_button; }
    int currentStep() const { return m_step; }

private:
    void advance();

    AniCursor m_cursor;
    QPointer<QAbstractButton> m_button;
    QTimer m_timer;
    int m_step = 0;
};
