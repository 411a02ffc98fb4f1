// The printed log: the window "Druckvorschau Logausdruck" lays the log out with the reports'
// evaluation on the page printer, shows the recorded pages in its preview with page navigation
// and zoom, and prints them on the default printer.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QToolButton;

namespace core {
class Kontest;
}
namespace platform {
class Drucker;
class Meldungen;
class Uhr;
} // namespace platform
namespace scoring {
struct Berichtsauswertung;
}

namespace report {

class TPagePrinter;
class TSeitendruck;
class TSeitenvorschau;

class TfrmPrintPreview : public QDialog {
    Q_OBJECT
public:
    static constexpr int Breite = 732;
    static constexpr int Hoehe = 739;
    // "Drucken" without a default printer, and a printer that refused the job (the reason
    // follows).
    static constexpr auto KeinDruckerText =
        "Es ist kein Standarddrucker eingerichtet. Richten Sie einen Drucker ein, oder schicken "
        "Sie die Auswertung als PDF-Datei („Datei“ → „Auswertung in PDF“).";
    static constexpr auto AbgelehntText = "Der Drucker hat den Auftrag abgelehnt: ";

    // The pages are laid out for the printer and printed on it; the clock dates the footers.
    TfrmPrintPreview(const core::Kontest& kontest, platform::Drucker& drucker,
                     const platform::Uhr& uhr, platform::Meldungen& meldungen,
                     QWidget* eltern = nullptr);
    ~TfrmPrintPreview() override;

    // Builds the document anew from the log and the station data; runs whenever the window is
    // shown.
    void ToolbarBtnAktualisierenClick();

    void ToolbarButton1Click(); // "Drucken"
    void btnPagePrevClick();
    void btnPageNextClick();
    void btnZoomOutClick();
    void btnZoomInClick();
    void btnFitToWidthClick();
    void btnFitToHeightClick();
    void btnExitPrintpreviewClick();

    TPagePrinter* PagePrinter1 = nullptr; // lays the pages out and keeps them
    TSeitenvorschau* Vorschau1 = nullptr;
    QToolButton* ToolbarButton1 = nullptr;
    QToolButton* btnPagePrev = nullptr;
    QLabel* lblPageNr = nullptr;
    QToolButton* btnPageNext = nullptr;
    QToolButton* btnZoomOut = nullptr;
    QLabel* lblZoomfaktor = nullptr;
    QToolButton* btnZoomIn = nullptr;
    QToolButton* btnFitToWidth = nullptr;
    QToolButton* btnFitToHeight = nullptr;
    QToolButton* btnExitPrintpreview = nullptr;
    QToolButton* ToolbarBtnAktualisieren = nullptr; // hidden

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void Aufzeichnen(const scoring::Berichtsauswertung& b, int seitenGesamt);
    void Seitenkopf(const QString& baender, int seitenGesamt);
    void Tabellenkopf(const char* zeile);
    void Summen(const scoring::Berichtsauswertung& b);
    void SeiteGewechselt();
    void SeitenAnzeigen();
    void ZoomAnzeigen();

    const core::Kontest& kontest_;
    platform::Meldungen& meldungen_;
    std::unique_ptr<TSeitendruck> druck_;
};

} // namespace report
