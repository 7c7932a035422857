// Plain files the back office publishes in its public folder.
#include "PastaPublica.h"

#include "core/Amigo.h"
#include "core/Arquivos.h"
#include "core/Transacao.h"
#include "util/Caminhos.h"

QStringList ArquivosInformacao() {
    return {QStringLiteral("infoamigo.txt"), QStringLiteral("infoprom.txt"), QStringLiteral("infoparc.txt"),
            QStringLiteral("infopriv.txt")};
}

void BaixarInformacoes(FtpClient &ftp, QString &status) {
    std::lock_guard<std::recursive_mutex> sessao{ftp.session()};
    const PrazoDaTroca prazo(ftp);
    status = Status::ErroDesconhecido;
    ftp.setBinary(true);
    if (!AbrirConexao(ftp)) return;
    try {
        Exigir(ftp.changeDir(Pastas::Publica));
        for (const QString &nome : ArquivosInformacao()) Exigir(ftp.download(nome, CaminhoArquivo(nome)));
        status = Status::Aceito;
    } catch (const ErroTransacao &e) {
        status = e.texto;
        if (e.tipo == NetErrorKind::Reset) {
            ftp.disconnect();
            status = Status::ServidorInacessivel;
        }
    }
}

bool BaixarArquivo(FtpClient &ftp, const QString &nome) {
    if (!NomeSimples(nome)) return false;
    std::lock_guard<std::recursive_mutex> sessao{ftp.session()};
    const PrazoDaTroca prazo(ftp);
    const QString local = CaminhoArquivo(nome);
    ftp.setBinary(true);
    AbrirConexao(ftp);
    try {
        Exigir(ftp.changeDir(Pastas::Publica));
        Exigir(ftp.download(nome, local));
        return TamanhoArquivo(local) > 0;
    } catch (const ErroTransacao &e) {
        if (e.tipo == NetErrorKind::Reset) ftp.disconnect();
        return false;
    }
}
