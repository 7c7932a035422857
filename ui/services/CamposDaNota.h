// The pieces both ways of giving a receipt share: the captioned boxes of their grids, the
// amount boxes, the date boxes, and the checks of the amounts before anything is sent.
#pragma once
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <optional>

class CamadaMensagem;

// A captioned box in its grid row; `aDireita` for numbers.
QLineEdit *NovaCaixaDaNota(QGridLayout *grade, int linha, const QString &legenda, const QString &nome, const QString &prompt,
                           bool aDireita);

// The box takes an amount as it is typed ("1.234,56").
void ComoValor(QLineEdit *caixa);

// A date or time box of the receipt pages, placed in its grid row under its caption.
template <typename Caixa>
Caixa *NovaDataHora(QGridLayout *grade, int linha, const QString &legenda, const QString &nome, const QString &formato) {
    QLabel *rotulo = NovaLegenda(legenda);
    grade->addWidget(rotulo, linha, 0);
    auto *c = new Caixa;
    c->setObjectName(nome);
    // Named by its caption, the box and the text box inside it that takes the keys.
    rotulo->setBuddy(c);
    const QString nomeFalado = QString(legenda).remove(u'*').trimmed();
    c->setAccessibleName(nomeFalado);
    if (auto *digitacao = c->template findChild<QLineEdit *>()) digitacao->setAccessibleName(nomeFalado);
    c->setDisplayFormat(formato);
    c->setCalendarPopup(formato.contains(u'd'));
    c->setFont(FonteArredondada(16));
    // A box with a border of its own draws its step buttons only when they are styled too: the
    // arrows, in the box's navy, at the right edge.
    c->setStyleSheet(
        QStringLiteral("QDateTimeEdit { color: %1; background: white; border: 1px solid %1; border-radius: 5px; padding: 4px; }"
                       "QDateTimeEdit::up-button, QDateTimeEdit::down-button { subcontrol-origin: border; width: 22px;"
                       " border-left: 1px solid %1; background: white; }"
                       "QDateTimeEdit::up-button { subcontrol-position: top right; border-top-right-radius: 5px; }"
                       "QDateTimeEdit::down-button { subcontrol-position: bottom right; border-bottom-right-radius: 5px; }"
                       "QDateTimeEdit::up-arrow { image: url(:/seta_cima.svg); width: 10px; height: 6px; }"
                       "QDateTimeEdit::down-arrow { image: url(:/seta_baixo.svg); width: 10px; height: 6px; }")
            .arg(Css(Cores::Navy)));
    grade->addWidget(c, linha, 1);
    return c;
}

// The amount a box shows: 0 for an empty box, none for one the record cannot carry (too large,
// or unreadable).
std::optional<double> ValorDaCaixa(const QString &texto);
// The checks of the amounts, in their order, each with its message under "Ops!": an amount the
// record cannot carry ("Valor inválido…"), a discount above the value, no value.
bool ValoresAceitos(std::optional<double> desconto, std::optional<double> valor, CamadaMensagem &mensagens);
