// The live broadcast window, as the live program shows it.
#pragma once
#include <QString>
#include <QUrl>

class QWidget;

// A new live window for the player page `player`, not yet shown, freed when closed; its browser
// also trusts the authorities of `pacoteCA` (the client's extra bundle). Its title names the
// member `amigo`.
QWidget *NovaJanelaAoVivo(const QUrl &player, const QString &pacoteCA, const QString &amigo);
