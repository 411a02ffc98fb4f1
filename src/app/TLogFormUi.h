// The controls and timers of the main window, named as the program knows them, and the builder
// that lays them out, giving each its name as its object name. TLogForm keeps the pointers to
// itself and connects the handlers.
#pragma once

#include <array>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QPushButton;
class QScrollArea;
class QStyledItemDelegate;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class QWidget;

namespace widgets {
class TBandAuswahl;
class TDatumEdit;
class TMaskEdit;
} // namespace widgets
namespace core {
class QsoListenModell;
enum class Betriebsart;
} // namespace core

namespace app {

struct TLogFormUi {
    static constexpr int ClientBreite = 639;
    static constexpr int StatusZeilenHoehe = 20;
    // The toolbar, the notebook and two rows of status panels.
    static constexpr int ClientHoehe = 409 + StatusZeilenHoehe;
    // The toolbar and the notebook, the surface that scrolls where the screen is too small.
    static constexpr int FlaechenHoehe = ClientHoehe - 2 * StatusZeilenHoehe;

    QMenu* Hallo1 = nullptr; // "&Datei"
    QAction* NeuKontest = nullptr;
    QAction* mnuSTF = nullptr;
    QAction* mnuADIF = nullptr;
    QAction* mnuPDF = nullptr;
    QAction* mnuDrucken = nullptr;
    QAction* mnuEinreichen = nullptr;
    QAction* mnuEnde = nullptr;
    QMenu* Einstellungen1 = nullptr;
    QAction* Stationsangaben1 = nullptr;
    QAction* mnuSonderstationen = nullptr;
    QAction* mnuSonderDOKliste = nullptr;
    QAction* mnuListenNeuEinlesen = nullptr;
    QAction* mnuOfflineerfassung = nullptr;
    QAction* mnuDokVorschlag = nullptr;
    QAction* mnuUhrUTC = nullptr;
    QAction* mnuLokalzeit = nullptr;
    QAction* mnuTransceiver = nullptr;
    QAction* mnuSicherung = nullptr;
    QAction* CW1 = nullptr;
    QAction* SSB1 = nullptr;
    QAction* FM1 = nullptr;
    QAction* PSK1 = nullptr;
    QAction* RTTY1 = nullptr;
    QAction* SSTV1 = nullptr;
    QAction* AutomatischeSuche1 = nullptr;
    QAction* mnuStatistik = nullptr;
    QAction* mnuGroesser = nullptr;      // "Größer", Ctrl+Plus
    QAction* mnuKleiner = nullptr;       // "Kleiner", Ctrl+Minus
    QAction* mnuNormalgroesse = nullptr; // "Normalgröße", Ctrl+0
    QAction* mnuKontrast = nullptr;      // "Hoher Kontrast"
    QAction* mnuProgramminfo = nullptr;
    QAction* mnuVerCheck = nullptr;
    QAction* mnuStarthinweise = nullptr;

    // The window's client area: the controls on a surface of fixed size, in a scroll area that
    // shows all of it unless the screen is too small for the zoom.
    QScrollArea* Rollbereich = nullptr;
    QWidget* Flaeche = nullptr;
    QScrollArea* StatusRollbereich = nullptr;
    QWidget* Statuszeilen = nullptr; // the two rows of status panels below the surface
    QToolButton* ToolButton1 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QToolButton* ToolButton4 = nullptr;
    QTabWidget* TabbedNotebook1 = nullptr;
    QLabel* Panel2 = nullptr;
    QLabel* Panel3 = nullptr;
    QLabel* pnlQsoAnzahl = nullptr;
    QLabel* pnlQsoPunkte = nullptr;
    QLabel* pnlTrx = nullptr;       // the rig's link, in the second row
    QLabel* pnlRate = nullptr;      // the QSOs of the last hour, right of it
    QLabel* pnlSicherung = nullptr; // the copies of LOG.TXT, at the right end of the second row

    widgets::TMaskEdit* CallMaskEdit = nullptr;
    widgets::TMaskEdit* RSToutMaskEdit = nullptr;
    widgets::TMaskEdit* RSTinMaskEdit = nullptr;
    widgets::TMaskEdit* QSONrInMaskEdit = nullptr;
    widgets::TMaskEdit* BemerkungEdit = nullptr;
    widgets::TMaskEdit* ZeitEdit1 = nullptr;
    widgets::TBandAuswahl* Bandauswahl = nullptr;
    QPushButton* SpeichernButton = nullptr;
    QPushButton* VerwerfenButton = nullptr;
    QLabel* QSONrOutLabel1 = nullptr;
    QLabel* lblMode = nullptr;
    QLabel* lblZeitmode = nullptr;
    QLabel* lblOfflineDatum = nullptr;
    widgets::TDatumEdit* edtOfflineDatum = nullptr;
    QLabel* QsoListeTitel = nullptr;
    QTableView* QsoGrid = nullptr;
    core::QsoListenModell* QsoModell = nullptr;

    QTimer* UhrTimer1 = nullptr;    // 1000 ms, the clock
    QTimer* HinweisTimer = nullptr; // 500 ms once, the start hints

    void setupUi(QMainWindow* fenster, core::QsoListenModell* modell);
    // The tab order of the entry page: while the contest runs, or for the capture after it.
    void SetzeTabReihenfolge(bool nachKontest);
    // The menu item of a mode.
    QAction* ModeAktion(core::Betriebsart art) const;
    // The QSO list in high contrast: QSOs not yet on the disk in a bright red, bold.
    void ListeKontrast(bool an);

private:
    std::array<QAction*, 6> modeAktionen_{}; // by core::Betriebsart
    QStyledItemDelegate* listenFarben_ = nullptr;

    void MenueAufbauen(QMainWindow* fenster);
    void WerkzeugleisteAufbauen(QWidget* flaeche);
    void EingabeseiteAufbauen(QWidget* seite);
    void ListenseiteAufbauen(QWidget* seite, core::QsoListenModell* modell);
    void StatusleisteAufbauen(QWidget* zeilen);
};

} // namespace app
