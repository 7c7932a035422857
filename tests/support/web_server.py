#!/usr/bin/python3
"""A small HTTP(S) server on loopback for the tests and the demo.

Prints "PORT <n>" once it listens. Answers the postal-code path "/ws/<digits>/json" like the
public service: the address for a known code, {"erro": true} for an unknown one and 400 for a
malformed one. Anything under "/silent/" is never answered, to test time-outs, and anything
under "/endless/" gets a body that never ends, to test size caps. Files under
--static are served as they are (player page, playlist, payment page). "/nfce/consulta?p=KEY|..."
serves the consumer page "nfce/KEY.html" of --static as its bytes, with "{{ONTEM}}" written as
yesterday's date, the Content-Type of "nfce/KEY.type" and the status of "nfce/KEY.status" when
there are such files (a portal's browser check comes with 403). While the file "stream-off"
exists in --control, playlists ("*.m3u8") answer 404: the live stream is off the air.
"""
import argparse
import datetime
import json
import os
import re
import ssl
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer



def die_with_parent():
    """A test that crashes must not leave its server behind."""
    try:
        import ctypes
        import signal
        ctypes.CDLL("libc.so.6").prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except OSError:
        pass

def main():
    die_with_parent()
    p = argparse.ArgumentParser()
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--certfile")
    p.add_argument("--keyfile")
    p.add_argument("--ceps", help="JSON file: postal code digits -> address object")
    p.add_argument("--static", help="folder of files served as they are")
    p.add_argument("--control", help="folder whose file stream-off takes the live stream off the air")
    a = p.parse_args()

    ceps = {}
    if a.ceps:
        with open(a.ceps, encoding="utf-8") as f:
            ceps = json.load(f)
    forever = threading.Event()

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def reply(self, status, body, kind="application/json; charset=utf-8"):
            data = body.encode("utf-8") if isinstance(body, str) else body
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def do_GET(self):
            path = self.path.split("?")[0]
            if path.startswith("/silent/"):
                forever.wait()
                return
            if path.startswith("/endless/"):
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Connection", "close")
                self.end_headers()
                chunk = b" " * 65536
                try:
                    while True:
                        self.wfile.write(chunk)
                except OSError:
                    pass
                self.close_connection = True
                return
            if a.control and path.endswith(".m3u8") and os.path.exists(os.path.join(a.control, "stream-off")):
                self.reply(404, "off the air", "text/plain")
                return
            if path == "/nfce/consulta" and a.static:
                # The key is the parameter "p" (any case, any place), up to the first "|".
                query = urllib.parse.unquote(self.path.partition("?")[2])
                m = re.search(r"(?:^|[&;])[pP]=([^&;|]*)", query)
                key = re.sub(r"[\s.]", "", m.group(1)).upper() if m else ""
                local = os.path.join(a.static, "nfce", key + ".html")
                # Digits, and capitals where the emitter's alphanumeric CNPJ stands.
                if re.fullmatch(r"\d{6}[0-9A-Z]{14}\d{24}", key) and os.path.isfile(local):
                    yesterday = datetime.date.today() - datetime.timedelta(days=1)
                    with open(local, "rb") as f:
                        page = f.read().replace(b"{{ONTEM}}", yesterday.strftime("%d/%m/%Y").encode())
                    # A page may name its own Content-Type in KEY.type (another charset, none).
                    kind = "text/html; charset=utf-8"
                    if os.path.isfile(local[:-5] + ".type"):
                        with open(local[:-5] + ".type", encoding="ascii") as f:
                            kind = f.read().strip()
                    status = 200
                    if os.path.isfile(local[:-5] + ".status"):
                        with open(local[:-5] + ".status", encoding="ascii") as f:
                            status = int(f.read().strip())
                    self.reply(status, page, kind)
                else:
                    self.reply(404, "<html><body>Nota não encontrada</body></html>", "text/html; charset=utf-8")
                return
            m = re.fullmatch(r"/ws/([^/]*)/json/?", path)
            if m:
                digits = m.group(1)
                if not re.fullmatch(r"\d{8}", digits):
                    self.reply(400, "<html><body><h1>Http 400</h1></body></html>", "text/html; charset=utf-8")
                elif digits in ceps:
                    self.reply(200, json.dumps(ceps[digits], ensure_ascii=False, indent=2))
                else:
                    self.reply(200, '{\n  "erro": true\n}')
                return
            if a.static:
                local = os.path.normpath(os.path.join(a.static, path.lstrip("/")))
                if local.startswith(os.path.abspath(a.static)) and os.path.isfile(local):
                    kind = "text/html; charset=utf-8" if local.endswith(".html") else "application/vnd.apple.mpegurl"
                    with open(local, "rb") as f:
                        self.reply(200, f.read(), kind)
                    return
            self.reply(404, "not found", "text/plain")

    server = ThreadingHTTPServer(("127.0.0.1", a.port), Handler)
    server.daemon_threads = True
    if a.certfile:
        ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        ctx.load_cert_chain(a.certfile, a.keyfile)
        server.socket = ctx.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
