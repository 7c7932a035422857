// The notice of a client started without its settings: it names where the settings were looked
// for and offers to open the file the programme provides, which is copied to the member's own
// settings (0600) before the client starts again with it. "Continuar sem configuração" leaves
// the limited mode, which still shows what the last login kept.
#pragma once
#include "ui/frame/Moldura.h"
#include "ui/look/PaginaModal.h"

#include <QObject>

#include <functional>

class QLabel;
class QPushButton;

class AvisoConfiguracao : public QObject {
    Q_OBJECT
public:
    explicit AvisoConfiguracao(const Moldura &moldura);
    ~AvisoConfiguracao() override;

    // True when the settings in force lack the transaction server's password.
    static bool ConfiguracaoIncompleta();

    void Abrir();
    void btAbrirConfiguracaoClick();
    void btContinuarClick();
    QList<QWidget *> paginas() const { return {LayConfiguracao}; }

    // How the client starts again once the settings are in place; tests stand in for it.
    std::function<void()> reiniciar;

private:
    PaginaModal *LayConfiguracao; // Escape continues without settings
    QLabel *lbConfiguracao;
    QPushButton *btAbrirConfiguracao;
    QPushButton *btContinuar;
    Moldura moldura_;
};
