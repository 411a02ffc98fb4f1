// The recorded pages on the default printer, with the progress window and its Cancel.
#include "report/Seitendruck.h"
#include "platform/Drucker.h"
#include "report/PrnPrgDlg.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace report {

TSeitendruck::TSeitendruck(platform::Drucker& drucker, QWidget* fenster)
    : drucker_(drucker), fenster_(fenster) {}

bool TSeitendruck::Print(TPagePrinter& seitendrucker, const TDruckoptionen& optionen) {
    // While the progress window lets events through, the operator may ask to print again; the
    // running job goes on and no second one is begun.
    if (drucktAus_)
        return false;
    if (seitendrucker.Printing())
        seitendrucker.EndDoc();
    if (seitendrucker.PageCount() == 0)
        return true;

    // The pages and options of this job stay as they are, whatever happens while the progress
    // window lets events through (a new document, the page printer gone).
    const auto seiten = seitendrucker.Pages();
    const TDruckoptionen o = optionen;
    const int anzahl = int(seiten.size());
    const int kopien = std::max(o.Copies, 1);
    const bool sortiert = o.Collate;
    const bool fortschritt = o.ShowProgress;
    const bool abbrechbar = o.ShowCancel;
    const QString titel = seitendrucker.Title();
    const bool quer = seitendrucker.Orientation() == poLandscape;

    // Kept here: the printer outlives a driver that goes while events run.
    platform::Drucker& drucker = drucker_;
    const int alteKopien = drucker.Kopien();
    drucker.SetzeKopien(1);
    abbruch_ = false;
    drucktAus_ = true;
    std::unique_ptr<platform::Druckauftrag> auftrag;
    // The window belongs to the caller's window, which could go while events run.
    QPointer<TPPPrnPrgDlg> fenster;
    QPointer<TSeitendruck> selbst(this);
    auto Aufraeumen = [&] {
        delete fenster.data();
        drucker.SetzeKopien(alteKopien);
        if (selbst)
            drucktAus_ = false;
    };

    bool abgebrochen = false;
    try {
        auftrag = drucker.Starte(titel, quer);
        const int gesamt = anzahl * kopien;
        int schritt = 0; // pages printed
        for (int aussen = 0; aussen < (sortiert ? kopien : anzahl); ++aussen) {
            for (int innen = 0; innen < (sortiert ? anzahl : kopien); ++innen) {
                const int nummer = sortiert ? innen + 1 : aussen + 1;
                if (fortschritt && abbrechbar)
                    QCoreApplication::processEvents();
                if (!selbst || abbruch_)
                    throw ECancelPrinting();
                // The next sheet is begun only when it will be printed on, so a cancelled job
                // that is ended normally brings no empty sheet out of the printer.
                if (schritt > 0)
                    auftrag->NeueSeite();
                ++schritt;
                if (fortschritt) {
                    if (!fenster) {
                        fenster = new TPPPrnPrgDlg(fenster_ ? fenster_->window() : nullptr, titel,
                                                   o.ProgressMessage, gesamt, abbrechbar, [selbst] {
                                                       if (selbst)
                                                           selbst->CancelPrinting();
                                                   });
                        fenster->show();
                    }
                    fenster->Fortschritt(schritt, nummer, anzahl, kopien);
                }
                const TSeitenBild& bild = *seiten[nummer - 1];
                QPainter& p = auftrag->Painter();
                p.save();
                // A page recorded for another resolution than the job's is scaled to it.
                p.scale(double(auftrag->DpiX()) / bild.DpiX(),
                        double(auftrag->DpiY()) / bild.DpiY());
                bild.Abspielen(p);
                p.restore();
            }
        }
        auftrag->Ende();
        auftrag.reset();
    } catch (const ECancelPrinting&) {
        abgebrochen = true;
    } catch (...) {
        if (auftrag)
            auftrag->Abbrechen();
        Aufraeumen();
        throw;
    }
    if (abgebrochen && auftrag) {
        try {
            delete fenster.data();
            // Ending the job prints the pages sent so far; aborting throws them away.
            if (o.AbortOnCancel)
                auftrag->Abbrechen();
            else
                auftrag->Ende();
        } catch (...) {
            Aufraeumen();
            throw;
        }
    }
    Aufraeumen();
    return !abgebrochen;
}

} // namespace report
