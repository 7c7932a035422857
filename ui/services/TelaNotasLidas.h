// "Notas lidas": the receipts found in a pile of pictures, one row each with its emitter, date,
// value and state. The member types what a row is missing, removes rows, and sends every ready
// one with "Enviar todas"; each row ends with its outcome.
#pragma once
#include "core/ArquivoDeNotas.h"
#include "core/LoteDeNotas.h"
#include "ui/frame/Moldura.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

class LeituraDeLote;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;

class TelaNotasLidas : public QObject {
    Q_OBJECT
public:
    explicit TelaNotasLidas(const Moldura &moldura);
    ~TelaNotasLidas() override;
    QWidget *pagina() const { return LayNotasLidas; }
    QList<QWidget *> paginas() const { return {LayNotasLidas}; }

    // Reads `caminhos` (picture files, folders of them) into the list and shows the page; rows
    // already listed stay.
    void Ler(const QStringList &caminhos);
    void btEnviarTodasClick();
    void btRemoverClick(); // the selected row
    void btCancelarLeituraClick();
    void btGuardarNotasClick(); // the rows the back office could not be reached for: kept
    void btVoltarClick();

    const QList<NotaDoLote> &notas() const { return notas_; }

Q_SIGNALS:
    void leituraConcluida(bool cancelada); // tests wait on these
    void envioConcluido(int recebidas, int recusadas, int naoEnviadas);

private:
    QWidget *LayNotasLidas;
    QToolButton *btVoltar;
    QTableWidget *gradeNotas;
    QProgressBar *pbLeitura;
    QPushButton *btCancelarLeitura, *btRemoverNota, *btEnviarTodas, *btGuardarNotas;
    QLabel *lbResumo;

    void acrescentar(const QList<NotaDoLote> &notas);
    void mostrarLinha(int linha);
    void linhaEditada(int linha, int coluna);
    void atualizarBotoes();
    // The store of receipts handed in: what a row is there, writing rows, giving a row back
    // what the store held of it before "Enviar todas".
    NotaRegistrada registro(const NotaDoLote &nota) const;
    bool registrar(const QList<NotaDoLote> &notas);
    void devolver(const QString &chave);

    QList<NotaDoLote> notas_;
    QHash<QString, std::optional<NotaRegistrada>> antesDoEnvio_; // by key, while they are being sent
    std::unique_ptr<LeituraDeLote> leitura_;
    bool preenchendo_ = false; // the table is being filled: not the member's edit
    bool lendo_ = false;       // a pile is being read
    Moldura moldura_;
};
