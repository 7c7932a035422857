// The back office's public folder and versions folder.
#include "Publicacao.h"

#include "Textos.h"

#include "util/TextoWire.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed open,
// short write or failed commit leaves any earlier file in place and puts the path and Qt's error
// text in erro.
bool Gravar(const QString &caminho, const QString &texto, QString &erro) {
    QSaveFile f(caminho);
    // The text is copied before replace() because replace() changes the string it is called on;
    // every "\n" becomes "\r\n" before ParaWire turns the text into bytes.
    const QByteArray bytes = ParaWire(QString(texto).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        erro = caminho + QStringLiteral(": ") + f.errorString();
        return false;
    }
    return true;
}

} // namespace

bool PublicarPastaPublica(Banco &banco, const QString &pastaPublica, QString &erro) {
    if (!QDir().mkpath(pastaPublica)) {
        erro = QStringLiteral("cannot create ") + pastaPublica;
        return false;
    }
    const QDir pasta(pastaPublica);
    // The loop stops at the first file that cannot be written and returns false, so files written
    // before it stay in the folder.
    for (const TextoPublico &t : TextosPublicos())
        if (!Gravar(pasta.filePath(t.arquivo), t.texto, erro)) return false;
    for (const Parceiro &p : banco.parceiros()) {
        // A partner with an empty description gets no file at all.
        if (p.descricao.isEmpty()) continue;
        // The file holds the name, a blank line, the description, a blank line, then the address
        // line ending in city/UF and a final newline.
        const QString texto = p.nome + QStringLiteral("\n\n") + p.descricao + QStringLiteral("\n\nEndereço: ") + p.rua +
                              QStringLiteral(", ") + p.bairro + QStringLiteral(" - ") + p.cidade + u'/' + p.uf + u'\n';
        if (!Gravar(pasta.filePath(p.cnpj + QStringLiteral(".txt")), texto, erro)) return false;
    }
    return true;
}

bool PublicarVersao(const QString &pastaVersoes, const QString &nome, const QString &executavel, QString &erro) {
    if (!QDir().mkpath(pastaVersoes)) {
        erro = QStringLiteral("cannot create ") + pastaVersoes;
        return false;
    }
    // main passes an empty executable when no version is asked for, so this call then only makes
    // the folder.
    if (executavel.isEmpty()) return true;
    const QString destino = QDir(pastaVersoes).filePath(nome);
    // QFile::copy() fails when the destination already exists, so any earlier copy is removed
    // first.
    QFile::remove(destino);
    if (!QFile::copy(executavel, destino)) {
        erro = QStringLiteral("cannot publish ") + executavel;
        return false;
    }
    // The signature is copied only when it sits next to the executable, and its copy result does
    // not change the return value.
    if (QFile::exists(executavel + QStringLiteral(".sig"))) {
        QFile::remove(destino + QStringLiteral(".sig"));
        QFile::copy(executavel + QStringLiteral(".sig"), destino + QStringLiteral(".sig"));
    }
    return true;
}
