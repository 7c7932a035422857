#!/usr/bin/python3
"""A real SMTP server on loopback for the tests and the demo (aiosmtpd).

Prints "PORT <n>" once it listens. Requires AUTH LOGIN (or PLAIN) with the given account, offers
STARTTLS when given a certificate, and keeps each accepted message as MAILDIR/<n>.eml. While the
file CONTROL/fail-data exists, every message is refused at the end of DATA.
"""
import argparse
import asyncio
import itertools
import os
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword



def die_with_parent():
    """A test that crashes must not leave its server behind."""
    try:
        import ctypes
        import signal
        ctypes.CDLL("libc.so.6").prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except OSError:
        pass

class Handler:
    def __init__(self, maildir, control):
        self.maildir = maildir
        self.control = control
        self.counter = itertools.count(1)

    async def handle_DATA(self, server, session, envelope):
        if self.control and os.path.exists(os.path.join(self.control, "fail-data")):
            return "554 Transaction failed: mailbox unavailable"
        n = next(self.counter)
        path = os.path.join(self.maildir, "%04d.eml" % n)
        with open(path + ".part", "wb") as f:
            f.write(("X-Envelope-From: %s\r\n" % envelope.mail_from).encode())
            f.write(("X-Envelope-To: %s\r\n" % ",".join(envelope.rcpt_tos)).encode())
            f.write(envelope.original_content or envelope.content)
        os.rename(path + ".part", path)
        print("MAIL %s" % path, flush=True)
        return "250 Message accepted"


def main():
    die_with_parent()
    p = argparse.ArgumentParser()
    p.add_argument("--maildir", required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--certfile")
    p.add_argument("--keyfile")
    p.add_argument("--control")
    a = p.parse_args()
    os.makedirs(a.maildir, exist_ok=True)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == a.user \
            and auth_data.password.decode() == a.password
        # handled=False: aiosmtpd itself answers 535 to a refused password.
        return AuthResult(success=ok, handled=False)

    tls = None
    if a.certfile:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(a.certfile, a.keyfile)

    handler = Handler(a.maildir, a.control)

    def factory():
        return SMTP(handler, hostname="corvalen-test", authenticator=authenticator, auth_required=True,
                    auth_require_tls=bool(tls), tls_context=tls, require_starttls=bool(tls))

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(loop.create_server(factory, "127.0.0.1", a.port))
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()


if __name__ == "__main__":
    main()
