// The client's settings: an INI file, every key with its default, no secret built in.
#include "Settings.h"

#include "platform/Registro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStandardPaths>
#include <QUrl>

#include <functional>

#include <unistd.h>

namespace {

struct Problem {
    QString text;
};

int PortValue(const QString &key, const QString &v) {
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok || n < 1 || n > 65535)
        throw Problem{key + QStringLiteral(": \"") + v + QStringLiteral("\" não é um número de porta (1-65535)")};
    return n;
}

qint64 WholeNumber(const QString &key, const QString &v, qint64 minimum, qint64 maximum) {
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok || n < minimum || n > maximum)
        throw Problem{key + QStringLiteral(": \"") + v +
                      QStringLiteral("\" não é um número inteiro entre %1 e %2").arg(minimum).arg(maximum)};
    return n;
}

int NumberValue(const QString &key, const QString &v, int minimum) { return int(WholeNumber(key, v, minimum, 1000000000)); }

QString UrlValue(const QString &key, const QString &v) {
    const QUrl url(v, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        throw Problem{key + QStringLiteral(": \"") + v + QStringLiteral("\" não é um endereço")};
    return v;
}

FtpSecurity FtpSecurityValue(const QString &key, const QString &v) {
    if (v == QStringLiteral("none")) return FtpSecurity::None;
    if (v == QStringLiteral("explicit-tls")) return FtpSecurity::ExplicitTls;
    throw Problem{key + QStringLiteral(": \"") + v + QStringLiteral("\" deve ser none ou explicit-tls")};
}

SmtpSecurity SmtpSecurityValue(const QString &key, const QString &v) {
    if (v == QStringLiteral("starttls")) return SmtpSecurity::StartTls;
    if (v == QStringLiteral("none")) return SmtpSecurity::None;
    throw Problem{key + QStringLiteral(": \"") + v + QStringLiteral("\" deve ser starttls ou none")};
}

bool BoolValue(const QString &key, const QString &v) {
    if (v == QStringLiteral("true") || v == QStringLiteral("on") || v == QStringLiteral("1")) return true;
    if (v == QStringLiteral("false") || v == QStringLiteral("off") || v == QStringLiteral("0")) return false;
    throw Problem{key + QStringLiteral(": \"") + v + QStringLiteral("\" deve ser true ou false")};
}

// A folder of the member's: "~" and "$HOME" stand for the home folder; anything else must be a
// whole path, since the program changes its current folder.
QString AbsoluteFolder(const QString &key, const QString &v) {
    const QString home = QDir::homePath();
    QString path = v;
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/"))) path = home + path.mid(1);
    path.replace(QStringLiteral("${HOME}"), home).replace(QStringLiteral("$HOME"), home);
    if (!QDir::isAbsolutePath(path))
        throw Problem{key + QStringLiteral(": \"") + v + QStringLiteral("\" deve ser um caminho completo (pode começar com ~ ou $HOME)")};
    return QDir::cleanPath(path);
}

// What an error may show of a line it could not read: its first word, which names a key at
// most, never a value.
QString Excerpt(const QString &line) {
    qsizetype end = 0;
    while (end < line.size() && end < 40 && !line.at(end).isSpace() && line.at(end) != u':' && line.at(end) != u'=') ++end;
    return end < line.size() ? line.left(end) + QStringLiteral("…") : line;
}

using Setter = std::function<void(Settings &, const QString &key, const QString &value)>;

Setter Text(QString Settings::*field) {
    return [field](Settings &s, const QString &, const QString &v) { s.*field = v; };
}

void AddServerKeys(QHash<QString, Setter> &keys, const QString &prefix, FtpServerSettings Settings::*server) {
    keys.insert(prefix + QStringLiteral("/host"), [server](Settings &s, const QString &, const QString &v) { (s.*server).host = v; });
    keys.insert(prefix + QStringLiteral("/port"),
                [server](Settings &s, const QString &k, const QString &v) { (s.*server).port = PortValue(k, v); });
    keys.insert(prefix + QStringLiteral("/user"), [server](Settings &s, const QString &, const QString &v) { (s.*server).user = v; });
    keys.insert(prefix + QStringLiteral("/password"),
                [server](Settings &s, const QString &, const QString &v) { (s.*server).password = v; });
    keys.insert(prefix + QStringLiteral("/security"),
                [server](Settings &s, const QString &k, const QString &v) { (s.*server).security = FtpSecurityValue(k, v); });
}

const QHash<QString, Setter> &Keys() {
    static const QHash<QString, Setter> keys = [] {
        QHash<QString, Setter> k;
        AddServerKeys(k, QStringLiteral("ftp"), &Settings::ftp);
        AddServerKeys(k, QStringLiteral("versions"), &Settings::versions);
        k.insert(QStringLiteral("exchange/identification"), [](Settings &s, const QString &key, const QString &v) {
            if (v.size() != 11 || !std::all_of(v.begin(), v.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
                throw Problem{key + QStringLiteral(": \"") + v + QStringLiteral("\" não tem 11 dígitos")};
            s.identification = v;
        });
        k.insert(QStringLiteral("exchange/poll_interval_ms"),
                 [](Settings &s, const QString &key, const QString &v) { s.pollIntervalMs = NumberValue(key, v, 0); });
        k.insert(QStringLiteral("exchange/poll_attempts"),
                 [](Settings &s, const QString &key, const QString &v) { s.pollAttempts = NumberValue(key, v, 1); });
        k.insert(QStringLiteral("exchange/poll_early_ms"), [](Settings &s, const QString &key, const QString &v) {
            s.pollEarlyMs.clear();
            for (const QString &n : v.split(u',', Qt::SkipEmptyParts))
                if (!n.trimmed().isEmpty()) s.pollEarlyMs << NumberValue(key, n.trimmed(), 0);
        });
        for (auto [name, field] :
             {std::pair{"exchange/deadline_ms", &Settings::deadlineMs}, std::pair{"exchange/transfer_stall_ms", &Settings::transferStallMs},
              std::pair{"exchange/operation_timeout_ms", &Settings::operationTimeoutMs}}) {
            k.insert(QString::fromLatin1(name),
                     [field = field](Settings &s, const QString &key, const QString &v) { s.*field = NumberValue(key, v, 1); });
        }
        for (auto [name, field] :
             {std::pair{"limits/answer_bytes", &Settings::answerMaxBytes}, std::pair{"limits/photo_bytes", &Settings::photoMaxBytes},
              std::pair{"limits/listing_bytes", &Settings::listingMaxBytes}, std::pair{"limits/http_bytes", &Settings::httpMaxBytes},
              std::pair{"limits/update_bytes", &Settings::updateMaxBytes}}) {
            k.insert(QString::fromLatin1(name), [field = field](Settings &s, const QString &key, const QString &v) {
                s.*field = WholeNumber(key, v, 1, qint64(1) << 40);
            });
        }
        k.insert(QStringLiteral("versions/site_folder"), Text(&Settings::versionsSiteFolder));
        k.insert(QStringLiteral("cep/base_url"),
                 [](Settings &s, const QString &key, const QString &v) { s.cepBaseUrl = UrlValue(key, v); });
        k.insert(QStringLiteral("cep/timeout_ms"),
                 [](Settings &s, const QString &key, const QString &v) { s.cepTimeoutMs = NumberValue(key, v, 1); });
        k.insert(QStringLiteral("smtp/host"), Text(&Settings::smtpHost));
        k.insert(QStringLiteral("smtp/port"), [](Settings &s, const QString &key, const QString &v) { s.smtpPort = PortValue(key, v); });
        k.insert(QStringLiteral("smtp/mailbox"), Text(&Settings::smtpMailbox));
        k.insert(QStringLiteral("smtp/password"), Text(&Settings::smtpPassword));
        k.insert(QStringLiteral("smtp/security"),
                 [](Settings &s, const QString &key, const QString &v) { s.smtpSecurity = SmtpSecurityValue(key, v); });
        for (auto [name, field] :
             {std::pair{"web/payment_url", &Settings::paymentUrl}, std::pair{"web/live_player_url", &Settings::livePlayerUrl},
              std::pair{"web/live_playlist_url", &Settings::livePlaylistUrl}}) {
            k.insert(QString::fromLatin1(name),
                     [field = field](Settings &s, const QString &key, const QString &v) { s.*field = UrlValue(key, v); });
        }
        k.insert(QStringLiteral("client/workdir"),
                 [](Settings &s, const QString &key, const QString &v) { s.workdir = AbsoluteFolder(key, v); });
        k.insert(QStringLiteral("client/placeholder_email"), Text(&Settings::placeholderEmail));
        k.insert(QStringLiteral("client/locale"), [](Settings &s, const QString &key, const QString &v) {
            if (QLocale(v).name() != v)
                throw Problem{key + QStringLiteral(": \"") + v + QStringLiteral("\" não é um nome de localidade como pt_BR")};
            s.locale = v;
        });
        k.insert(QStringLiteral("tls/ca_file"), Text(&Settings::caFile));
        k.insert(QStringLiteral("update/public_key"), Text(&Settings::updatePublicKey));
        k.insert(QStringLiteral("update/check"),
                 [](Settings &s, const QString &key, const QString &v) { s.updateCheck = BoolValue(key, v); });
        k.insert(QStringLiteral("update/executable_pattern"), [](Settings &s, const QString &key, const QString &v) {
            if (!v.contains(QStringLiteral("%1")) || v.contains(u'/') || v.contains(u'\\'))
                throw Problem{key + QStringLiteral(": \"") + v +
                              QStringLiteral("\" deve ser um nome de arquivo com %1 no lugar da versão")};
            s.updateExecutablePattern = v;
        });
        k.insert(QStringLiteral("receipt/page_timeout_ms"),
                 [](Settings &s, const QString &key, const QString &v) { s.receiptPageTimeoutMs = NumberValue(key, v, 1); });
        k.insert(QStringLiteral("receipt/allowed_hosts"), [](Settings &s, const QString &, const QString &v) {
            s.receiptAllowedHosts.clear();
            for (const QString &h : v.split(u',', Qt::SkipEmptyParts))
                if (!h.trimmed().isEmpty()) s.receiptAllowedHosts << h.trimmed().toLower();
        });
        k.insert(QStringLiteral("receipt/qr_reading"),
                 [](Settings &s, const QString &key, const QString &v) { s.receiptQrReading = BoolValue(key, v); });
        k.insert(QStringLiteral("log/verbose"),
                 [](Settings &s, const QString &key, const QString &v) { s.logVerbose = BoolValue(key, v); });
        k.insert(QStringLiteral("live/timeout_ms"),
                 [](Settings &s, const QString &key, const QString &v) { s.liveTimeoutMs = NumberValue(key, v, 1); });
        return k;
    }();
    return keys;
}

// The value after "=": a quoted value up to its closing quote; otherwise the text before a
// comment, which starts with ";" or "#" after a blank.
QString ValueOf(const QString &raw) {
    const QString v = raw.trimmed();
    if (v.startsWith(u'"')) {
        const qsizetype end = v.indexOf(u'"', 1);
        if (end > 0) return v.mid(1, end - 1);
    }
    for (qsizetype i = 1; i < v.size(); ++i)
        if ((v.at(i) == u';' || v.at(i) == u'#') && (v.at(i - 1) == u' ' || v.at(i - 1) == u'\t')) return v.left(i).trimmed();
    if (v.startsWith(u';') || v.startsWith(u'#')) return {};
    return v;
}

} // namespace

QString DefaultSettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/corvalen/corvalen.ini");
}

QString DefaultWorkdir() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/corvalen"); }

namespace {

struct Reading {
    QString error;
    bool holdsPassword = false;
};

// Reads `contents` over `s`: the keys a file names replace those before.
Reading ReadInto(Settings &s, const QByteArray &contents, const QString &path) {
    Reading r;
    QString section;
    const QList<QByteArray> lines = contents.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        const QString where = path + u':' + QString::number(i + 1) + QStringLiteral(": ");
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            // "[name]", perhaps followed by a comment.
            const qsizetype close = line.indexOf(u']');
            const QString rest = close < 0 ? QString() : line.mid(close + 1).trimmed();
            if (close < 2 || !(rest.isEmpty() || rest.startsWith(u';') || rest.startsWith(u'#'))) {
                r.error = where + QStringLiteral("cabeçalho de seção malformado \"") + Excerpt(line) + u'"';
                return r;
            }
            section = line.mid(1, close - 1).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) {
            r.error = where + QStringLiteral("esperava \"chave = valor\", encontrou \"") + Excerpt(line) + u'"';
            return r;
        }
        const QString key = section + u'/' + line.left(eq).trimmed();
        const QString value = ValueOf(line.mid(eq + 1));
        const auto setter = Keys().constFind(key);
        if (setter == Keys().constEnd()) {
            r.error = where + QStringLiteral("chave desconhecida ") + key;
            return r;
        }
        try {
            (*setter)(s, key, value);
        } catch (const Problem &p) {
            r.error = where + p.text;
            return r;
        }
        if (key.endsWith(QStringLiteral("/password")) && !value.isEmpty()) {
            r.holdsPassword = true;
            RegistrarSegredo(value); // read here, and from here on kept out of the log
        }
    }
    return r;
}

void Complete(Settings &s) {
    if (s.workdir.isEmpty()) s.workdir = DefaultWorkdir();
}

} // namespace

SettingsResult ParseSettings(const QByteArray &contents, const QString &path) {
    SettingsResult result;
    result.path = path;
    Settings s;
    const Reading r = ReadInto(s, contents, path);
    if (!r.error.isEmpty()) {
        result.error = r.error;
        return result;
    }
    Complete(s);
    result.settings = s;
    return result;
}

namespace {

// A file of the whole machine (XDG_CONFIG_DIRS), or one another user owns: read by several users.
// Names, or numbers where the system has no name for them.
QString DonoDe(const QFileInfo &info) { return info.owner().isEmpty() ? QString::number(info.ownerId()) : info.owner(); }
QString GrupoDe(const QFileInfo &info) { return info.group().isEmpty() ? QString::number(info.groupId()) : info.group(); }

bool Shared(const QString &file) { return SystemSettingsPaths().contains(file) || QFileInfo(file).ownerId() != ::getuid(); }

} // namespace

QStringList SystemSettingsPaths() {
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QStringList paths;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        if (folder != user) paths.prepend(folder + QStringLiteral("/corvalen/corvalen.ini"));
    return paths;
}

QStringList SettingsSearchPlaces(const QString &explicitPath) {
    QString named = explicitPath;
    if (named.isEmpty()) named = qEnvironmentVariable("CORVALEN_CONFIG");
    if (!named.isEmpty()) return {named};
    return SystemSettingsPaths() << DefaultSettingsPath();
}

SettingsResult LoadSettings(const QString &explicitPath) {
    QString path = explicitPath;
    if (path.isEmpty()) path = qEnvironmentVariable("CORVALEN_CONFIG");
    const bool named = !path.isEmpty();
    if (!named) path = DefaultSettingsPath();

    SettingsResult result;
    QStringList files;
    if (named) {
        if (!QFileInfo::exists(path)) {
            result.error = path + QStringLiteral(": arquivo de configuração não encontrado");
            result.path = path;
            return result;
        }
        files << path;
    } else {
        for (const QString &system : SystemSettingsPaths())
            if (QFileInfo::exists(system)) files << system;
        if (QFileInfo::exists(path)) files << path;
    }

    Settings s;
    for (const QString &file : files) {
        QFile f(file);
        const bool shared = Shared(file);
        if (!f.open(QIODevice::ReadOnly)) {
            result.error = file + QStringLiteral(": não foi possível ler o arquivo de configuração: ") + f.errorString();
            if (shared && f.error() == QFileDevice::OpenError && !QFileInfo(file).isReadable())
                result.error += QStringLiteral(". Ele é de %1, grupo %2: peça ao administrador para incluí-lo no grupo %2.")
                                    .arg(DonoDe(QFileInfo(file)), GrupoDe(QFileInfo(file)));
            result.path = file;
            return result;
        }
        const Reading r = ReadInto(s, f.readAll(), file);
        if (!r.error.isEmpty()) {
            result.error = r.error;
            result.path = file;
            return result;
        }
        if (!r.holdsPassword) continue;
        // A file of the whole machine must stay readable by its users: it is kept to one group,
        // never to its owner alone. The member's own file is for the member alone.
        if (shared && (f.permissions() & QFile::ReadOther))
            result.warnings << file + QStringLiteral(": o arquivo guarda senhas e todo usuário desta máquina pode lê-lo. Para "
                                                     "limitá-lo a quem usa o Corvalen, o administrador cria um grupo e faz: "
                                                     "chown root:GRUPO %1; chmod 640 %1; e inclui nele cada usuário "
                                                     "(usermod -aG GRUPO USUÁRIO).")
                                          .arg(file);
        else if (!shared && (f.permissions() & (QFile::ReadGroup | QFile::ReadOther)))
            result.warnings << file +
                                   QStringLiteral(": o arquivo guarda senhas e outros usuários podem lê-lo; proteja-o com "
                                                  "chmod 600 ") +
                                   file;
    }
    Complete(s);
    result.settings = s;
    result.files = files;
    result.path = files.isEmpty() ? QString() : files.last();
    return result;
}
