#include "core/practice/DailyChallenge.h"

#include <QList>

#include <algorithm>
#include <numeric>

namespace DailyChallenge {

namespace {

// SplitMix64: a small, fixed generator, so the shuffle is the same on every machine and
// with every library.
quint64 splitMix(quint64 &s)
{
    quint64 z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

QList<int> roundOrder(qint64 round, int count)
{
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    quint64 s = quint64(round);
    for (int i = count - 1; i > 0; --i)
        std::swap(order[i], order[int(splitMix(s) % quint64(i + 1))]);
    return order;
}

// Floor division, for the days before the first round too.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

int indexFor(const QDate &date, int count)
{
    if (count <= 0 || !date.isValid())
        return -1;
    const qint64 day = date.toJulianDay();
    // Two take turns: any shuffle of a round would meet the last day of the one before.
    if (count == 2)
        return int(day - floorDiv(day, 2) * 2);
    const qint64 round = floorDiv(day, count);
    const int place = int(day - round * count);
    QList<int> order = roundOrder(round, count);
    // Swapping the first two leaves the round's last day as it was.
    if (count > 2 && order.first() == roundOrder(round - 1, count).last())
        std::swap(order[0], order[1]);
    return order.at(place);
}

QString pick(const QDate &date, QStringList names)
{
    names.sort();
    const int i = indexFor(date, int(names.size()));
    return i < 0 ? QString() : names.at(i);
}

} // namespace DailyChallenge
