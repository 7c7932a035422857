// The request records of each transaction.
#include "Registros.h"

#include "util/CamposFixos.h"
#include "util/Documentos.h"
#include "util/Posicoes.h"
#include "util/TextoWire.h"

#include <cmath>

namespace {

// A field as it will travel: in the wire's characters, so its width is the width on the wire.
QString Campo(const char *preenchimento, const char *lado, int largura, const QString &valor) {
    return Preenche(QString::fromLatin1(preenchimento), QString::fromLatin1(lado), largura, NoCodigoDaWire(valor));
}

QString Numero(const QString &v, int largura) { return Campo("0", "E", largura, v); }
QString Palavra(const QString &v, int largura) { return Campo(" ", "D", largura, v); }

QString Centavos(double reais) { return QStringLiteral("%1").arg(std::llround(reais * 100), 11, 10, QLatin1Char('0')); }

// Copied as held: the layout counts on the screens having set them to their usual length. A
// letter is cut after the conversion, where one character may have become two.
QString Literal(const QString &v) { return NoCodigoDaWire(v); }

} // namespace

QString DocumentoChave(const TAmigo &amigo) { return Numero(amigo.CpfCnpj, 14); }

QString CabecalhoPedido(const QString &codigo, const QString &identificacao, const QDateTime &agora) {
    return QStringLiteral("0000") + codigo + identificacao + QStringLiteral("  ") + agora.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString RegistroLogin(const TAmigo &amigo, bool pedirFoto) {
    return DocumentoChave(amigo) + Palavra(amigo.Senha, 8) + (pedirFoto ? u'*' : u' ');
}

QString RegistroAmigo(QChar operacao, const TAmigo &amigo) {
    // The kind follows the document sent; the one held is kept only for a document of no kind.
    const QString tipo = TipoDoDocumento(amigo.CpfCnpj);
    return QString(operacao) + Literal(tipo.isEmpty() ? amigo.Tipo : tipo) + DocumentoChave(amigo) + Palavra(amigo.Nome, 60) +
           Literal(amigo.Sexo).left(1) + Palavra(amigo.Email, 60) + Literal(amigo.Nascimento) +
           Campo("0", "D", 8, SoNumeros(amigo.CEP.Cep)) + Palavra(amigo.CEP.Uf, 2) + Palavra(amigo.CEP.Localidade, 40) +
           Numero(amigo.CEP.Ibge, 7) + Palavra(amigo.CEP.Bairro, 30) + Numero(amigo.Pais, 2) + Palavra(amigo.DDD + amigo.Fone, 11) +
           Palavra(amigo.CEP.Numero, 6) + Palavra(amigo.Senha, 8) + Palavra(amigo.CodCaptacao, 20);
}

QStringList RegistroSMS(const QString &fone, const QString &codigo) { return {Literal(fone) + Literal(codigo), QString()}; }

QString RegistroExtrato(const QDateTime &inicio, const QDateTime &fim, const TAmigo &amigo, const QString &filtroDocumento,
                        const QString &filtroCodigo) {
    return inicio.toString(QStringLiteral("yyyyMMdd")) + fim.toString(QStringLiteral("yyyyMMdd")) + DocumentoChave(amigo) +
           Palavra(amigo.Email, 60) + QStringLiteral("55") + Numero(amigo.DDD, 2) + Numero(amigo.Fone, 9) + Numero(filtroDocumento, 14) +
           Numero(filtroCodigo, 5);
}

QString RegistroNota(const TAmigo &amigo, const QString &chave, const QDateTime &emissao, double desconto, double valor) {
    const QString k = Literal(chave);
    return DocumentoChave(amigo) + Copia(k, 7, 14) + Copia(k, 23, 3) + Copia(k, 26, 9) +
           emissao.toString(QStringLiteral("yyyyMMddHHmmss")) + Centavos(desconto) + Centavos(valor);
}

QString RegistroAoVivo(const QString &cpfCnpj, const QString &enderecoMac) { return Numero(cpfCnpj, 14) + Palavra(enderecoMac, 17); }

bool ValorTransmissivel(double reais) {
    // Compared before rounding: a huge value would overflow the conversion to whole cents.
    return std::isfinite(reais) && reais >= 0 && reais * 100 < 99999999999.5;
}

QByteArray ConteudoPedido(const QString &cabecalho, const QStringList &registro) {
    QByteArray conteudo = ParaWire(cabecalho) + "\r\n";
    // A value with a line break inside (an address from the internet, say) must not add lines,
    // and one with a ";" must not add fields to the back office's ";"-separated answers. Both
    // are looked for in the bytes that travel: the conversion itself can make a ";" (the Greek
    // question mark becomes one).
    for (const QString &linha : registro) {
        QByteArray bytes = ParaWire(SemControles(linha));
        for (char &b : bytes)
            if (b == ';' || (b >= 0 && b < 0x20) || b == 0x7f) b = ' ';
        conteudo += bytes + "\r\n";
    }
    return conteudo;
}
