#pragma once

#include <QString>
#include <QtGlobal>

// The text forms of numbers in the game's files.

// Decimal digits with "-" for negatives and "." as the decimal point, at most 15
// significant digits, a 0 before the point below 1 (0.25, -0.25). Very small or
// large magnitudes (below 1E-04, from 1E+15) take the exponent form 1.5E-05.
QString NumToText(double x);

// As NumToText, but zero and positive values get a leading blank and no 0 stands
// before the point: " 5", " 0", "-3", " .25", "-.25".
QString NumToSpacedText(double x);

// Reads the longest leading decimal number: blanks, tabs and line feeds are skipped
// anywhere in it; optional sign, digits with at most one ".", optional exponent with
// "E" or "D". No number gives 0. A magnitude too large for a double is an overflow:
// *ok becomes false and the result is an infinity of the number's sign, which callers
// that need a finite value refuse as well. A magnitude too small for a double is 0.
double TextToNum(const QString &s, bool *ok = nullptr);

// TextToNum rounded half to even into 16 bits. *ok is false when the value lies
// outside -32768..32767; the result is then 0.
qint16 TextToInt(const QString &s, bool *ok);
