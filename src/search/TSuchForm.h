// The search window "Gefundene Treffer": while a callsign is typed it lists, after a pause, every
// earlier QSO whose callsign contains the typed text. It floats above the main window and never
// takes the keyboard from the callsign field.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QAbstractItemModel;
class QPushButton;
class QTableView;
class QTimer;

namespace core {
struct HauptfensterLage;
struct IniRecord;
struct LogSpalten;
struct SuchEinstellungen;
} // namespace core

namespace suche {

class SuchGridModell;

// The window's place in the settings, which the contest keeps and writes to Log.ini.
struct SuchLage {
    // At the window's creation: the position and the automatic-search switch read again, the
    // position kept in the settings.
    std::function<core::SuchEinstellungen(const core::HauptfensterLage&)> laden;
    // A moved window: its position kept, and written when it changed.
    std::function<void(int left, int top)> speichern;
};

class TSuchForm : public QWidget {
    Q_OBJECT
public:
    // Gives the keyboard back to the callsign field of the main window, for the reason given.
    using ZurueckZumRufzeichen = std::function<void(Qt::FocusReason)>;

    // Reads its position and the automatic-search switch through `lage`, places and sizes the
    // window (its outer height is the main window's client height) and stays hidden. The main
    // window must be placed before. The window is a child window of the main window. `record` is
    // read for the kept position.
    TSuchForm(const core::IniRecord& record, SuchLage lage, const core::LogSpalten& log,
              QWidget* hauptfenster, ZurueckZumRufzeichen fokusZurueck);
    ~TSuchForm() override;

    // On every change of the callsign field, first: a window the operator moved has its new
    // place remembered and written to Log.ini.
    void PositionPruefen();
    // Then, with the field's text: arms the search (two characters or more and the search switched
    // on) or goes back to idle with the window hidden. The search looks for the text handed in
    // last.
    void Armieren(const QString& text);
    // Leaving a filled callsign field: the timer stops and the window goes; the counts stay.
    void Anhalten();

    // The tick of the search timer "SuchTimer" (500 ms, the window's own): the search runs on the
    // fourth quiet tick.
    void SuchTimerTimer();

    // Hides the window and takes the stay-on-top style away.
    void Verbergen();

    void ResetSuchGrid();
    // True when at least one QSO matched. Where the archive knows the typed callsign, its DOK
    // follows the hits in a line of its own.
    bool FillSuchGrid();

    // The archive's DOK of a callsign, if it knows one.
    using ArchivDok = std::function<std::optional<QString>(const QString& call)>;
    void SetzeArchiv(ArchivDok archivDok) { archivDok_ = std::move(archivDok); }
    void ZeigeSuchform();

    void SuchSchliessenButtonClick();
    // The switch of "Automatische Suche": kept, told to the menu, written to Log.ini. The timer and
    // an open window are left as they are: the next change of the callsign field applies it.
    bool AutoSuche() const { return autoSuche_; }
    void AutoSucheSetzen(bool an);
    // Inverts the switch.
    void AutomatischeSuche1Click();

    // The main window's zoom, in percent: fonts, columns and rows, and the window's width. Its
    // height follows the main window's.
    void ZoomSetzen(int prozent);

    // Shutdown: closes the window without storing its position.
    void Schliessen();

    bool SuchEingabeNeu = false;
    int SuchTicks = 0;

    QAbstractItemModel* Treffer() const;
    QTableView* SuchGrid() const { return SuchGrid_; }
    QPushButton* SuchSchliessenButton() const { return SuchSchliessenButton_; }

signals:
    void AutoSucheGeaendert(bool an);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void PositionSpeichern();
    void GroesseSetzen();
    void FokusZurueck();

    const core::IniRecord& record_;
    SuchLage lage_;
    const core::LogSpalten& log_;
    ArchivDok archivDok_;
    QWidget* hauptfenster_;
    ZurueckZumRufzeichen fokusZurueck_;
    QTimer* suchTimer_;
    bool autoSuche_ = true;
    QString text_; // the callsign as handed in last

    SuchGridModell* modell_;
    QTableView* SuchGrid_;
    QPushButton* SuchSchliessenButton_;
    bool geschlossen_ = false;
    int zoom_ = 100;
};

} // namespace suche
