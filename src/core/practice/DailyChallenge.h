#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The challenge of the day: the same for every player on a date, with no network. The
// days are cut into rounds as long as the list; each round takes every challenge once,
// in an order shuffled by the round's number, and two days in a row never share one
// (a round that would begin with the last one's challenge begins with its second;
// two challenges simply take turns).
namespace DailyChallenge {

// The index into a list of `count` challenges for `date`; -1 for an empty list.
int indexFor(const QDate &date, int count);
// The challenge of `date` among `names`, taken in sorted order so that the order the
// folder lists them in does not matter; "" for none.
QString pick(const QDate &date, QStringList names);

} // namespace DailyChallenge
