#!/usr/bin/python3
"""The member's main journeys done with the keyboard alone while a screen reader listens.

The client runs under X11 on a virtual display with Qt's AT-SPI bridge on, against the real
back-office emulator; keys are pressed for real (xdotool) and what a screen reader is given is
heard over the accessibility bus of a D-Bus session: at each step the focused object's name and
role, the page it is on (a named pane, read on entering it), alerts, toggles and the busy wait.

Usage: jornadas.py --build BUILD_DIR --fontes SOURCE_DIR
Starts its own virtual display and D-Bus session; everything it starts ends with it.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

AQUI = os.path.dirname(os.path.abspath(__file__))
LIMITE_S = 420


def tecla(*teclas):
    subprocess.run(["xdotool", "key", "--delay", "120", *teclas], check=True)


def digitar(texto):
    subprocess.run(["xdotool", "type", "--delay", "40", texto], check=True)


class Jornadas:
    def __init__(self, ouvinte, pilha):
        self.o, self.pilha = ouvinte, pilha

    # What is heard.
    def foco(self, nome=None, papel=None, pagina=None, tempo=15):
        def bate(e):
            return (e.tipo == "foco" and (nome is None or (nome(e.nome) if callable(nome) else e.nome == nome)) and
                    (papel is None or e.papel == papel))
        o_que = f"the focus on {nome!r} ({papel})" if nome else "a focus"
        e = self.o.esperar(bate, o_que, tempo)
        if pagina is not None:
            assert e.pagina == pagina, f"{e} is not on the page {pagina!r}"
        return e

    def chegar(self, pagina, tempo=15):
        """The focus arriving on `pagina` (whatever was told on the way)."""
        return self.o.esperar(lambda e: e.tipo == "foco" and e.pagina == pagina, f"the focus on the page {pagina!r}", tempo)

    def alerta(self, nome, tempo=15):
        return self.o.esperar(lambda e: e.tipo == "alerta" and e.nome == nome, f"the alert {nome!r}", tempo)

    def nada_de_alerta(self, tempo=1.0):
        alertas = [str(e) for e in self.o.esvaziar(tempo) if e.tipo == "alerta" or e.na_mensagem]
        assert not alertas, "a message came: " + "; ".join(alertas)

    def tab_ate(self, nome, tecla_=("Tab",), vezes=20):
        """Tab (or the keys given) until the focus is on `nome`. A date box takes a Tab per field
        without a new focus: a key that moves no focus is pressed again."""
        vistos = []
        for _ in range(vezes):
            tecla(*tecla_)
            fim = time.monotonic() + 1.5
            while (e := self.o.proximo(max(0.0, fim - time.monotonic()))) is not None:
                if e.tipo != "foco":
                    continue
                if e.nome == nome:
                    return e
                vistos.append(str(e))
                break
        raise AssertionError(f"{tecla_} never reached {nome!r}; went round\n    " + "\n    ".join(vistos))

    def escape_ate(self, pagina, vezes=6):
        for _ in range(vezes):
            tecla("Escape")
            e = self.foco(tempo=5)
            if e.pagina == pagina:
                return e
        raise AssertionError(f"Escape never went back to {pagina!r}")

    # The journeys, in the order a member meets them.
    def entrada(self):
        e = self.foco("CPF", "texto", "Entrar", tempo=60)
        assert e.texto == "", f"the empty document box reads {e.texto!r}"

    def recuperacao(self):
        self.tab_ate("Esqueceu a senha ?")
        tecla("Return")
        self.foco("CPF", "texto", "Recuperar senha")
        self.tab_ate("Telefone de contato")
        # Leaving the empty phone box either way is no fault: the check waits for "Enviar".
        tecla("Tab")
        e = self.foco(tempo=5)
        assert e.nome != "Telefone de contato", "Tab did not leave the phone box"
        self.nada_de_alerta()
        tecla("shift+Tab")
        self.foco("Telefone de contato")
        tecla("shift+Tab")
        self.foco("Código do país", "texto", "Recuperar senha")
        self.nada_de_alerta()
        self.escape_ate("Entrar")

    def cadastro(self):
        self.tab_ate("Ainda não sou amigo")
        tecla("Return")
        self.foco("CPF", "texto", "Cadastro — 1 de 3")
        digitar("11144477735")
        tecla("Tab")
        self.foco("Nome", "texto", "Cadastro — 1 de 3")
        digitar("MARIA OUVINTE")
        for legenda in ("Ano", "Mês", "Dia", "Sexo"):
            tecla("Tab")
            e = self.foco(papel="combo")
            assert e.legenda.replace("*", "").strip() == legenda or e.nome == legenda, f"{e} is not told as {legenda!r}"
        tecla("Down")  # "Feminino"
        self.tab_ate("Continuar")
        tecla("Return")
        self.foco("Telefone de contato", "texto", "Cadastro — 2 de 3")
        digitar("91987654321")
        tecla("Tab")
        self.foco("Email", "texto")
        digitar("maria.ouvinte@example.org")
        tecla("Tab")
        self.foco("CEP", "texto")
        digitar("66010020")
        tecla("Tab")
        self.foco("Número", "texto", "Cadastro — 2 de 3")
        digitar("101")
        self.tab_ate("Continuar")
        tecla("Return")
        self.foco("Dígito 1 do código", "texto", "Confirmar telefone")
        self.foco("Aguarde...", "barra de progresso")  # the code goes by SMS
        self.foco("Dígito 1 do código", "texto", "Confirmar telefone")
        digitar(self.pilha.codigo_sms())
        self.foco("Dígito 4 do código", "texto")
        tecla("Return")
        self.foco("Senha", "senha", "Cadastro — 3 de 3")
        self.escape_ate("Entrar")

    def login_recusado_e_olho(self):
        self.tab_ate("CPF", ("shift+Tab",))
        tecla("ctrl+a")
        digitar("52998224725")
        tecla("Tab")
        self.foco("Senha", "senha", "Entrar")
        digitar("0000")
        tecla("Tab")
        olho = self.foco("Mostrar senha", "caixa de seleção", "Entrar")
        assert not olho.marcado, f"the eye starts pressed: {olho}"
        tecla("space")
        e = self.o.esperar(lambda e: e.tipo == "marcado" and e.nome == "Mostrar senha", "the eye pressed")
        assert e.valor and e.marcado, str(e)
        tecla("space")
        e = self.o.esperar(lambda e: e.tipo == "marcado" and e.nome == "Mostrar senha", "the eye released")
        assert not e.valor and not e.marcado, str(e)
        tecla("shift+Tab")
        self.foco("Senha", "senha")
        tecla("Return")
        espera = self.foco("Aguarde...", "barra de progresso")
        assert espera.ocupado, f"the wait is not busy: {espera}"
        recusa = self.alerta("Ops!")
        assert recusa.descricao, f"the refusal says nothing: {recusa}"
        self.foco(lambda n: True)
        # Escape then a quick Tab: the message sliding away takes no focus.
        tecla("Escape", "Tab")
        e = self.foco(tempo=5)
        while (mais := self.o.proximo(0.6)) is not None:
            if mais.tipo == "foco":
                e = mais
        assert not e.na_mensagem and e.pagina == "Entrar", f"after Escape and Tab: {e}"

    def login_lento_cancelado(self):
        self.tab_ate("Senha", ("shift+Tab",))
        tecla("ctrl+a")
        digitar("1234")
        self.pilha.pausar_back_office(True)
        try:
            tecla("Return")
            espera = self.foco("Aguarde...", "barra de progresso")
            assert espera.ocupado, str(espera)
            self.foco("Cancelar", "botão", tempo=10)
            tecla("Return")
            self.chegar("Entrar")
        finally:
            self.pilha.pausar_back_office(False)

    def login(self):
        self.o.esvaziar(1.0)
        self.tab_ate("Senha")
        tecla("Return")
        self.foco("Aguarde...", "barra de progresso")
        self.foco(lambda n: n.startswith("Promoções"), "botão", "Menu — Olá amigo Ana", tempo=20)

    def cada_tela(self):
        telas = [("Parceiros", "Parceiros"), ("Perfil", "Perfil"), ("Fale com a gente", "Fale com a gente"),
                 ("Informações gerais", "Informações"), ("Política de Privacidade", "Política de Privacidade"),
                 ("Promoções", "Promoções")]
        for linha, pagina in telas:
            self.tab_ate(linha)
            tecla("Return")
            self.chegar(pagina, tempo=20)
            self.o.esvaziar(0.5)
            tecla("Escape")
            self.foco(linha, "botão", "Menu — Olá amigo Ana")

    def demonstrativo(self):
        self.tab_ate("Demonstrativo")
        tecla("Return")
        self.foco(lambda n: re.fullmatch(r"Créditos: [\d.]+,\d\d", n), "rótulo", "Demonstrativos", tempo=20)
        tecla("Tab")
        self.foco("Utilizações", "link")
        tecla("Tab")
        self.foco(lambda n: re.fullmatch(r"Utilizações: [\d.]+,\d\d", n), "rótulo")
        tecla("Tab")
        self.foco(lambda n: re.fullmatch(r"Saldo: -?[\d.]+,\d\d", n), "rótulo")
        tecla("Tab")
        self.foco("Detalhes", "link")
        tecla("Return")
        e = self.chegar("Detalhes", tempo=20)
        assert e.papel in ("lista", "item"), f"the entries are not a list: {e}"
        self.escape_ate("Menu — Olá amigo Ana")

    def nota_digitada(self):
        self.tab_ate("Informar Nota")
        tecla("Return")
        self.foco("Parceiros", "lista", "Parceiros", tempo=20)
        tecla("Down", "Return")
        self.foco("Ler QRCode", "link", "Informar Nota", tempo=10)
        tecla("shift+Tab")
        figura = self.foco("Ler QRCode", "botão", "Informar Nota")
        assert any(acao.lower() == "press" for acao in figura.acoes), f"the QR picture cannot be pressed: {figura.acoes}"
        self.tab_ate("Digitar")
        tecla("Return")
        self.foco("CNPJ Emitente", "texto", "Digitar Nota")
        digitar("11222333000181")
        self.foco("Série", "texto", "Digitar Nota")  # a whole CNPJ moves on by itself
        digitar("1")
        for nome, valor in (("Nota", "4242"), ("Valor Desconto", ""), ("Valor Pago", "1500")):
            tecla("Tab")
            self.foco(nome, "texto", "Digitar Nota")
            if valor:
                digitar(valor)
        self.tab_ate("Enviar")
        tecla("Return")
        self.foco("Aguarde...", "barra de progresso")
        self.foco("Fechar", "link", "Nota recebida", tempo=20)
        tecla("Return")
        self.chegar("Informar Nota")  # ready for the next receipt
        self.escape_ate("Menu — Olá amigo Ana")


def faltas_gerais(ouvidos):
    """What a listener would miss anywhere: an unnamed focus, a description that repeats the name
    with blanks around it, an empty box that reads punctuation."""
    faltas = []
    for e in ouvidos:
        if e.tipo != "foco":
            continue
        if not e.nome.strip():
            faltas.append(f"unnamed focus: {e}")
        if e.descricao and e.descricao != e.nome and e.descricao.strip() == e.nome.strip():
            faltas.append(f"description repeating the name: {e}")
        if e.texto is not None and e.texto and not re.search(r"\w", e.texto):
            faltas.append(f"a box reading only punctuation: {e}")
    return faltas


def dentro(build, fontes):
    sys.path.insert(0, AQUI)
    from ouvinte import Ouvinte
    from pilha import Pilha

    pasta = tempfile.mkdtemp(prefix="corvalen-leitor-")
    pilha = Pilha(build, fontes, pasta)
    ouvinte = Ouvinte()
    j = Jornadas(ouvinte, pilha)
    ordem = [j.entrada, j.recuperacao, j.cadastro, j.login_recusado_e_olho, j.login_lento_cancelado, j.login,
             j.cada_tela, j.demonstrativo, j.nota_digitada]

    def correr():
        pilha.iniciar()
        pilha.focar_janela()
        for jornada in ordem:
            inicio = len(ouvinte.ouvidos)
            try:
                jornada()
            except AssertionError as falha:
                print(f"FAIL {jornada.__name__}: {falha}", flush=True)
                if os.environ.get("CORVALEN_LEITOR_VERBOSO"):
                    for e in ouvinte.ouvidos[inicio:]:
                        print("       ", e, flush=True)
                return False
            print(f"ok   {jornada.__name__}", flush=True)
            if os.environ.get("CORVALEN_LEITOR_VERBOSO"):
                for e in ouvinte.ouvidos[inicio:]:
                    print("       ", e, flush=True)
        faltas = faltas_gerais(ouvinte.ouvidos)
        for f in faltas:
            print("FAIL", f, flush=True)
        return not faltas

    try:
        ok = ouvinte.escutar(correr)
    finally:
        pilha.encerrar()
    if ok:
        shutil.rmtree(pasta, ignore_errors=True)
    else:
        print(f"logs kept in {pasta}", flush=True)
    return 0 if ok else 1


def fora(args):
    """A virtual display and a D-Bus session of their own, then the journeys inside them."""
    n = 120
    while os.path.exists(f"/tmp/.X{n}-lock"):
        n += 1
    xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                break
            time.sleep(0.05)
        ambiente = dict(os.environ, DISPLAY=f":{n}", NO_AT_BRIDGE="0")
        ambiente.pop("QT_QPA_PLATFORM", None)
        comando = ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--dentro",
                   "--build", args.build, "--fontes", args.fontes]
        processo = subprocess.Popen(comando, env=ambiente, start_new_session=True)
        try:
            return processo.wait(timeout=LIMITE_S)
        except subprocess.TimeoutExpired:
            print(f"FAIL: the journeys took over {LIMITE_S} s", flush=True)
            os.killpg(processo.pid, 9)
            processo.wait()
            return 1
    finally:
        xvfb.terminate()
        xvfb.wait()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", required=True)
    p.add_argument("--fontes", required=True)
    p.add_argument("--dentro", action="store_true", help=argparse.SUPPRESS)
    args = p.parse_args()
    sys.exit(dentro(args.build, args.fontes) if args.dentro else fora(args))


if __name__ == "__main__":
    main()
