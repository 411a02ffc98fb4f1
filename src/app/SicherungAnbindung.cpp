/*
 * Keeps the status panel and the backup dialog in step with the log's copies: a settings change
 * from the dialog, each finished copy signalled by Gesichert and the final copy at closing all end
 * in Anzeigen, which reads one display state and writes it to both. The dialog's two callbacks
 * pass changed settings and a request for an immediate copy to the Kontest.
 */
#include "app/SicherungAnbindung.h"

#include "core/Kontest.h"
#include "core/LogSicherung.h"
#include "dialogs/TSicherungDlg.h"
#include "platform/Meldungen.h"

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <chrono>
#include <optional>

namespace app {

SicherungAnbindung::SicherungAnbindung(core::Kontest& kontest, platform::Meldungen& meldungen,
                                       QLabel* panel, QWidget* fenster)
    : QObject(fenster), kontest_(kontest), meldungen_(meldungen), panel_(panel) {
    dialog_ = std::make_unique<dialogs::TSicherungDlg>(
        [this](const core::SicherungsEinstellungen& neu) {
            kontest_.SicherungsEinstellungenAendern(neu);
            // After new settings the panel and dialog are redrawn at once, without waiting for the
            // next copy.
            Anzeigen();
        },
        [this] { kontest_.JetztSichern(); }, fenster);
    connect(kontest_.Sicherung(), &core::LogSicherung::Gesichert, this,
            &SicherungAnbindung::Anzeigen);
    Anzeigen();
}

SicherungAnbindung::~SicherungAnbindung() = default;

void SicherungAnbindung::Anzeigen() {
    const core::SicherungsAnzeige a = kontest_.Sicherung()->Anzeige();
    panel_->setText(a.text);
    panel_->setToolTip(a.tipp);
    QPalette farben = panel_->palette();
    // An error shows in red; otherwise the parent's text colour is taken, so the panel returns to
    // normal once the error is gone.
    farben.setColor(QPalette::WindowText,
                    a.fehler ? QColor(Qt::red)
                             : panel_->parentWidget()->palette().color(QPalette::WindowText));
    panel_->setPalette(farben);
    dialog_->ZeigeStand(a);
}

QDialog* SicherungAnbindung::Dialog() {
    // The dialog is filled afresh with the settings and state in force each time before it is
    // handed out to be shown.
    dialog_->Zeigen(kontest_.Sicherung()->Einstellungen(), kontest_.Sicherung()->Anzeige());
    return dialog_.get();
}

void SicherungAnbindung::Abschliessen() {
    // The worker is left to finish alone after the limit, and the program ends without waiting
    // for it (see main).
    constexpr auto Frist = std::chrono::seconds(5);
    // The wait cursor stays up while the final copy runs, for at most Frist.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<core::SicherungsErgebnis> letzte = kontest_.SicherungAbschliessen(Frist);
    QApplication::restoreOverrideCursor();
    Anzeigen();
    // The box appears only when a result came back and it failed; an empty result gives no box.
    if (letzte && !letzte->ok)
        meldungen_.Warnung(QStringLiteral("Die letzte Sicherung von LOG.TXT ist fehlgeschlagen:"
                                          "\r\n") +
                           letzte->grund);
}

} // namespace app
