// The file-drop exchange with the back office: a request file uploaded and renamed into the
// request folder, the answer polled for in the response folder, downloaded, deleted and read.
#pragma once
#include "core/Status.h"
#include "platform/FtpClient.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <functional>

struct Settings;

// 29 characters: the first 14 of the machine identifier (zeros without one) and the time to the
// millisecond. No two exchanges of this process, or of this user's processes on this machine,
// get the same name: a second one in the same millisecond waits for the clock to move.
QString NomeArquivoTransacao();

// An error that stops an exchange: the FTP client's, or a local file's.
struct ErroTransacao {
    NetErrorKind tipo = NetErrorKind::Other;
    QString texto;
};

// What sets one transaction apart from the others.
struct DefinicaoTransacao {
    QString codigo;       // "0801" .. "1810"
    QStringList registro; // line 2, and any lines after it
    QString statusInicial = Status::ErroDesconhecido;
    QString statusSemResposta = Status::SemResposta;
    bool erroDeixaVazio = false;      // an error leaves an empty status instead of its text
    bool resetDeixaVazio = false;     // a reset leaves an empty status instead of "not reachable"
    bool fechamentoComoReset = false; // a connection closed by the server counts as a reset
    // Reads the answer's lines and returns the status; may throw ErroTransacao.
    std::function<QString(const QStringList &linhas, const QString &status)> leitor;
    QString copiarPara;       // working file that keeps the whole answer, or empty
    bool alteraDados = false; // the back office changes what it keeps (a member's record, a receipt)
};

// How far an exchange went: its request handed to the back office (which may act on it whatever
// follows), and an answer read.
struct PercursoDaTroca {
    bool entregue = false;
    bool respondida = false;
};

// Runs the exchange within the settings' overall deadline; `baseUsada` receives the base name
// of the request (the login's photo is fetched under it afterwards).
QString ExecutarTransacao(FtpClient &ftp, const DefinicaoTransacao &definicao, QString *baseUsada = nullptr,
                          PercursoDaTroca *percurso = nullptr);

// How many requests of this thread that change what the back office keeps it has taken
// (renamed into its request folder): an exchange given up after that may still be carried out.
int AlteracoesEntregues();

// The reading most transactions share: "00" accepts; otherwise line 2 is the status when the
// answer echoes the member's document; otherwise the status stays.
QString LeituraPadrao(const QStringList &linhas, const QString &status, const QString &documento);

// The settings' overall limit of one exchange on the connection, lifted however the exchange ends.
class PrazoDaTroca {
public:
    explicit PrazoDaTroca(FtpClient &ftp);
    ~PrazoDaTroca();
    PrazoDaTroca(const PrazoDaTroca &) = delete;
    PrazoDaTroca &operator=(const PrazoDaTroca &) = delete;
    bool esgotado() const { return prazo_.hasExpired(); }

private:
    FtpClient &ftp_;
    QDeadlineTimer prazo_;
};

// Opens the connection when it is not open, once more after a reset. False when it stays closed.
bool AbrirConexao(FtpClient &ftp);

// Turns a failed step into the error that stops the exchange.
void Exigir(const NetResult &resultado);

// When the answer is looked for, in ms from the request: the early attempts shorter than the
// interval, then every interval as many times as the settings say (150, 400, 1000, 2000 … 9000 by
// default).
QList<int> HorariosDeSondagem(const Settings &s);

// Tries to download (at most `maxBytes`) and delete `remoto` into `local` at each time of the
// schedule above, from now; true as soon as both succeed. Stops early
// when the connection's deadline has passed or it was cancelled, and for a file larger than
// `maxBytes` (`grandeDemais` then says so; the file is removed, it will never fit).
bool Sondar(FtpClient &ftp, const QString &remoto, const QString &local, qint64 maxBytes, bool *grandeDemais = nullptr);
