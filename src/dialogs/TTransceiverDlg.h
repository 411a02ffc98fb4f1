// The dialog "Transceiver": the settings [Transceiver] in fields, "Verbindung testen" with the
// fields as they stand, and "Speichern". What saving and testing do is the main window's; the
// dialog hands the fields over and shows the test's report when it comes.
#pragma once

#include "transceiver/TransceiverEinstellungen.h"

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace dialogs {

class TTransceiverDlg : public QDialog {
    Q_OBJECT
public:
    // Runs at "Speichern" with the settings as the fields hold them; a failed write of Log.ini
    // raises platform::Fehler, and the dialog stays open.
    using Speichern = std::function<void(const transceiver::TransceiverEinstellungen& neu)>;
    // Starts a test of the settings and returns at once; the report is handed to `fertig` later,
    // exactly once, also when the test is cut short.
    using Bericht = std::function<void(const QString& bericht)>;
    using Testen =
        std::function<void(const transceiver::TransceiverEinstellungen& e, Bericht fertig)>;

    TTransceiverDlg(Speichern speichern, Testen testen, QWidget* eltern = nullptr);

    // The fields from the settings in force, before each opening; an earlier report goes.
    void Zeigen(const transceiver::TransceiverEinstellungen& e);
    // The settings as the fields hold them.
    transceiver::TransceiverEinstellungen Eingabe() const;

    void TestenClick();
    void OKBtnClick();

private:
    void TestBericht(quint64 nummer, const QString& text);

    Speichern speichern_;
    Testen testen_;
    // Counts the tests, so that the report of one the operator left behind shows nothing.
    quint64 testNummer_ = 0;

    QCheckBox* chkAktiv;
    QLineEdit* edtAdresse;
    QSpinBox* spnPort;
    QSpinBox* spnModell;
    QLineEdit* edtGeraet;
    QSpinBox* spnBaud;
    QPushButton* btnTesten;
    QLabel* lblTestergebnis;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

} // namespace dialogs
