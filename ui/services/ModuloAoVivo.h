// Opening the live window: its module (with the browser engine) is loaded on first use.
#pragma once
#include <QString>
#include <QUrl>

class QWidget;

// A new live window for `player`, not yet shown, freed when closed; its browser also trusts the
// authorities of `pacoteCA` (the settings' extra bundle). Null with `erro` set when the module
// cannot be loaded.
QWidget *CriarJanelaAoVivo(const QUrl &player, const QString &pacoteCA, QString &erro);
