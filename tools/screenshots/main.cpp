// corvalen-screenshots: renders every page of the shell to PNG files, offscreen, so that the
// look can be reviewed. Usage: corvalen-screenshots OUTPUT_DIR
#include "core/Amigo.h"
#include "core/Configuracao.h"
#include "ui/look/Aparencia.h"
#include "ui/membership/TelaTexto.h"
#include "ui/shell/Globais.h"
#include "ui/shell/Splash.h"
#include "ui/shell/JanelaPrincipal.h"
#include "ui/shell/Sobreposicoes.h"
#include "ui/shell/CamadaMensagem.h"
#include "util/TextoWire.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

void Esperar(int ms) {
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

void Gravar(QWidget *janela, const QDir &saida, const char *nome) {
    Esperar(450); // slides done
    const QString caminho = saida.filePath(QString::fromLatin1(nome) + QStringLiteral(".png"));
    janela->grab().save(caminho);
    std::printf("%s\n", qPrintable(caminho));
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (argc < 2) {
        std::fprintf(stderr, "usage: corvalen-screenshots OUTPUT_DIR\n");
        return 2;
    }
    const QDir saida(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(saida.path());
    QTemporaryDir trabalho;
    QDir::setCurrent(trabalho.path());
    Settings s;
    s.workdir = trabalho.path();
    DefinirConfiguracao(s);
    InstalarAparencia();

    FrmSplash = new TFrmSplash;
    frmMsg = new CamadaMensagem;
    FrmSplash->Timer1->setInterval(60000); // keep it while it is photographed
    FrmSplash->show();
    FrmSplash->Timer1->setInterval(60000);
    Esperar(1100);
    FrmSplash->grab().save(saida.filePath(QStringLiteral("splash.png")));
    std::printf("%s\n", qPrintable(saida.filePath(QStringLiteral("splash.png"))));
    FrmSplash->Timer1Timer();

    frm1->edtCpfCnpj->setText(QStringLiteral("529.982.247-25"));
    frm1->edtSenha->setText(QStringLiteral("1234"));
    frm1->edtCpfCnpjTyping();
    Gravar(frm1, saida, "login");

    QFile resumo(QStringLiteral("52998224725.txt"));
    resumo.open(QIODevice::WriteOnly);
    resumo.write("00052998224725;00000001001;Ana                 ;0;20261201;0930\r\n");
    resumo.close();
    Amigo.CpfCnpj = QStringLiteral("52998224725");
    Amigo.Nome = QStringLiteral("Ana Maria Souza");
    flgOnline = true;
    frm1->HideLayoutEfeito(frm1->LayLogin, false);
    frm1->btMenuClick();
    Gravar(frm1, saida, "menu");

    QFile texto(QStringLiteral("infopriv.txt"));
    texto.open(QIODevice::WriteOnly);
    texto.write(ParaWire(QStringLiteral("POLÍTICA DE PRIVACIDADE\r\n\r\nO programa trata os seus dados pessoais conforme a lei. "
                                        "Senhas são guardadas de forma cifrada.\r\n")));
    texto.close();
    frm1->lbPrivacidadeClick();
    Gravar(frm1, saida, "texto");
    frm1->HideLayoutEfeito(frm7->LayTexto, false);

    frm1->btSairClick();
    Gravar(frm1, saida, "sair");
    frm1->HideLayoutEfeito(frm5->LaySair, false);

    frm5->ShowAguarde();
    Gravar(frm1, saida, "aguarde");
    frm5->HideAguarde();

    MostrarMensagem(QStringLiteral("Ops!"), QStringLiteral("CPF inválido..."));
    Gravar(frm1, saida, "mensagem");
    return 0;
}
