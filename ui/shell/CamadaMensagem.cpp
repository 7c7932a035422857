// The message layer.
#include "CamadaMensagem.h"

#include "Globais.h"
#include "JanelaPrincipal.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"

#include <QGridLayout>
#include <QVBoxLayout>

// The layer is an opaque page: clicks outside its labels stop at it.
CamadaMensagem::CamadaMensagem() {
    setObjectName(QStringLiteral("frmMsg"));
    LayMsg = NovaPagina(QStringLiteral("LayMsg"));
    // The grid has a single cell: the "X" and the text block are both placed in cell (0,0) below,
    // each with its own alignment, so the "X" sits in the top-right corner over the page while the
    // block stays centred.
    auto *grade = new QGridLayout(LayMsg);
    grade->setContentsMargins(0, 0, 0, 0);

    lbBack = new Rotulo(QStringLiteral("X"));
    lbBack->setObjectName(QStringLiteral("lbBack"));
    lbBack->setFixedSize(43, 41);
    lbBack->setAlignment(Qt::AlignCenter);
    EmNavy(lbBack, 20, true);
    lbBack->setCursor(Qt::PointingHandCursor);

    auto *bloco = new QWidget;
    // The block is 264 by 401: the title takes a fixed 38 and the text, added with stretch 1,
    // takes the rest, wrapping within the 264 width.
    bloco->setFixedSize(264, 401);
    auto *coluna = new QVBoxLayout(bloco);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(10);
    lbTitulo = new QLabel(QStringLiteral("Ops!"));
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setFixedHeight(38);
    lbTitulo->setAlignment(Qt::AlignCenter);
    EmNavy(lbTitulo, 26, true);
    lbText = new QLabel(QStringLiteral("Obrigado !"));
    lbText->setObjectName(QStringLiteral("lbText"));
    lbText->setWordWrap(true);
    lbText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    EmNavy(lbText, 20);
    coluna->addWidget(lbTitulo);
    coluna->addWidget(lbText, 1);

    grade->addWidget(lbBack, 0, 0, Qt::AlignTop | Qt::AlignRight);
    grade->addWidget(bloco, 0, 0, Qt::AlignCenter);
    connect(lbBack, &Rotulo::clicado, this, &CamadaMensagem::lbBackClick);
}

// The labels and the block sit inside the page through its layout, so deleting the page deletes
// them too.
CamadaMensagem::~CamadaMensagem() { delete LayMsg; }

void CamadaMensagem::lbBackClick() {
    // frm1 is empty until the main window exists, and until then a click does nothing.
    if (frm1) frm1->HideLayoutEfeito(LayMsg, true);
}
