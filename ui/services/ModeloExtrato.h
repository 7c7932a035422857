// The statement's detail lines as a model for a list view: highlighted lines in blue, the rest
// in navy, in a fixed-width bold font. One model reset fills it, however long the statement.
#pragma once
#include "core/Extrato.h"

#include <QAbstractListModel>

class ModeloExtrato : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    void definir(QVector<LinhaExtrato> linhas);
    const LinhaExtrato &linha(int n) const { return linhas_.at(n); }

private:
    QVector<LinhaExtrato> linhas_;
};
