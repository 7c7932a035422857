// Numeric security codes drawn from the operating system's cryptographic source.
#include "Codigo.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace {

unsigned char ByteAleatorio() {
    unsigned char b = 0;
    for (;;) {
        const ssize_t n = getrandom(&b, 1, 0);
        if (n == 1) return b;
        if (n < 0 && errno != EINTR) throw std::runtime_error("getrandom failed");
    }
}

// Rejection sampling keeps the ten digits exactly equally likely.
int DigitoAleatorio() {
    for (;;) {
        const unsigned char b = ByteAleatorio();
        if (b < 250) return b % 10;
    }
}

} // namespace

QString GerarCodigo(int n) {
    if (n < 1 || n > 9) return {};
    std::int64_t valor = 0;
    for (int i = 0; i < n; ++i) valor = valor * 10 + DigitoAleatorio();
    return QStringLiteral("%1").arg(valor, 4, 10, QLatin1Char('0'));
}
