// The file-drop exchange with the back office.
#include "Transacao.h"

#include "core/Amigo.h"
#include "core/Configuracao.h"
#include "core/Registros.h"
#include "util/Caminhos.h"
#include "util/CamposFixos.h"
#include "util/Posicoes.h"
#include "util/TextoWire.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace {

// Deletes a local file whatever way the exchange ends.
class ApagarAoSair {
public:
    explicit ApagarAoSair(QString caminho) : caminho_(std::move(caminho)) {}
    ~ApagarAoSair() { QFile::remove(caminho_); }
    ApagarAoSair(const ApagarAoSair &) = delete;
    ApagarAoSair &operator=(const ApagarAoSair &) = delete;

private:
    QString caminho_;
};

// The request holds the member's password: readable by the owner only.
void GravarPedido(const QString &caminho, const QByteArray &conteudo) {
    QFile::remove(caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner) || f.write(conteudo) != conteudo.size())
        throw ErroTransacao{NetErrorKind::Other, f.errorString()};
}

QByteArray LerArquivo(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) throw ErroTransacao{NetErrorKind::Other, f.errorString()};
    return f.readAll();
}

void Copiar(const QByteArray &conteudo, const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw ErroTransacao{NetErrorKind::Other, f.errorString()};
}

} // namespace

namespace {

// Holds a machine-wide lock, so that clients in other processes of this machine (several
// command-line clients, say) take their names in turn.
class TravaDaMaquina {
public:
    TravaDaMaquina() {
        const QByteArray caminho = QFile::encodeName(QDir::temp().filePath(QStringLiteral("corvalen-nomes.lock")));
        fd_ = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~TravaDaMaquina() {
        if (fd_ >= 0) ::close(fd_); // closing releases the lock
    }
    TravaDaMaquina(const TravaDaMaquina &) = delete;
    TravaDaMaquina &operator=(const TravaDaMaquina &) = delete;

private:
    int fd_ = -1;
};

} // namespace

QString NomeArquivoTransacao() {
    static std::mutex guarda;
    const QString maquina = Preenche(QStringLiteral("0"), QStringLiteral("E"), 14, RemoveCR(EnderecoMACAtual()));
    std::lock_guard<std::mutex> trava(guarda);
    const TravaDaMaquina travaDaMaquina;
    const QDateTime agora = QDateTime::currentDateTime();
    // The name carries the millisecond: holding the lock until the clock has moved past it
    // means no other exchange of this machine can be given the same name.
    while (QDateTime::currentDateTime() <= agora) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return maquina + agora.toString(QStringLiteral("yyMMddHHmmsszzz"));
}

Ocupado::Ocupado() { EmTransacao = true; }
Ocupado::~Ocupado() { EmTransacao = false; }

void Exigir(const NetResult &resultado) {
    if (!resultado.ok) throw ErroTransacao{resultado.kind, resultado.text};
}

bool AbrirConexao(FtpClient &ftp) {
    if (ftp.connected()) return true;
    if (const NetResult r = ftp.connect(); !r.ok && r.kind == NetErrorKind::Reset) {
        ftp.disconnect();
        ftp.connect();
    }
    return ftp.connected();
}

bool Sondar(FtpClient &ftp, const QString &remoto, const QString &local) {
    const Settings &s = Configuracao();
    for (int tentativa = 0; tentativa < s.pollAttempts; ++tentativa) {
        std::this_thread::sleep_for(std::chrono::milliseconds(s.pollIntervalMs));
        if (ftp.download(remoto, local).ok && ftp.remove(remoto).ok) return true;
    }
    return false;
}

QString LeituraPadrao(const QStringList &linhas, const QString &status, const QString &documento) {
    const QString linha1 = linhas.value(0);
    if (linha1.left(2) == Status::Aceito) return Status::Aceito;
    if (Copia(linha1, 3, 14) == documento) return linhas.value(1);
    return status;
}

QString ExecutarTransacao(FtpClient &ftp, const DefinicaoTransacao &t) {
    std::lock_guard<std::recursive_mutex> sessao(ftp.session());
    QString status = t.statusInicial;
    const Ocupado ocupado;

    const QString base = NomeArquivoTransacao();
    const QString pedidoLocal = CaminhoArquivo(base + QStringLiteral(".tmp"));
    const QString respostaLocal = CaminhoArquivo(base + QStringLiteral(".rsp"));
    const ApagarAoSair apagarPedido(pedidoLocal);
    const ApagarAoSair apagarResposta(respostaLocal);
    try {
        GravarPedido(pedidoLocal, ConteudoPedido(CabecalhoPedido(t.codigo, Configuracao().identification,
                                                                 QDateTime::currentDateTime()),
                                                 t.registro));
        ftp.setBinary(false);
        if (!AbrirConexao(ftp)) return status;
        Exigir(ftp.changeDir(Pastas::Pedidos));
        Exigir(ftp.upload(pedidoLocal, base + QStringLiteral(".tmp")));
        Exigir(ftp.rename(base + QStringLiteral(".tmp"), base + QStringLiteral(".ans")));
        Exigir(ftp.changeDir(Pastas::Respostas));
        Sondar(ftp, base + QStringLiteral(".rsp"), respostaLocal);
        QFile::remove(pedidoLocal);
        if (t.aposPolling) t.aposPolling(ftp, base);

        status = t.statusSemResposta;
        if (QFile::exists(respostaLocal)) {
            const QByteArray resposta = LerArquivo(respostaLocal);
            status = t.leitor(LinhasDaWire(resposta), status);
            if (!t.copiarPara.isEmpty()) Copiar(resposta, CaminhoArquivo(t.copiarPara));
        }
    } catch (const ErroTransacao &e) {
        status = t.erroDeixaVazio ? QString() : e.texto;
        if (e.tipo == NetErrorKind::Reset || (t.fechamentoComoReset && e.tipo == NetErrorKind::ClosedByServer)) {
            ftp.disconnect();
            status = t.resetDeixaVazio ? QString() : Status::ServidorInacessivel;
        }
    }
    return status;
}
