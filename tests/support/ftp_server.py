#!/usr/bin/python3
"""A real FTP server on loopback for the tests and the demo (pyftpdlib).

Prints "PORT <n>" once it listens. Besides plain pyftpdlib it lists with a wildcard mask, in the
order the files were last modified (as a back office's server may), and can refuse deletions:
while the file CONTROL/refuse-delete holds a number above 0, each DELE is refused and the number
goes down by one. With --control, every command received is appended to CONTROL/commands.log.

A hostile server for the limits: while CONTROL/hostile names a mode, that command misbehaves:
  silent-retr    RETR gets no reply at all
  stall-retr     RETR opens the data connection and sends nothing
  endless-retr   RETR sends data that never ends
  endless-list   LIST sends a listing that never ends
  silent-stor    STOR gets no reply at all
  refuse-rename  RNTO is refused
  drop-once      the next command finds the connection gone (closed unanswered, as a server
                 drops a connection that sat idle); the mode then ends
"""
import argparse
import fnmatch
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

try:
    from pyftpdlib.handlers import TLS_FTPHandler
except ImportError:  # pyOpenSSL missing
    TLS_FTPHandler = None



def die_with_parent():
    """A test that crashes must not leave its server behind."""
    try:
        import ctypes
        import signal
        ctypes.CDLL("libc.so.6").prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except OSError:
        pass

if TLS_FTPHandler is not None:
    from pyftpdlib.handlers import TLS_DTPHandler

    class TlsDataChannel(TLS_DTPHandler):
        """Lets the client start the data connection's TLS handshake before the transfer command
        arrives (as libcurl does); pyftpdlib would otherwise drop such a connection."""

        def readable(self):
            if not self._initialized and not self.receive:
                return bool(getattr(self, "_ssl_accepting", False))
            return super().readable()


class Endless:
    """A producer that never runs dry."""

    def __init__(self, chunk):
        self.chunk = chunk

    def more(self):
        return self.chunk


ENDLESS_LISTING = b"-rw-r--r--   1 owner    group       1024 Jan 01 00:00 Corvalenv9.9.exe\r\n" * 512


def make_handler(base, control):
    class Handler(base):
        def hostile_mode(self):
            if not control:
                return ""
            try:
                with open(os.path.join(control, "hostile")) as f:
                    return f.read().strip()
            except OSError:
                return ""

        def pre_process_command(self, line, cmd, arg):
            if control:  # every command, for tests that count them (the password is not kept)
                with open(os.path.join(control, "commands.log"), "a") as f:
                    f.write((cmd if cmd == "PASS" else line) + "\n")
            mode = self.hostile_mode() if self.authenticated else ""
            if mode == "drop-once":
                os.remove(os.path.join(control, "hostile"))
                self.close()
                return None
            if (cmd, mode) in (("RETR", "silent-retr"), ("STOR", "silent-stor")):
                return None
            if cmd == "RETR" and mode == "stall-retr":
                self.respond("150 File status okay. About to open data connection.")
                return None
            if cmd == "RETR" and mode == "endless-retr":
                self.respond("150 File status okay. About to open data connection.")
                self.push_dtp_data(Endless(b"x" * 65536), isproducer=True, cmd="RETR")
                return None
            if cmd == "LIST" and mode == "endless-list":
                self.respond("150 File status okay. About to open data connection.")
                self.push_dtp_data(Endless(ENDLESS_LISTING), isproducer=True, cmd="LIST")
                return None
            if cmd == "RNTO" and mode == "refuse-rename":
                self.respond("550 Rename refused.")
                return None
            # A wildcard in LIST is a mask on the current folder, not a path.
            if cmd == "LIST" and arg and any(c in arg for c in "*?["):
                self._mask = os.path.basename(arg)
                arg = os.path.dirname(arg)
            else:
                self._mask = None
            return super().pre_process_command(line, cmd, arg)

        def ftp_LIST(self, path):
            mask = getattr(self, "_mask", None)
            if not mask:
                return super().ftp_LIST(path)
            try:
                names = [n for n in self.run_as_current_user(self.fs.listdir, path) if fnmatch.fnmatchcase(n, mask)]
                names.sort(key=lambda n: os.stat(os.path.join(path, n)).st_mtime_ns)
                iterator = self.fs.format_list(path, names)
            except OSError as err:
                self.respond("550 %s." % err.strerror)
                return None
            from pyftpdlib.handlers import BufferedIteratorProducer
            self.push_dtp_data(BufferedIteratorProducer(iterator), isproducer=True, cmd="LIST")
            return path

        def ftp_DELE(self, path):
            if control:
                counter = os.path.join(control, "refuse-delete")
                try:
                    with open(counter) as f:
                        left = int(f.read().strip() or 0)
                except (OSError, ValueError):
                    left = 0
                if left > 0:
                    with open(counter, "w") as f:
                        f.write(str(left - 1))
                    self.respond("550 Delete refused.")
                    return None
            return super().ftp_DELE(path)

    return Handler


def main():
    die_with_parent()
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--user", action="append", default=[], help="NAME:PASSWORD")
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--certfile")
    p.add_argument("--control")
    a = p.parse_args()

    logging.basicConfig(level=logging.DEBUG if os.environ.get("FTP_DEBUG") else logging.WARNING)
    authorizer = DummyAuthorizer()
    for u in a.user or ["vmftp:secret"]:
        name, _, password = u.partition(":")
        authorizer.add_user(name, password, a.root, perm="elradfmwMT")

    if a.certfile:
        if TLS_FTPHandler is None:
            sys.exit("FTPS needs pyOpenSSL")
        handler = make_handler(TLS_FTPHandler, a.control)
        handler.dtp_handler = TlsDataChannel
        handler.certfile = a.certfile
        handler.tls_control_required = True
        handler.tls_data_required = True
    else:
        handler = make_handler(FTPHandler, a.control)
    handler.authorizer = authorizer
    handler.banner = "Corvalen test FTP server ready."

    server = FTPServer(("127.0.0.1", a.port), handler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
