// The main window's zoom and its place on the screen. The window keeps the place the operator gave
// it (the one stored at closing) and is only shown elsewhere while its zoom would reach off the
// screen; where the screen is too small for the zoomed mask, the mask scrolls and the field being
// typed in stays in sight.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QMainWindow;
class QScrollArea;
class QWidget;

namespace app {

class FensterZoom : public QObject {
    Q_OBJECT
public:
    // `flaeche` is the mask inside `rollbereich`; `zeilen` inside `untenRollbereich` stays in sight
    // below it (the status rows) and scrolls only sideways.
    FensterZoom(QMainWindow* fenster, QScrollArea* rollbereich, QWidget* flaeche,
                QScrollArea* untenRollbereich, QWidget* zeilen);

    // The window stands at its stored place now.
    void LageUebernehmen();
    int Zoom() const { return zoom_; }
    // Scales the window to `prozent` and fits it to the screen.
    void Anwenden(int prozent);
    // Fits the window's size and place to the screen with the zoom in force; again once the
    // window's frame is known.
    void Anpassen();
    // The place to store at closing: not one the window took only to stay on the screen.
    QPoint GespeicherteLage() const;

private:
    QMainWindow* fenster_;
    QScrollArea* rollbereich_;
    QWidget* flaeche_;
    QScrollArea* untenRollbereich_;
    QWidget* zeilen_;
    int zoom_ = 100;
    QPoint wunschLage_;
    QPoint verschobenAuf_; // where Anpassen put the window last
};

} // namespace app
