// Receipt access keys.
#include "ChaveNota.h"

#include "util/CamposFixos.h"
#include "util/Documentos.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// 44 places, all digits but the emitter's CNPJ (places 7 to 20), which may hold capitals.
bool FormaDeChave(const QString &chave) {
    // The length is checked first, so the loop only runs on exactly 44 characters, and an empty
    // string fails here.
    if (chave.size() != 44) return false;
    for (qsizetype i = 0; i < chave.size(); ++i) {
        const QChar c = chave.at(i);
        const bool digito = c >= u'0' && c <= u'9';
        // The index counts from 0, so 6 <= i < 20 covers the fourteen CNPJ places. A capital in
        // the model, series or number, or any lower-case letter anywhere, fails the key.
        const bool letra = c >= u'A' && c <= u'Z' && i >= 6 && i < 20;
        if (!digito && !letra) return false;
    }
    return true;
}

} // namespace

// Each field is a fixed slice, mid(start, length) with a zero-based start. For example, the model
// at 20 takes characters 21 and 22. On a shorter string mid gives what is left, possibly nothing.
QString EmitenteDaChave(const QString &chave) { return chave.mid(6, 14); }
QString ModeloDaChave(const QString &chave) { return chave.mid(20, 2); }
QString SerieDaChave(const QString &chave) { return chave.mid(22, 3); }
QString NumeroDaChave(const QString &chave) { return chave.mid(25, 9); }

QString ChaveDigitada(const QString &cnpj, const QString &serie, const QString &nota) {
    // The widths add up to 6 + 14 + 2 + 3 + 9 + 10 = 44. The "00" sits where the model goes, and
    // the CNPJ passes through SoDocumento before it is filled.
    return QStringLiteral("000000") + PreencheEsquerda(SoDocumento(cnpj), 14, u'0') + QStringLiteral("00") +
           PreencheEsquerda(serie, 3, u'0') + PreencheEsquerda(nota, 9, u'0') + QStringLiteral("0000000000");
}

QString ChaveDoQRCode(const QString &texto, QString &erro) {
    erro.clear();
    // The key is the value of the parameter "p" (any case; the online and the offline forms put
    // more fields after it, separated by "|", which may come encoded), or of the older "chNFe".
    QString valor;
    bool achou = false;
    // Only the text after the first '?' is searched. With no '?' nothing is found, and the error
    // branch below says why.
    const qsizetype interrogacao = texto.indexOf(u'?');
    if (interrogacao >= 0) {
        // Parameters are split on '&' or ';'. The first one named p or chNFe wins, whatever
        // follows it.
        for (const QString &parametro : texto.mid(interrogacao + 1).split(QRegularExpression(QStringLiteral("[&;]")))) {
            const qsizetype igual = parametro.indexOf(u'=');
            // With no '=', left(-1) gives the whole parameter, and the igual > 0 test then rejects
            // it. The same test rejects an empty name such as "=x".
            const QString nome = parametro.left(igual).trimmed().toLower();
            if (igual > 0 && (nome == QStringLiteral("p") || nome == QStringLiteral("chnfe"))) {
                // The value is percent-decoded before the cut at '|', so an encoded separator is
                // found too. For example, "p=3521...%7C2%7C1" becomes "3521...|2|1".
                valor = QUrl::fromPercentEncoding(parametro.mid(igual + 1).toUtf8());
                achou = true;
                break;
            }
        }
    }
    if (!achou) {
        const QString inicio = texto.trimmed().left(8).toLower();
        erro = inicio.startsWith(QStringLiteral("http://")) || inicio.startsWith(QStringLiteral("https://"))
                   ? QStringLiteral("O endereço lido não é de uma NFC-e: falta a chave de acesso (\"p=\").")
                   : QStringLiteral("O QRCode lido não é de uma NFC-e: falta o endereço da consulta (\"?p=\").");
        return {};
    }
    // With no '|', indexOf gives -1 and the whole value is kept.
    QString chave = valor.left(valor.indexOf(u'|') < 0 ? valor.size() : valor.indexOf(u'|'));
    // Blanks and dots are dropped and letters raised, so a key printed in groups or with
    // lower-case CNPJ letters still passes the form check.
    chave.remove(QRegularExpression(QStringLiteral("[\\s.]")));
    chave = chave.toUpper();
    if (!FormaDeChave(chave)) {
        erro = QStringLiteral("O QRCode lido não traz uma chave de acesso de 44 dígitos.");
        return {};
    }
    return chave;
}

int DigitoVerificadorChave(const QString &digitos43) { return DigitoModulo11(digitos43); }

QString MotivoChaveInvalida(const QString &chave) {
    // The checks run as form, then check digit, then model, and the first failure is the message.
    // A key with a bad digit is therefore never reported for its model.
    if (!FormaDeChave(chave)) return QStringLiteral("A chave de acesso deve ter 44 dígitos.");
    // FormaDeChave has already made place 44 a digit, so digitValue here is 0 to 9, never -1.
    if (DigitoVerificadorChave(chave.left(43)) != chave.at(43).digitValue())
        return QStringLiteral("A chave de acesso não confere: dígito verificador inválido.");
    if (ModeloDaChave(chave) != QStringLiteral("65"))
        return QStringLiteral("A chave de acesso não é de uma NFC-e (modelo %1, esperado 65).").arg(ModeloDaChave(chave));
    return {};
}
