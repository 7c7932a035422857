// The screens' process-wide values.
#pragma once
#include <QString>
#include <QStringList>

extern bool flgOnline;       // the last login reached the back office with "00"
extern bool flgInformarNota; // the partner list was opened for a receipt
extern QString SenhaDigitada;
extern QString CodigoSMS;
extern QString FoneSMS;
extern QString MacLocal;
extern QString VersaoAtual;
extern QString VersaoNova;
extern bool ConferirConfiguracao;        // set by the program's start: the login page tells missing settings
extern QStringList AvisosDaConfiguracao; // the settings' warnings, shown once by the login page
