// The consumer pages of tests/fixtures/paginas, as a portal sends them: in UTF-8, in ISO-8859-1
// (the page's meta saying so), or in UTF-8 under a meta that says ISO-8859-1.
#pragma once
#include "util/TextoWire.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

enum class Codificacao { Utf8, Latin1, MetaQueMente };

inline QByteArray PaginaDeExemplo(const QString &nome, Codificacao codificacao) {
    QFile arquivo(QStringLiteral(CORVALEN_SOURCE_DIR "/tests/fixtures/paginas/") + nome);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    QString pagina = QString::fromUtf8(arquivo.readAll());
    if (codificacao == Codificacao::Utf8) return pagina.toUtf8();
    static const QRegularExpression declarada(QStringLiteral("charset=(\"?)utf-8"), QRegularExpression::CaseInsensitiveOption);
    pagina.replace(declarada, QStringLiteral("charset=\\1ISO-8859-1"));
    return codificacao == Codificacao::Latin1 ? ParaWire(pagina) : pagina.toUtf8();
}
