// The screens' process-wide values and form instances.
#include "Globais.h"

#include "JanelaPrincipal.h"
#include "CamadaMensagem.h"

#include <QLabel>

TFrmSplash *FrmSplash = nullptr;
CamadaMensagem *frmMsg = nullptr;
JanelaPrincipal *frm1 = nullptr;
Sobreposicoes *frm5 = nullptr;
TelaTexto *frm7 = nullptr;

bool flgOnline = false;
bool flgInformarNota = false;
QString SenhaDigitada;
QString CodigoSMS;
QString FoneSMS;
QString MacLocal;
QString VersaoAtual = QStringLiteral("Corvalenv1.3.exe");
QString VersaoNova;

void MostrarMensagem(const QString &titulo, const QString &texto) {
    if (!frmMsg || !frm1) return; // messages are drawn inside the main window
    frmMsg->lbTitulo->setText(titulo);
    frmMsg->lbText->setText(texto);
    frm1->ShowLayoutEfeito(frmMsg->LayMsg, 0);
}
