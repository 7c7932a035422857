// Whether HTTPS has certificate authorities to verify peers with: the bundle file libcurl is
// given, else its folder of them.
#include "core/Diagnostico.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Certificados, AMissingOrEmptyBundleIsToldAndAReadableOneIsNot) {
    QTemporaryDir raiz;
    const QString bundle = raiz.filePath(QStringLiteral("ca.pem")), vazio = raiz.filePath(QStringLiteral("vazio.pem"));
    QFile f(bundle);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("-----BEGIN CERTIFICATE-----\n");
    f.close();
    QFile(vazio).open(QIODevice::WriteOnly);
    QDir(raiz.path()).mkdir(QStringLiteral("pasta-vazia"));
    const struct {
        QString arquivo, pasta, falha; // falha: what the message says, empty when usable
    } casos[] = {
        {bundle, {}, {}},
        {raiz.filePath(QStringLiteral("nao-existe.pem")), raiz.path(), QStringLiteral("não existe")}, // the file is what counts
        {vazio, {}, QStringLiteral("está vazio")},
        {raiz.path(), {}, QStringLiteral("não pode ser lido")}, // a folder given as the file
        {{}, raiz.path(), {}},
        {{}, raiz.filePath(QStringLiteral("pasta-vazia")), QStringLiteral("não tem certificados")},
        {{}, {}, QStringLiteral("não indica onde")},
    };
    for (const auto &c : casos) {
        const QString falha = FalhaDosCertificados(c.arquivo, c.pasta);
        if (c.falha.isEmpty())
            EXPECT_TRUE(falha.isEmpty()) << c.arquivo.toStdString() << " " << c.pasta.toStdString() << ": " << falha.toStdString();
        else EXPECT_TRUE(falha.contains(c.falha)) << c.arquivo.toStdString() << " " << c.pasta.toStdString() << ": " << falha.toStdString();
    }
}
