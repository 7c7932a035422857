// Start-up: time from process start to the splash on screen, and resident memory at the main
// menu, each beside a bare Qt Widgets window measured in the same run, on the offscreen platform
// and on xcb; and the memory at the menu again after the live window (a program of its own) was
// opened once and closed, with whether the browser engine is in the process. Without arguments it runs each in child processes several times and
// prints the medians; "--app", "--app-live" and "--bare" are one measurement each.
#include "core/Amigo.h"
#include "core/Configuracao.h"
#include "ui/frame/CamadaMensagem.h"
#include "ui/frame/Controle.h"
#include "ui/frame/Sobreposicoes.h"
#include "ui/look/Aparencia.h"
#include "ui/services/ProgramaAoVivo.h"
#include "ui/shell/AcessoAoVivo.h"
#include "ui/shell/JanelaPrincipal.h"
#include "ui/start/JanelaAbertura.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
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

// Whether the browser engine's library is mapped into this process.
bool MotorDoNavegadorCarregado() {
    QFile mapas(QStringLiteral("/proc/self/maps"));
    mapas.open(QIODevice::ReadOnly);
    return mapas.readAll().contains("libQt6WebEngineCore");
}

// Shows `janela` and calls `f` once, when it is first exposed on screen. The watch is set on its
// platform window before the show: a show may expose it at once.
void MostrarEAoExpor(QWidget *janela, std::function<void()> f) {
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
    janela->winId(); // makes the platform window
    janela->windowHandle()->installEventFilter(filtro);
    janela->show();
}

int MedirAplicativo(int argc, char **argv, bool abrirAoVivo) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); // for the live program, as root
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
    new JanelaAbertura;
    double splash = 0;
    MostrarEAoExpor(JanelaAbertura::atual(), [&] { splash = DesdeOInicio(); });
    JanelaAbertura::atual()->relogio->setInterval(50); // the two seconds of the splash are not what is measured here
    QTimer::singleShot(600, [&] {
        QFile resumo(QStringLiteral("52998224725.txt"));
        resumo.open(QIODevice::WriteOnly);
        resumo.write("00052998224725;00000001001;Ana                 ;0;20261201;0930\r\n");
        resumo.close();
        TAmigo ana = Janela()->sessao().amigo();
        ana.CpfCnpj = QStringLiteral("52998224725");
        Janela()->sessao().EntrarOnline(ana);
        Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin")), false);
        Janela()->menu().Mostrar();
        const auto medir = [&] {
            std::printf("%.1f %ld %d\n", splash, MemoriaResidenteKb(), int(MotorDoNavegadorCarregado()));
            app.exit(0);
        };
        if (!abrirAoVivo) {
            QTimer::singleShot(800, medir);
            return;
        }
        // The live window opened once on a small page of its own, then closed: back at the menu.
        ProgramaAoVivo &aoVivo = Janela()->aoVivo().programa();
        QString erro;
        if (!aoVivo.Abrir(QUrl(QStringLiteral("data:text/html,<p>ao vivo</p>")), QString(), QStringLiteral("Ana"), erro)) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            app.exit(1);
            return;
        }
        QObject::connect(&aoVivo, &ProgramaAoVivo::encerrado, &app, [&] { QTimer::singleShot(1500, medir); });
        QTimer::singleShot(3000, &aoVivo, [&aoVivo] { aoVivo.Fechar(); });
    });
    return app.exec();
}

int MedirJanelaSimples(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget janela;
    janela.resize(440, 640);
    double exposta = 0;
    MostrarEAoExpor(&janela, [&] { exposta = DesdeOInicio(); });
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

// A virtual display for the xcb runs when there is none; stopped with it.
struct TelaVirtual {
    QProcess xvfb;
    QString display = qEnvironmentVariable("DISPLAY");
    TelaVirtual() {
        if (!display.isEmpty()) return;
        int n = 140;
        while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) ++n;
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        for (int i = 0; i < 100 && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)); ++i) QThread::msleep(50);
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) display = QStringLiteral(":%1").arg(n);
    }
    ~TelaVirtual() {
        xvfb.terminate();
        xvfb.waitForFinished(3000);
    }
};

// One platform's table; false when a run failed or measured no time at all.
bool MedirNaPlataforma(const char *programa, const QString &plataforma, const QString &display) {
    constexpr int rodadas = 7;
    std::printf("\nplatform %s: median of %d runs each\n", qPrintable(plataforma), rodadas);
    std::printf("%-34s %18s %22s %16s\n", "", "on screen after (ms)", "resident memory (MB)", "browser engine");
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), plataforma);
    if (!display.isEmpty()) ambiente.insert(QStringLiteral("DISPLAY"), display);
    if (!ambiente.contains(QStringLiteral("CORVALEN_MODULOS")))
        ambiente.insert(QStringLiteral("CORVALEN_MODULOS"), QStringLiteral(CORVALEN_MODULOS_DA_CONSTRUCAO));
    double tempoApp = 0, memoriaApp = 0, tempoSimples = 0, memoriaSimples = 0;
    for (const char *modo : {"--app", "--app-live", "--bare"}) {
        std::vector<double> tempos, memorias;
        bool motor = false;
        const QByteArray m(modo);
        for (int i = 0; i < rodadas; ++i) {
            QProcess p;
            p.setProcessEnvironment(ambiente);
            p.start(QString::fromLocal8Bit(programa), {QString::fromLatin1(modo)});
            p.waitForFinished(30000);
            const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split(' ');
            // A splash or window never seen exposed is a failed measurement, not a fast one.
            if (v.size() < 2 || (m != "--app-live" && v[0].toDouble() <= 0)) {
                std::printf("%s on %s: a run measured nothing (%s)\n", modo, qPrintable(plataforma),
                            p.readAllStandardError().trimmed().left(300).constData());
                return false;
            }
            tempos.push_back(v[0].toDouble());
            memorias.push_back(v[1].toDouble() / 1024.0);
            motor = motor || v.value(2) == "1";
        }
        const char *nome = m == "--app"        ? "Corvalen splash / menu"
                           : m == "--app-live" ? "menu after the live window once"
                                               : "bare Qt Widgets window";
        const QByteArray tempo = m == "--app-live" ? QByteArray("-") : QByteArray::number(Mediana(tempos), 'f', 1);
        std::printf("%-34s %18s %22.1f %16s\n", nome, tempo.constData(), Mediana(memorias),
                    m == "--bare" ? "-"
                    : motor       ? "loaded"
                                  : "not loaded");
        if (m == "--app") tempoApp = Mediana(tempos), memoriaApp = Mediana(memorias);
        if (m == "--bare") tempoSimples = Mediana(tempos), memoriaSimples = Mediana(memorias);
    }
    std::printf("against the bare window on %s: splash %.2fx, memory at the menu %.2fx\n", qPrintable(plataforma), tempoApp / tempoSimples,
                memoriaApp / memoriaSimples);
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--app") return MedirAplicativo(argc, argv, false);
    if (argc > 1 && QByteArray(argv[1]) == "--app-live") return MedirAplicativo(argc, argv, true);
    if (argc > 1 && QByteArray(argv[1]) == "--bare") return MedirJanelaSimples(argc, argv);

    std::printf("start-up and memory, each beside a bare Qt Widgets window in the same run\n");
    bool ok = MedirNaPlataforma(argv[0], QStringLiteral("offscreen"), {});
    const TelaVirtual tela;
    if (tela.display.isEmpty()) {
        std::printf("\nplatform xcb: no display and no Xvfb to make one\n");
        ok = false;
    } else {
        ok = MedirNaPlataforma(argv[0], QStringLiteral("xcb"), tela.display) && ok;
    }
    std::printf("\nbudgets: each at most 1.3x the bare window's on each platform; splash within 300 ms of process start;\n"
                "browser engine not loaded at the menu\n");
    return ok ? 0 : 1;
}
