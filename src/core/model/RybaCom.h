#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// A team of one to four players; an empty ComName marks a free slot.
struct RybaCom
{
    QString ComName = QStringLiteral("Команда");
    qint16 Kolvo = 4;
    QString Ryba1 = QStringLiteral("Рыба1");
    QString Ryba2 = QStringLiteral("Рыба2");
    QString Ryba3 = QStringLiteral("Рыба3");
    QString Ryba4 = QStringLiteral("Рыба4");
    qint16 Score = 0;
    // Who plays players 1..4: 0 a person, 1..3 the computer at that strength.
    std::array<qint16, 4> Comp{};
};
