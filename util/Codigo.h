// Numeric security codes (SMS confirmation, password reset).
#pragma once
#include <QString>

// `n` digits drawn uniformly from the operating system's cryptographic source, read as a number
// and written with at least four digits. `n` must be 1..9; other counts give an empty text.
QString GerarCodigo(int n);
