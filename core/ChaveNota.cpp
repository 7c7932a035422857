// Receipt access keys.
#include "ChaveNota.h"

#include "util/CamposFixos.h"
#include "util/Documentos.h"

namespace {

bool SoDigitos(const QString &texto) {
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

} // namespace

QString ChaveDigitada(const QString &cnpj, const QString &serie, const QString &nota) {
    return QStringLiteral("000000") + PreencheEsquerda(SoNumeros(cnpj), 14, u'0') + QStringLiteral("00") +
           PreencheEsquerda(serie, 3, u'0') + PreencheEsquerda(nota, 9, u'0') + QStringLiteral("0000000000");
}

QString ChaveDoQRCode(const QString &texto, QString &erro) {
    erro.clear();
    const qsizetype p = texto.indexOf(QStringLiteral("?p="));
    if (p < 0) {
        erro = QStringLiteral("O QRCode lido não é de uma NFC-e: falta o endereço da consulta (\"?p=\").");
        return {};
    }
    const qsizetype inicio = p + 3;
    const qsizetype barra = texto.indexOf(u'|', inicio);
    const QString chave = texto.mid(inicio, barra < 0 ? -1 : barra - inicio);
    if (chave.size() != 44 || !SoDigitos(chave)) {
        erro = QStringLiteral("O QRCode lido não traz uma chave de acesso de 44 dígitos.");
        return {};
    }
    return chave;
}

int DigitoVerificadorChave(const QString &digitos43) {
    int soma = 0, peso = 2;
    for (qsizetype i = digitos43.size() - 1; i >= 0; --i) {
        soma += digitos43.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

QString MotivoChaveInvalida(const QString &chave) {
    if (chave.size() != 44 || !SoDigitos(chave)) return QStringLiteral("A chave de acesso deve ter 44 dígitos.");
    if (DigitoVerificadorChave(chave.left(43)) != chave.at(43).digitValue())
        return QStringLiteral("A chave de acesso não confere: dígito verificador inválido.");
    if (chave.mid(20, 2) != QStringLiteral("65"))
        return QStringLiteral("A chave de acesso não é de uma NFC-e (modelo %1, esperado 65).").arg(chave.mid(20, 2));
    return {};
}
