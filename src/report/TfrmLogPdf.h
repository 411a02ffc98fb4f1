// The window "LogPDF-Output": one button that writes the evaluation of the log as a PDF file
// beside the program, for the operator to mail to the evaluator.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QPushButton;

namespace core {
class Kontest;
}
namespace platform {
class Meldungen;
class Shell;
class Uhr;
} // namespace platform

namespace report {

class PdfAuswertung;

class TfrmLogPdf : public QDialog {
    Q_OBJECT
public:
    // The clock dates the file; the shell is the writer's, which never opens the file here.
    TfrmLogPdf(const core::Kontest& kontest, platform::Meldungen& meldungen,
               const platform::Uhr& uhr, platform::Shell& shell, QWidget* eltern = nullptr);
    ~TfrmLogPdf() override;

    // Writes the file anew and tells where it is, or that none was written.
    void btnDoPdfClick();

    // The file's full name: the program file's name with ".pdf", in the program's directory.
    static QString PdfDatei();

    QPushButton* btnDoPdf = nullptr;

private:
    const core::Kontest& kontest_;
    platform::Meldungen& meldungen_;
    std::unique_ptr<PdfAuswertung> pdf_;
};

} // namespace report
