// Reformats an edit box's text as the member types (the typing masks), caret at the end.
#pragma once
#include "util/uFormat.h"

#include <QString>

class QLineEdit;
class QObject;

// From any thread: work for another thread is queued to the user-interface thread. Controls
// other than edit boxes are left alone.
void Formatar(QObject *controle, TFormato formato, const QString &extra = {});

// Upper case as the member types, the caret kept where it was.
void EmMaiusculas(QLineEdit *caixa);
