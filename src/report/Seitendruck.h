// Printing the pages a TPagePrinter recorded: one job on the default printer that holds every
// copy, collated or not, with a progress window whose Cancel ends or aborts the job.
#pragma once

#include "report/PagePrinter.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace platform {
class Drucker;
}

namespace report {

// Raised inside Print when the operator cancels; Print returns false.
class ECancelPrinting : public EPagePrinter {
public:
    ECancelPrinting() : EPagePrinter(QStringLiteral("Printing Cancelled")) {}
};

// How the pages go to the printer.
struct TDruckoptionen {
    int Copies = 1; // less than one prints one
    bool Collate = true;
    bool ShowProgress = true;
    bool ShowCancel = true;
    bool AbortOnCancel = false; // a cancelled job is thrown away rather than ended
    QString ProgressMessage;
};

class TSeitendruck : public QObject {
    Q_OBJECT

public:
    // The progress window belongs to fenster's window (none: a window of its own).
    explicit TSeitendruck(platform::Drucker& drucker, QWidget* fenster = nullptr);

    // Prints the recorded pages of seitendrucker (ending a document still being recorded) under
    // its title; false when the operator cancelled or a job of this driver is already running.
    // Failures of the printer reach the caller.
    bool Print(TPagePrinter& seitendrucker, const TDruckoptionen& optionen = {});
    // Sets the cancel request of a running Print (the progress window's Cancel does this).
    void CancelPrinting() { abbruch_ = true; }

private:
    platform::Drucker& drucker_;
    QPointer<QWidget> fenster_;
    bool abbruch_ = false;
    bool drucktAus_ = false; // inside Print
};

} // namespace report
