// The dialog "Sicherung": the settings [Sicherung] in fields, "Jetzt sichern" and "Speichern".
// What saving and copying do is the main window's; the dialog hands the fields over and shows the
// state of the copies as the status panel shows it.
#pragma once

#include "core/LogSicherung.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace dialogs {

class TSicherungDlg : public QDialog {
    Q_OBJECT
public:
    // Runs with the settings as the fields hold them; a failed write of Log.ini raises
    // platform::Fehler, and the dialog stays open as it was.
    using Speichern = std::function<void(const core::SicherungsEinstellungen& neu)>;
    // Asks for a copy now; its result comes back through ZeigeStand.
    using Sichern = std::function<void()>;

    TSicherungDlg(Speichern speichern, Sichern sichern, QWidget* eltern = nullptr);

    // The fields from the settings in force and the copies' state, before each opening.
    void Zeigen(const core::SicherungsEinstellungen& e, const core::SicherungsAnzeige& stand);
    // The state of the copies, also while the dialog is open.
    void ZeigeStand(const core::SicherungsAnzeige& stand);
    // The settings as the fields hold them.
    core::SicherungsEinstellungen Eingabe() const;

    // "Jetzt sichern": the fields are saved as with "Speichern", the dialog stays open, and a copy
    // is asked for into the folder they name.
    void JetztSichernClick();
    void OKBtnClick();

private:
    Speichern speichern_;
    Sichern sichern_;

    QLineEdit* edtOrdner;
    QSpinBox* spnAlle;
    QSpinBox* spnAnzahl;
    QPushButton* btnJetztSichern;
    QLabel* lblStand;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

} // namespace dialogs
