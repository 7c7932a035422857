// Watches the request folder and answers each request.
#include "Vigia.h"

#include "util/TextoWire.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// A request's base name as clients make it: 14 characters of the machine and 15 digits of time.
// Anything else is never answered, so nothing received can choose which file is written.
const QRegularExpression nomeValido(QStringLiteral("^[0-9A-F-]{14}\\d{15}$"));
constexpr qint64 tamanhoMaximo = 64 * 1024;

} // namespace

Vigia::Vigia(QString pastaPedidos, QString pastaRespostas, Processador &processador)
    : pedidos_(std::move(pastaPedidos)), respostas_(std::move(pastaRespostas)), processador_(processador) {}

void Vigia::escrever(const QString &nome, const QByteArray &bytes) {
    const QDir saida(respostas_);
    const QString parcial = saida.filePath(QStringLiteral(".") + nome + QStringLiteral(".part"));
    QFile f(parcial);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(bytes);
    f.close();
    QFile::remove(saida.filePath(nome));
    QFile::rename(parcial, saida.filePath(nome));
}

int Vigia::rodada() {
    int respondidos = 0;
    const QDir entrada(pedidos_);
    for (const QString &arquivo : entrada.entryList({QStringLiteral("*.ans")}, QDir::Files, QDir::Name)) {
        const QString base = arquivo.chopped(4);
        QFile f(entrada.filePath(arquivo));
        if (!nomeValido.match(base).hasMatch() || f.size() > tamanhoMaximo) {
            f.remove();
            continue;
        }
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = f.readAll();
        f.close();
        f.remove();

        const RespostaBackOffice r = processador_.responder(LerPedido(bytes), base.left(14));
        if (r.foto) escrever(base + QStringLiteral(".png"), *r.foto);
        escrever(base + QStringLiteral(".rsp"), ParaWire(r.linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        ++respondidos;
    }
    return respondidos;
}
