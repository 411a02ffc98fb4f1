// The two charts of the window "Statistik", drawn with QPainter: the QSOs per ten-minute slot as
// bars stacked by band, and the multipliers over time as a step line. Both share one time axis,
// so that a moment stands at the same place in both. They draw per slot and per pixel column,
// never per QSO, so a repaint costs the same at a hundred QSOs as at a hundred thousand.
#pragma once

#include "core/Abendstatistik.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

namespace dialogs {

// A band's colour in the bars and the legend: fixed for the bands of the band table, one of a
// few further colours for a text the table does not know.
QColor BandFarbe(const core::Abendstatistik::BandZeile& band);

// The colour of the multipliers' step line.
QColor MultisFarbe();

// The name of the time axis: "UTC" or "Lokalzeit", as the time field runs.
QString SkalenName(bool utc);

// Paints into `flaeche` (title, legend, axes and plot).
void SlotBalkenZeichnen(QPainter& p, const QRect& flaeche, const core::Abendstatistik& statistik,
                        const QString& skala);
void MultisVerlaufZeichnen(QPainter& p, const QRect& flaeche, const core::Abendstatistik& statistik,
                           const QString& skala);

// One of the two charts as a widget; it repaints from the statistics it was given.
class StatistikDiagramm : public QWidget {
public:
    enum class Art { SlotBalken, MultisVerlauf };
    StatistikDiagramm(Art art, const core::Abendstatistik& statistik, QWidget* eltern);

    void SetzeSkala(const QString& skala);
    const QString& Skala() const { return skala_; }
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Art art_;
    const core::Abendstatistik& statistik_;
    QString skala_ = SkalenName(true);
};

} // namespace dialogs
