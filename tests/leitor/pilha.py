"""The client as a member's desktop runs it, for the screen-reader journeys.

Starts on loopback a real FTP server, the back-office emulator and an HTTPS server (postal codes),
writes a settings file for them and starts the client under X11 with Qt's accessibility bridge on.
Everything started here is ended by `encerrar` (and dies with this process if it crashes).
"""
import os
import re
import secrets
import signal
import subprocess
import time

PYTHON = "/usr/bin/python3"


def _morrer_com_o_pai():
    import ctypes
    ctypes.CDLL("libc.so.6").prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


class Pilha:
    def __init__(self, build, fontes, pasta):
        self.build, self.fontes, self.pasta = build, fontes, pasta
        self.processos = {}

    def _iniciar(self, nome, comando, **opcoes):
        log = open(os.path.join(self.pasta, nome + ".log"), "w")
        self.processos[nome] = subprocess.Popen(comando, stdout=log, stderr=subprocess.STDOUT,
                                                preexec_fn=_morrer_com_o_pai, **opcoes)

    def _porta(self, nome):
        log = os.path.join(self.pasta, nome + ".log")
        for _ in range(200):
            with open(log) as f:
                achada = re.search(r"^PORT (\d+)", f.read(), re.M)
            if achada:
                return achada.group(1)
            time.sleep(0.05)
        raise RuntimeError(nome + " did not start; see " + log)

    def _certificados(self):
        tls = os.path.join(self.pasta, "tls")
        os.makedirs(tls)
        def openssl(*args):
            subprocess.run(["openssl", *args], cwd=tls, check=True, capture_output=True)
        ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
        openssl("req", "-x509", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Leitor CA")
        openssl("req", *ec, "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1")
        with open(os.path.join(tls, "server.ext"), "w") as f:
            f.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n")
        openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                "-out", "server.pem", "-days", "2", "-extfile", "server.ext")
        return tls

    def iniciar(self):
        for sub in ("ftp", "cliente"):
            os.makedirs(os.path.join(self.pasta, sub), mode=0o700)
        senha = secrets.token_hex(12)
        suporte = os.path.join(self.fontes, "tests", "support")
        self._iniciar("ftp", [PYTHON, os.path.join(suporte, "ftp_server.py"), "--root", os.path.join(self.pasta, "ftp"),
                              "--user", "vmftp:" + senha])
        tls = self._certificados()
        self._iniciar("web", [PYTHON, os.path.join(suporte, "web_server.py"), "--certfile", os.path.join(tls, "server.pem"),
                              "--keyfile", os.path.join(tls, "server.key"),
                              "--ceps", os.path.join(self.fontes, "scripts", "demo-data", "ceps.json")])
        self.sms = os.path.join(self.pasta, "sms.txt")
        self._iniciar("backoffice", [os.path.join(self.build, "backoffice", "corvalen-backoffice"), "--root",
                                     os.path.join(self.pasta, "ftp"), "--db", os.path.join(self.pasta, "backoffice.db"),
                                     "--outbox", self.sms, "--poll-ms", "100"])
        ini = os.path.join(self.pasta, "corvalen.ini")
        with open(os.open(ini, os.O_WRONLY | os.O_CREAT, 0o600), "w") as f:
            f.write(f"[ftp]\nhost = 127.0.0.1\nport = {self._porta('ftp')}\nuser = vmftp\npassword = {senha}\n"
                    "[exchange]\nidentification = 12345678901\n"
                    f"[cep]\nbase_url = https://127.0.0.1:{self._porta('web')}\n"
                    f"[tls]\nca_file = {os.path.join(tls, 'ca.pem')}\n"
                    f"[client]\nworkdir = {os.path.join(self.pasta, 'cliente')}\n")
        # A runtime folder of its own: a client the developer has open is not "already open" here.
        runtime = os.path.join(self.pasta, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        ambiente = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_RUNTIME_DIR=runtime)
        self._iniciar("cliente", [os.path.join(self.build, "app", "Corvalen"), "--config", ini], env=ambiente)

    def focar_janela(self):
        """Gives the client's main window the keyboard (there is no window manager to do it). The
        splash comes first under the same title: the main window is the one that follows it."""
        primeira, fim = None, time.monotonic() + 30
        while time.monotonic() < fim:
            vistas = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Corvalen$"],
                                    capture_output=True, text=True).stdout.split()
            primeira = primeira or (vistas[0] if vistas else None)
            seguintes = [v for v in vistas if v != primeira]
            if len(vistas) == 1 and (seguintes or time.monotonic() > fim - 15):
                subprocess.run(["xdotool", "windowfocus", "--sync", vistas[0]], check=True)
                return
            time.sleep(0.1)
        raise RuntimeError("the client's main window never showed")

    def codigo_sms(self):
        """The last code the back office sent by SMS (four digits at the end of its line)."""
        for _ in range(100):
            if os.path.exists(self.sms):
                with open(self.sms) as f:
                    codigos = re.findall(r"(\d{4})\D*$", f.read(), re.M)
                if codigos:
                    return codigos[-1]
            time.sleep(0.1)
        raise RuntimeError("no SMS was sent")

    def pausar_back_office(self, pausado):
        self.processos["backoffice"].send_signal(signal.SIGSTOP if pausado else signal.SIGCONT)

    def encerrar(self):
        for processo in reversed(list(self.processos.values())):
            try:
                processo.send_signal(signal.SIGCONT)
                processo.terminate()
                processo.wait(timeout=5)
            except subprocess.TimeoutExpired:
                processo.kill()
                processo.wait()
            except ProcessLookupError:
                pass
