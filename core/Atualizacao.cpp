// The version check and the installation of a downloaded new version.
#include "Atualizacao.h"

#include "core/Configuracao.h"
#include "core/Transacao.h"
#include "util/Caminhos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <openssl/evp.h>

#include <cctype>
#include <memory>

QString VerificarVersao(FtpClient &ftp, const QString &mascara, const QString &atual, const QString &pasta, QString *erro) {
    // The session lock is held across the mode change, the folder change and the listing, so no
    // other caller's commands interleave; being recursive, it may be taken again on this thread.
    std::lock_guard<std::recursive_mutex> sessao{ftp.session()};
    QString resultado = atual;
    // Text mode for the listing; BaixarVersao switches to binary for the transfer.
    ftp.setBinary(false);
    if (!AbrirConexao(ftp)) {
        if (erro) *erro = QStringLiteral("Não foi possível entrar no servidor de versões");
        return resultado;
    }

    QList<FtpEntry> entradas;
    NetResult r = ftp.changeDir(pasta);
    if (r.ok) r = ftp.list(mascara, &entradas);
    if (!r.ok) {
        if (erro) *erro = r.text;
        // A reset connection is dropped rather than kept for a later use.
        if (r.kind == NetErrorKind::Reset) ftp.disconnect();
        return resultado;
    }
    // Some servers ignore the mask; a name from the server must never be a path; and where the
    // mask has its "*" a version number must stand, so that "Corvalenv1.4.sig" beside
    // "Corvalenv1.4" is no version of its own.
    const QRegularExpression filtro(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(mascara).replace(QStringLiteral("\\*"), QStringLiteral("\\d+(?:\\.\\d+)*"))));
    // Each match overwrites the result, so the last entry in listing order wins, not the highest
    // number; directories and empty files are skipped.
    for (const FtpEntry &e : entradas)
        if (!e.isDirectory && e.size > 0 && NomeSimples(e.name) && filtro.match(e.name).hasMatch()) resultado = e.name;
    return resultado;
}

namespace {

// The program's version, behind a marker: a packaging step may give a copy of the program
// another number by rewriting the bytes after it (the demo does, for its published update).
const char marcadorVersao[] = "CORVALEN-VERSAO:" CORVALEN_VERSION "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0";
// Read through a volatile pointer, so that the compiler keeps the bytes rather than folding them.
const char *volatile versaoMarcada = marcadorVersao + 16;

// The numbers of the first version number in a name ("Corvalenv1.10.exe" gives 1 and 10).
QList<int> NumerosDaVersao(const QString &nome) {
    // Captures the first run of digits and dots: in "Corvalenv1.10.exe" it stops at ".e" and gives
    // "1.10".
    static const QRegularExpression versao{QStringLiteral("(\\d+(?:\\.\\d+)*)")};
    const QRegularExpressionMatch m = versao.match(nome);
    QList<int> numeros;
    if (!m.hasMatch()) return numeros;
    for (const QString &parte : m.captured(1).split(u'.')) {
        bool ok = false;
        const int n = parte.toInt(&ok);
        if (!ok) return {}; // too long to be a version
        numeros << n;
    }
    return numeros;
}

} // namespace

// Starts after the 16-byte prefix and reads up to the first NUL, so a number rewritten by
// packaging is what is returned.
QString VersaoDoPrograma() { return QString::fromLatin1(versaoMarcada); }

QString NomeExecutavel(const QString &versao) {
#ifdef Q_OS_WIN
    const QString sufixo = QStringLiteral(".exe");
#else
    const QString sufixo;
#endif
    // arg fills the pattern's lowest-numbered placeholder with the version before the suffix is
    // added.
    return Configuracao().updateExecutablePattern.arg(versao) + sufixo;
}

// The "*" left in the name is what VerificarVersao turns into a number pattern.
QString MascaraVersoes() { return NomeExecutavel(QStringLiteral("*")); }

bool VersaoMaisNova(const QString &encontrada, const QString &atual) {
    QList<int> nova = NumerosDaVersao(encontrada), velha = NumerosDaVersao(atual);
    if (nova.isEmpty() || velha.isEmpty()) return false;
    while (nova.size() < velha.size()) nova << 0;
    while (velha.size() < nova.size()) velha << 0;
    // With the shorter list padded by zeros, "1.3" equals "1.3.0"; QList compares element by
    // element, so [1,10] is greater than [1,9].
    return nova > velha; // number by number
}

NetResult BaixarVersao(FtpClient &ftp, const QString &pasta, const QString &nome, const QString &destino, qint64 *tamanho,
                       const std::function<void(qint64 recebidos)> &progresso) {
    if (tamanho) *tamanho = 0;
    // The name is checked before the lock or the connection, so a rejected name never reaches the
    // server.
    if (!NomeSimples(nome)) return NetResult::failure(NetErrorKind::Other, QStringLiteral("nome inválido: ") + nome);
    std::lock_guard<std::recursive_mutex> sessao{ftp.session()};
    ftp.setBinary(true);
    if (!AbrirConexao(ftp))
        return NetResult::failure(NetErrorKind::Other, QStringLiteral("Não foi possível entrar no servidor de versões"));
    NetResult r = ftp.changeDir(pasta);
    QList<FtpEntry> entradas;
    if (r.ok) r = ftp.list(nome, &entradas);
    if (!r.ok) return r;
    // Only an exact, non-directory entry gives the size; a missing or zero-size entry counts as
    // unpublished.
    qint64 publicado = 0;
    for (const FtpEntry &e : entradas)
        if (!e.isDirectory && e.name == nome) publicado = e.size;
    if (publicado <= 0)
        return NetResult::failure(NetErrorKind::Other, QStringLiteral("a versão ") + nome + QStringLiteral(" não está publicada"));
    if (tamanho) *tamanho = publicado;
    // The lambda holds progresso by reference, which stays valid because the callback is cleared
    // right after the download.
    if (progresso) ftp.setProgress([&progresso](qint64 feitos, qint64) { progresso(feitos); });
    r = ftp.download(nome, destino);
    ftp.setProgress({});
    if (!r.ok) return r;
    // The signature lands at destino + ".sig", where PrepararAtualizacao reads it; a cancellation
    // is returned as it is, any other failure reworded.
    r = ftp.download(nome + QStringLiteral(".sig"), destino + QStringLiteral(".sig"), 4096);
    if (!r.ok && r.kind != NetErrorKind::Cancelled)
        return NetResult::failure(r.kind, QStringLiteral("Atualização sem assinatura; não instalada. (") + r.text + u')');
    return r;
}

bool AssinaturaValida(const QByteArray &conteudo, const QByteArray &assinatura, const QString &chavePublica) {
    const QByteArray chave = QByteArray::fromBase64(chavePublica.trimmed().toLatin1());
    // An Ed25519 key is 32 bytes and a signature 64; base64 that decodes to another length fails
    // before OpenSSL is called.
    if (chave.size() != 32 || assinatura.size() != 64) return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(chave.constData()),
                                    size_t(chave.size())),
        EVP_PKEY_free);
    if (!pkey) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 takes no digest, so null digest arguments are used and the message is verified in
    // one EVP_DigestVerify call.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(assinatura.constData()), size_t(assinatura.size()),
                            reinterpret_cast<const unsigned char *>(conteudo.constData()), size_t(conteudo.size())) == 1;
}

QString VersaoMarcada(const QByteArray &programa) {
    // The needle is the marker's own bytes: a second literal could be found first.
    const QByteArray marcador = QByteArray::fromRawData(marcadorVersao, 16);
    // Each occurrence is tried in turn; one counts only when digits or dots follow and a NUL ends
    // them within 48 bytes of the marker's start.
    for (qsizetype em = programa.indexOf(marcador); em >= 0; em = programa.indexOf(marcador, em + 1)) {
        qsizetype fim = em + marcador.size();
        while (fim < programa.size() && fim - em < 48 && (std::isdigit(uchar(programa[fim])) || programa[fim] == '.')) ++fim;
        // With the marker followed by "1.4" and a NUL, fim stops on the NUL three bytes on and
        // "1.4" is returned.
        if (fim > em + marcador.size() && fim < programa.size() && programa[fim] == '\0')
            return QString::fromLatin1(programa.mid(em + marcador.size(), fim - em - marcador.size()));
    }
    return {};
}

QString VersaoDoNome(const QString &nome) {
    QStringList numeros;
    for (int n : NumerosDaVersao(nome)) numeros << QString::number(n);
    // Rebuilt from the parsed integers, so "v01.4" gives "1.4"; a name with no number gives an
    // empty string.
    return numeros.join(u'.');
}

QString ArquivoPreparado(const QString &instalado) {
    const QFileInfo destino(instalado);
    // Hidden name in the installed program's folder: for prog it is .prog.novo, keeping the later
    // rename on one disk.
    return destino.dir().filePath(QStringLiteral(".") + destino.fileName() + QStringLiteral(".novo"));
}

AtualizacaoPreparada PrepararAtualizacao(const QString &baixado, const QString &instalado, const QString &versaoOferecida,
                                         const QString &versaoAtual, const QString &chavePublica) {
    if (chavePublica.trimmed().isEmpty())
        return {{}, QStringLiteral("Nenhuma chave de verificação configurada; atualização não instalada.")};
    QFile novo{baixado}, assinatura{baixado + QStringLiteral(".sig")};
    if (!novo.open(QIODevice::ReadOnly) || !assinatura.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Atualização sem assinatura; não instalada.")};
    const QByteArray programa = novo.readAll();
    // The buffer verified here is the same one written out below, so no bytes read after the check
    // are installed.
    if (!AssinaturaValida(programa, assinatura.read(4096), chavePublica))
        return {{}, QStringLiteral("Assinatura da atualização inválida; não instalada.")};
    const QString marcada = VersaoMarcada(programa);
    // Both checks use the version inside the signed bytes, not the file name; a missing marker
    // also fails VersaoMaisNova.
    if (marcada != versaoOferecida || !VersaoMaisNova(marcada, versaoAtual))
        return {{},
                QStringLiteral("O programa recebido é da versão %1, não da %2 oferecida; não instalado.")
                    .arg(marcada.isEmpty() ? QStringLiteral("desconhecida") : marcada, versaoOferecida)};

    const QFileInfo destino(instalado);
    const QString preparado = ArquivoPreparado(instalado);
    QFile saida(preparado);
    // Truncate replaces any earlier .novo completely; on any failure the partial file is removed.
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(programa) != programa.size() || !saida.flush()) {
        saida.remove();
        return {{}, QStringLiteral("Não foi possível gravar a nova versão em ") + destino.absolutePath() + u'.'};
    }
    saida.close();
    // Keeps the installed file's mode, or none when it is absent, and adds owner read, write and
    // execute so the new program can run.
    const QFile::Permissions modo = destino.exists() ? destino.permissions() : QFile::Permissions{};
    saida.setPermissions(modo | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                         QFile::ExeUser);
    return {preparado, {}};
}

ResultadoInstalacao InstalarAtualizacao(const QString &instalado, const QString &preparado,
                                        const std::function<bool(const QString &programa)> &iniciar,
                                        const std::function<void()> &encerrar) {
    const QFileInfo destino(instalado);
    const QString copia = destino.dir().filePath(QStringLiteral("__") + destino.fileName());
    // An old backup would block the swap and start the old program again.
    QFile::remove(copia);
    // With no installed file there is nothing to keep, and the rename below simply creates it.
    if (destino.exists() && !QFile::rename(instalado, copia)) {
        QFile::remove(preparado);
        return {false, QStringLiteral("Não foi possível guardar a versão instalada.")};
    }
    if (!QFile::rename(preparado, instalado)) {
        QFile::remove(preparado);
        // The old program is put back only if it was moved aside; if that rename fails too, the
        // message names the backup.
        if (QFile::exists(copia) && !QFile::rename(copia, instalado))
            return {false, QStringLiteral("Não foi possível instalar a nova versão nem restaurar a anterior: ela está em ") + copia +
                               QStringLiteral("; renomeie-a para ") + destino.fileName() + u'.'};
        return {false, QStringLiteral("Não foi possível instalar a nova versão.")};
    }
    // A failed start after a good swap leaves the new version installed and skips encerrar.
    if (iniciar && !iniciar(instalado)) return {false, QStringLiteral("Não foi possível iniciar a nova versão.")};
    if (encerrar) encerrar();
    return {true, {}};
}
