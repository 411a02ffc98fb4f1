// The window "Statistik": how the evening goes, in figures, two tables and two charts. It stays
// open beside the main window while the operator logs, follows every save, correction and
// deletion when told, and never takes the keyboard from the entry mask.
#pragma once

#include "core/Abendstatistik.h"
#include "core/StatistikLage.h"

#include <QWidget>
#include <functional>
#include <optional>

class QAbstractItemModel;
class QLabel;
class QTableView;
class QTimer;

namespace dialogs {

class StatistikDiagramm;
class StatistikTabelle;

// What the clock says when the window refreshes.
struct StatistikUhr {
    // "Now" on the time field's scale (core::SkalenJetzt); empty in capture after the contest,
    // where the newest QSO's moment stands in for it.
    std::optional<core::Moment> jetzt;
    bool utc = true; // the time field runs in UTC, else in local time
};

struct StatistikAnbindung {
    std::function<StatistikUhr()> uhr;
    // The window was moved or resized (reported once the operator has let go, and when it is
    // hidden); the owner keeps the place and writes it to Log.ini.
    std::function<void(const core::StatistikLage&)> lageGeaendert;
};

class TStatistikForm : public QWidget {
    Q_OBJECT
public:
    // Placed and sized as `lage` says, and hidden. The main window owns it as a child window.
    TStatistikForm(const core::Abendstatistik& statistik, const core::StatistikLage& lage,
                   StatistikAnbindung anbindung, QWidget* hauptfenster);
    ~TStatistikForm() override;

    // Shows the window without activating it, brought up to date.
    void Zeigen();
    // Reads the statistics and the clock again: after each save, correction and deletion, and
    // on the clock's minute, for the rate of the last hour. Cheap: labels, a few table rows,
    // and a repaint of the charts that the window system schedules.
    void Aktualisieren();

    QLabel* AnzahlLabel() const { return anzahl_; }
    QLabel* Rate60Label() const { return rate60_; }
    QLabel* Rate10Label() const { return rate10_; }
    QLabel* Beste10Label() const { return beste10_; }
    QAbstractItemModel* BandModell() const;
    QAbstractItemModel* ModeModell() const;
    StatistikDiagramm* Balken() const { return balken_; }
    StatistikDiagramm* Verlauf() const { return verlauf_; }

protected:
    bool event(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    core::StatistikLage Lage() const;
    void LageMelden();

    const core::Abendstatistik& statistik_;
    StatistikAnbindung anbindung_;
    QWidget* hauptfenster_;
    core::StatistikLage gemeldet_;
    QTimer* lageTimer_;

    QLabel* anzahl_;
    QLabel* rate60_;
    QLabel* rate10_;
    QLabel* beste10_;
    StatistikTabelle* bandModell_;
    StatistikTabelle* modeModell_;
    QTableView* bandGrid_;
    QTableView* modeGrid_;
    StatistikDiagramm* balken_;
    StatistikDiagramm* verlauf_;
};

} // namespace dialogs
