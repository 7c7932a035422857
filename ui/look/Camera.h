// Taking a picture with a webcam, through one door that tests can answer without a window or a
// camera.
#pragma once
#include <QImage>
#include <QString>

class QWidget;

// The picture taken, or an empty image: then `motivo` says why ("no camera found"), or is empty
// when the member cancelled.
QImage TirarFoto(QWidget *pai, QString &motivo);

// For tests: the next call gives `figura` and `motivo` at once.
void DefinirProximaFoto(const QImage &figura, const QString &motivo = {});
