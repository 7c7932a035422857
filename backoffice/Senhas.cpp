// Member passwords as salted PBKDF2-SHA256 hashes.
#include "Senhas.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

// The count is written into each hash, so changing it affects only new hashes; stored ones are
// checked with their own count.
constexpr int iteracoes = 60000;

// The derived key is 32 bytes, taken from the UTF-8 form of the password.
QByteArray Derivar(const QString &senha, const QByteArray &sal, int n) {
    const QByteArray s = senha.toUtf8();
    QByteArray chave(32, '\0');
    PKCS5_PBKDF2_HMAC(s.constData(), int(s.size()), reinterpret_cast<const unsigned char *>(sal.constData()), int(sal.size()), n,
                      EVP_sha256(), int(chave.size()), reinterpret_cast<unsigned char *>(chave.data()));
    return chave;
}

} // namespace

// The stored form is "pbkdf2-sha256$<iterations>$<base64 salt>$<base64 key>", with a fresh 16-byte
// random salt each time.
QString GerarHashSenha(const QString &senha) {
    QByteArray sal(16, '\0');
    RAND_bytes(reinterpret_cast<unsigned char *>(sal.data()), int(sal.size()));
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iteracoes)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(Derivar(senha, sal, iteracoes).toBase64()));
}

// Anything that is not four '$'-separated parts with that tag is rejected. The key is re-derived
// with the stored salt and count, and the two keys are compared in constant time with
// CRYPTO_memcmp after a size check.
bool SenhaConfere(const QString &senha, const QString &guardado) {
    const QStringList partes = guardado.split(u'$');
    if (partes.size() != 4 || partes[0] != QStringLiteral("pbkdf2-sha256")) return false;
    const QByteArray esperado = QByteArray::fromBase64(partes[3].toLatin1());
    const QByteArray obtido = Derivar(senha, QByteArray::fromBase64(partes[2].toLatin1()), partes[1].toInt());
    return esperado.size() == obtido.size() && CRYPTO_memcmp(esperado.constData(), obtido.constData(), size_t(esperado.size())) == 0;
}
