// Which files of the working folder a command wrote: a picture before, compared after.
#pragma once
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

class ArquivosAlterados {
public:
    explicit ArquivosAlterados(QString pasta);
    QStringList depois() const; // names new or changed since construction, sorted

private:
    struct Marca {
        qint64 tamanho;
        QDateTime alterado;
        bool operator==(const Marca &o) const { return tamanho == o.tamanho && alterado == o.alterado; }
    };
    static QMap<QString, Marca> Retrato(const QString &pasta);
    QString pasta_;
    QMap<QString, Marca> antes_;
};
