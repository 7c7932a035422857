// The client's settings: an INI file, every key with its default, no secret built in.
#pragma once
#include <QString>
#include <QStringList>

#include <optional>

enum class FtpSecurity { None, ExplicitTls };
enum class SmtpSecurity { StartTls, None };

struct FtpServerSettings {
    QString host;
    int port = 21;
    QString user;
    QString password;
    FtpSecurity security = FtpSecurity::None;
};

struct Settings {
    FtpServerSettings ftp{QStringLiteral("ftp.velmora.com.br"), 21, QStringLiteral("vmftp"), {}, FtpSecurity::None};
    QString identification = QStringLiteral("00000000000");
    int pollIntervalMs = 1000;
    int pollAttempts = 9;
    // Attempts before that pace, in ms after the request: an answer the back office has at once
    // is fetched at once. Those not shorter than pollIntervalMs are left out.
    QList<int> pollEarlyMs{150, 400};
    int deadlineMs = 15000;         // one whole exchange, polling included
    int transferStallMs = 20000;    // a transfer that moves nothing for this long fails
    int operationTimeoutMs = 60000; // one FTP operation at most

    FtpServerSettings versions{QStringLiteral("ftp.velmora.com.br"), 21, QStringLiteral("velmora"), {}, FtpSecurity::None};
    QString versionsSiteFolder = QStringLiteral("/velmora.com.br");

    QString cepBaseUrl = QStringLiteral("https://viacep.com.br");
    int cepTimeoutMs = 30000;

    QString smtpHost = QStringLiteral("smtp.velmora.com.br");
    int smtpPort = 587;
    QString smtpMailbox = QStringLiteral("contato@velmora.com.br");
    QString smtpPassword;
    SmtpSecurity smtpSecurity = SmtpSecurity::StartTls;

    QString paymentUrl = QStringLiteral("https://pagamento.velmora.com.br/mensalidade");
    QString livePlayerUrl = QStringLiteral("https://aovivo.velmora.com.br/player");
    QString livePlaylistUrl = QStringLiteral("https://aovivo.velmora.com.br/live/playlist.m3u8");

    QString workdir; // empty: the per-user data folder
    QString placeholderEmail = QStringLiteral("amigo@velmora.com.br");
    QString locale = QStringLiteral("pt_BR");
    QString caFile;
    QString updatePublicKey;
    bool updateCheck = true;                                         // look for a newer version after each online login
    QString updateExecutablePattern = QStringLiteral("Corvalenv%1"); // %1: the version
    int receiptPageTimeoutMs = 20000;                                // fetching a receipt's consumer page
    bool receiptQrReading = true;                                    // "Ler QRCode" offers the ways to give a code
    // Hosts whose consumer pages are fetched: "*.gov.br" matches every name under gov.br (and
    // must resolve to a public address); a name or address written whole is trusted as it is.
    QStringList receiptAllowedHosts{QStringLiteral("*.gov.br")};
    int liveTimeoutMs = 10000; // the live stream's availability check
    bool logVerbose = false;   // the detailed log in the state folder, as --verbose

    // Size caps of what the client accepts from the network.
    qint64 answerMaxBytes = 8 * 1024 * 1024; // answers, texts, partner descriptions
    qint64 photoMaxBytes = 5 * 1024 * 1024;
    qint64 listingMaxBytes = 1024 * 1024;
    qint64 httpMaxBytes = 4 * 1024 * 1024;     // bodies of web answers
    qint64 updateMaxBytes = 256 * 1024 * 1024; // the update's executable

    // The versions folder on the version server.
    QString versionsFolder() const { return versionsSiteFolder + QStringLiteral("/web/downloads/versoes"); }
    QString downloadsFolder() const { return versionsSiteFolder + QStringLiteral("/web/downloads"); }
};

struct SettingsResult {
    std::optional<Settings> settings;
    QString error;        // names the file and line when settings is empty; never a secret's value
    QString path;         // the file that decides (the last read), or empty when only defaults apply
    QStringList files;    // every file read, the system-wide one first
    QStringList warnings; // in Portuguese: files holding passwords that other users can read, and what to do
};

// The file named by `explicitPath`, else by $CORVALEN_CONFIG, else the per-user one over the
// system-wide one (XDG_CONFIG_DIRS, /etc/xdg/corvalen/corvalen.ini): the user's values win. A
// missing per-user or system file means the defaults; a named file that is missing is an error.
SettingsResult LoadSettings(const QString &explicitPath = {});
SettingsResult ParseSettings(const QByteArray &contents, const QString &path);
QString DefaultSettingsPath();
QStringList SystemSettingsPaths(); // the most important last
// Every place LoadSettings looks, in the order read (the last one read wins): the named file
// alone, else the system-wide files and then the per-user one.
QStringList SettingsSearchPlaces(const QString &explicitPath = {});
QString DefaultWorkdir();
