// The text of a web page, as a reader sees it: markup gone, entities decoded, blanks collapsed.
// Consumer pages are read on their text, so that the same words wrapped in other markup read
// the same.
#pragma once
#include <QByteArray>
#include <QString>

// Scripts, styles and comments dropped; every tag becomes a blank; named, decimal and
// hexadecimal entities decoded; runs of blanks (no-break spaces included) become one blank.
QString TextoDoHtml(const QString &html);

// A page's bytes as text: UTF-8 when they are valid UTF-8, else Windows-1252 (which reads
// Latin-1). What the page or its server declare is not trusted: both lie in practice.
QString DecodificarPagina(const QByteArray &corpo);
