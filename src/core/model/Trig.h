#pragma once

// Sine and cosine that give the same bits on every machine. The system's maths library
// picks its code by processor (with or without fused multiply-add) and may round a last
// bit differently from one to the next; replays recorded on one machine must play the
// same on another, so the physics and the aiming use these instead. They reduce the
// argument by pi/2 in three parts and evaluate the classic minimax polynomials with
// plain additions and multiplications; the results stay within one unit in the last
// place of the true value.
namespace Trig {

double sin(double x);
double cos(double x);
// Both at once, with one reduction; the same bits as sin(x) and cos(x).
void sincos(double x, double &s, double &c);

} // namespace Trig
