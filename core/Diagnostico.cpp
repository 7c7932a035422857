// The support report.
#include "Diagnostico.h"

#include "core/Atualizacao.h"
#include "core/Configuracao.h"
#include "core/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QTcpSocket>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/crypto.h>

namespace {

QString Modo(const QFileInfo &info) {
    const QFile::Permissions p = info.permissions();
    int octal = 0;
    const std::pair<QFile::Permission, int> bits[] = {{QFile::ReadOwner, 0400}, {QFile::WriteOwner, 0200}, {QFile::ExeOwner, 0100},
                                                      {QFile::ReadGroup, 040},  {QFile::WriteGroup, 020},  {QFile::ExeGroup, 010},
                                                      {QFile::ReadOther, 04},   {QFile::WriteOther, 02},   {QFile::ExeOther, 01}};
    for (const auto &[bit, valor] : bits)
        if (p & bit) octal |= valor;
    return QStringLiteral("%1").arg(octal, 4, 8, QLatin1Char('0'));
}

// Connects and, for a protocol that greets first (FTP, SMTP), reads the greeting's first line.
QString Sondar(const QString &host, int porta, bool saudacao, int esperaMs, bool &respondeu) {
    QTcpSocket socket;
    socket.connectToHost(host, quint16(porta));
    respondeu = false;
    if (!socket.waitForConnected(esperaMs)) return QStringLiteral("não responde (") + socket.errorString() + u')';
    if (!saudacao) {
        respondeu = true;
        return QStringLiteral("aceita conexões");
    }
    while (!socket.canReadLine() && socket.bytesAvailable() < 512 && socket.waitForReadyRead(esperaMs)) {}
    const QString linha = QString::fromLatin1(socket.readLine(512)).trimmed();
    if (linha.isEmpty()) return QStringLiteral("conecta, mas não cumprimenta em %1 ms").arg(esperaMs);
    respondeu = linha.startsWith(u'2');
    return QStringLiteral("responde \"") + linha + u'"';
}

} // namespace

bool Diagnosticar(const QString &arquivoConfig, QStringList &linhas, int esperaMs) {
    linhas << QStringLiteral("Corvalen %1").arg(VersaoDoPrograma())
           << QStringLiteral("Qt %1 · %2 · %3")
                  .arg(QString::fromLatin1(qVersion()), QString::fromLatin1(curl_version()),
                       QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)));

    const SettingsResult s = LoadSettings(arquivoConfig);
    if (!s.settings) {
        linhas << QStringLiteral("Configuração: ") + s.error;
        return false;
    }
    linhas << QStringLiteral("Configuração: ") + (s.files.isEmpty()
                                                      ? QStringLiteral("nenhum arquivo (procurado em %1)").arg(DefaultSettingsPath())
                                                      : s.files.join(QStringLiteral(", ")));
    for (const QString &aviso : s.warnings) linhas << QStringLiteral("Aviso: ") + aviso;
    const Settings &c = *s.settings;
    if (c.ftp.password.isEmpty()) linhas << QStringLiteral("Aviso: sem a senha do servidor (ftp/password)");

    const QFileInfo pasta(c.workdir);
    linhas << QStringLiteral("Pasta de trabalho: %1 %2")
                  .arg(c.workdir, pasta.isDir() ? QStringLiteral("(modo %1, de %2)").arg(Modo(pasta), pasta.owner())
                                                : QStringLiteral("(ainda não existe)"));
    DefinirConfiguracao(c);
    const QString mac = EnderecoMACAtual();
    linhas << QStringLiteral("Identificador da máquina: ") + (mac.isEmpty() ? QStringLiteral("(nenhum)") : mac);

    struct Servidor {
        QString nome, host;
        int porta;
        bool saudacao;
    };
    QList<Servidor> servidores{{QStringLiteral("FTP das trocas"), c.ftp.host, c.ftp.port, true},
                               {QStringLiteral("FTP das versões"), c.versions.host, c.versions.port, true},
                               {QStringLiteral("SMTP"), c.smtpHost, c.smtpPort, true}};
    for (const auto &[nome, endereco] :
         {std::pair{QStringLiteral("CEP"), c.cepBaseUrl}, std::pair{QStringLiteral("Pagamento"), c.paymentUrl},
          std::pair{QStringLiteral("Ao vivo"), c.livePlayerUrl}}) {
        const QUrl url(endereco);
        servidores.append({nome, url.host(), url.port(url.scheme() == QStringLiteral("http") ? 80 : 443), false});
    }
    bool todos = true;
    for (const Servidor &sv : servidores) {
        bool respondeu = false;
        const QString resposta = Sondar(sv.host, sv.porta, sv.saudacao, esperaMs, respondeu);
        todos = todos && respondeu;
        linhas << QStringLiteral("%1 %2:%3: %4").arg(sv.nome, sv.host).arg(sv.porta).arg(resposta);
    }
    return todos;
}
