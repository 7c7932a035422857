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

// Each permission flag maps to its Unix mode bit, and the result is shown in octal with four
// places. For example, owner read and write alone give "0600".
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
    // Each probe uses its own blocking socket, and every wait below blocks the calling thread for
    // up to esperaMs.
    QTcpSocket socket;
    socket.connectToHost(host, quint16(porta));
    respondeu = false;
    // A failed connect reports the socket's reason and leaves respondeu false.
    if (!socket.waitForConnected(esperaMs)) return QStringLiteral("não responde (") + socket.errorString() + u')';
    // A server that does not greet (the web ones) counts as answering once the connection is made.
    if (!saudacao) {
        respondeu = true;
        return QStringLiteral("aceita conexões");
    }
    // The loop reads until there is a whole line, 512 bytes, or a wait that times out. Each wait
    // may take up to esperaMs, so a slow greeting can take several.
    while (!socket.canReadLine() && socket.bytesAvailable() < 512 && socket.waitForReadyRead(esperaMs)) {}
    // At most 512 bytes are read, as Latin-1, so a greeting of any bytes can still be shown.
    const QString linha = QString::fromLatin1(socket.readLine(512)).trimmed();
    if (linha.isEmpty()) return QStringLiteral("conecta, mas não cumprimenta em %1 ms").arg(esperaMs);
    // Only a reply starting with '2', such as the 220 ready greeting of FTP and SMTP, counts as
    // answering. A 4xx or 5xx refusal is shown in the report but fails it.
    respondeu = linha.startsWith(u'2');
    return QStringLiteral("responde \"") + linha + u'"';
}

// The bundle libcurl verifies peers with when it is given none (the system's, from the
// ca-certificates package on Debian), or the settings' own (tls/ca_file), which replaces it.
std::pair<QString, QString> CertificadosUsados(const Settings &c) {
    // cainfo and capath exist only from version-info age seven on, so an older libcurl leaves both
    // empty.
    const curl_version_info_data *v = curl_version_info(CURLVERSION_NOW);
    QString arquivo, pasta;
    if (v->age >= CURLVERSION_SEVENTH) {
        arquivo = QString::fromLocal8Bit(v->cainfo);
        pasta = QString::fromLocal8Bit(v->capath);
    }
    // A configured CA file replaces the library's file, but the library's folder is still
    // returned.
    if (!c.caFile.isEmpty()) arquivo = c.caFile;
    return {arquivo, pasta};
}

} // namespace

QString FalhaDosCertificados(const QString &arquivo, const QString &pasta) {
    // A named file decides alone; the folder is looked at only when there is no file.
    if (!arquivo.isEmpty()) {
        const QFileInfo info(arquivo);
        if (!info.exists()) return arquivo + QStringLiteral(" não existe");
        if (!info.isFile() || !info.isReadable()) return arquivo + QStringLiteral(" não pode ser lido");
        if (info.size() == 0) return arquivo + QStringLiteral(" está vazio");
        return {};
    }
    if (pasta.isEmpty()) return QStringLiteral("a biblioteca de HTTPS não indica onde estão os certificados");
    const QDir d(pasta);
    // A missing, unreadable or empty folder all give the same message.
    if (!d.exists() || !d.isReadable() || d.isEmpty()) return pasta + QStringLiteral(" não tem certificados que possam ser lidos");
    return {};
}

bool Diagnosticar(const QString &arquivoConfig, QStringList &linhas, int esperaMs) {
    linhas << QStringLiteral("Corvalen %1").arg(VersaoDoPrograma())
           << QStringLiteral("Qt %1 · %2 · %3")
                  .arg(QString::fromLatin1(qVersion()), QString::fromLatin1(curl_version()),
                       QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)));

    // The note on precedence is added only when neither the argument nor CORVALEN_CONFIG names a
    // file.
    linhas << QStringLiteral("Configuração procurada em: %1%2")
                  .arg(SettingsSearchPlaces(arquivoConfig).join(QStringLiteral(", ")),
                       arquivoConfig.isEmpty() && qEnvironmentVariableIsEmpty("CORVALEN_CONFIG")
                           ? QStringLiteral(" (o último prevalece; CORVALEN_CONFIG não definida)")
                           : QString());
    const SettingsResult s = LoadSettings(arquivoConfig);
    // Without readable settings nothing else can be checked, so the report ends here with false.
    if (!s.settings) {
        linhas << QStringLiteral("Configuração: ") + s.error;
        return false;
    }
    linhas << QStringLiteral("Configuração: ") +
                  (s.files.isEmpty() ? QStringLiteral("nenhum arquivo") : s.files.join(QStringLiteral(", ")));
    for (const QString &aviso : s.warnings) linhas << QStringLiteral("Aviso: ") + aviso;
    const Settings &c = *s.settings;
    // A missing FTP password is only a warning and does not make the result false.
    if (c.ftp.password.isEmpty()) linhas << QStringLiteral("Aviso: sem a senha do servidor (ftp/password)");

    const QFileInfo pasta(c.workdir);
    linhas << QStringLiteral("Pasta de trabalho: %1 %2")
                  .arg(c.workdir, pasta.isDir() ? QStringLiteral("(modo %1, de %2)").arg(Modo(pasta), pasta.owner())
                                                : QStringLiteral("(ainda não existe)"));
    // The loaded settings are put in force, replacing any set before, so EnderecoMACAtual and the
    // rest of the process see them.
    DefinirConfiguracao(c);
    const QString mac = EnderecoMACAtual();
    linhas << QStringLiteral("Identificador da máquina: ") + (mac.isEmpty() ? QStringLiteral("(nenhum)") : mac);

    struct Servidor {
        QString nome, host;
        int porta;
        bool saudacao;
        bool https = false;
    };
    // The two FTP servers and SMTP greet first. The web servers are added below with saudacao
    // false.
    QList<Servidor> servidores{{QStringLiteral("FTP das trocas"), c.ftp.host, c.ftp.port, true},
                               {QStringLiteral("FTP das versões"), c.versions.host, c.versions.port, true},
                               {QStringLiteral("SMTP"), c.smtpHost, c.smtpPort, true}};
    for (const auto &[nome, endereco] :
         {std::pair{QStringLiteral("CEP"), c.cepBaseUrl}, std::pair{QStringLiteral("Pagamento"), c.paymentUrl},
          std::pair{QStringLiteral("Ao vivo"), c.livePlayerUrl}}) {
        const QUrl url(endereco);
        // Any scheme other than exactly "http" is treated as HTTPS, an empty one included.
        // url.port gives the URL's own port, or else 443 or 80.
        const bool https = url.scheme() != QStringLiteral("http");
        servidores.append({nome, url.host(), url.port(https ? 443 : 80), false, https});
    }
    // A web server that answers is of no use when its certificate cannot be verified.
    const auto [arquivoCa, pastaCa] = CertificadosUsados(c);
    // The bundle is checked once, for all the web servers.
    const QString falhaCa = FalhaDosCertificados(arquivoCa, pastaCa);
    linhas << QStringLiteral("Certificados das autoridades (HTTPS): ") +
                  (falhaCa.isEmpty() ? (arquivoCa.isEmpty() ? pastaCa : arquivoCa)
                                     : falhaCa +
                                           (c.caFile.isEmpty() ? QStringLiteral("; instale o pacote ca-certificates")
                                                               : QStringLiteral("; confira tls/ca_file")) +
                                           QStringLiteral(" (sem eles, CEP, páginas das notas, pagamento e ao vivo falham)"));
    // A problem with the CA bundle makes the result false even when every server answers.
    bool todos = falhaCa.isEmpty();
    for (const Servidor &sv : servidores) {
        bool respondeu = false;
        QString resposta = Sondar(sv.host, sv.porta, sv.saudacao, esperaMs, respondeu);
        if (respondeu && sv.https && !falhaCa.isEmpty()) resposta += QStringLiteral(", mas o HTTPS não pode ser conferido");
        // Every server is still probed after one fails, so the report lists them all.
        todos = todos && respondeu;
        linhas << QStringLiteral("%1 %2:%3: %4").arg(sv.nome, sv.host).arg(sv.porta).arg(resposta);
    }
    return todos;
}
