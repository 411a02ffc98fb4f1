// A started main window in a temporary world: program, settings and working directory in one
// temporary directory, the message boxes recorded, the clock and the time-zone bias fixed.
#pragma once

#include "app/TLogForm.h"
#include "core/Erfassung.h"
#include "core/Kontest.h"
#include "core/QsoListe.h"
#include "crash/TarvexAnwendung.h"
#include "platform/Version.h"
#include "scoring/Multiauswertung.h"
#include "support/TestUmgebung.h"
#include "widgets/BandAuswahl.h"
#include "widgets/DatumEdit.h"
#include "widgets/MaskEdit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

struct Umgebung {
    TestWelt welt;
    MeldungsRekorder meldungen;
    FesteUhr uhr{QDateTime(QDate(2026, 3, 24), QTime(20, 15, 0))};
    FesteZeitzone zone{-120};
    ShellRekorder shell;
    bool hinweisTimerGestartet = false;    // the start hints were due when the window came up
    core::LogSicherung::Kopierer kopierer; // takes the copies of LOG.TXT when set
};

inline const QByteArray LogKopf =
    "Version;Datum;Zeit in UTC;Call;Rst gegeben;DOK gegeben;Rst erhalten;DOK erhalten;Band;"
    "Bemerkungen;Mode;\r\n";

// Records what the handler of unexpected errors shows, for as long as it lives.
struct FehlerAnzeige {
    QStringList gezeigt;
    FehlerAnzeige() {
        crash::TarvexAnwendung::SetzeAnzeige(
            [this](const QString& text, const QString&) { gezeigt << text; });
    }
    ~FehlerAnzeige() { crash::TarvexAnwendung::SetzeAnzeige({}); }
    FehlerAnzeige(const FehlerAnzeige&) = delete;
    FehlerAnzeige& operator=(const FehlerAnzeige&) = delete;
};

// The program as main() puts it together, started: the contest and the entry model, and the main
// window on them, taken down in the reverse order. The window's controls are reached the Qt way,
// by the object names the builder gives them, which are their names in the program; a name that
// finds nothing fails the test.
class Gestartet {
    static const scoring::LaufendeMultiauswertung& Regeln() {
        static const scoring::LaufendeMultiauswertung regeln;
        return regeln;
    }

public:
    explicit Gestartet(Umgebung& u)
        : kontest_(std::make_unique<core::Kontest>(&Regeln(), u.kopierer, &u.uhr)),
          erfassung_(std::make_unique<core::Erfassung>(u.uhr, u.zone, u.meldungen, *kontest_)),
          fenster_(std::make_unique<app::TLogForm>(*kontest_, *erfassung_)) {}

    app::TLogForm* operator->() const { return fenster_.get(); }
    app::TLogForm& operator*() const { return *fenster_; }
    app::TLogForm* get() const { return fenster_.get(); }
    core::Kontest& Kontest() const { return *kontest_; }
    core::Erfassung& Erfassung() const { return *erfassung_; }

    template <class T = QWidget> T* Kind(const char* name) const {
        T* kind = fenster_->findChild<T*>(QString::fromLatin1(name));
        if (!kind)
            ADD_FAILURE() << "the main window has no " << name;
        return kind;
    }
    // One of the program's other windows, which the main window makes and owns.
    template <class T> T* Fenster() const {
        T* fenster = fenster_->findChild<T*>();
        if (!fenster)
            ADD_FAILURE() << "the main window has no such window";
        return fenster;
    }
    widgets::TMaskEdit* Maske(const char* name) const { return Kind<widgets::TMaskEdit>(name); }
    QAction* Aktion(const char* name) const { return Kind<QAction>(name); }
    QLabel* Anzeige(const char* name) const { return Kind<QLabel>(name); }
    QPushButton* Knopf(const char* name) const { return Kind<QPushButton>(name); }
    QTimer* Zeitgeber(const char* name) const { return Kind<QTimer>(name); }
    widgets::TBandAuswahl* Band() const { return Kind<widgets::TBandAuswahl>("Bandauswahl"); }
    QTabWidget* Notebook() const { return Kind<QTabWidget>("TabbedNotebook1"); }
    QTableView* Liste() const { return Kind<QTableView>("QsoGrid"); }
    core::QsoListenModell* Modell() const {
        return qobject_cast<core::QsoListenModell*>(Liste()->model());
    }

private:
    std::unique_ptr<core::Kontest> kontest_;
    std::unique_ptr<core::Erfassung> erfassung_;
    std::unique_ptr<app::TLogForm> fenster_;
};

// A timer's tick, as its timeout delivers it.
inline void Tick(QTimer* zeitgeber) {
    QMetaObject::invokeMethod(zeitgeber, "timeout");
}

// Creates, shows and activates the main window. The start hints are switched off in Log.ini
// unless the test wrote its own Log.ini.
inline Gestartet Starte(Umgebung& u) {
    if (!u.welt.Existiert(QStringLiteral("Log.ini")))
        u.welt.Schreibe(QStringLiteral("Log.ini"),
                        "[Fenster]\r\nStarthinweise=0\r\nStarthinweiseVer=" +
                            QByteArray(platform::DateiVersion) + "\r\n");
    Gestartet f(u);
    f->FensterErzeugen();
    f->show();
    f->activateWindow();
    [[maybe_unused]] const bool aktiv = QTest::qWaitForWindowActive(f.get());
    // A test that wants the hints runs the timer's handler itself; nothing modal may pop up.
    QTimer* hinweise = f.Zeitgeber("HinweisTimer");
    u.hinweisTimerGestartet = hinweise->isActive();
    hinweise->stop();
    QCoreApplication::processEvents();
    return f;
}

// Typed keys go to whatever has the focus, as a person's would; posted events (the Tab that an
// Enter becomes) are processed before the next key.
inline void Tippe(const QString& text) {
    for (const QChar c : text) {
        QWidget* ziel = QApplication::focusWidget();
        if (!ziel)
            return;
        QTest::keyClicks(ziel, QString(c));
        QCoreApplication::processEvents();
    }
}

// The fields of the QSO lines of a LOG.TXT, header left out.
inline QList<QByteArrayList> LogZeilen(const QByteArray& log) {
    QList<QByteArrayList> zeilen;
    const QByteArrayList alle = log.split('\n');
    for (qsizetype i = 1; i < alle.size(); ++i)
        if (!alle[i].trimmed().isEmpty())
            zeilen << alle[i].trimmed().split(';');
    return zeilen;
}

inline void Taste(Qt::Key taste, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QWidget* ziel = QApplication::focusWidget();
    if (!ziel)
        return;
    QTest::keyClick(ziel, taste, mod);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A QSO typed with Enter from the callsign field to the save, the reports as the mode gives them.
inline void QsoTippen(const QString& call, const QString& dok) {
    Tippe(call);
    Taste(Qt::Key_Return); // to the report given
    Taste(Qt::Key_Return); // to the report received
    Taste(Qt::Key_Return); // to the received DOK
    Tippe(dok);
    Taste(Qt::Key_Return); // to "Speichern"
    Taste(Qt::Key_Return); // saves
}

// Whether the cells of a list row are drawn in a clear red (a red part of at least `rot`).
inline bool ZeileRot(const Gestartet& f, int zeile, int rot = 200) {
    const QImage bild = f.Liste()->viewport()->grab().toImage();
    const QRect r = f.Liste()->visualRect(f.Modell()->index(zeile, 2));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (c.red() > rot && c.green() < 80 && c.blue() < 80)
                return true;
        }
    return false;
}

} // namespace testsupport
