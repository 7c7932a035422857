// The member record as the requests carry it, from any text a member or a lookup could put in
// its fields: a record that passes the check keeps its 279 positions, and no request line ever
// carries a ";", a line break or a control byte.
#include "core/ConferenciaAmigo.h"
#include "core/Registros.h"

#include <QDateTime>

#include <cstdlib>

namespace {

void Exigir(bool condicao) {
    if (!condicao) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    // The input is the fields' texts in UTF-16, separated by U+0000.
    const QString texto = QString::fromUtf16(reinterpret_cast<const char16_t *>(dados), qsizetype(tamanho / 2));
    const QStringList c = texto.split(QChar(u'\0'));
    TAmigo a;
    IniciarAmigo(a, QStringLiteral("amigo@velmora.com.br"));
    QString *campos[] = {&a.CpfCnpj,  &a.Nome,       &a.Sexo, &a.Email, &a.Nascimento, &a.CEP.Cep,    &a.CEP.Uf, &a.CEP.Localidade,
                         &a.CEP.Ibge, &a.CEP.Bairro, &a.Pais, &a.DDD,   &a.Fone,       &a.CEP.Numero, &a.Senha,  &a.CodCaptacao};
    for (qsizetype i = 0; i < c.size() && i < qsizetype(std::size(campos)); ++i) *campos[i] = c[i];

    const QString registro = RegistroAmigo(u'A', a);
    const QByteArray pedido = ConteudoPedido(
        CabecalhoPedido(QStringLiteral("0801"), QStringLiteral("00000000000"), QDateTime(QDate(2026, 1, 1), QTime(0, 0))), {registro});
    const QList<QByteArray> linhas = pedido.split('\n');
    Exigir(linhas.size() == 3 && linhas[2].isEmpty());
    const QByteArray linha2 = linhas[1].chopped(1); // without its CR
    for (char b : linha2) Exigir(b != ';' && (b < 0 || b >= 0x20) && b != 0x7f);
    if (ConferirRegistroAmigo(a).isEmpty()) Exigir(linha2.size() == 279);
    return 0;
}
