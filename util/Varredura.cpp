// Scanning of web pages by 1-based positions.
#include "Varredura.h"

#include "Posicoes.h"

qsizetype ProximaPosicao(const QString &texto, const QString &procurado, qsizetype inicio) {
    for (qsizetype p = inicio; p < texto.size(); ++p)
        if (Copia(texto, p, procurado.size()) == procurado) return p;
    // 0 means not found, because positions start at 1.
    return 0;
}

QString ExtrairEntre(const QString &texto, const QString &marcaInicio, const QString &marcaFim, qsizetype primeira, qsizetype ultima) {
    if (ultima == 0) ultima = texto.size();
    qsizetype largura = marcaInicio.size();
    qsizetype comeco = 0, fim = 0;
    for (qsizetype p = primeira; p < ultima; ++p) {
        if (comeco != 0 && fim == 0 && Copia(texto, p, largura).compare(marcaFim, Qt::CaseInsensitive) == 0) {
            fim = p;
            break;
        }
        // The start mark must end just before p, so comeco is the first position after it; after
        // that the width of the end mark is compared.
        if (comeco == 0 && Copia(texto, p - largura, largura).compare(marcaInicio, Qt::CaseInsensitive) == 0) {
            comeco = p;
            largura = marcaFim.size();
        }
    }
    if (comeco == 0 || fim == 0) return {};
    // In "x: <b>ola</b>" from 1, with marks "<b>" and "</b>", comeco is 7 and fim is 10, which
    // gives "ola".
    return Copia(texto, comeco, fim - comeco);
}
