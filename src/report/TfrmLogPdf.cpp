/*
 * A dialog with one button that evaluates the log and writes the evaluation as a PDF beside the
 * program. A click evaluates with the rule WieLaufend, reports an invalid district identifier
 * without stopping, and writes only when the evaluation is printable. Afterwards the operator is
 * told whether a file was written; a failure thrown while writing is held until that message is
 * shown, then thrown again.
 */
#include "report/TfrmLogPdf.h"

#include "core/Kontest.h"
#include "platform/Meldungen.h"
#include "platform/Pfade.h"
#include "report/PdfAuswertung.h"
#include "scoring/Berichtsauswertung.h"
#include "scoring/Multiauswertung.h"

#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace report {

TfrmLogPdf::TfrmLogPdf(const core::Kontest& kontest, platform::Meldungen& meldungen,
                       const platform::Uhr& uhr, platform::Shell& shell, QWidget* eltern)
    : QDialog(eltern), kontest_(kontest), meldungen_(meldungen),
      pdf_(std::make_unique<PdfAuswertung>(kontest, uhr, shell)) {
    setObjectName(QStringLiteral("frmLogPdf"));
    setWindowTitle(QStringLiteral("LogPDF-Output"));
    btnDoPdf = new QPushButton(QStringLiteral("Erzeuge PDF-File"), this);
    btnDoPdf->setObjectName(QStringLiteral("btnDoPdf"));
    btnDoPdf->setDefault(true);
    btnDoPdf->setMinimumSize(160, 32);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 24, 40, 24);
    layout->addWidget(btnDoPdf);
    connect(btnDoPdf, &QPushButton::clicked, this, &TfrmLogPdf::btnDoPdfClick);
}

TfrmLogPdf::~TfrmLogPdf() = default;

QString TfrmLogPdf::PdfDatei() {
    return platform::ProgrammDatei(platform::ProgrammName() + QStringLiteral(".pdf"));
}

void TfrmLogPdf::btnDoPdfClick() {
    const scoring::Berichtsauswertung b =
        scoring::BerichtAuswerten(kontest_.Log(), kontest_.Ini(), kontest_.Sonderlisten(),
                                  scoring::EigenerDokRegel::WieLaufend);
    // An invalid district identifier is only reported; a printable evaluation is still written.
    if (b.DistriktskennerUngueltig)
        meldungen_.Zeige(QString::fromUtf8(scoring::UngueltigerDistriktskennerText));

    const QString datei = PdfDatei();
    bool geschrieben = false;
    std::exception_ptr fehler;
    if (b.Druckbar) {
        try {
            QString zeilenFehler;
            geschrieben = pdf_->Schreiben(b, datei, &zeilenFehler);
            // A failure the writer reports through zeilenFehler is shown before the result
            // message.
            if (!geschrieben)
                meldungen_.Zeige(zeilenFehler);
            // A reported success counts only when the writer's target is an existing regular file.
            geschrieben = geschrieben && QFileInfo(pdf_->Zieldatei()).isFile();
        } catch (...) {
            // Caught rather than left to unwind, so the "not written" message still comes first.
            fehler = std::current_exception();
        }
    }
    // Only a file this run wrote is named as written; an older one of that name may still lie
    // there, but it is not this evaluation.
    if (geschrieben)
        meldungen_.Zeige(QStringLiteral("Logdatei mit Auswertung wurde in Datei ") + datei +
                         QStringLiteral(" geschrieben.") + QChar(u'\r') +
                         QStringLiteral("Diese Datei kann an den Auswerter per E-Mail gesendet "
                                        "werden:  Siehe Ausschreibung") +
                         QChar(u'\r') +
                         QStringLiteral("Sind Sie sicher, dass Ihre Angaben im Kopf jeder Seite "
                                        "stimmen?"));
    else
        meldungen_.Zeige(QStringLiteral("Die PDF-Datei ") + datei +
                         QStringLiteral(" wurde nicht geschrieben."));
    // A failure outside the rows goes on to the handler of unexpected errors.
    if (fehler)
        std::rethrow_exception(fehler);
}

} // namespace report
