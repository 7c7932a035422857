// The live window's program (corvalen-aovivo): started when the member opens the broadcast, with
// what it needs on its input (never on its command line), brought forward while it runs, ended
// with the client; its end is watched, and one by a fault is told.
#pragma once
#include <QObject>
#include <QString>
#include <QUrl>

class QProcess;

class ProgramaAoVivo : public QObject {
    Q_OBJECT
public:
    ProgramaAoVivo() = default;
    ~ProgramaAoVivo() override;

    // Opens the window for `player` (whose browser also trusts `pacoteCA`), titled with the
    // member's name, or brings it forward when it is open. False, with `erro` saying why in a
    // sentence, when it cannot be started (not installed, run as root without the sandbox off).
    bool Abrir(const QUrl &player, const QString &pacoteCA, const QString &amigo, QString &erro);
    // Closes the window, as the member would: the program ends without a fault.
    void Fechar();
    bool aberto() const { return processo_ != nullptr; }
    // The running program's process id, 0 when there is none.
    qint64 pid() const;

    static constexpr char nomeDoPrograma[] = "corvalen-aovivo";
    static constexpr char pacote[] = "corvalen-aovivo";

Q_SIGNALS:
    // The program has ended: its window closed, or a fault (a crash, a kill, an error exit).
    void encerrado(bool porFalha);

private:
    QProcess *processo_ = nullptr;
};
