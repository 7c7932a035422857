// What a network operation reports: success, or an error with its kind and text.
#pragma once
#include <QString>

enum class NetErrorKind {
    None,
    Reset,          // the peer reset the connection (a Windows server reports it as 10054)
    ClosedByServer, // the peer closed the connection while we waited for it
    Timeout,
    Certificate, // the peer's certificate could not be verified
    TooLarge,    // the peer sent more than the caller's cap
    Cancelled,   // the owner gave up (the member cancelled, or the program is closing)
    Other,
};

struct NetResult {
    bool ok = true;
    NetErrorKind kind = NetErrorKind::None;
    QString text;

    static NetResult success() { return {}; }
    static NetResult failure(NetErrorKind k, const QString &t) { return {false, k, t}; }
};
