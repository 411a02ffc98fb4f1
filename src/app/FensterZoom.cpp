/*
 * Scales the main window and fits it to the screen's free area: the status rows get a fixed box,
 * the mask's scroll area gets the height that remains, and the window moves as near to its wished
 * place as fits. Two places are kept, wunschLage_ as chosen by the operator and verschobenAuf_ as
 * last set by Anpassen; a window standing elsewhere than verschobenAuf_ was moved by hand.
 * LageUebernehmen belongs before the first Anwenden, so both places start equal.
 */
#include "app/FensterZoom.h"

#include "widgets/Ansicht.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

namespace app {

FensterZoom::FensterZoom(QMainWindow* fenster, QScrollArea* rollbereich, QWidget* flaeche,
                         QScrollArea* untenRollbereich, QWidget* zeilen)
    : QObject(fenster), fenster_(fenster), rollbereich_(rollbereich), flaeche_(flaeche),
      untenRollbereich_(untenRollbereich), zeilen_(zeilen) {
    // On each focus change inside the mask, the scroll area brings the new field into view with an
    // 8-pixel margin.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) {
        if (neu && flaeche_->isAncestorOf(neu))
            rollbereich_->ensureWidgetVisible(neu, 8, 8);
    });
}

void FensterZoom::LageUebernehmen() {
    wunschLage_ = verschobenAuf_ = fenster_->pos();
}

void FensterZoom::Anwenden(int prozent) {
    zoom_ = prozent;
    if (fenster_->pos() != verschobenAuf_)
        wunschLage_ = fenster_->pos(); // the operator moved the window since
    widgets::Skalieren(fenster_, prozent);
    Anpassen();
}

// The window shows the whole surface where the screen has room for it; where not, it takes the
// room there is beside the status rows and scrolls. Then it goes as near to its wished place as the
// screen allows.
void FensterZoom::Anpassen() {
    const QScreen* schirm =
        fenster_->screen() ? fenster_->screen() : QGuiApplication::primaryScreen();
    const QRect frei = schirm->availableGeometry();
    const QRect aussen = fenster_->frameGeometry();
    const QRect innen = fenster_->geometry();
    const QSize rahmen(aussen.width() - innen.width(), aussen.height() - innen.height());
    const int balken = fenster_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int breite = frei.width() - rahmen.width();
    QSize zeilen = zeilen_->size();
    // Rows wider than the screen get the screen's width and extra height for their horizontal
    // scroll bar.
    if (zeilen.width() > breite)
        zeilen = QSize(breite, zeilen.height() + balken);
    untenRollbereich_->setFixedSize(zeilen);
    const QSize platz(breite, frei.height() - rahmen.height() -
                                  fenster_->menuBar()->sizeHint().height() - zeilen.height());
    const QSize inhalt = flaeche_->size();
    QSize sicht = inhalt;
    // A vertical bar costs width and a horizontal one height: content 800×600 in room 1000×500
    // gives 800+bar × 600, bounded to 800+bar × 500.
    if (inhalt.height() > platz.height())
        sicht.rwidth() += balken;
    if (inhalt.width() > platz.width())
        sicht.rheight() += balken;
    rollbereich_->setFixedSize(sicht.boundedTo(platz));
    // The layout is activated now so the window's size includes the new fixed sizes before its
    // place is computed from it.
    fenster_->layout()->activate();

    const QSize ganz = fenster_->size() + rahmen;
    QPoint ziel = wunschLage_;
    // The window is clamped into the free area; when it is wider or taller, the left or top edge
    // wins.
    ziel.setX(std::max(frei.left(), std::min(ziel.x(), frei.x() + frei.width() - ganz.width())));
    ziel.setY(std::max(frei.top(), std::min(ziel.y(), frei.y() + frei.height() - ganz.height())));
    fenster_->move(ziel);
    verschobenAuf_ = fenster_->pos();
}

QPoint FensterZoom::GespeicherteLage() const {
    // A window still where Anpassen left it reports the wished place instead, so a shift made only
    // to fit the screen is never stored.
    return fenster_->pos() == verschobenAuf_ ? wunschLage_ : fenster_->pos();
}

} // namespace app
