// The long lists: a partner list of 10 000 "@" lines and a statement detail of 10 000 lines,
// each from the menu's click to the page painted, beside reading the same file into a
// QStringList. Medians of 15 runs. Budgets: each within 100 ms and within 5 times the read.
#include "core/Amigo.h"
#include "core/Configuracao.h"
#include "ui/frame/Controle.h"
#include "ui/look/Aparencia.h"
#include "ui/services/ModeloParceiros.h"
#include "ui/services/TelaExtrato.h"
#include "ui/services/TelaParceiros.h"
#include "ui/shell/JanelaPrincipal.h"
#include "util/TextoWire.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Sorts a copy, so the caller's vector is untouched, and takes the middle element: with the 15
// samples of Medir that is index 7, the eighth smallest.
double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs `passo` 15 times and times only it. `depois` runs after the clock is read, so putting the
// page back for the next round is never counted. The result is the median in milliseconds.
double Medir(const std::function<void()> &passo, const std::function<void()> &depois = {}) {
    std::vector<double> tempos;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer t;
        t.start();
        passo();
        // Nanoseconds to fractional milliseconds: 2 500 000 ns gives 2.5 ms.
        tempos.push_back(t.nsecsElapsed() / 1e6);
        if (depois) depois();
    }
    return Mediana(tempos);
}

// The baseline for a page: opening the same file and splitting it into lines with LinhasDaWire,
// timed by Medir in the same way.
double LeituraSimples(const QString &caminho) {
    return Medir([&] {
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        const QStringList linhas = LinhasDaWire(f.readAll());
        // Uses the lines that were read, so the read has a result; this prints a blank line only
        // when the file gave no lines.
        if (linhas.isEmpty()) std::puts("");
    });
}

// Passing needs both limits: 40 ms against a 10 ms read is ratio 4.0, within budget. 40 ms against
// 7 ms is 5.7, over budget, even though 40 is under 100.
void Relatar(const char *nome, double tela, double leitura) {
    const double razao = tela / leitura;
    std::printf("%-26s %7.1f ms   plain read %6.1f ms   ratio %4.1f   %s\n", nome, tela, leitura, razao,
                tela <= 100 && razao <= 5 ? "within budget" : "OVER BUDGET");
}

} // namespace

int main(int argc, char **argv) {
    // Keeps any platform the caller chose and falls back to offscreen. It is set before
    // QApplication, which reads it when it is built.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir trabalho;
    // The relative files written below land in the temporary directory and are removed with it.
    QDir::setCurrent(trabalho.path());
    Settings s;
    s.workdir = trabalho.path();
    s.ftp.host = QStringLiteral("127.0.0.1");
    s.ftp.port = 1;
    DefinirConfiguracao(s);
    InstalarAparencia();

    QString parceiros = QStringLiteral("0005299822472500000000000000\r\n1;00052998224725;Ana\r\n0;20261201;0930\r\n");
    QString extrato = QStringLiteral("00052998224725\r\nR;12345;500;0;100000;2500\r\n");
    for (int i = 0; i < 10000; ++i) {
        // Each partner line gets its own number and index. For i = 3 the line is
        // "@;10452371000171;Parceiro número 3;3;103,50;Rua 3;…".
        parceiros += QStringLiteral("@;%1;Parceiro número %2;%3;%4,50;Rua %2;Bairro;Cidade;PA\r\n")
                         .arg(10452371000168LL + i)
                         .arg(i)
                         .arg(i % 30)
                         .arg(100 + i);
        // The day is 1 + i % 28, padded to two digits: i = 27 gives "28" and i = 28 gives "01".
        // The first field is 1 on every seventh line.
        extrato += QStringLiteral("*%1 %2/01/2026  Compra no parceiro %3            +%4,00\r\n")
                       .arg(i % 7 == 0 ? 1 : 0)
                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                       .arg(i)
                       .arg(i);
    }
    // Both files are written with ParaWire into the working directory, where the pages and
    // LeituraSimples read them.
    for (const auto &[nome, texto] : {std::pair{"parceiros.txt", parceiros}, std::pair{"extrato.txt", extrato}}) {
        QFile f(QString::fromLatin1(nome));
        f.open(QIODevice::WriteOnly);
        f.write(ParaWire(texto));
    }

    auto *janela = new JanelaPrincipal;
    janela->show();
    QElapsedTimer espera;
    espera.start();
    while (!janela->isVisible() && espera.elapsed() < 5000) app.processEvents();
    janela->paginas().HideLayoutEfeito(Controle<QWidget>(*janela, QStringLiteral("LayLogin")), false);

    TelaParceiros &p = janela->parceiros();
    const double lista = Medir(
        [&] {
            p.Abrir(false);
            Controle<QWidget>(p, QStringLiteral("LayParceiros"))->move(0, 50); // where the slide ends: the page on screen, painted
            // repaint() paints at once, so the painting falls inside the timed step.
            Controle<QListView>(p, QStringLiteral("lvView1"))->viewport()->repaint();
        },
        [&] { p.btVoltarListaClick(); });
    Relatar("partners, 10 000 lines", lista, LeituraSimples(QStringLiteral("parceiros.txt")));

    TelaExtrato &e = janela->extrato();
    const double detalhe = Medir(
        [&] {
            e.lbGeralDebitosClick();
            Controle<QWidget>(e, QStringLiteral("LayDetalhe"))->move(0, 0);
            Controle<QListView>(e, QStringLiteral("ListView1"))->viewport()->repaint();
        },
        [&] { janela->paginas().HideLayoutEfeito(Controle<QWidget>(e, QStringLiteral("LayDetalhe")), false); });
    Relatar("statement detail, 10 000", detalhe, LeituraSimples(QStringLiteral("extrato.txt")));

    // Scrolling: a page down through the whole list, each step painted.
    p.Abrir(false);
    espera.restart();
    while (Controle<QWidget>(p, QStringLiteral("LayParceiros"))->x() != 0 && espera.elapsed() < 3000) app.processEvents();
    QElapsedTimer rolagem;
    rolagem.start();
    int passos = 0;
    // Steps of 12 rows over 10 000 rows give 834 steps (0, 12, …, 9996). Each step scrolls to the
    // row and paints it at once.
    for (int linha = 0; linha < 10000; linha += 12, ++passos) {
        Controle<QListView>(p, QStringLiteral("lvView1"))->scrollTo(p.modelo->index(linha));
        Controle<QListView>(p, QStringLiteral("lvView1"))->viewport()->repaint();
    }
    // The average per painted step: the total time divided by the 834 steps.
    std::printf("%-26s %7.2f ms a painted page (%d pages)\n", "scrolling the partners", rolagem.nsecsElapsed() / 1e6 / passos, passos);
    delete janela;
    return 0;
}
