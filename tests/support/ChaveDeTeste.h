// An Ed25519 key pair made for a test: signs update files as the publisher would.
#pragma once
#include <QByteArray>
#include <QString>

#include <openssl/evp.h>

#include <memory>

struct ChaveDeTeste {
    // Each instance generates a fresh key pair, so every test signs with its own key; the public
    // half is read back raw (32 bytes for Ed25519) and kept in Base64.
    ChaveDeTeste() {
        EVP_PKEY *k = nullptr;
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
        EVP_PKEY_keygen_init(ctx.get());
        EVP_PKEY_keygen(ctx.get(), &k);
        chave.reset(k);
        unsigned char publica[32];
        size_t n = sizeof publica;
        EVP_PKEY_get_raw_public_key(k, publica, &n);
        publicaBase64 = QString::fromLatin1(QByteArray(reinterpret_cast<char *>(publica), int(n)).toBase64());
    }
    // Ed25519 signs the whole message without a separate digest, hence the null digest in
    // EVP_DigestSignInit and the one-shot EVP_DigestSign; the result is 64 bytes.
    QByteArray assinar(const QByteArray &dados) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, chave.get());
        QByteArray sig(64, '\0');
        size_t n = 64;
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(sig.data()), &n,
                       reinterpret_cast<const unsigned char *>(dados.constData()), size_t(dados.size()));
        return sig;
    }
    // The deleter makes the key freed with EVP_PKEY_free when the object goes.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave{nullptr, EVP_PKEY_free};
    QString publicaBase64; // as update/public_key takes it
};
