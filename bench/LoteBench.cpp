// Many receipts at once: 50 receipt pictures read into "Notas lidas" from the moment they are
// given to the end of the reading, beside reading the same pictures one by one (each opened and
// its codes read, as the single reading does), and the longest the event loop went without
// turning meanwhile. Medians of 5 runs. Budgets: at most 1.2 times the one-by-one reading, and
// no stall over 100 ms.
#include "core/ChaveNota.h"
#include "core/Configuracao.h"
#include "ui/frame/Controle.h"
#include "ui/look/Aparencia.h"
#include "ui/look/QRCode.h"
#include "ui/services/LeitorQRCode.h"
#include "ui/services/TelaNota.h"
#include "ui/services/TelaNotasLidas.h"
#include "ui/shell/JanelaPrincipal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int figuras = 50;

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A receipt's code of a shop that is no partner: read and listed, no page fetched, so that what
// is measured is the reading of the pictures.
QString Codigo(int n) {
    const QString base = QStringLiteral("15261211444777000161650010") + QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) +
                         QStringLiteral("1") + QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
    return QStringLiteral("https://www.sefa.pa.gov.br/nfce/consulta?p=") + base + QString::number(DigitoVerificadorChave(base)) +
           QStringLiteral("|2|1|1|X");
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsEmpty("CORVALEN_MODULOS")) qputenv("CORVALEN_MODULOS", CORVALEN_MODULOS_DA_CONSTRUCAO);
    QApplication app(argc, argv);
    QTemporaryDir trabalho;
    QDir::setCurrent(trabalho.path());
    Settings s;
    s.workdir = trabalho.path();
    s.ftp.host = QStringLiteral("127.0.0.1");
    s.ftp.port = 1;
    DefinirConfiguracao(s);
    InstalarAparencia();

    // Phone-sized photos: a code on a 1600 x 1200 picture of a receipt on a table.
    QStringList arquivos;
    for (int i = 0; i < figuras; ++i) {
        ImagemQR qr;
        qr.tamanho = QSize(360, 360);
        GerarQRCode(Codigo(i), qr);
        QImage foto(1600, 1200, QImage::Format_RGB32);
        foto.fill(QColor(205, 195, 175));
        QPainter pintor(&foto);
        pintor.fillRect(500, 200, 600, 800, Qt::white);
        pintor.drawImage(620, 400, qr.figura);
        pintor.end();
        arquivos << trabalho.filePath(QStringLiteral("nota%1.jpg").arg(i));
        foto.save(arquivos.back(), "JPG", 90);
    }

    std::vector<double> umaAUma, lote, paradas;
    for (int rodada = 0; rodada < 5; ++rodada) {
        QElapsedTimer t;
        t.start();
        int codigos = 0;
        for (const QString &arquivo : arquivos) {
            QImageReader leitor(arquivo);
            leitor.setAutoTransform(true);
            codigos += int(LerQRCodes(leitor.read()).size());
        }
        umaAUma.push_back(t.nsecsElapsed() / 1e6);
        if (codigos != figuras) std::printf("one by one: %d codes read of %d\n", codigos, figuras);

        auto *janela = new JanelaPrincipal;
        TelaNotasLidas &lidas = janela->nota().notasLidas();
        QEventLoop fim;
        QObject::connect(&lidas, &TelaNotasLidas::leituraConcluida, &fim, &QEventLoop::quit);
        QTimer::singleShot(120000, &fim, &QEventLoop::quit);
        // The event loop's longest pause while the pile is read.
        QElapsedTimer volta;
        double maior = 0;
        QTimer relogio;
        relogio.setInterval(5);
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            maior = std::max(maior, volta.nsecsElapsed() / 1e6);
            volta.restart();
        });
        t.restart();
        volta.start();
        relogio.start();
        lidas.Ler(arquivos);
        fim.exec();
        lote.push_back(t.nsecsElapsed() / 1e6);
        relogio.stop();
        paradas.push_back(maior);
        if (lidas.notas().size() != figuras) std::printf("list: %d rows of %d\n", int(lidas.notas().size()), figuras);
        delete janela;
    }
    const double razao = Mediana(lote) / Mediana(umaAUma);
    std::printf("%d pictures: one by one %.0f ms, into the list %.0f ms, ratio %.2f (budget 1.2); longest stall %.1f ms (budget 100)  %s\n",
                figuras, Mediana(umaAUma), Mediana(lote), razao, Mediana(paradas),
                razao <= 1.2 && Mediana(paradas) <= 100 ? "within budget" : "OVER BUDGET");
    return 0;
}
