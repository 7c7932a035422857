"""What a screen reader is given: the client's accessibility events, heard over AT-SPI.

The events arrive on the thread that runs the AT-SPI loop (`escutar`); each is read there at
once (the object's name, role, states, page, text) and queued, so that the journeys, on their
own thread, see them in order as a screen reader would have spoken them.
"""
import queue
import threading
import time

import pyatspi
from gi.repository import GLib

PAPEIS = {
    pyatspi.ROLE_PUSH_BUTTON: "botão", pyatspi.ROLE_TOGGLE_BUTTON: "botão de alternância", pyatspi.ROLE_LINK: "link",
    pyatspi.ROLE_TEXT: "texto", pyatspi.ROLE_PASSWORD_TEXT: "senha", pyatspi.ROLE_PANEL: "painel",
    pyatspi.ROLE_ALERT: "alerta", pyatspi.ROLE_PROGRESS_BAR: "barra de progresso", pyatspi.ROLE_COMBO_BOX: "combo",
    pyatspi.ROLE_LABEL: "rótulo", pyatspi.ROLE_LIST: "lista", pyatspi.ROLE_LIST_ITEM: "item", pyatspi.ROLE_FILLER: "preenchimento",
    pyatspi.ROLE_RADIO_BUTTON: "botão de rádio", pyatspi.ROLE_SPIN_BUTTON: "seletor", pyatspi.ROLE_FRAME: "janela",
    pyatspi.ROLE_CHECK_BOX: "caixa de seleção", pyatspi.ROLE_MENU: "menu", pyatspi.ROLE_MENU_ITEM: "item de menu",
}
TEXTOS = (pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_LABEL)


class Evento:
    """One thing told: `tipo` is "foco", "alerta", "marcado" or "ocupado"."""

    def __init__(self, tipo, objeto, valor=None):
        self.tipo, self.valor = tipo, valor
        self.nome = objeto.name or ""
        self.descricao = objeto.description or ""
        self.papel = PAPEIS.get(objeto.getRole(), objeto.getRoleName())
        estados = objeto.getState()
        self.marcado = estados.contains(pyatspi.STATE_CHECKED)
        self.alternavel = objeto.getRole() in (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON)
        self.ocupado = estados.contains(pyatspi.STATE_BUSY)
        self.acoes = []
        try:
            acoes = objeto.queryAction()
            self.acoes = [acoes.getName(i) for i in range(acoes.nActions)]
        except NotImplementedError:
            pass
        self.texto = None
        if objeto.getRole() in TEXTOS:
            try:
                self.texto = objeto.queryText().getText(0, -1)
            except NotImplementedError:
                pass
        self.legenda = ""
        for relacao in objeto.getRelationSet():
            if relacao.getRelationType() == pyatspi.RELATION_LABELLED_BY and relacao.getNTargets():
                self.legenda = relacao.getTarget(0).name or ""
        # The page: the nearest named pane above it (what a screen reader reads on entering it);
        # inside a message, the message.
        self.pagina, self.na_mensagem = None, objeto.getRole() == pyatspi.ROLE_ALERT
        acima = objeto.parent
        while acima is not None and acima.getRole() != pyatspi.ROLE_APPLICATION:
            if acima.getRole() == pyatspi.ROLE_ALERT:
                self.na_mensagem = True
            if self.pagina is None and acima.getRole() == pyatspi.ROLE_PANEL and acima.name:
                self.pagina = acima.name
            acima = acima.parent

    def __str__(self):
        partes = [self.tipo, repr(self.nome), self.papel]
        if self.descricao:
            partes.append("descrição " + repr(self.descricao))
        if self.legenda:
            partes.append("legenda " + repr(self.legenda))
        if self.alternavel:
            partes.append("marcada" if self.marcado else "não marcada")
        if self.ocupado:
            partes.append("ocupado")
        if self.pagina:
            partes.append("na página " + repr(self.pagina))
        if self.na_mensagem:
            partes.append("na mensagem")
        return ", ".join(partes)


class Ouvinte:
    def __init__(self):
        self.fila = queue.Queue()
        self.ultimo_foco = (None, 0.0)  # the object focused last, and when
        self.ouvidos = []  # every event taken, for the report of a failure

    def _ao_evento(self, e):
        try:
            if e.type.startswith("object:state-changed:focused") and e.detail1:
                # The same object focused again at once (the focus given back to the control that
                # had it) is told once, as a screen reader does.
                anterior, quando = self.ultimo_foco
                self.ultimo_foco = (e.source, time.monotonic())
                if e.source == anterior and time.monotonic() - quando < 0.5:
                    return
                self.fila.put(Evento("foco", e.source))
            elif e.type.startswith("object:state-changed:showing") and e.detail1 and e.source.getRole() == pyatspi.ROLE_ALERT:
                self.fila.put(Evento("alerta", e.source))
            elif e.type.startswith("object:state-changed:checked"):
                self.fila.put(Evento("marcado", e.source, bool(e.detail1)))
            elif e.type.startswith("object:state-changed:busy"):
                self.fila.put(Evento("ocupado", e.source, bool(e.detail1)))
            elif e.type.startswith("window:activate"):
                # A screen reader reads what has the focus in a window that becomes active.
                focado = pyatspi.findDescendant(e.source, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED))
                if focado is not None:
                    self.fila.put(Evento("foco", focado))
        except Exception:  # an object gone before it could be read: a screen reader says nothing either
            pass

    def escutar(self, jornadas):
        """Runs `jornadas` on a thread of their own while listening here; returns their result."""
        pyatspi.Registry.registerEventListener(self._ao_evento, "object:state-changed:focused",
                                               "object:state-changed:showing", "object:state-changed:checked",
                                               "object:state-changed:busy", "window:activate",
                                               # as a screen reader does: a name told changed is read anew
                                               "object:property-change:accessible-name",
                                               "object:property-change:accessible-description")
        resultado = {}

        def correr():
            try:
                resultado["ok"] = jornadas()
            finally:
                GLib.idle_add(pyatspi.Registry.stop)

        threading.Thread(target=correr, daemon=True).start()
        pyatspi.Registry.start()
        return resultado.get("ok", False)

    def proximo(self, tempo):
        try:
            evento = self.fila.get(timeout=tempo)
        except queue.Empty:
            return None
        self.ouvidos.append(evento)
        return evento

    def esperar(self, condicao, o_que, tempo=15):
        """The first event from now on that meets `condicao`; fails, telling what was heard, if none
        comes within `tempo` seconds."""
        fim = time.monotonic() + tempo
        inicio = len(self.ouvidos)
        while time.monotonic() < fim:
            evento = self.proximo(fim - time.monotonic())
            if evento is not None and condicao(evento):
                return evento
        ouvido = "\n    ".join(str(e) for e in self.ouvidos[inicio:][-12:]) or "(nothing)"
        raise AssertionError(f"never heard {o_que}; heard:\n    {ouvido}")

    def esvaziar(self, tempo=0.3):
        """Takes what is still arriving; returns it."""
        vistos = []
        while (evento := self.proximo(tempo)) is not None:
            vistos.append(evento)
        return vistos
