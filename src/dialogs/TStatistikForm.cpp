/*
 * Builds the "Statistik" window: four bold figure labels, two charts and two read-only tables, all
 * filled from the one Abendstatistik in Aktualisieren. The tables read their texts from
 * StatistikTabelle models, which Aktualisieren replaces as a whole each time. Moves and resizes
 * made while the window is visible restart a single-shot timer. LageMelden passes the place to the
 * binding only when it differs from the last one reported. Any activation the window receives is
 * handed straight back to the main window.
 */
#include "dialogs/TStatistikForm.h"

#include "dialogs/StatistikDiagramme.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace dialogs {

// The rows of one of the two tables as texts; the first column names the band or mode, the
// numbers right-aligned.
class StatistikTabelle : public QAbstractTableModel {
public:
    // The header texts fix the column count for good; the rows handed to Setzen never change it.
    StatistikTabelle(QStringList kopf, QObject* eltern)
        : QAbstractTableModel(eltern), kopf_(std::move(kopf)) {}

    // A full model reset rather than row inserts, so the views drop every old row and take the new
    // count at once, whatever the sizes of the old and new lists.
    void Setzen(QList<QStringList> zeilen) {
        beginResetModel();
        zeilen_ = std::move(zeilen);
        endResetModel();
    }

    // A flat table: a valid parent index is a cell, and cells have no children, so only the root
    // reports rows.
    int rowCount(const QModelIndex& eltern = {}) const override {
        return eltern.isValid() ? 0 : static_cast<int>(zeilen_.size());
    }
    int columnCount(const QModelIndex& eltern = {}) const override {
        return eltern.isValid() ? 0 : static_cast<int>(kopf_.size());
    }
    // Columns are checked against the header, not the row, so a row with fewer texts than the
    // header shows empty cells: value() returns an empty string for a missing column.
    QVariant data(const QModelIndex& i, int rolle) const override {
        if (!i.isValid() || i.row() >= zeilen_.size() || i.column() >= kopf_.size())
            return {};
        if (rolle == Qt::DisplayRole)
            return zeilen_[i.row()].value(i.column());
        if (rolle == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (i.column() == 0 ? Qt::AlignLeft : Qt::AlignRight));
        return {};
    }
    // Only the horizontal display texts are its own; every other request, such as the hidden
    // vertical numbers, goes to the base class.
    QVariant headerData(int abschnitt, Qt::Orientation o, int rolle) const override {
        if (o == Qt::Horizontal && rolle == Qt::DisplayRole && abschnitt >= 0 &&
            abschnitt < kopf_.size())
            return kopf_[abschnitt];
        return QAbstractTableModel::headerData(abschnitt, o, rolle);
    }

private:
    QStringList kopf_;
    QList<QStringList> zeilen_;
};

namespace {

// The window's place is reported this long after the last move or resize, so that dragging it
// does not write Log.ini at every step.
constexpr int LageVerzoegerungMs = 500;

// A table that only displays. It takes no focus, allows no editing, selection or tab navigation,
// and has no corner button. The columns share the width equally. Each row is fixed at the font
// height plus 6 pixels.
QTableView* Grid(QAbstractItemModel* modell, const QString& name, QWidget* eltern) {
    auto* grid = new QTableView(eltern);
    grid->setObjectName(name);
    grid->setModel(modell);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setTabKeyNavigation(false);
    grid->setCornerButtonEnabled(false);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setFocusPolicy(Qt::NoFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the five bands and a header; more rows scroll.
    grid->setFixedHeight(6 * grid->verticalHeader()->defaultSectionSize() +
                         grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth());
    return grid;
}

// A figure label whose font is 15 % larger than the label's default and bold: a 10 pt font becomes
// 11.5 pt.
QLabel* Kennzahl(const QString& name, QWidget* eltern) {
    auto* label = new QLabel(eltern);
    label->setObjectName(name);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.15);
    f.setBold(true);
    label->setFont(f);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

} // namespace

// A dialog-type window with title, system menu and close button that does not take focus.
// gemeldet_ starts as the stored place, so placing the window there reports nothing back.
TStatistikForm::TStatistikForm(const core::Abendstatistik& statistik,
                               const core::StatistikLage& lage, StatistikAnbindung anbindung,
                               QWidget* hauptfenster)
    : QWidget(hauptfenster, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                Qt::WindowDoesNotAcceptFocus),
      statistik_(statistik), anbindung_(std::move(anbindung)), hauptfenster_(hauptfenster),
      gemeldet_(lage), lageTimer_(new QTimer(this)) {
    setWindowTitle(QStringLiteral("Statistik"));
    setObjectName(QStringLiteral("Statistik"));
    // The operator keeps typing in the main window; this window only shows.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    anzahl_ = Kennzahl(QStringLiteral("lblQsos"), this);
    rate60_ = Kennzahl(QStringLiteral("lblRate60"), this);
    rate10_ = Kennzahl(QStringLiteral("lblRate10"), this);
    beste10_ = Kennzahl(QStringLiteral("lblBeste10"), this);

    // Both charts draw from the same statistics object; they differ only in their kind.
    balken_ = new StatistikDiagramm(StatistikDiagramm::Art::SlotBalken, statistik_, this);
    balken_->setObjectName(QStringLiteral("SlotBalken"));
    verlauf_ = new StatistikDiagramm(StatistikDiagramm::Art::MultisVerlauf, statistik_, this);
    verlauf_->setObjectName(QStringLiteral("MultisVerlauf"));

    bandModell_ = new StatistikTabelle({QStringLiteral("Band"), QStringLiteral("QSOs"),
                                        QStringLiteral("Multis"), QStringLiteral("Punkte")},
                                       this);
    modeModell_ = new StatistikTabelle({QStringLiteral("Mode"), QStringLiteral("QSOs")}, this);
    bandGrid_ = Grid(bandModell_, QStringLiteral("BandGrid"), this);
    modeGrid_ = Grid(modeModell_, QStringLiteral("ModeGrid"), this);

    // The figures in a 2×2 grid: count and hourly rate on top, the 10-minute rate and best 10
    // below. Column 1 takes the spare width.
    auto* zahlen = new QGridLayout;
    zahlen->setHorizontalSpacing(24);
    zahlen->addWidget(anzahl_, 0, 0);
    zahlen->addWidget(rate60_, 0, 1);
    zahlen->addWidget(rate10_, 1, 0);
    zahlen->addWidget(beste10_, 1, 1);
    zahlen->setColumnStretch(1, 1);

    auto* tabellen = new QHBoxLayout;
    // The band table gets three parts of the width and the mode table two.
    tabellen->addWidget(bandGrid_, 3);
    tabellen->addWidget(modeGrid_, 2);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(zahlen);
    // Spare height goes to the bar chart and the progression chart at 3:2; the figures and tables
    // keep their own heights.
    spalte->addWidget(balken_, 3);
    spalte->addWidget(verlauf_, 2);
    spalte->addLayout(tabellen);

    // Because the timer is single-shot and restarted by each move or resize, it fires only after
    // 500 ms without further change.
    lageTimer_->setSingleShot(true);
    lageTimer_->setInterval(LageVerzoegerungMs);
    connect(lageTimer_, &QTimer::timeout, this, &TStatistikForm::LageMelden);

    // The window is still hidden here, so these calls start no timer.
    resize(lage.breite, lage.hoehe);
    move(lage.left, lage.top);
    Aktualisieren();
}

TStatistikForm::~TStatistikForm() = default;

QAbstractItemModel* TStatistikForm::BandModell() const {
    return bandModell_;
}

QAbstractItemModel* TStatistikForm::ModeModell() const {
    return modeModell_;
}

void TStatistikForm::Zeigen() {
    Aktualisieren();
    // A child window of the main window stays above it without being raised.
    show();
}

void TStatistikForm::Aktualisieren() {
    // Without a clock callback, a default StatistikUhr is used: no "now" and UTC.
    const StatistikUhr uhr = anbindung_.uhr ? anbindung_.uhr() : StatistikUhr{};
    anzahl_->setText(statistik_.AnzahlText());
    // Only the hourly rate depends on the clock; the other figures come from the statistics alone.
    rate60_->setText(statistik_.Rate60Text(uhr.jetzt));
    rate10_->setText(statistik_.Rate10Text());
    beste10_->setText(statistik_.Beste10Text());

    QList<QStringList> baender;
    for (const auto& z : statistik_.BandTabelle())
        baender.append({z.band, QString::number(z.qsos), QString::number(z.multis),
                        QString::number(z.punkte)});
    bandModell_->Setzen(std::move(baender));
    QList<QStringList> modes;
    for (const auto& z : statistik_.ModeTabelle())
        modes.append({z.mode, QString::number(z.qsos)});
    modeModell_->Setzen(std::move(modes));

    // One scale name, chosen by the clock's UTC flag, goes to both charts. update() only schedules
    // their repaint.
    const QString skala = SkalenName(uhr.utc);
    balken_->SetzeSkala(skala);
    verlauf_->SetzeSkala(skala);
    balken_->update();
    verlauf_->update();
}

core::StatistikLage TStatistikForm::Lage() const {
    return {x(), y(), width(), height()};
}

// Stops the timer first, so a report made from hideEvent is not repeated when a pending timeout
// would fire. Compared with the last report, a place that is unchanged, for example after a move
// back to the start or a hide without moving, reports nothing.
void TStatistikForm::LageMelden() {
    lageTimer_->stop();
    const core::StatistikLage lage = Lage();
    if (lage == gemeldet_)
        return;
    gemeldet_ = lage;
    if (anbindung_.lageGeaendert)
        anbindung_.lageGeaendert(lage);
}

// Only while visible: moves made while hidden, such as the constructor's, start no timer.
void TStatistikForm::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (isVisible())
        lageTimer_->start();
}

void TStatistikForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (isVisible())
        lageTimer_->start();
}

// Reports at once, so a change made less than 500 ms before hiding is not lost.
void TStatistikForm::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    LageMelden();
}

bool TStatistikForm::event(QEvent* e) {
    // A window system that activates the window anyway (on showing it, or on a click into it)
    // sends the activation straight back: the main window's focus widget, the callsign field
    // while the operator types, gets the keyboard again.
    if (e->type() == QEvent::WindowActivate && hauptfenster_ && hauptfenster_->isVisible()) {
        // The base handler processes the activation first; only then is it handed back. When the
        // main window is missing or hidden, this window keeps the activation.
        const bool r = QWidget::event(e);
        hauptfenster_->activateWindow();
        return r;
    }
    return QWidget::event(e);
}

} // namespace dialogs
