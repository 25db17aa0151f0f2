#pragma once

#include <QHostAddress>
#include <QUrl>

// The network tools talk only to a server on this machine: a load or an attack is never
// pointed at anyone else's.
inline bool isLoopback(const QUrl &url)
{
    if (url.host() == QLatin1String("localhost"))
        return true;
    const QHostAddress address(url.host());
    return address == QHostAddress(QHostAddress::LocalHost) ||
           address == QHostAddress(QHostAddress::LocalHostIPv6);
}
