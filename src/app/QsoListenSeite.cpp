/*
 * Links the QSO list's table to the edit and delete dialogs: a double-click or Enter/Delete hands
 * a view row to QsoBearbeiten or QsoLoeschen, which let the model turn it into a QSO index. After
 * a change the callback gets the new evaluation and the selection returns to the same row, clamped
 * to the last one.
 */
#include "app/QsoListenSeite.h"

#include "core/Kontest.h"
#include "core/QsoListe.h"
#include "dialogs/TQsoBearbeitenDlg.h"

#include <QTableView>
#include <algorithm>

namespace app {

QsoListenSeite::QsoListenSeite(core::Kontest& kontest, QTableView* grid, QWidget* fenster,
                               std::function<void(const core::Auswertung&)> geaendert)
    : QObject(fenster), kontest_(kontest), QsoGrid(grid), QsoModell(&kontest.Liste()),
      fenster_(fenster), geaendert_(std::move(geaendert)) {
    connect(QsoGrid, &QTableView::doubleClicked, this, &QsoListenSeite::QsoGridDblClick);
}

void QsoListenSeite::Gezeigt() {
    ZeileWaehlen(0);
}

void QsoListenSeite::ZeileWaehlen(int zeile) {
    // Setting both the current index and the selection keeps the keyboard cursor and the
    // highlighted row together.
    QsoGrid->setCurrentIndex(QsoModell->index(zeile, 0));
    QsoGrid->selectRow(zeile);
}

void QsoListenSeite::QsoGridDblClick(const QModelIndex& index) {
    if (index.isValid())
        QsoBearbeiten(index.row());
}

void QsoListenSeite::QsoGridKeyDown(int taste) {
    const QModelIndex zeile = QsoGrid->currentIndex();
    if (!zeile.isValid())
        return;
    if (taste == 13)
        QsoBearbeiten(zeile.row());
    else if (taste == 46)
        QsoLoeschen(zeile.row());
}

void QsoListenSeite::QsoBearbeiten(int zeile) {
    const int qso = QsoModell->QsoIndex(zeile);
    if (qso < 0)
        return; // the empty row of an empty log
    dialogs::TQsoBearbeitenDlg dlg(kontest_, qso, fenster_);
    dlg.exec();
    // The main window is activated again after the modal dialog, so the keyboard returns to the
    // list.
    fenster_->activateWindow();
    if (dlg.Ergebnis() == dialogs::TQsoBearbeitenDlg::Ausgang::Abgebrochen)
        return;
    geaendert_(dlg.Korrektur().auswertung);
    // The row is clamped to the last one: with 10 rows before and 9 after, row 9 becomes row 8.
    ZeileWaehlen(std::min(zeile, QsoModell->rowCount() - 1));
}

void QsoListenSeite::QsoLoeschen(int zeile) {
    const int qso = QsoModell->QsoIndex(zeile);
    if (qso < 0)
        return;
    const std::optional<core::Kontest::Korrektur> k = dialogs::QsoLoeschenNachFrage(kontest_, qso);
    // No correction, or one that failed, changed nothing, so the callback and the new selection
    // are skipped.
    if (!k || !k->ok)
        return;
    geaendert_(k->auswertung);
    // The keyboard stays on the row, after a deletion on the one that took its place.
    ZeileWaehlen(std::min(zeile, QsoModell->rowCount() - 1));
}

} // namespace app
