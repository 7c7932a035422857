// Qt's own texts in the member's language.
#include "TraducoesDoQt.h"

#include "platform/Registro.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void InstalarTraducoesDoQt(const QLocale &local) {
    // The default locale is set on every call. The Qt translator is created and installed only on
    // the first call and is owned by the application; a translation that fails to load is only
    // logged.
    QLocale::setDefault(local);
    static QTranslator *qt = nullptr;
    if (qt) return; // once a run
    qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(local, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else qCInfo(lcSettings, "sem as traduções do Qt para %s", qPrintable(local.name()));
}
