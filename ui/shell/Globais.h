// The screens' process-wide values and form instances, and the message overlay entry.
#pragma once
#include <QString>

class JanelaPrincipal;
class Sobreposicoes;
class TelaTexto;
class CamadaMensagem;
class TFrmSplash;

// Each form is created at most once; the reference is empty until then.
extern TFrmSplash *FrmSplash;
extern CamadaMensagem *frmMsg;
extern JanelaPrincipal *frm1;
extern Sobreposicoes *frm5;
extern TelaTexto *frm7;

extern bool flgOnline;       // the last login reached the back office with "00"
extern bool flgInformarNota; // the partner list was opened for a receipt
extern QString SenhaDigitada;
extern QString CodigoSMS;
extern QString FoneSMS;
extern QString MacLocal;
extern QString VersaoAtual;
extern QString VersaoNova;

// Shows the message layer over every page, on the user-interface thread only.
void MostrarMensagem(const QString &titulo, const QString &texto);
