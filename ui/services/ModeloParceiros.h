// The partner list as a model for a list view, and the delegate that draws each partner with its
// detail accessory at the right end. One model reset fills it, however long the list.
#pragma once
#include "core/Parceiros.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

class ModeloParceiros : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    void definir(QVector<ItemParceiro> itens);
    const ItemParceiro &item(int linha) const { return itens_.at(linha); }

private:
    QVector<ItemParceiro> itens_;
};

class DesenhoParceiro : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int altura = 50;
    static constexpr int larguraAcessorio = 30;
    // Where the accessory lies in an item's rectangle: the only part of an item a click opens.
    static QRect AreaDoAcessorio(const QRect &item);
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;
    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;
};
