// The programme's information, promotion, partner and privacy texts, written for the demo.
#pragma once
#include <QList>
#include <QString>

struct TextoPublico {
    QString arquivo;
    QString texto;
};

QList<TextoPublico> TextosPublicos();
