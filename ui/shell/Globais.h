// The screens' process-wide values and form instances, and the message overlay entry.
#pragma once
#include <QString>

class Tfrm1;
class Tfrm5;
class Tfrm7;
class TfrmMsg;
class TFrmSplash;

// Each form is created at most once; the reference is empty until then.
extern TFrmSplash *FrmSplash;
extern TfrmMsg *frmMsg;
extern Tfrm1 *frm1;
extern Tfrm5 *frm5;
extern Tfrm7 *frm7;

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
