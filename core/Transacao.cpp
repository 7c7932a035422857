// The file-drop exchange with the back office.
#include "Transacao.h"

#include "core/Amigo.h"
#include "core/Arquivos.h"
#include "core/Configuracao.h"
#include "core/PedidosPendentes.h"
#include "core/Registros.h"
#include "platform/Registro.h"
#include "util/Caminhos.h"
#include "util/CamposFixos.h"
#include "util/Posicoes.h"
#include "util/TextoWire.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    QString erro;
    if (!GravarArquivoPrivado(caminho, conteudo, &erro)) throw ErroTransacao{NetErrorKind::Other, erro};
}

// A folder of this user's alone, shared by all their processes: the session's runtime folder,
// else one made for it in the temporary folder (owned by the user, 0700), else the working one.
QString PastaDoUsuario() {
    const QString sessao = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!sessao.isEmpty() && QFileInfo(sessao).isDir()) return sessao;
    const QString propria = QDir::temp().filePath(QStringLiteral("corvalen-%1").arg(::getuid()));
    const QByteArray nome = QFile::encodeName(propria);
    ::mkdir(nome.constData(), 0700);
    struct stat info {};
    if (::lstat(nome.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0)
        return propria;
    return QDir::currentPath();
}

// Holds a lock shared by this user's clients on this machine (several command-line clients,
// say), so that they take their names in turn. It lives in the user's own runtime folder (or
// the working folder), and a holder that never lets go delays a name by two seconds at most.
class TravaDaMaquina {
public:
    TravaDaMaquina() {
        const QByteArray caminho = QFile::encodeName(QDir(PastaDoUsuario()).filePath(QStringLiteral("corvalen-nomes.lock")));
        fd_ = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) return;
        QDeadlineTimer limite(2000);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (limite.hasExpired()) return; // go on without it: the process's own lock still holds
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~TravaDaMaquina() {
        if (fd_ >= 0) ::close(fd_); // closing releases the lock
    }
    TravaDaMaquina(const TravaDaMaquina &) = delete;
    TravaDaMaquina &operator=(const TravaDaMaquina &) = delete;

private:
    int fd_ = -1;
};

thread_local int alteracoesEntregues = 0;

} // namespace

int AlteracoesEntregues() { return alteracoesEntregues; }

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

PrazoDaTroca::PrazoDaTroca(FtpClient &ftp) : ftp_(ftp), prazo_(Configuracao().deadlineMs) { ftp_.setDeadline(prazo_); }
PrazoDaTroca::~PrazoDaTroca() { ftp_.setDeadline(QDeadlineTimer(QDeadlineTimer::Forever)); }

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

QList<int> HorariosDeSondagem(const Settings &s) {
    QList<int> horarios;
    for (const int cedo : s.pollEarlyMs)
        if (cedo < s.pollIntervalMs) horarios << cedo;
    std::sort(horarios.begin(), horarios.end());
    for (int n = 1; n <= s.pollAttempts; ++n) horarios << int(qMin<qint64>(qint64(n) * s.pollIntervalMs, 1000000000));
    return horarios;
}

bool Sondar(FtpClient &ftp, const QString &remoto, const QString &local, qint64 maxBytes, bool *grandeDemais) {
    if (grandeDemais) *grandeDemais = false;
    const QDeadlineTimer prazo = ftp.deadline();
    QElapsedTimer desde;
    desde.start();
    for (const int horario : HorariosDeSondagem(Configuracao())) {
        // The wait wakes early for a cancellation, so that a closing program is not held, and
        // polling ends with the exchange's time. A slow download does not push the later times on.
        QDeadlineTimer espera(qMax<qint64>(0, horario - desde.elapsed()));
        while (!espera.hasExpired() && !ftp.cancelled() && !prazo.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(qMin<qint64>(20, espera.remainingTime())));
        if (ftp.cancelled() || prazo.hasExpired()) return false;
        const NetResult baixado = ftp.download(remoto, local, maxBytes);
        if (baixado.ok && ftp.remove(remoto).ok) return true;
        if (baixado.kind == NetErrorKind::TooLarge) {
            ftp.remove(remoto);
            if (grandeDemais) *grandeDemais = true;
            return false;
        }
    }
    return false;
}

QString LeituraPadrao(const QStringList &linhas, const QString &status, const QString &documento) {
    const QString linha1 = linhas.value(0);
    if (linha1.left(2) == Status::Aceito) return Status::Aceito;
    if (Copia(linha1, 3, 14) == documento) return linhas.value(1);
    return status;
}

QString ExecutarTransacao(FtpClient &ftp, const DefinicaoTransacao &t, QString *baseUsada, PercursoDaTroca *percurso) {
    std::lock_guard<std::recursive_mutex> sessao{ftp.session()};
    QString status = t.statusInicial;
    const PrazoDaTroca prazo(ftp);

    const QString base = NomeArquivoTransacao();
    if (baseUsada) *baseUsada = base;
    const QString pedidoLocal = CaminhoArquivo(base + QStringLiteral(".tmp"));
    const QString respostaLocal = CaminhoArquivo(base + QStringLiteral(".rsp"));
    PedidoPendente pedido(pedidoLocal);
    const ApagarAoSair apagarResposta(respostaLocal);
    // The request's lines carry the member's data and password: never in the log.
    for (const QString &linha : t.registro) RegistrarSegredo(linha.trimmed());
    try {
        GravarPedido(pedidoLocal,
                     ConteudoPedido(CabecalhoPedido(t.codigo, Configuracao().identification, QDateTime::currentDateTime()), t.registro));
        ftp.setBinary(false);
        if (!AbrirConexao(ftp)) return status;
        Exigir(ftp.changeDir(Pastas::Pedidos));
        Exigir(ftp.upload(pedidoLocal, base + QStringLiteral(".tmp")));
        pedido.apagar(); // it holds the password: gone as soon as the server has it
        if (const NetResult renomeado = ftp.rename(base + QStringLiteral(".tmp"), base + QStringLiteral(".ans")); !renomeado.ok) {
            ftp.remove(base + QStringLiteral(".tmp")); // nor left on the server, as far as it lets us
            Exigir(renomeado);
        }
        if (t.alteraDados) ++alteracoesEntregues;
        if (percurso) percurso->entregue = true;
        Exigir(ftp.changeDir(Pastas::Respostas));
        bool grandeDemais = false;
        Sondar(ftp, base + QStringLiteral(".rsp"), respostaLocal, Configuracao().answerMaxBytes, &grandeDemais);

        status = grandeDemais ? Status::RespostaGrandeDemais : t.statusSemResposta;
        // Only an answer that arrived is read and kept (a download lands whole or not at all):
        // no answer leaves the kept copies as they were.
        if (QFile::exists(respostaLocal)) {
            const QByteArray resposta = LerArquivo(respostaLocal);
            status = t.leitor(LinhasDaWire(resposta), status);
            if (percurso) percurso->respondida = true;
            if (!t.copiarPara.isEmpty()) Copiar(resposta, CaminhoArquivo(t.copiarPara));
        }
    } catch (const ErroTransacao &e) {
        status = t.erroDeixaVazio ? QString() : e.texto;
        if (e.tipo == NetErrorKind::Reset || (t.fechamentoComoReset && e.tipo == NetErrorKind::ClosedByServer)) {
            ftp.disconnect();
            status = t.resetDeixaVazio ? QString() : Status::ServidorInacessivel;
        } else if (prazo.esgotado()) {
            status = t.statusSemResposta; // the exchange ran out of time: as if no answer came
        }
    }
    return status;
}
