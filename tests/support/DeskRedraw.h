#pragma once

#include "core/model/MatchState.h"
#include "desktop/desk/DeskPainter.h"

#include <QImage>

// The desk drawn afresh from the state by a painter of its own, as the end of a motion
// draws it: the empty desk, every living fish in index order, then the posts. Each call
// clears that painter's surface first, so nothing of an earlier picture is kept; only
// the fish shapes and names it has drawn before are not laid out again.
class DeskRedraw
{
public:
    explicit DeskRedraw(const MatchState &s) : m_state(s), m_painter(s) {}

    const QImage &operator()(QSize size)
    {
        m_painter.ensureSize(size);
        return redraw();
    }
    // At the scale, the size and the look of another painter's surface.
    const QImage &operator()(const DeskPainter &like)
    {
        m_painter.setFishLook(like.fishLook());
        m_painter.reshape(like.scale(), like.size());
        return redraw();
    }

private:
    const QImage &redraw()
    {
        m_painter.Clear();
        m_painter.UpdateWindow(nullptr);
        if (m_state.PipaOn)
            m_painter.PipaUpdate();
        return m_painter.surface();
    }

    const MatchState &m_state;
    DeskPainter m_painter;
};
