// The log and its redaction.
#include "Registro.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <mutex>

// Every category starts at info, so debug lines appear only when InstalarRegistro's filter rules
// enable them.
Q_LOGGING_CATEGORY(lcFtp, "corvalen.ftp", QtInfoMsg)
Q_LOGGING_CATEGORY(lcHttp, "corvalen.http", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSmtp, "corvalen.smtp", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSettings, "corvalen.settings", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUpdate, "corvalen.update", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "corvalen.ui", QtInfoMsg)

namespace {

// At most this many secrets are kept. A registration that passes the count removes the list's
// first entry.
constexpr qsizetype segredosGuardados = 256;
// The log file is rotated once the next line would take it past this size.
constexpr qint64 tamanhoMaximo = 1024 * 1024;
// Besides the live file, rotation keeps the copies .1 through .3, .1 being the newest.
constexpr int copiasGuardadas = 3;

// One mutex guards both the secret list and the file, so redaction and writing see the same state.
struct Estado {
    std::mutex trava;
    QStringList segredos; // the longest first, so that one inside another goes whole
    QFile arquivo;
};

Estado &Registro() {
    static Estado e;
    return e;
}

// The credentials a protocol dialogue carries, whoever's they are: the rest of a line sent
// ("> PASS …") or of a step named after it.
const QRegularExpression &Credenciais() {
    static const QRegularExpression r(QStringLiteral("^(> )?(PASS|AUTH\\s+\\S+)(\\s+)\\S.*$"), QRegularExpression::CaseInsensitiveOption);
    return r;
}

// The caller must hold e.trava. Registered secrets are replaced first, then the credential
// pattern. The captures keep the prefix and spacing, so "> PASS abc123" becomes "> PASS ****".
QString RedigirComTrava(Estado &e, const QString &linha) {
    QString seguro = linha;
    for (const QString &segredo : std::as_const(e.segredos)) seguro.replace(segredo, QStringLiteral("****"));
    seguro.replace(Credenciais(), QStringLiteral("\\1\\2\\3****"));
    // The answers of an SMTP "AUTH LOGIN" are the user and password in base64.
    static const QRegularExpression base64Do334(QStringLiteral("^(> )(?=[A-Za-z0-9+/]*[a-z0-9+/])([A-Za-z0-9+/]{8,}={0,2})$"));
    // The lookahead needs a lowercase letter, digit, + or /, so an all-capitals line such as ">
    // STARTTLS" is left alone. Only a whole line of 8 or more such characters is masked.
    seguro.replace(base64Do334, QStringLiteral("\\1****"));
    return seguro;
}

// Each older copy is removed before the next one is renamed onto its name, because QFile::rename
// fails when the target exists. With 3 copies, .2 goes to .3 and .1 to .2, then the live file
// becomes .1.
void Girar(QFile &arquivo) {
    const QString nome = arquivo.fileName();
    arquivo.close();
    for (int i = copiasGuardadas - 1; i >= 1; --i) {
        QFile::remove(nome + QStringLiteral(".%1").arg(i + 1));
        QFile::rename(nome + QStringLiteral(".%1").arg(i), nome + QStringLiteral(".%1").arg(i + 1));
    }
    QFile::remove(nome + QStringLiteral(".1"));
    QFile::rename(nome, nome + QStringLiteral(".1"));
    arquivo.open(QIODevice::WriteOnly | QIODevice::Append);
    // The reopened file is new, so the owner-only permissions are set again.
    arquivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

const char *Nivel(QtMsgType tipo) {
    switch (tipo) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "aviso";
    case QtCriticalMsg: return "erro";
    case QtFatalMsg: return "fatal";
    }
    return "?";
}

// The lock is held across redaction and both writes, so lines from different threads never
// interleave and rotation never runs twice at once. stderr always gets the line; the file gets it
// only once one is open.
void Escrever(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensagem) {
    Estado &e = Registro();
    std::lock_guard trava(e.trava);
    const QString linha = QStringLiteral("%1 %2 %3: %4\n")
                              .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                                   QString::fromLatin1(contexto.category ? contexto.category : "default"), QString::fromLatin1(Nivel(tipo)),
                                   RedigirComTrava(e, mensagem));
    const QByteArray bytes = linha.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    if (e.arquivo.isOpen()) {
        // Rotation happens before the write, so the line that would pass the limit goes whole into
        // the fresh file.
        if (e.arquivo.size() + bytes.size() > tamanhoMaximo) Girar(e.arquivo);
        e.arquivo.write(bytes);
        e.arquivo.flush();
    }
}

} // namespace

void RegistrarSegredo(const QString &segredo) {
    if (segredo.size() < 3) return; // a letter or two would mask half of every line
    Estado &e = Registro();
    std::lock_guard trava(e.trava);
    // A secret already registered is not added again, so repeated registration never fills the
    // list.
    if (e.segredos.contains(segredo)) return;
    e.segredos.append(segredo);
    if (e.segredos.size() > segredosGuardados) e.segredos.removeFirst();
    // The sort keeps the list longest first, so a secret containing a shorter one is masked whole
    // before the shorter could split it. Being stable, it keeps the insertion order among secrets
    // of equal length.
    std::stable_sort(e.segredos.begin(), e.segredos.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

QString Redigir(const QString &linha) {
    Estado &e = Registro();
    std::lock_guard trava(e.trava);
    return RedigirComTrava(e, linha);
}

// XDG_STATE_HOME is used only when set and absolute; otherwise the path falls back to
// ~/.local/state.
QString ArquivoDeRegistroPadrao() {
    QString estado = qEnvironmentVariable("XDG_STATE_HOME");
    if (estado.isEmpty() || !QDir::isAbsolutePath(estado)) estado = QDir::homePath() + QStringLiteral("/.local/state");
    return estado + QStringLiteral("/corvalen/corvalen.log");
}

// The filter rules and handler are installed on every call, but a file is opened only in detailed
// mode with a non-empty path. On failure it returns false and sets erro when one is given.
bool InstalarRegistro(bool detalhado, const QString &arquivo, QString *erro) {
    QStringList regras{detalhado ? QStringLiteral("corvalen.*.debug=true") : QStringLiteral("corvalen.*.debug=false")};
    // CORVALEN_FTP_TRACE matters only outside detailed mode, since detailed mode already enables
    // debug for every category.
    if (!detalhado && qEnvironmentVariableIsSet("CORVALEN_FTP_TRACE")) regras << QStringLiteral("corvalen.ftp.debug=true");
    QLoggingCategory::setFilterRules(regras.join(u'\n'));
    qInstallMessageHandler(Escrever);
    if (!detalhado || arquivo.isEmpty()) return true;

    Estado &e = Registro();
    std::lock_guard trava(e.trava);
    // Calling again with another path closes the previous file first.
    if (e.arquivo.isOpen()) e.arquivo.close();
    const QFileInfo info(arquivo);
    // The folder holds what the member did: closed to others, as the working folder is.
    if (!QDir().mkpath(info.absolutePath())) {
        if (erro) *erro = QStringLiteral("não foi possível criar ") + info.absolutePath();
        return false;
    }
    QFile::setPermissions(info.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    e.arquivo.setFileName(arquivo);
    if (!e.arquivo.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (erro) *erro = arquivo + QStringLiteral(": ") + e.arquivo.errorString();
        return false;
    }
    e.arquivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // A file left over the limit by an earlier run is rotated at once instead of growing further.
    if (e.arquivo.size() > tamanhoMaximo) Girar(e.arquivo);
    return true;
}
