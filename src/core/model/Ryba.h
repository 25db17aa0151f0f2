#pragma once

#include <QString>
#include <QtGlobal>

// A fish: a flat tag on the desk, a body circle of radius RybaR (20) around
// (Xpos, Ypos) and a head circle of radius RybaD (14) centred RybaD pixels along Phi.
struct Ryba
{
    qint16 Xpos = 0; // centre of the body, whole desk pixels
    qint16 Ypos = 0;
    double Xvec = 0; // speed units: a step moves Xvec * 0.00666666 pixels
    double Yvec = 0;
    quint32 Col = 0;    // fill colour, &H00BBGGRR
    bool Life = true;   // on the desk and in play
    bool AVrez = false; // already met another fish in the current sweep
    qint16 Com = 0;     // team: 0 first, anything else second
    double u = 0;       // angular speed: a step adds u / 80 radians to Phi
    double Phi = 0;     // heading, radians from straight up, clockwise on screen
    QString RName;      // player name; the desk shows its first five characters
    qint16 Sginul = 0;  // other players' fish that perished during this fish's turns
};
