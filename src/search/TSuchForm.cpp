#include "search/TSuchForm.h"

#include "core/IniRecord.h"
#include "core/LogDatei.h"
#include "core/LogSpalten.h"
#include "platform/Pfade.h"
#include "platform/ProfilDatei.h"
#include "search/SuchGridModell.h"
#include "widgets/Ansicht.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace suche {
namespace {

constexpr int ClientBreite = 321;
constexpr int KnopfBreite = 89;
constexpr int KnopfHoehe = 33;
constexpr int KnopfAbstand = 10;
constexpr int ZeilenHoehe = 18;
constexpr int SpaltenBreiten[SuchGridModell::Spalten] = {156, 53, 53, 51};

// "Terminal" where the system has it, otherwise the system's fixed-pitch font at the same size.
QFont GridSchrift() {
    QFont f = QFontDatabase::hasFamily(QStringLiteral("Terminal"))
                  ? QFont(QStringLiteral("Terminal"))
                  : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(16);
    return f;
}

} // namespace

TSuchForm::TSuchForm(const core::IniRecord& record, SuchLage lage, const core::LogSpalten& log,
                     QWidget* hauptfenster, ZurueckZumRufzeichen fokusZurueck)
    : QWidget(hauptfenster, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      record_(record), lage_(std::move(lage)), log_(log), hauptfenster_(hauptfenster),
      fokusZurueck_(std::move(fokusZurueck)), suchTimer_(new QTimer(this)),
      modell_(new SuchGridModell(this)) {
    setWindowTitle(QStringLiteral("Gefundene Treffer"));
    // The window pops up while the operator types; the keyboard must stay in the callsign field.
    setAttribute(Qt::WA_ShowWithoutActivating);

    const core::SuchEinstellungen s = lage_.laden(
        {hauptfenster_->x(), hauptfenster_->y(), hauptfenster_->frameGeometry().width()});
    autoSuche_ = s.autoSuche;
    suchTimer_->setObjectName(QStringLiteral("SuchTimer"));
    suchTimer_->setInterval(500);

    SuchGrid_ = new QTableView(this);
    SuchGrid_->setObjectName(QStringLiteral("SuchGrid"));
    SuchGrid_->setModel(modell_);
    const QFont schrift = GridSchrift();
    SuchGrid_->setFont(schrift);
    QPalette farben = SuchGrid_->palette();
    farben.setColor(QPalette::Base, Qt::white);
    farben.setColor(QPalette::Text, Qt::black);
    SuchGrid_->setPalette(farben);
    SuchGrid_->setShowGrid(true);
    SuchGrid_->setWordWrap(false);
    SuchGrid_->setCornerButtonEnabled(false);
    SuchGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SuchGrid_->setSelectionMode(QAbstractItemView::NoSelection);
    SuchGrid_->setFocusPolicy(Qt::NoFocus);
    SuchGrid_->setTabKeyNavigation(false);
    SuchGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SuchGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QHeaderView* zeilen = SuchGrid_->verticalHeader();
    zeilen->hide();
    zeilen->setMinimumSectionSize(1);
    zeilen->setSectionResizeMode(QHeaderView::Fixed);
    zeilen->setDefaultSectionSize(ZeilenHoehe);

    QHeaderView* kopf = SuchGrid_->horizontalHeader();
    kopf->setFont(schrift);
    kopf->setMinimumSectionSize(1);
    kopf->setSectionResizeMode(QHeaderView::Fixed);
    kopf->setSectionsClickable(false);
    kopf->setSectionsMovable(false);
    kopf->setHighlightSections(false);
    kopf->setStretchLastSection(false);
    kopf->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kopf->setFixedHeight(ZeilenHoehe);
    for (int i = 0; i < SuchGridModell::Spalten; ++i)
        SuchGrid_->setColumnWidth(i, SpaltenBreiten[i]);

    SuchSchliessenButton_ = new QPushButton(QStringLiteral("Schließen"), this);
    SuchSchliessenButton_->setObjectName(QStringLiteral("SuchSchliessenButton"));
    // A click must not pull the keyboard into this window either.
    SuchSchliessenButton_->setFocusPolicy(Qt::NoFocus);
    connect(SuchSchliessenButton_, &QPushButton::clicked, this,
            &TSuchForm::SuchSchliessenButtonClick);

    connect(suchTimer_, &QTimer::timeout, this, &TSuchForm::SuchTimerTimer);

    move(record_.SuchLeft, record_.SuchTop);
    GroesseSetzen();
    ResetSuchGrid();
}

TSuchForm::~TSuchForm() = default;

QAbstractItemModel* TSuchForm::Treffer() const {
    return modell_;
}

void TSuchForm::GroesseSetzen() {
    // The outer height is the main window's client height. The frame is known only once the
    // window system has shown the window, so this runs again then.
    const int rahmen = frameGeometry().height() - height();
    const int hoehe = std::max(hauptfenster_->height() - rahmen, 0);
    const auto z = [this](int wert) { return widgets::Skaliert(wert, zoom_); };
    setFixedSize(z(ClientBreite), hoehe);
    SuchSchliessenButton_->setGeometry(z(ClientBreite - KnopfAbstand - KnopfBreite),
                                       hoehe - z(KnopfAbstand + KnopfHoehe), z(KnopfBreite),
                                       z(KnopfHoehe));
    SuchGrid_->setGeometry(0, 0, z(ClientBreite), std::max(hoehe - z(KnopfHoehe + 20), 0));
}

void TSuchForm::ZoomSetzen(int prozent) {
    zoom_ = prozent;
    widgets::Skalieren(this, prozent);
    GroesseSetzen();
}

void TSuchForm::PositionSpeichern() {
    lage_.speichern(x(), y());
}

void TSuchForm::PositionPruefen() {
    PositionSpeichern();
}

void TSuchForm::Armieren(const QString& text) {
    text_ = text;
    if (text.size() >= 2 && autoSuche_) {
        // A running timer keeps its rhythm; the change only restarts the count of quiet ticks.
        if (!suchTimer_->isActive())
            suchTimer_->start();
        SuchEingabeNeu = true;
    } else {
        suchTimer_->stop();
        SuchEingabeNeu = false;
        SuchTicks = 0;
        Verbergen();
    }
}

void TSuchForm::Anhalten() {
    suchTimer_->stop();
    Verbergen();
}

void TSuchForm::SuchTimerTimer() {
    ++SuchTicks;
    if (SuchEingabeNeu) {
        SuchEingabeNeu = false;
        SuchTicks = 0;
        return;
    }
    if (SuchTicks < 3)
        return;
    suchTimer_->stop();
    ResetSuchGrid();
    if (FillSuchGrid())
        ZeigeSuchform();
    else
        Verbergen();
    FokusZurueck();
}

void TSuchForm::FokusZurueck() {
    if (QApplication::activeWindow() == this)
        hauptfenster_->activateWindow();
    fokusZurueck_(Qt::OtherFocusReason);
}

void TSuchForm::Verbergen() {
    hide();
    Qt::WindowFlags f = windowFlags();
    f.setFlag(Qt::WindowStaysOnTopHint, false);
    f.setFlag(Qt::WindowDoesNotAcceptFocus, false);
    if (f != windowFlags())
        setWindowFlags(f);
}

void TSuchForm::ResetSuchGrid() {
    modell_->Leeren();
}

bool TSuchForm::FillSuchGrid() {
    // A blank typed before or after the callsign is no part of it.
    const QString call = core::Getrimmt(text_);
    QList<TrefferZeile> treffer = TrefferSuchen(log_, call);
    const bool gefunden = !treffer.isEmpty();
    if (gefunden && archivDok_) {
        if (const std::optional<QString> dok = archivDok_(call))
            treffer.append(ArchivZeile(call, *dok));
    }
    modell_->Setzen(std::move(treffer));
    return gefunden;
}

void TSuchForm::ZeigeSuchform() {
    Qt::WindowFlags f = windowFlags();
    f.setFlag(Qt::WindowStaysOnTopHint, true);
    f.setFlag(Qt::WindowDoesNotAcceptFocus, true);
    // Changing the flags of a shown window hides it, so they are set only when they differ.
    if (f != windowFlags())
        setWindowFlags(f);
    move(record_.SuchLeft, record_.SuchTop);
    show();
    GroesseSetzen();
    move(record_.SuchLeft, record_.SuchTop);
}

void TSuchForm::SuchSchliessenButtonClick() {
    Verbergen();
    PositionSpeichern();
}

void TSuchForm::AutomatischeSuche1Click() {
    AutoSucheSetzen(!autoSuche_);
}

void TSuchForm::AutoSucheSetzen(bool an) {
    // The switch stands even where Log.ini cannot be written.
    autoSuche_ = an;
    emit AutoSucheGeaendert(an);
    platform::IniDatei ini(platform::EinstellungsDatei());
    core::AutoSucheSchreiben(ini, an);
}

void TSuchForm::Schliessen() {
    geschlossen_ = true;
    suchTimer_->stop();
    close();
}

bool TSuchForm::event(QEvent* e) {
    // Some window systems activate a window when it is shown, whatever it asked for; the
    // operator is typing, so the activation goes straight back to the main window.
    if (e->type() == QEvent::WindowActivate && !geschlossen_ && hauptfenster_->isVisible()) {
        const bool r = QWidget::event(e);
        hauptfenster_->activateWindow();
        fokusZurueck_(Qt::ActiveWindowFocusReason);
        return r;
    }
    return QWidget::event(e);
}

void TSuchForm::closeEvent(QCloseEvent* e) {
    if (geschlossen_) {
        e->accept();
        return;
    }
    // The close box only hides the window; the position is taken at the next change of the
    // callsign field.
    e->ignore();
    Verbergen();
}

} // namespace suche
