// The page "QSO-Liste" of the main window: the logged QSOs, newest first, with the keyboard on
// their rows. Enter or a double-click on a row opens "QSO bearbeiten", Delete asks and deletes;
// the window then shows the count and the evaluation as after a save.
#pragma once

#include <QObject>
#include <functional>

class QModelIndex;
class QTableView;
class QWidget;

namespace core {
class Kontest;
class QsoListenModell;
struct Auswertung;
} // namespace core

namespace app {

class QsoListenSeite : public QObject {
public:
    // `geaendert` shows what a correction or a deletion left: the count and the evaluation.
    QsoListenSeite(core::Kontest& kontest, QTableView* QsoGrid, QWidget* fenster,
                   std::function<void(const core::Auswertung&)> geaendert);

    // The list in front puts the keyboard on its newest row, where a correction is most often due.
    void Gezeigt();
    // Enter (13) or Delete (46) on the list.
    void QsoGridKeyDown(int taste);

private:
    void QsoGridDblClick(const QModelIndex& index);
    void QsoBearbeiten(int zeile);
    void QsoLoeschen(int zeile);
    void ZeileWaehlen(int zeile);

    core::Kontest& kontest_;
    QTableView* QsoGrid;
    core::QsoListenModell* QsoModell;
    QWidget* fenster_;
    std::function<void(const core::Auswertung&)> geaendert_;
};

} // namespace app
