// The zoom and high contrast of a window. The look at 100 % is kept in each widget's dynamic
// properties, so scaling again starts from it and never compounds rounding.
#include "widgets/Ansicht.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QTableView>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace widgets {
namespace {

constexpr const char* BasisSchrift = "tarvexSchrift100";
constexpr const char* BasisLage = "tarvexLage100";
constexpr const char* BasisMin = "tarvexMin100";
constexpr const char* BasisMax = "tarvexMax100";
constexpr const char* BasisBild = "tarvexBild100";
constexpr const char* BasisSpalten = "tarvexSpalten100";
constexpr const char* BasisZeile = "tarvexZeile100";
constexpr const char* StilVorKontrast = "tarvexStilVorKontrast";
constexpr const char* Anzeige = "tarvexAnzeige";

// Qt's own interface of a label says only its name once it has one; a display's value would be
// lost to the reader.
class AnzeigeZugang final : public QAccessibleWidget {
public:
    explicit AnzeigeZugang(QLabel* l) : QAccessibleWidget(l, QAccessible::StaticText) {}
    QString text(QAccessible::Text art) const override {
        const auto* l = static_cast<const QLabel*>(widget());
        if (art == QAccessible::Description && l->accessibleDescription().isEmpty())
            return l->text().trimmed();
        return QAccessibleWidget::text(art);
    }
};

QAccessibleInterface* AnzeigeFabrik(const QString& klasse, QObject* objekt) {
    if (klasse != QLatin1String("QLabel") || !objekt->property(Anzeige).toBool())
        return nullptr;
    return new AnzeigeZugang(static_cast<QLabel*>(objekt));
}

// The widget and the widgets in it, parents before children. Other windows (dialogs, the search
// window) are left to their owners; menus belong to the window.
void Sammeln(QWidget* w, QList<QWidget*>& alle) {
    alle << w;
    for (QObject* o : w->children()) {
        auto* kind = qobject_cast<QWidget*>(o);
        if (kind && (!kind->isWindow() || qobject_cast<QMenu*>(kind)))
            Sammeln(kind, alle);
    }
}

// Placed by hand: a child of a plain container without a layout. Qt's composite widgets (tab
// widgets, scroll areas, combo boxes) place their inner parts themselves, and a scroll area's
// viewport moves what it shows.
bool VonHandPlatziert(const QWidget* w) {
    const QWidget* eltern = w->parentWidget();
    if (!eltern || w->isWindow() || eltern->layout())
        return false;
    const QMetaObject* art = eltern->metaObject();
    if (art != &QWidget::staticMetaObject && art != &QFrame::staticMetaObject)
        return false;
    const auto* rollbereich = qobject_cast<const QAbstractScrollArea*>(eltern->parentWidget());
    return !rollbereich || rollbereich->viewport() != eltern;
}

bool FesteGroesse(const QWidget* w) {
    return w->minimumSize() != QSize(0, 0) ||
           w->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void BasisMerken(QWidget* w, bool wurzel) {
    if (!w->property(BasisSchrift).isValid())
        w->setProperty(BasisSchrift, w->font());
    if (wurzel)
        return;
    if (VonHandPlatziert(w) && !w->property(BasisLage).isValid())
        w->setProperty(BasisLage, w->geometry());
    if (FesteGroesse(w) && !w->property(BasisMin).isValid()) {
        w->setProperty(BasisMin, w->minimumSize());
        w->setProperty(BasisMax, w->maximumSize());
    }
    if (auto* knopf = qobject_cast<QAbstractButton*>(w); knopf && !w->property(BasisBild).isValid())
        w->setProperty(BasisBild, knopf->iconSize());
    if (auto* tabelle = qobject_cast<QTableView*>(w);
        tabelle && !w->property(BasisSpalten).isValid() && tabelle->model()) {
        QVariantList breiten;
        for (int c = 0; c < tabelle->model()->columnCount(); ++c)
            breiten << tabelle->columnWidth(c);
        w->setProperty(BasisSpalten, breiten);
        w->setProperty(BasisZeile, tabelle->verticalHeader()->defaultSectionSize());
    }
}

int GrenzeSkaliert(int wert, int prozent) {
    return wert <= 0 || wert >= QWIDGETSIZE_MAX ? wert : Skaliert(wert, prozent);
}

QSize GroesseSkaliert(QSize s, int prozent) {
    return {GrenzeSkaliert(s.width(), prozent), GrenzeSkaliert(s.height(), prozent)};
}

void Anwenden(QWidget* w, int prozent) {
    if (const QVariant v = w->property(BasisSchrift); v.isValid()) {
        QFont f = v.value<QFont>();
        if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, Skaliert(f.pixelSize(), prozent)));
        else if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * prozent / 100.0);
        w->setFont(f);
    }
    if (const QVariant v = w->property(BasisMin); v.isValid()) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(GroesseSkaliert(w->property(BasisMax).toSize(), prozent));
        w->setMinimumSize(GroesseSkaliert(v.toSize(), prozent));
    }
    if (const QVariant v = w->property(BasisLage); v.isValid()) {
        const QRect r = v.toRect();
        const int links = Skaliert(r.x(), prozent);
        const int oben = Skaliert(r.y(), prozent);
        w->setGeometry(links, oben, Skaliert(r.x() + r.width(), prozent) - links,
                       Skaliert(r.y() + r.height(), prozent) - oben);
    }
    if (const QVariant v = w->property(BasisBild); v.isValid())
        static_cast<QAbstractButton*>(w)->setIconSize(GroesseSkaliert(v.toSize(), prozent));
    if (const QVariant v = w->property(BasisSpalten); v.isValid()) {
        auto* tabelle = static_cast<QTableView*>(w);
        const QVariantList breiten = v.toList();
        for (int c = 0; c < breiten.size(); ++c)
            tabelle->setColumnWidth(c, Skaliert(breiten[c].toInt(), prozent));
        tabelle->verticalHeader()->setDefaultSectionSize(
            Skaliert(w->property(BasisZeile).toInt(), prozent));
    }
}

// Style sheets and palettes do not mix: under a style sheet Qt draws a widget with the colours of
// the rules that match it, so the contrast is said here in full. A field showing a suggestion
// carries the property "vorschlag"; lengths in em grow with the zoom.
const char* const KontrastStil = R"(
QTabWidget::pane { background: black; border: 2px solid #a0a0a0; }
QTabBar::tab { background: black; color: white; border: 2px solid #a0a0a0; padding: 0.15em 0.6em; }
QTabBar::tab:selected { color: yellow; border-color: white; }
QLabel { color: white; background: transparent; }
QLabel[frameShape="Panel"] { border: 2px solid #a0a0a0; }
QLineEdit, QComboBox, QDateEdit {
    color: yellow; background: black; border: 3px solid #a0a0a0;
    selection-color: black; selection-background-color: yellow; }
QComboBox QLineEdit, QDateEdit QLineEdit, QComboBox QLineEdit:focus, QDateEdit QLineEdit:focus
    { border: none; }
QComboBox::drop-down { background: #a0a0a0; width: 0.5em; }
QComboBox QAbstractItemView {
    color: yellow; background: black; selection-color: black; selection-background-color: yellow; }
QLineEdit[vorschlag="true"] {
    color: cyan; selection-color: cyan; selection-background-color: #000090; }
QPushButton { background: black; color: white; border: 3px solid #a0a0a0; padding: 0 0.4em; }
QPushButton:disabled { color: #a0a0a0; border-color: #606060; }
QTableView {
    color: white; background: black; gridline-color: #808080; border: 3px solid #a0a0a0;
    selection-color: black; selection-background-color: yellow; }
QHeaderView::section { background: black; color: yellow; border: 1px solid #808080; }
QLineEdit:focus, QComboBox:focus, QDateEdit:focus, QPushButton:focus, QTableView:focus
    { border: 3px solid yellow; }
)";

} // namespace

int Skaliert(int wert, int prozent) {
    return qRound(wert * prozent / 100.0);
}

void Skalieren(QWidget* wurzel, int prozent) {
    QList<QWidget*> alle;
    Sammeln(wurzel, alle);
    // Every base is taken before anything changes: a widget without a font of its own would
    // otherwise take the already scaled font of its parent as its 100 %.
    for (QWidget* w : alle)
        BasisMerken(w, w == wurzel);
    for (QWidget* w : alle)
        Anwenden(w, prozent);
}

void KontrastSetzen(QWidget* bereich, bool an) {
    QList<QWidget*> alle;
    Sammeln(bereich, alle);
    // The controls' own style sheets (a coloured ground) would win over the contrast's.
    for (QWidget* w : alle) {
        if (w == bereich)
            continue;
        const QVariant alt = w->property(StilVorKontrast);
        if (an && !alt.isValid() && !w->styleSheet().isEmpty()) {
            w->setProperty(StilVorKontrast, w->styleSheet());
            w->setStyleSheet(QString());
        } else if (!an && alt.isValid()) {
            w->setStyleSheet(alt.toString());
            w->setProperty(StilVorKontrast, QVariant());
        }
    }
    bereich->setStyleSheet(an ? QString::fromLatin1(KontrastStil) : QString());
}

void AnzeigeBenennen(QLabel* anzeige, const QString& name) {
    static const bool eingerichtet = [] {
        QAccessible::installFactory(AnzeigeFabrik);
        return true;
    }();
    (void)eingerichtet;
    anzeige->setProperty(Anzeige, true);
    // Setting the text of a new label may already have made Qt's interface for it; the next
    // question makes ours.
    if (QAccessibleInterface* alt = QAccessible::queryAccessibleInterface(anzeige);
        alt && !dynamic_cast<AnzeigeZugang*>(alt))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(alt));
    anzeige->setAccessibleName(name);
}

} // namespace widgets
