// How the main window reads for the operator: the zoom and its keys, high contrast, and the names
// a screen reader gives the controls.
#include "Hauptfenster.h"

#include "platform/ProfilDatei.h"
#include "search/TSuchForm.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QByteArray Ini(const QByteArray& fenster) {
    return "[Fenster]\r\nStarthinweise=0\r\nStarthinweiseVer=" +
           QByteArray(platform::DateiVersion) + "\r\n" + fenster;
}

int GespeicherterZoom(const Umgebung& u) {
    return platform::IniDatei(u.welt.LogIni()).LeseGanzzahl("Fenster", "Zoom", -1);
}

// A key as the window system delivers it, through the window, where shortcuts are found.
void Kuerzel(Gestartet& f, Qt::Key taste) {
    QTest::keyClick(f->windowHandle(), taste, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

QString Vorgelesen(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<kein Interface>");
}

// The controls a container places by hand stay inside it and apart from each other.
void LiegenInnenUndGetrennt(const QWidget* behaelter) {
    QList<const QWidget*> kinder;
    for (const QObject* o : behaelter->children())
        if (const auto* w = qobject_cast<const QWidget*>(o); w && !w->isWindow())
            kinder << w;
    ASSERT_FALSE(kinder.isEmpty());
    const QRect innen = behaelter->rect();
    for (qsizetype i = 0; i < kinder.size(); ++i) {
        const QWidget* a = kinder[i];
        EXPECT_TRUE(innen.contains(a->geometry()))
            << a->objectName().toStdString() << " leaves " << behaelter->objectName().toStdString();
        for (qsizetype j = i + 1; j < kinder.size(); ++j)
            EXPECT_FALSE(a->geometry().intersects(kinder[j]->geometry()))
                << a->objectName().toStdString() << " overlaps "
                << kinder[j]->objectName().toStdString() << " "
                << (a->accessibleName() + u'/' + kinder[j]->accessibleName()).toStdString();
    }
}

} // namespace

// At the smallest, the normal and the largest zoom every control of the entry mask, of the list
// page and of the window's surface is inside its container and none overlaps another; fonts and
// sizes follow the zoom; the window stays on the screen (800 x 800 on the offscreen platform, too
// small for 200 %), where the surface scrolls.
TEST(Ansicht, EveryControlInsideAndApartAtEveryZoom) {
    for (const int zoom : {80, 100, 200}) {
        SCOPED_TRACE(zoom);
        Umgebung u;
        u.welt.Schreibe("Log.ini", Ini("Zoom=" + QByteArray::number(zoom) + "\r\n"));
        auto f = Starte(u);
        // The hidden date of the capture after the contest is checked as well.
        widgets::TMaskEdit* call = f.Maske("CallMaskEdit");
        LiegenInnenUndGetrennt(call->parentWidget());
        // A notebook sizes only the page in front.
        f.Notebook()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        LiegenInnenUndGetrennt(f.Liste()->parentWidget());
        f.Notebook()->setCurrentIndex(0);
        auto* flaeche = f.Kind<QWidget>("Flaeche");
        LiegenInnenUndGetrennt(flaeche);
        LiegenInnenUndGetrennt(f.Kind<QWidget>("ToolBar1"));
        auto* zeilen = f.Kind<QWidget>("Statuszeilen");
        LiegenInnenUndGetrennt(zeilen);
        EXPECT_EQ(call->height(), qRound(41 * zoom / 100.0));
        EXPECT_EQ(call->font().pixelSize(), qRound(29 * zoom / 100.0));
        EXPECT_EQ(flaeche->size(), QSize(qRound(639 * zoom / 100.0), qRound(389 * zoom / 100.0)));
        EXPECT_EQ(zeilen->size(), QSize(qRound(639 * zoom / 100.0), qRound(40 * zoom / 100.0)));
        EXPECT_EQ(f.Liste()->columnWidth(2), qRound(128 * zoom / 100.0));

        const QRect schirm = f->screen()->availableGeometry();
        EXPECT_TRUE(schirm.contains(f->frameGeometry()))
            << f->frameGeometry().width() << "x" << f->frameGeometry().height();
        auto* rollen = f.Kind<QScrollArea>("Rollbereich");
        EXPECT_EQ(rollen->size() == flaeche->size(), zoom < 200) << "scrolls only where too small";
        // Nothing is cut off: the scroll bars reach every part of the surface.
        const QSize sicht = rollen->viewport()->size();
        EXPECT_GE(rollen->verticalScrollBar()->maximum() + sicht.height(), flaeche->height());
        EXPECT_GE(rollen->horizontalScrollBar()->maximum() + sicht.width(), flaeche->width());
        // The status rows stay below the surface, whole in height, reached sideways.
        auto* unten = f.Kind<QScrollArea>("StatusRollbereich");
        EXPECT_EQ(unten->viewport()->height(), zeilen->height());
        EXPECT_GE(unten->horizontalScrollBar()->maximum() + unten->viewport()->width(),
                  zeilen->width());
        EXPECT_GE(unten->geometry().top(), rollen->geometry().bottom());

        auto* suche = f.Fenster<suche::TSuchForm>();
        EXPECT_EQ(suche->width(), qRound(321 * zoom / 100.0));
        EXPECT_EQ(suche->SuchGrid()->font().pixelSize(), qRound(16 * zoom / 100.0));
    }
}

// Ctrl+Plus (or Ctrl+=), Ctrl+Minus and Ctrl+0 step the zoom between its limits without touching
// the focus or the typed text; the zoom is in Log.ini at once and the next start takes it, at the
// place the window was stored at.
TEST(Ansicht, ZoomKeysStepStopAndSurviveARestart) {
    Umgebung u;
    u.welt.Schreibe("Log.ini", Ini("LogformLeft=40\r\nLogformTop=30\r\n"));
    const QByteArray vorher = u.welt.Lies("Log.ini");
    {
        auto f = Starte(u);
        Tippe("QA1AB");
        widgets::TMaskEdit* call = f.Maske("CallMaskEdit");
        const int hoehe = call->height();
        for (int i = 0; i < 3; ++i)
            Kuerzel(f, Qt::Key_Plus);
        EXPECT_GE(call->height(), hoehe * 5 / 4);
        EXPECT_EQ(GespeicherterZoom(u), 130);
        EXPECT_EQ(QApplication::focusWidget(), call);
        EXPECT_EQ(call->Text(), "QA1AB");
        EXPECT_EQ(call->cursorPosition(), 5);
        Kuerzel(f, Qt::Key_Equal);
        EXPECT_EQ(GespeicherterZoom(u), 140);
        for (int i = 0; i < 10; ++i)
            Kuerzel(f, Qt::Key_Plus);
        EXPECT_EQ(GespeicherterZoom(u), 200);
        for (int i = 0; i < 20; ++i)
            Kuerzel(f, Qt::Key_Minus);
        EXPECT_EQ(GespeicherterZoom(u), 80);
        EXPECT_EQ(call->height(), qRound(41 * 0.8));
        Kuerzel(f, Qt::Key_0);
        EXPECT_EQ(call->height(), hoehe);
        EXPECT_EQ(f->pos(), QPoint(40, 30));
        for (int i = 0; i < 12; ++i)
            Kuerzel(f, Qt::Key_Plus);
        EXPECT_EQ(QApplication::focusWidget(), call);
        EXPECT_EQ(call->Text(), "QA1AB");
        EXPECT_FALSE(f.Knopf("SpeichernButton")->isEnabled()) << "no leave handler ran";
        f.Maske("CallMaskEdit")->SetzeText(QString());
        f->close();
    }
    EXPECT_EQ(u.welt.Lies("Log.ini"), vorher + "Zoom=200\r\n[Einstellung]\r\nUTC=1\r\n")
        << "the place the window took to stay on the screen is not stored";
    auto f = Starte(u);
    EXPECT_EQ(f.Maske("CallMaskEdit")->height(), 82);
    f.Aktion("mnuNormalgroesse")->trigger();
    EXPECT_EQ(f.Maske("CallMaskEdit")->height(), 41);
    EXPECT_EQ(f->pos(), QPoint(40, 30)) << "back at its stored place";
}

TEST(Ansicht, ZoomAndContrastInTheWindowMenu) {
    Umgebung u;
    auto f = Starte(u);
    const QList<QAction*> menue = f.Kind<QMenu>("Fenster1")->actions();
    const qsizetype i = menue.indexOf(f.Aktion("mnuGroesser"));
    ASSERT_GT(i, 0);
    ASSERT_LT(i + 4, menue.size());
    EXPECT_TRUE(menue[i - 1]->isSeparator());
    EXPECT_EQ(menue[i]->text(), "Größer");
    EXPECT_EQ(menue[i + 1]->text(), "Kleiner");
    EXPECT_EQ(menue[i + 2]->text(), "Normalgröße");
    EXPECT_EQ(menue[i + 4], f.Aktion("mnuKontrast"));
    EXPECT_EQ(f.Aktion("mnuKontrast")->text(), "Hoher Kontrast");
    EXPECT_TRUE(f.Aktion("mnuKontrast")->isCheckable());
}

// High contrast: yellow input on black, a yellow frame on the field with the keyboard and a grey
// one on the others, the suggested DOK in its own colour, a QSO not on the disk still red; stored
// at once, taken at the next start, and the normal look comes back whole.
TEST(Ansicht, ContrastTogglesAndPersists) {
    Umgebung u;
    {
        auto f = Starte(u);
        const QString zeitStil = f.Maske("ZeitEdit1")->styleSheet();
        f.Aktion("mnuKontrast")->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(platform::IniDatei(u.welt.LogIni()).LeseSchalter("Fenster", "Kontrast", false));
        widgets::TMaskEdit* call = f.Maske("CallMaskEdit");
        EXPECT_EQ(call->palette().color(QPalette::Base), QColor(Qt::black));
        EXPECT_EQ(call->palette().color(QPalette::Text), QColor(Qt::yellow));
        EXPECT_EQ(f.Anzeige("lblMode")->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_EQ(f.Liste()->palette().color(QPalette::Base), QColor(Qt::black));
        const QImage mitFokus = call->grab().toImage();
        const QImage ohneFokus = f.Maske("RSToutMaskEdit")->grab().toImage();
        EXPECT_EQ(mitFokus.pixelColor(1, call->height() / 2), QColor(Qt::yellow));
        EXPECT_EQ(ohneFokus.pixelColor(1, 10), QColor(160, 160, 160));
        EXPECT_EQ(mitFokus.pixelColor(call->width() - 8, 8), QColor(Qt::black));

        f.Aktion("mnuKontrast")->trigger();
        EXPECT_FALSE(platform::IniDatei(u.welt.LogIni()).LeseSchalter("Fenster", "Kontrast", true));
        EXPECT_EQ(f.Maske("ZeitEdit1")->styleSheet(), zeitStil);
        EXPECT_NE(call->palette().color(QPalette::Base), QColor(Qt::black));
        f.Aktion("mnuKontrast")->trigger();
    }
    auto f = Starte(u);
    EXPECT_TRUE(f.Aktion("mnuKontrast")->isChecked());
    EXPECT_EQ(f.Maske("RSTinMaskEdit")->palette().color(QPalette::Text), QColor(Qt::yellow));

    QsoTippen("QA1ABC", "K01");
    QDir(u.welt.Pfad("")).rename("LOG.TXT", "LOG.bak");
    QDir(u.welt.Pfad("")).mkdir("LOG.TXT");
    QsoTippen("QA2ABC", "K02");
    f.Notebook()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ZeileRot(f, 0, 150)) << "QA2ABC waits for the disk";
    EXPECT_FALSE(ZeileRot(f, 1, 150)) << "QA1ABC is on the disk";
    QDir(u.welt.Pfad("")).rmdir("LOG.TXT");
    QDir(u.welt.Pfad("")).rename("LOG.bak", "LOG.TXT");
}

// What a screen reader says for the controls of the entry mask, the buttons, the status panels
// and the list's column headers. Every status panel needs a name of its own, also those added
// later, since a panel's text alone ("QSO Anzahl: 5") changes under the reader.
TEST(Ansicht, AccessibleNames) {
    Umgebung u;
    auto f = Starte(u);
    const struct {
        const char* feld;
        const char* name;
        bool beschriftet; // a label points at it
    } felder[] = {
        {"CallMaskEdit", "Call", true},
        {"Bandauswahl", "Band", true},
        {"RSToutMaskEdit", "RST gegeben", true},
        {"RSTinMaskEdit", "RST erhalten", true},
        {"QSONrInMaskEdit", "DOK erhalten", true},
        {"BemerkungEdit", "Bemerkung", true},
        {"ZeitEdit1", "Zeit", false},
        {"edtOfflineDatum", "Kontestdatum", true},
        {"QSONrOutLabel1", "DOK gegeben", true},
        {"Panel2", "Uhr", false},
        {"Panel3", "Multis", false},
        {"pnlQsoAnzahl", "QSO Anzahl", false},
        {"pnlQsoPunkte", "QSO Punkte", false},
        {"pnlTrx", "TRX", false},
        {"SpeichernButton", "Speichern", false},
        {"VerwerfenButton", "Verwerfen", false},
        {"ToolButton1", "Logbuch Druck mit Vorschau", false},
        {"ToolButton2", "Erzeuge LOG-Datei im PDF-Format für Auswerter", false},
        {"ToolButton3", "Aktuellem Zeitversatz zu UTC abfragen", false},
        {"ToolButton4", "Hinweise zum aktuellen Kontest", false},
    };
    for (const auto& fall : felder) {
        SCOPED_TRACE(fall.feld);
        QWidget* w = f.Kind(fall.feld);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->accessibleName(), QString::fromUtf8(fall.name));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        const auto beschriftung = iface->relations(QAccessible::Label);
        EXPECT_EQ(!beschriftung.isEmpty(), fall.beschriftet);
        // Qt gives a combo box on Linux its text as its name and leaves the name to the label
        // that points at it, which is what a reader says.
        if (qobject_cast<QComboBox*>(w)) {
            ASSERT_FALSE(beschriftung.isEmpty());
            EXPECT_EQ(beschriftung[0].first->text(QAccessible::Name), QString::fromUtf8(fall.name));
        } else {
            EXPECT_EQ(Vorgelesen(w), QString::fromUtf8(fall.name));
        }
    }
    f.Aktion("mnuOfflineerfassung")->trigger();
    EXPECT_EQ(Vorgelesen(f.Kind("edtOfflineDatum")), "Kontestdatum");
    f.Aktion("mnuOfflineerfassung")->trigger();

    for (QAbstractButton* b : f.Kind<QWidget>("Flaeche")->findChildren<QAbstractButton*>()) {
        if (b->isVisibleTo(f.get()) && !b->parentWidget()->inherits("QAbstractScrollArea")) {
            EXPECT_FALSE(Vorgelesen(b).trimmed().isEmpty()) << b->objectName().toStdString();
        }
    }
    int panels = 0;
    for (QLabel* l :
         f.Kind<QWidget>("Statuszeilen")->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        ++panels;
        EXPECT_FALSE(l->accessibleName().isEmpty()) << l->objectName().toStdString();
        EXPECT_EQ(Vorgelesen(l), l->accessibleName());
    }
    // A display says its value after its name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.Anzeige("pnlQsoAnzahl"))
                  ->text(QAccessible::Description),
              "QSO Anzahl: 0");
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(f.Anzeige("lblMode"))->text(QAccessible::Description),
        "SSB");
    EXPECT_GE(panels, 5);

    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(f.Liste());
    ASSERT_NE(liste, nullptr);
    QStringList koepfe;
    for (int i = 0; i < liste->childCount(); ++i)
        if (QAccessibleInterface* k = liste->child(i); k && k->role() == QAccessible::ColumnHeader)
            koepfe << k->text(QAccessible::Name);
    EXPECT_EQ(koepfe, (QStringList{"Datum", "Zeit", "Rufzeichen", "RST gegeben", "DOK gegeben",
                                   "RST erhalten", "DOK erhalten", "Band", "Mode", "Bemerkungen"}));
}
