// The repeated pieces of every page: page background, top bar, captioned edit box, pill
// button, white card, dimmed overlay, clickable label, activity indicator.
#pragma once
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

class QAbstractButton;
class QScrollArea;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

// A page: a plain widget with the beige background, detached until it is shown.
QWidget *NovaPagina(const QString &nome);

// The navy bar 50 high across the top: a "Voltar" button (optional) and a khaki centred title.
struct BarraSuperior {
    QWidget *barra = nullptr;
    QToolButton *voltar = nullptr; // null without a back button
    QLabel *titulo = nullptr;
};
BarraSuperior NovaBarraSuperior(const QString &nomeVoltar, const QString &nomeTitulo, const QString &titulo, bool comLogo = false);

// Escape anywhere on the page presses its "Voltar".
void VoltarComEscape(QWidget *pagina, QAbstractButton *voltar);

// The skeleton of most pages: the top bar with "Voltar" (which Escape presses too) and its
// title, over a column for the content, in a scroll area unless `rolagem` is false.
struct PaginaComBarra {
    QWidget *pagina = nullptr;
    QToolButton *voltar = nullptr;
    QLabel *titulo = nullptr;
    QVBoxLayout *coluna = nullptr;
};
PaginaComBarra NovaPaginaComBarra(const QString &nomePagina, const QString &nomeVoltar, const QString &nomeTitulo, const QString &titulo,
                                  const QMargins &margens, int espacamento, bool rolagem = true);

// A white box with corner radius 5 and a thin navy border around an edit box.
struct CaixaEdicao {
    QFrame *caixa = nullptr;
    QLineEdit *edit = nullptr;
};
CaixaEdicao NovaCaixaEdicao(const QString &nomeEdit, const QString &prompt, int pontos = 18);

// The phone pair: the country code box, "+55" (three characters), beside the phone box.
struct ParDeTelefone {
    QHBoxLayout *linha = nullptr;
    QLineEdit *pais = nullptr; // "edtPais"
    QLineEdit *fone = nullptr; // "edtFone"
};
ParDeTelefone NovoParDeTelefone(const QString &promptFone, int pontos = 18);

// A vertical scroll area with a transparent background around `conteudo`; no stop for Tab (the
// controls inside are).
QScrollArea *NovaRolagem(QWidget *conteudo);

// The programme's logo beside its name, at the top of the membership pages.
QWidget *NovoCabecalhoPrograma(const QString &subtitulo = {});

// A small navy caption over a box ("Nome *", "Email *"); with `legendado`, the caption names that
// control for a screen reader.
QLabel *NovaLegenda(const QString &texto, QWidget *legendado = nullptr);

// A bar with semicircular ends.
QPushButton *NovoBotaoPilula(const QString &nome, const QString &texto, const QColor &fundo, const QColor &cor, int altura = 50);

// A white box with rounded corners and a soft shadow.
QFrame *NovoCartao(int raio = 10);

// A label that reports clicks: the clickable texts and icons of the pages. Given a focus
// policy, Return, Enter and Space click it too, and its text is underlined while it has the focus.
class Rotulo : public QLabel {
    Q_OBJECT
public:
    explicit Rotulo(const QString &texto = {}, QWidget *pai = nullptr) : QLabel(texto, pai) {}
Q_SIGNALS:
    void clicado();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};

// A dimmed layer that covers what lies beneath and takes its clicks.
class CamadaEscurecida : public QWidget {
public:
    explicit CamadaEscurecida(int opacidadePorCento, QWidget *pai = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    int opacidade_;
};

// A circular activity indicator; it only draws (and wakes) while it is on.
class IndicadorAtividade : public QWidget {
public:
    explicit IndicadorAtividade(const QColor &cor, QWidget *pai = nullptr);
    void setAtivo(bool ativo);
    bool ativo() const { return relogio_.isActive(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor cor_;
    QTimer relogio_;
    int angulo_ = 0;
};
