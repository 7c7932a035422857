// The partner list model and its delegate.
#include "ModeloParceiros.h"

#include "ui/look/Aparencia.h"

#include <QPainter>
#include <QPainterPath>

int ModeloParceiros::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(itens_.size()); }

QVariant ModeloParceiros::data(const QModelIndex &indice, int papel) const {
    if (!indice.isValid() || indice.row() >= itens_.size()) return {};
    // The accessible text is the same partner name, so screen readers read what is drawn.
    if (papel == Qt::DisplayRole || papel == Qt::AccessibleTextRole) return itens_.at(indice.row()).Parceiro();
    return {};
}

void ModeloParceiros::definir(QVector<ItemParceiro> itens) {
    beginResetModel();
    itens_ = std::move(itens);
    endResetModel();
}

// The area is the accessory's width plus an 8-pixel margin, at full item height. With an item
// whose right() is 399, it starts at 399 − 30 − 8 = 361 and is 38 wide.
QRect DesenhoParceiro::AreaDoAcessorio(const QRect &item) {
    return QRect(item.right() - larguraAcessorio - 8, item.top(), larguraAcessorio + 8, item.height());
}

void DesenhoParceiro::paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const {
    p->save();
    const QRect r = opcao.rect;
    // A light, mostly transparent navy tint marks the selected row under the separator and text.
    if (opcao.state & QStyle::State_Selected) p->fillRect(r, QColor(0, 0, 128, 24));
    p->setPen(QColor(0xdd, 0xdd, 0xcc));
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->setFont(FonteArredondada(14));
    p->setPen(Cores::DarkBlue);
    const QRect acessorio = AreaDoAcessorio(r);
    // The text starts 16 pixels in and stops 8 pixels before the accessory. It is elided to the
    // item width less the accessory and 32 pixels. At width 400 that is 400 − 38 − 32 = 330.
    p->drawText(r.adjusted(16, 0, -(acessorio.width() + 8), 0), Qt::AlignVCenter | Qt::AlignLeft,
                p->fontMetrics().elidedText(indice.data().toString(), Qt::ElideRight, r.width() - acessorio.width() - 32));
    // The detail accessory: a navy circle with a chevron.
    p->setRenderHint(QPainter::Antialiasing);
    // A 22-pixel circle centred in the accessory area.
    const QRectF circulo(acessorio.center().x() - 11, acessorio.center().y() - 11, 22, 22);
    p->setPen(Qt::NoPen);
    p->setBrush(Cores::Navy);
    p->drawEllipse(circulo);
    QPainterPath seta;
    // A right-pointing chevron, 6 wide and 10 tall, centred on the circle.
    seta.moveTo(circulo.center() + QPointF(-3, -5));
    seta.lineTo(circulo.center() + QPointF(3, 0));
    seta.lineTo(circulo.center() + QPointF(-3, 5));
    p->setPen(QPen(Cores::Khaki, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->setBrush(Qt::NoBrush);
    p->drawPath(seta);
    // Restoring undoes the pen, brush, font and antialiasing set here, so the next item starts
    // clean.
    p->restore();
}

// Every partner row is 50 pixels tall whatever its text. 200 is only the width hint.
QSize DesenhoParceiro::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const { return {200, altura}; }
