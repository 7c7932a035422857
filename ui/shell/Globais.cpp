// The screens' process-wide values.
#include "Globais.h"

// Each flag starts false and each string empty, except the running version's name.
bool flgOnline = false;
bool flgInformarNota = false;
QString SenhaDigitada;
QString CodigoSMS;
QString FoneSMS;
QString MacLocal;
QString VersaoAtual = QStringLiteral("Corvalenv1.3.exe");
QString VersaoNova;
