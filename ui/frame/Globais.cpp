// The screens' process-wide values.
#include "Globais.h"

bool flgOnline = false;
bool flgInformarNota = false;
QString SenhaDigitada;
QString CodigoSMS;
QString FoneSMS;
QString MacLocal;
QString VersaoAtual; // set by the version check
QString VersaoNova;
bool ConferirConfiguracao = false;
QStringList AvisosDaConfiguracao;
