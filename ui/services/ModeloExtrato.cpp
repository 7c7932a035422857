// The statement's detail lines as a model.
#include "ModeloExtrato.h"

#include "ui/look/Aparencia.h"

#include <QBrush>
#include <QFont>
#include <QSize>

// A flat list: a valid parent has no children.
int ModeloExtrato::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(linhas_.size()); }

QVariant ModeloExtrato::data(const QModelIndex &indice, int papel) const {
    // Rows outside the list give an empty value instead of reading past its end.
    if (!indice.isValid() || indice.row() >= linhas_.size()) return {};
    const LinhaExtrato &l = linhas_.at(indice.row());
    switch (papel) {
    case Qt::DisplayRole: return l.texto;
    case Qt::ForegroundRole: return QBrush(l.destaque ? QColor(0, 0, 255) : Cores::Navy);
    case Qt::FontRole: {
        QFont f(QStringLiteral("Courier New"));
        f.setStyleHint(QFont::Monospace);
        f.setBold(true);
        f.setPointSize(9); // a statement line of ~55 columns fits the portrait width
        return f;
    }
    // Every row reports the same 400×40 size, so the view need not measure each line.
    case Qt::SizeHintRole: return QSize(400, 40);
    default: return {};
    }
}

// A reset swaps the whole content at once. Views drop their selection and current row.
void ModeloExtrato::definir(QVector<LinhaExtrato> linhas) {
    beginResetModel();
    linhas_ = std::move(linhas);
    endResetModel();
}
