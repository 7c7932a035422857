// The back office's reading of request files.
#include "Pedido.h"

#include "util/TextoWire.h"

#include <QRegularExpression>

namespace {

// Thrown by the helpers below and caught only in LerPedido, where motivo becomes the request's
// erro.
struct Malformado {
    QString motivo;
};

// Characters `inicio`..`inicio + largura - 1` (counted from 1) of a line that must be long enough.
QString Trecho(const QString &linha, int inicio, int largura) {
    // Example: Trecho(linha, 15, 8) needs at least 22 characters and returns indices 14 to 21.
    if (linha.size() < inicio - 1 + largura) throw Malformado{QStringLiteral("registro curto demais")};
    return linha.mid(inicio - 1, largura);
}

QString Digitos(const QString &linha, int inicio, int largura, const char *campo) {
    const QString t = Trecho(linha, inicio, largura);
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > '9') throw Malformado{QStringLiteral("campo %1 não numérico").arg(QLatin1String(campo))};
    return t;
}

// A document's fixed positions: digits, and capitals for an alphanumeric CNPJ, except in the
// two check digits at its end.
QString Documento(const QString &linha, int inicio, int largura, const char *campo) {
    const QString t = Trecho(linha, inicio, largura);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // For 14 places, indices 0 to 11 may be capitals, while indices 12 and 13 must be digits.
        const bool letra = c >= u'A' && c <= u'Z' && i < t.size() - 2;
        if (!(c >= u'0' && c <= u'9') && !letra) throw Malformado{QStringLiteral("campo %1 inválido").arg(QLatin1String(campo))};
    }
    return t;
}

QString Texto(const QString &linha, int inicio, int largura) { return Trecho(linha, inicio, largura).trimmed(); }

QDate Data(const QString &t) {
    // A string that is not a real date, such as one with month 13, gives an invalid QDate and
    // throws.
    const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    if (!d.isValid()) throw Malformado{QStringLiteral("data inválida ") + t};
    return d;
}

PedidoLogin Login(const QString &r) {
    if (r.size() != 23) throw Malformado{QStringLiteral("registro 0802 deve ter 23 caracteres")};
    // The document is in places 1 to 14 and the password in 15 to 22, without surrounding spaces;
    // a '*' in place 23 asks for the photo.
    return {Documento(r, 1, 14, "documento"), Trecho(r, 15, 8).trimmed(), Trecho(r, 23, 1) == QStringLiteral("*")};
}

PedidoAmigo Amigo(const QString &r) {
    if (r.size() != 279) throw Malformado{QStringLiteral("registro 0801 deve ter 279 caracteres")};
    PedidoAmigo p;
    p.operacao = r.at(0);
    // Lowercase s and uppercase S are distinct operations.
    if (!QStringLiteral("IASs").contains(p.operacao)) throw Malformado{QStringLiteral("operação desconhecida")};
    p.tipo = Trecho(r, 2, 1);
    p.documento = Documento(r, 3, 14, "documento");
    p.nome = Texto(r, 17, 60);
    p.sexo = Trecho(r, 77, 1);
    p.email = Texto(r, 78, 60);
    p.nascimento = Trecho(r, 138, 8);
    p.cep = Digitos(r, 146, 8, "cep");
    p.uf = Texto(r, 154, 2);
    p.cidade = Texto(r, 156, 40);
    p.ibge = Texto(r, 196, 7);
    p.bairro = Texto(r, 203, 30);
    p.pais = Texto(r, 233, 2);
    const QString telefone = Texto(r, 235, 11);
    // The 11 places hold the area code's two digits followed by the number.
    p.ddd = telefone.left(2);
    p.fone = telefone.mid(2);
    p.numero = Texto(r, 246, 6);
    // Spaces at either end of the password are dropped.
    p.senha = Texto(r, 252, 8);
    p.captacao = Texto(r, 260, 20);
    return p;
}

PedidoSMS Sms(const QString &r) {
    // The whole record must be exactly 13 digits of phone followed by 4 of code.
    static const QRegularExpression forma(QStringLiteral("^(\\d{13})(\\d{4})$"));
    const auto m = forma.match(r);
    if (!m.hasMatch()) throw Malformado{QStringLiteral("registro 1810 deve ter telefone de 13 dígitos e código de 4")};
    return {m.captured(1), m.captured(2)};
}

PedidoExtrato Extrato(const QString &r) {
    if (r.size() != 122) throw Malformado{QStringLiteral("registro de extrato deve ter 122 caracteres")};
    PedidoExtrato p;
    p.inicio = Data(Digitos(r, 1, 8, "início"));
    p.fim = Data(Digitos(r, 9, 8, "fim"));
    p.documento = Documento(r, 17, 14, "documento");
    p.email = Texto(r, 31, 60);
    // Places 91 and 92 are not read.
    p.ddd = Trecho(r, 93, 2);
    p.fone = Trecho(r, 95, 9);
    p.filtroDocumento = Trecho(r, 104, 14);
    p.filtroCodigo = Trecho(r, 118, 5);
    return p;
}

PedidoNota Nota(const QString &r) {
    if (r.size() != 76) throw Malformado{QStringLiteral("registro 0811 deve ter 76 caracteres")};
    PedidoNota p;
    p.documento = Documento(r, 1, 14, "documento");
    p.emitente = Documento(r, 15, 14, "emitente");
    p.serie = Digitos(r, 29, 3, "série");
    p.numero = Digitos(r, 32, 9, "número");
    // The 14 digits must also form a real date and time, which is checked right after.
    p.emissao = QDateTime::fromString(Digitos(r, 41, 14, "emissão"), QStringLiteral("yyyyMMddHHmmss"));
    if (!p.emissao.isValid()) throw Malformado{QStringLiteral("emissão inválida")};
    // Eleven digits fit easily in a qint64.
    p.descontoCentavos = Digitos(r, 55, 11, "desconto").toLongLong();
    p.valorCentavos = Digitos(r, 66, 11, "valor").toLongLong();
    return p;
}

PedidoAoVivo AoVivo(const QString &r) {
    if (r.size() != 31) throw Malformado{QStringLiteral("registro 0812 deve ter 31 caracteres")};
    return {Documento(r, 1, 14, "documento"), Texto(r, 15, 17)};
}

} // namespace

PedidoLido LerPedido(const QByteArray &bytes) {
    PedidoLido p;
    // QStringList::value returns an empty string past the end, so a file with fewer lines fails
    // the header check instead of indexing out of range.
    const QStringList linhas = LinhasDaWire(bytes);
    const QString cabecalho = linhas.value(0), registro = linhas.value(1);
    // The document most records start with: enough to echo it in a refusal.
    static const QRegularExpression inicioNumerico(QStringLiteral("^[0-9A-Z]{12}\\d{2}"));
    try {
        // The header is 0000, the 4-digit transaction code, 11 digits that are not kept, two
        // spaces and the 14-digit sending moment.
        static const QRegularExpression forma(QStringLiteral("^0000(\\d{4})(\\d{11})  (\\d{14})$"));
        const auto m = forma.match(cabecalho);
        if (!m.hasMatch()) throw Malformado{QStringLiteral("cabeçalho inválido")};
        // Set before any further check, so a refusal of the record still knows the transaction.
        p.codigo = m.captured(1);
        // Answers separate fields with ";": a request holding one could shift them.
        if (registro.contains(u';')) throw Malformado{QStringLiteral("registro com \";\"")};
        p.enviado = QDateTime::fromString(m.captured(3), QStringLiteral("yyyyMMddHHmmss"));
        if (p.codigo == QStringLiteral("0802")) {
            // Taken before the record is checked, so a refusal can echo the document even when
            // reading the record throws.
            p.documento = registro.left(14);
            p.corpo = Login(registro);
        } else if (p.codigo == QStringLiteral("0801")) {
            p.documento = registro.mid(2, 14);
            p.corpo = Amigo(registro);
        } else if (p.codigo == QStringLiteral("1810")) {
            // This record has no document, so the field stays empty and is replaced by zeros
            // below.
            p.corpo = Sms(registro);
        } else if (p.codigo == QStringLiteral("0805") || p.codigo == QStringLiteral("0809")) {
            p.documento = registro.mid(16, 14);
            p.corpo = Extrato(registro);
        } else if (p.codigo == QStringLiteral("0811")) {
            p.documento = registro.left(14);
            p.corpo = Nota(registro);
        } else if (p.codigo == QStringLiteral("0812")) {
            p.documento = registro.left(14);
            p.corpo = AoVivo(registro);
        } else {
            throw Malformado{QStringLiteral("transação desconhecida ") + p.codigo};
        }
    } catch (const Malformado &m) {
        p.erro = m.motivo;
    }
    // Only the first 14 places are checked. Anything that does not look like a document, including
    // an empty one, is answered with 14 zeros.
    if (!inicioNumerico.match(p.documento).hasMatch()) p.documento = QString(14, u'0');
    return p;
}
