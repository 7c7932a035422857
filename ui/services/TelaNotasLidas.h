// "Notas lidas": the receipts found in a pile of pictures, one row each with its emitter, date,
// value and state. The member types what a row is missing, removes rows, and sends every ready
// one with "Enviar todas"; each row ends with its outcome.
#pragma once
#include "core/ArquivoDeNotas.h"
#include "core/LoteDeNotas.h"
#include "ui/frame/Moldura.h"

#include <QList>
#include <QObject>

#include <memory>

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
    // The rows the back office could not be reached for (in the limited mode, every ready row):
    // kept, to go by themselves after the next online login.
    void btGuardarNotasClick();
    void btVoltarClick();

    const QList<NotaDoLote> &notas() const { return notas_; }

Q_SIGNALS:
    void leituraConcluida(bool cancelada); // tests wait on these
    void envioConcluido(int recebidas, int recusadas, int naoEnviadas);
    void registroMudou(); // rows written to the record of receipts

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
    bool guardavel(const NotaDoLote &nota) const;
    // The store of receipts handed in: what a row is there, and writing rows.
    NotaRegistrada registro(const NotaDoLote &nota) const;
    bool registrar(const QList<NotaDoLote> &notas);

    QList<NotaDoLote> notas_;
    std::unique_ptr<LeituraDeLote> leitura_;
    bool preenchendo_ = false; // the table is being filled: not the member's edit
    bool lendo_ = false;       // a pile is being read
    bool enviando_ = false;    // "Enviar todas" is going down the list: its rows keep their places
    Moldura moldura_;
};
