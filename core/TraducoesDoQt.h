// Qt's own texts (dialog buttons, the file dialog, the command-line parser's errors) in the
// member's language.
#pragma once
#include <QLocale>

// Loads the translations the system installed (qt6-translations-l10n) once a run and makes
// `local` the default locale; without them Qt's texts stay in English, which is logged.
void InstalarTraducoesDoQt(const QLocale &local);
