/*
 * Keeps the rate panel and the statistics window in step with the entry model. The constructor
 * builds the window from the contest's statistics and its stored place beside the main window. It
 * also passes callbacks that read the entry clock and store the window's place. Zeigen redraws
 * both, and Takt calls it only when the minute changes.
 */
#include "app/StatistikAnzeige.h"

#include "core/Erfassung.h"
#include "core/Kontest.h"
#include "dialogs/TStatistikForm.h"

#include <QLabel>
#include <QWidget>

namespace app {

StatistikAnzeige::StatistikAnzeige(core::Kontest& kontest, const core::Erfassung& erfassung,
                                   QLabel* panel, QWidget* fenster)
    : QObject(fenster), kontest_(kontest), erfassung_(erfassung), panel_(panel) {
    fenster_ = std::make_unique<dialogs::TStatistikForm>(
        kontest_.Statistik(),
        kontest_.StatistikLageLaden(
            core::HauptfensterLage{fenster->x(), fenster->y(), fenster->frameGeometry().width()}),
        dialogs::StatistikAnbindung{
            [this] {
                return dialogs::StatistikUhr{erfassung_.StatistikJetzt(), erfassung_.Utc()};
            },
            [this](const core::StatistikLage& l) { kontest_.StatistikLageSpeichern(l); }},
        fenster);
}

StatistikAnzeige::~StatistikAnzeige() = default;

std::optional<qint64> StatistikAnzeige::Minute() const {
    const std::optional<core::Moment> jetzt = erfassung_.StatistikJetzt();
    // Whole minutes by truncating division, e.g. 125 gives 2. No clock gives nullopt, which equals
    // a stored nullopt.
    return jetzt ? std::optional<qint64>(*jetzt / 60) : std::nullopt;
}

void StatistikAnzeige::Zeigen() {
    // Stored so that Takt redraws only once the minute differs.
    gezeigteMinute_ = Minute();
    panel_->setText(kontest_.Statistik().RateText(erfassung_.StatistikJetzt()));
    if (fenster_->isVisible())
        fenster_->Aktualisieren();
}

void StatistikAnzeige::Takt() {
    // An optional compare: it is true when one side is empty and the other is not.
    if (Minute() != gezeigteMinute_)
        Zeigen();
}

void StatistikAnzeige::FensterOeffnen() {
    fenster_->Zeigen();
}

void StatistikAnzeige::Schliessen() {
    fenster_->hide();
}

} // namespace app
