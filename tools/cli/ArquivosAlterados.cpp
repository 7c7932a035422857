// Which files of the working folder a command wrote.
#include "ArquivosAlterados.h"

#include <QDir>
#include <QFileInfo>

// The before picture is taken at construction, so depois() sees only changes made after the object
// is built.
ArquivosAlterados::ArquivosAlterados(QString pasta) : pasta_(std::move(pasta)), antes_(Retrato(pasta_)) {}

QMap<QString, ArquivosAlterados::Marca> ArquivosAlterados::Retrato(const QString &pasta) {
    QMap<QString, Marca> r;
    for (const QFileInfo &f : QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden))
        r.insert(f.fileName(), {f.size(), f.fileTime(QFileDevice::FileModificationTime)});
    return r;
}

QStringList ArquivosAlterados::depois() const {
    QStringList r;
    const QMap<QString, Marca> agora = Retrato(pasta_);
    for (auto it = agora.constBegin(); it != agora.constEnd(); ++it)
        if (!antes_.contains(it.key()) || !(antes_.value(it.key()) == it.value())) r << it.key();
    return r;
}
