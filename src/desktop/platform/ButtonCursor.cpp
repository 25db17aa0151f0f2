/*
 * Animates the cursor of whichever push button the mouse is over by filtering all of the
 * application's events. A single-shot timer moves through the cursor's steps, and each step
 * restarts it with that step's time.
 */
#include "desktop/platform/ButtonCursor.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>

ButtonCursor::ButtonCursor(AniCursor cursor, QObject *parent)
    : QObject(parent), m_cursor(std::move(cursor))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ButtonCursor::advance);
    qApp->installEventFilter(this);
    // Buttons that exist already show the first frame at once.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *b = qobject_cast<QPushButton *>(w))
            b->setCursor(m_cursor.frames().value(m_cursor.steps().value(0).frame));
}

ButtonCursor::~ButtonCursor()
{
    qApp->removeEventFilter(this);
}

bool ButtonCursor::eventFilter(QObject *watched, QEvent *event)
{
    if (m_cursor.isEmpty())
        return false;
    auto *button = qobject_cast<QPushButton *>(watched);
    if (!button)
        return false;
    switch (event->type()) {
    case QEvent::Polish:
        // Polish reaches a button before it first shows, so buttons made later also start on the
        // first step's image.
        button->setCursor(m_cursor.frames().value(m_cursor.steps().value(0).frame));
        break;
    case QEvent::Enter:
        m_button = button;
        // Set to -1 so that advance begins at step 0.
        m_step = -1;
        advance();
        break;
    case QEvent::Leave:
        // A Leave from another button does not stop the one being animated. A button that is left
        // keeps the image last set on it.
        if (m_button == button) {
            m_timer.stop();
            m_button = nullptr;
        }
        break;
    default:
        break;
    }
    return false;
}

void ButtonCursor::advance()
{
    // m_button is a QPointer, so a deleted button stops the animation here.
    if (!m_button)
        return;
    m_step = (m_step + 1) % m_cursor.steps().size();
    const AniCursor::Step step = m_cursor.steps().at(m_step);
    m_button->setCursor(m_cursor.frames().at(step.frame));
    m_timer.start(step.ms);
}
