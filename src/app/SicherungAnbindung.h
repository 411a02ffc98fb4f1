// The main window's link to the copies of the log: the panel "Sicherung", the dialog
// "Sicherung…" and the last copy at closing, with its one box when it failed.
#pragma once

#include <QObject>
#include <memory>

class QDialog;
class QLabel;
class QWidget;

namespace core {
class Kontest;
}
namespace dialogs {
class TSicherungDlg;
}
namespace platform {
class Meldungen;
}

namespace app {

class SicherungAnbindung : public QObject {
    Q_OBJECT
public:
    // The dialog is made as a child of `fenster`; `panel` belongs to it too.
    SicherungAnbindung(core::Kontest& kontest, platform::Meldungen& meldungen, QLabel* panel,
                       QWidget* fenster);
    ~SicherungAnbindung() override;

    // The panel and the open dialog show the copies' latest state.
    void Anzeigen();
    // The dialog with the settings in force, to be shown modally.
    QDialog* Dialog();
    // The last copy as the program closes; a stick that no longer answers holds the window for a
    // few seconds at most.
    void Abschliessen();

private:
    core::Kontest& kontest_;
    platform::Meldungen& meldungen_;
    QLabel* panel_;
    std::unique_ptr<dialogs::TSicherungDlg> dialog_;
};

} // namespace app
