// Fixed-width fields of the request records and small text clean-ups.
#pragma once
#include <QString>

// Trims blanks and control characters, cuts to `largura`, or fills with `preenchimento` on the
// left ("E", numbers) or, when `lado` is "D" in any case, on the right (words).
QString Preenche(const QString &preenchimento, const QString &lado, int largura, const QString &valor);
// Without trimming: left-fills a short text to `largura`, or keeps its first `largura` characters.
QString PreencheEsquerda(const QString &texto, int largura, QChar preenchimento);
QString RemovePontos(const QString &texto);
QString RemoveCR(const QString &texto);
QString PrimeiroNome(const QString &nome);

// A record line must stay one line: every control character inside it becomes a blank.
QString SemControles(const QString &texto);
