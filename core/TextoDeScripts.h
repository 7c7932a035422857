// The words a page's scripts carry: some consumer pages hand the receipt to a renderer as a
// string (escaped HTML or JSON) inside a script, so the page's visible text is empty of it.
#pragma once
#include <QString>

// Every string of every inline script (JSON data blocks too), unescaped, in order, read as a
// page's text. A string that holds JSON is read in turn. Object keys that name a receipt's
// fields ("valorAPagar", "dhEmi", "cnpj", …) become the labels the pages print, numbers and
// ISO dates after them are written as the pages write them ("122,53", "03/02/2024 09:05:07");
// other keys and the code around the strings are dropped.
QString TextoDosScripts(const QString &html);
