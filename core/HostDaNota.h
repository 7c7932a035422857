// Which consumer pages a receipt's code may make the client fetch: only the hosts the settings
// list (the states' official pages), and never, through a name, an address of this machine or
// of a private network.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// Empty when `url` may be fetched, with `fixarEm` set to the "host:port:address" the fetch must
// connect to; otherwise the reason, naming the host, ready to show. "*.gov.br" in `permitidos`
// matches every name under gov.br; a name or address written whole is the administrator's own
// choice and is trusted whatever it resolves to. Resolves names (blocking: call it off the
// user-interface thread).
QString ConferirHostDaNota(const QUrl &url, const QStringList &permitidos, QByteArray &fixarEm);
