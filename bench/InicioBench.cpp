// Start-up: time from process start to the splash on screen, and resident memory at the main
// menu, each beside a bare Qt Widgets window measured in the same run. Without arguments it
// runs both in child processes several times and prints the medians; "--app" and "--bare"
// are one measurement each.
#include "core/Amigo.h"
#include "core/Configuracao.h"
#include "ui/look/Aparencia.h"
#include "ui/shell/Globais.h"
#include "ui/shell/Sobreposicoes.h"
#include "ui/shell/CamadaMensagem.h"
#include "ui/shell/Splash.h"
#include "ui/shell/JanelaPrincipal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

JanelaPrincipal *Janela() { return JanelaPrincipal::atual(); }

// Milliseconds since this process was started by the kernel.
double DesdeOInicio() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    stat.open(QIODevice::ReadOnly);
    const QList<QByteArray> campos = stat.readAll().split(')').last().trimmed().split(' ');
    const double inicio = campos.value(19).toDouble() / double(sysconf(_SC_CLK_TCK)); // field 22 of the whole line
    timespec agora{};
    clock_gettime(CLOCK_BOOTTIME, &agora);
    return (agora.tv_sec + agora.tv_nsec / 1e9 - inicio) * 1000.0;
}

long MemoriaResidenteKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith("VmRSS:")) return linha.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Calls `f` once, when `janela` is first exposed on screen.
void AoExpor(QWidget *janela, std::function<void()> f) {
    struct Filtro : QObject {
        std::function<void()> f;
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::Expose && f) {
                auto g = std::move(f);
                f = nullptr;
                g();
            }
            return false;
        }
    };
    auto *filtro = new Filtro;
    filtro->f = std::move(f);
    janela->windowHandle()->installEventFilter(filtro);
}

int MedirAplicativo(int argc, char **argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QTemporaryDir trabalho;
    QDir::setCurrent(trabalho.path());
    Settings s;
    s.workdir = trabalho.path();
    s.ftp.host = QStringLiteral("127.0.0.1");
    s.ftp.port = 1;
    DefinirConfiguracao(s);
    InstalarAparencia();
    new TFrmSplash;
    double splash = 0;
    TFrmSplash::atual()->show();
    AoExpor(TFrmSplash::atual(), [&] { splash = DesdeOInicio(); });
    TFrmSplash::atual()->Timer1->setInterval(50); // the two seconds of the splash are not what is measured here
    QTimer::singleShot(600, [&] {
        QFile resumo(QStringLiteral("52998224725.txt"));
        resumo.open(QIODevice::WriteOnly);
        resumo.write("00052998224725;00000001001;Ana                 ;0;20261201;0930\r\n");
        resumo.close();
        Amigo.CpfCnpj = QStringLiteral("52998224725");
        flgOnline = true;
        Janela()->HideLayoutEfeito(Janela()->LayLogin, false);
        Janela()->btMenuClick();
        QTimer::singleShot(800, [&] {
            std::printf("%.1f %ld\n", splash, MemoriaResidenteKb());
            app.exit(0);
        });
    });
    return app.exec();
}

int MedirJanelaSimples(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget janela;
    janela.resize(440, 640);
    double exposta = 0;
    janela.show();
    AoExpor(&janela, [&] { exposta = DesdeOInicio(); });
    QTimer::singleShot(1400, [&] {
        std::printf("%.1f %ld\n", exposta, MemoriaResidenteKb());
        app.exit(0);
    });
    return app.exec();
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--app") return MedirAplicativo(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--bare") return MedirJanelaSimples(argc, argv);

    constexpr int rodadas = 7;
    std::printf("start-up and memory, median of %d runs each (platform: %s)\n", rodadas,
                qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default")).toUtf8().constData());
    std::printf("%-24s %18s %22s\n", "", "on screen after (ms)", "resident memory (MB)");
    for (const char *modo : {"--app", "--bare"}) {
        std::vector<double> tempos, memorias;
        for (int i = 0; i < rodadas; ++i) {
            QProcess p;
            p.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(modo)});
            p.waitForFinished(30000);
            const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split(' ');
            if (v.size() != 2) continue;
            tempos.push_back(v[0].toDouble());
            memorias.push_back(v[1].toDouble() / 1024.0);
        }
        if (tempos.empty()) return 1;
        std::printf("%-24s %18.1f %22.1f\n",
                    QByteArray(modo) == "--app" ? "Corvalen splash / menu" : "bare Qt Widgets window", Mediana(tempos),
                    Mediana(memorias));
    }
    std::printf("budgets: splash within 300 ms of process start; under 80 MB at the main menu\n");
    return 0;
}
