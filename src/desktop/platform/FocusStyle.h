#pragma once

#include <QProxyStyle>

// The program's style with a focus mark that reads on every button colour: a button that
// has the keyboard's focus gets a dark frame two pixels wide just inside its edge, over
// the thin one the style draws, which all but vanishes on the game's pink buttons.
class FocusStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
