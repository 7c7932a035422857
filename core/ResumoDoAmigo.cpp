// The member summary file.
#include "ResumoDoAmigo.h"

#include "util/Caminhos.h"
#include "util/Datas.h"
#include "util/Documentos.h"
#include "util/TextoWire.h"

#include <QFile>

QString ArquivoDaFoto(const QString &documento) { return CaminhoArquivo(SoDocumento(documento) + QStringLiteral(".png")); }

QString ArquivoDoResumo(const QString &documento) { return CaminhoArquivo(SoDocumento(documento) + QStringLiteral(".txt")); }

std::optional<ResumoDoAmigo> LerResumoDoAmigo(const QString &documento) {
    QFile arquivo(ArquivoDoResumo(documento));
    if (!arquivo.open(QIODevice::ReadOnly)) return std::nullopt;
    // One line: document;ident;first name;situation;date;time
    const QStringList campos = LinhasDaWire(arquivo.read(4096)).value(0).split(u';');
    return ResumoDoAmigo{campos.value(1), campos.value(2), campos.value(3),
                         FormataData(campos.value(4)) + u' ' + FormataHora(campos.value(5))};
}
