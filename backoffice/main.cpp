// corvalen-backoffice: plays the programme's back office on a local FTP root, for the demo and
// the end-to-end tests.
#include "Banco.h"
#include "Processador.h"
#include "Publicacao.h"
#include "Semente.h"
#include "Vigia.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

// The flag is atomic because the signal handler sets it while the main loop reads it.
std::atomic<bool> parar{false};
void Parar(int) { parar = true; }

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral("Plays the back office over a local FTP root."));
    linha.addHelpOption();
    const QCommandLineOption raiz(QStringLiteral("root"), QStringLiteral("The FTP server's root folder."), QStringLiteral("DIR"));
    const QCommandLineOption banco(QStringLiteral("db"), QStringLiteral("The SQLite store (created and seeded when new)."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption saidaSms(QStringLiteral("outbox"), QStringLiteral("Where the SMS messages go (appended)."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption intervalo(QStringLiteral("poll-ms"), QStringLiteral("How often the request folder is read."),
                                       QStringLiteral("MS"), QStringLiteral("20"));
    const QCommandLineOption site(QStringLiteral("site-folder"), QStringLiteral("The web site's folder under the root."),
                                  QStringLiteral("PATH"), QStringLiteral("/velmora.com.br"));
    const QCommandLineOption versao(QStringLiteral("publish-version"),
                                    QStringLiteral("Publishes FILE (and FILE.sig) as NAME in the versions folder."),
                                    QStringLiteral("NAME=FILE"));
    const QCommandLineOption listar(QStringLiteral("list-members"), QStringLiteral("Prints the demo members and exits."));
    linha.addOptions({raiz, banco, saidaSms, intervalo, site, versao, listar});
    linha.process(app);

    // Listing members needs neither --root nor --db, so it is handled before those are checked.
    if (linha.isSet(listar)) {
        for (const MembroDeDemonstracao &m : MembrosDeDemonstracao())
            std::printf("%s  %s  %s\n", qPrintable(m.documento), qPrintable(m.senha), qPrintable(m.descricao));
        return 0;
    }
    // Exit code 2 means a missing required option; 1 means a store, publishing or folder failure.
    if (!linha.isSet(raiz) || !linha.isSet(banco)) {
        std::fprintf(stderr, "corvalen-backoffice: --root and --db are required\n");
        return 2;
    }
    const QDir ftp(linha.value(raiz));
    const QString pedidos = ftp.filePath(QStringLiteral("prod2/vmftp/vminp"));
    const QString respostas = ftp.filePath(QStringLiteral("prod2/vmftp/vmout"));
    QDir().mkpath(pedidos);
    QDir().mkpath(respostas);

    Banco b;
    QString erro;
    if (!b.abrir(linha.value(banco), erro)) {
        std::fprintf(stderr, "corvalen-backoffice: %s: %s\n", qPrintable(linha.value(banco)), qPrintable(erro));
        return 1;
    }
    // Seeding happens only on an empty store and uses today's date, so the generated lines always
    // end around the day of the first start.
    if (b.vazio()) Semear(b, QDate::currentDate());
    if (!PublicarPastaPublica(b, ftp.filePath(QStringLiteral("prod2/vmftp/avelmora")), erro)) {
        std::fprintf(stderr, "corvalen-backoffice: %s\n", qPrintable(erro));
        return 1;
    }
    // mid(1) drops the leading slash of the site folder, so the versions folder sits under the FTP
    // root rather than at the file system root.
    const QString pastaVersoes = ftp.filePath(linha.value(site).mid(1) + QStringLiteral("/web/downloads/versoes"));
    const QString publicar = linha.value(versao);
    // "NAME=FILE" is split at the first '='. The file part takes everything after it, so "a=b=c"
    // publishes "b=c" as "a". Without the option, both parts are empty and only the folder is
    // made.
    if (!PublicarVersao(pastaVersoes, publicar.section(u'=', 0, 0), publicar.section(u'=', 1), erro)) {
        std::fprintf(stderr, "corvalen-backoffice: %s\n", qPrintable(erro));
        return 1;
    }

    // The outbox file is opened only when --outbox is given; the callback checks isOpen() before
    // writing to it. The callback also prints each SMS to stdout and flushes it so it shows at
    // once.
    QFile outbox(linha.value(saidaSms));
    if (linha.isSet(saidaSms)) outbox.open(QIODevice::Append | QIODevice::Text);
    // The lambda captures outbox by reference; outbox lives until main returns, beyond the last
    // use of processador.
    Processador processador(b, [&](const QString &fone, const QString &texto) {
        const QString registro = QDateTime::currentDateTime().toString(Qt::ISODate) + QStringLiteral("  SMS para +") + fone +
                                 QStringLiteral(": ") + texto + u'\n';
        std::fputs(registro.toUtf8().constData(), stdout);
        std::fflush(stdout);
        if (outbox.isOpen()) {
            outbox.write(registro.toUtf8());
            outbox.flush();
        }
    });
    Vigia vigia(pedidos, respostas, processador);

    std::signal(SIGINT, Parar);
    std::signal(SIGTERM, Parar);
    std::printf("corvalen-backoffice: answering requests in %s\n", qPrintable(pedidos));
    std::fflush(stdout);
    // qMax(1, ...) keeps the pause at least 1 ms, so a value of 0 or text that is not a number
    // does not make a busy loop.
    const auto pausa = std::chrono::milliseconds(qMax(1, linha.value(intervalo).toInt()));
    // A signal ends the loop only after the current round and pause finish, so no request is left
    // half answered.
    while (!parar) {
        vigia.rodada();
        std::this_thread::sleep_for(pausa);
    }
    return 0;
}
