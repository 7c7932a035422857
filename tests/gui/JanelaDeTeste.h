// A fresh main window for each GUI test, shown offscreen, and the helpers the tests share.
#pragma once
#include "core/Amigo.h"
#include "core/Configuracao.h"
#include "platform/SistemaOperacional.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "ui/membership/TelaTexto.h"
#include "ui/shell/Globais.h"
#include "ui/shell/JanelaPrincipal.h"
#include "ui/shell/Sobreposicoes.h"
#include "ui/shell/CamadaMensagem.h"

#include <QLabel>
#include <QTest>

// Settings for tests that talk to no server: nothing listens where the FTP client would go.
inline void ConfigurarSemServidor() {
    Settings s;
    s.ftp.host = QStringLiteral("127.0.0.1");
    s.ftp.port = 1;
    DefinirConfiguracao(s);
}

// Creates the message form and the main window (settings must be in force) and waits for the
// login page.
inline void AbrirJanela() {
    InstalarAparencia();
    EmTransacao = false;
    flgOnline = false;
    frmMsg = new CamadaMensagem;
    frm1 = new JanelaPrincipal;
    frm1->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm1));
    QTRY_COMPARE(frm1->LayLogin->pos().x(), 0);
}

inline void FecharJanela() {
    delete frm1;
    delete frm5;
    delete frm7;
    delete frmMsg;
    frm1 = nullptr;
    frm5 = nullptr;
    frm7 = nullptr;
    frmMsg = nullptr;
    DefinirNomeProdutoSistema({});
}

// A page is on screen when it is attached to the content area and visible.
inline bool Mostrada(QWidget *pagina) { return pagina->parentWidget() == frm1->LayPrincipal && pagina->isVisible(); }

inline QString TextoDaMensagem() { return Mostrada(frmMsg->LayMsg) ? frmMsg->lbText->text() : QString(); }
