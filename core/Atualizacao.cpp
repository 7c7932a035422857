// The version check and the installation of a downloaded new version.
#include "Atualizacao.h"

#include "core/Transacao.h"
#include "util/Caminhos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <openssl/evp.h>

#include <memory>

QString VerificarVersao(FtpClient &ftp, const QString &mascara, const QString &atual, const QString &pasta,
                        QString *erro) {
    std::lock_guard<std::recursive_mutex> sessao(ftp.session());
    QString resultado = atual;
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
        if (r.kind == NetErrorKind::Reset) ftp.disconnect();
        return resultado;
    }
    // Some servers ignore the mask; and a name from the server must never be a path.
    const QRegularExpression filtro(QRegularExpression::wildcardToRegularExpression(mascara));
    for (const FtpEntry &e : entradas)
        if (!e.isDirectory && e.size > 0 && NomeSimples(e.name) && filtro.match(e.name).hasMatch()) resultado = e.name;
    return resultado;
}

bool VersaoMaisNova(const QString &encontrada, const QString &atual) {
    return QString::compare(encontrada, atual, Qt::CaseSensitive) > 0;
}

NetResult BaixarVersao(FtpClient &ftp, const QString &pasta, const QString &nome, const QString &destino) {
    if (!NomeSimples(nome)) return NetResult::failure(NetErrorKind::Other, QStringLiteral("nome inválido: ") + nome);
    std::lock_guard<std::recursive_mutex> sessao(ftp.session());
    ftp.setBinary(true);
    if (!AbrirConexao(ftp)) return NetResult::failure(NetErrorKind::Other, Status::ErroDesconhecido);
    NetResult r = ftp.changeDir(pasta);
    if (r.ok) r = ftp.download(nome, destino);
    if (r.ok) r = ftp.download(nome + QStringLiteral(".sig"), destino + QStringLiteral(".sig"), 4096);
    return r;
}

bool AssinaturaValida(const QByteArray &conteudo, const QByteArray &assinatura, const QString &chavePublica) {
    const QByteArray chave = QByteArray::fromBase64(chavePublica.trimmed().toLatin1());
    if (chave.size() != 32 || assinatura.size() != 64) return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(chave.constData()),
                                    size_t(chave.size())),
        EVP_PKEY_free);
    if (!pkey) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(assinatura.constData()),
                            size_t(assinatura.size()), reinterpret_cast<const unsigned char *>(conteudo.constData()),
                            size_t(conteudo.size())) == 1;
}

ResultadoInstalacao InstalarAtualizacao(const QString &instalado, const QString &baixado, const QString &chavePublica,
                                        const std::function<bool(const QString &programa)> &iniciar,
                                        const std::function<void()> &encerrar) {
    if (!NomeSimples(instalado)) return {false, QStringLiteral("nome inválido: ") + instalado};
    if (chavePublica.trimmed().isEmpty())
        return {false, QStringLiteral("Nenhuma chave de verificação configurada; atualização não instalada.")};

    QFile novo(baixado), assinatura(baixado + QStringLiteral(".sig"));
    if (!novo.open(QIODevice::ReadOnly) || !assinatura.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Atualização sem assinatura; não instalada.")};
    if (!AssinaturaValida(novo.readAll(), assinatura.readAll(), chavePublica))
        return {false, QStringLiteral("Assinatura da atualização inválida; não instalada.")};
    novo.close();

    const QDir pasta = QFileInfo(baixado).absoluteDir();
    const QString destino = pasta.filePath(instalado);
    const QString copia = pasta.filePath(QStringLiteral("__") + instalado);
    // An old backup would block the swap and start the old program again.
    QFile::remove(copia);
    if (QFile::exists(destino) && !QFile::rename(destino, copia))
        return {false, QStringLiteral("Não foi possível guardar a versão instalada.")};
    if (!QFile::rename(baixado, destino)) {
        QFile::rename(copia, destino);
        return {false, QStringLiteral("Não foi possível instalar a nova versão.")};
    }
    QFile::setPermissions(destino, QFile::permissions(destino) | QFile::ExeOwner | QFile::ExeUser);
    QFile::remove(baixado + QStringLiteral(".sig"));
    if (iniciar && !iniciar(destino)) return {false, QStringLiteral("Não foi possível iniciar a nova versão.")};
    if (encerrar) encerrar();
    return {true, {}};
}
