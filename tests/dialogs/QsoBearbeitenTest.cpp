// The dialog "QSO bearbeiten" used by keyboard: its fields and their order, a correction typed
// and saved, refusals and failed writes that keep it open, deleting with the question, Escape.
#include "core/LogDatei.h"
#include "dialogs/TQsoBearbeitenDlg.h"
#include "support/TestUmgebung.h"
#include "widgets/MaskEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using dialogs::TQsoBearbeitenDlg;
using testsupport::MeldungsRekorder;
using testsupport::TestWelt;

namespace {
// The header line ends in CRLF like every record, since the tests compare the whole file byte for
// byte with these pieces.
const QByteArray Kopf = QByteArray(core::LogKopfzeile) + "\r\n";
// This is the QSO at index 0, in SSB with 59 both ways and no remark; EnterSavesAndEscapeCancels
// opens it to append to its call.
const QByteArray Zeile1 = "1;24.03.2026;19:01:00;QA1AA;59;K32;59;K01;80;;SSB;\r\n";
// This is the QSO at index 1, which SetUp opens. After the leading 1 its columns are date, time,
// call, RST given, own DOK, RST received, DOK received, band, remark and mode, which is how the
// field test's values map onto it.
const QByteArray Zeile2 = "1;24.03.2026;19:02:00;QA2BB;599;K32;579;K02;2;portabel;CW;\r\n";

class QsoBearbeiten : public ::testing::Test {
protected:
    // Each test starts from the same two-line log on disk, loaded into the contest before the
    // dialog is built on it.
    void SetUp() override {
        welt.Schreibe("LOG.TXT", Kopf + Zeile1 + Zeile2);
        kontest.EinstellungenLaden({5, 5, 655});
        kontest.LogLaden();
        Oeffnen(1);
    }
    void Oeffnen(int qso) {
        dlg = std::make_unique<TQsoBearbeitenDlg>(kontest, qso);
        dlg->show();
        dlg->activateWindow();
        // The key helpers send to QApplication::focusWidget(), which is inside the dialog only
        // once its window is active. A failed ASSERT here only leaves Oeffnen, and the test goes
        // on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }
    static void Taste(Qt::Key taste, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        // Keys go to whatever holds the focus, so the tests follow the dialog's own Tab order
        // instead of addressing fields.
        QTest::keyClick(QApplication::focusWidget(), taste, mod);
        QCoreApplication::processEvents();
    }
    // A button's letter clicks it the way a button shows a click, a moment later.
    static void AltTaste(Qt::Key taste) {
        Taste(taste, Qt::AltModifier);
        QTest::qWait(250);
    }
    static void Tippe(const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QCoreApplication::processEvents();
    }
    QByteArray Datei() const { return welt.Lies("LOG.TXT"); }

    TestWelt welt;
    // Records every message shown, read back through Texte() and eintraege, and answers a question
    // with the button last given to Antworte.
    MeldungsRekorder meldungen;
    core::Kontest kontest{nullptr};
    // Declared last, so it is destroyed before the contest and test world it was built from.
    std::unique_ptr<TQsoBearbeitenDlg> dlg;
};
} // namespace

TEST_F(QsoBearbeiten, TenNamedFieldsInTheirOrderAndTheButtons) {
    EXPECT_EQ(dlg->windowTitle(), "QSO bearbeiten");
    EXPECT_TRUE(dlg->isModal());
    auto* formular = dlg->findChild<QFormLayout*>();
    ASSERT_NE(formular, nullptr);
    const QStringList namen = {"Call", "RST gegeben", "RST erhalten", "DOK erhalten",
                               "Band", "Bemerkung",   "Mode",         "Datum",
                               "Zeit", "DOK gegeben"};
    const QStringList werte = {"QA2BB",    "599", "579",        "K02",      "2",
                               "portabel", "CW",  "24.03.2026", "19:02:00", "K32"};
    ASSERT_EQ(formular->rowCount(), namen.size());
    EXPECT_EQ(QApplication::focusWidget(), dlg->CallEdit) << "the keyboard starts in Call";
    for (int i = 0; i < namen.size(); ++i) {
        SCOPED_TRACE(namen[i].toStdString());
        auto* label = qobject_cast<QLabel*>(formular->itemAt(i, QFormLayout::LabelRole)->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), namen[i]);
        QWidget* feld = formular->itemAt(i, QFormLayout::FieldRole)->widget();
        // Focus is checked before each Tab, so the Tab order must equal the form's row order.
        EXPECT_EQ(QApplication::focusWidget(), feld) << "Tab walks the fields in this order";
        // A field that is no TMaskEdit is taken to be a combo box, such as BandBox and ModeBox.
        if (auto* edit = qobject_cast<widgets::TMaskEdit*>(feld))
            EXPECT_EQ(edit->Text(), werte[i]);
        else
            EXPECT_EQ(qobject_cast<QComboBox*>(feld)->currentText(), werte[i]);
        Taste(Qt::Key_Tab);
    }
    for (QPushButton* knopf : {dlg->SpeichernBtn, dlg->LoeschenBtn, dlg->AbbrechenBtn}) {
        EXPECT_EQ(QApplication::focusWidget(), knopf);
        Taste(Qt::Key_Tab);
    }
    // The & gives Alt+S and Alt+L, which AltTaste uses; Abbrechen has no letter and is reached by
    // Escape.
    EXPECT_EQ(dlg->SpeichernBtn->text(), "&Speichern");
    EXPECT_TRUE(dlg->SpeichernBtn->isDefault());
    EXPECT_EQ(dlg->LoeschenBtn->text(), "&Löschen");
    EXPECT_EQ(dlg->AbbrechenBtn->text(), "Abbrechen");
    // The choices are the contest's bands and modes.
    QStringList baender, modi;
    for (int i = 0; i < dlg->BandBox->count(); ++i)
        baender << dlg->BandBox->itemText(i);
    for (int i = 0; i < dlg->ModeBox->count(); ++i)
        modi << dlg->ModeBox->itemText(i);
    EXPECT_EQ(baender, (QStringList{"80", "40", "10", "2", "0.70"}));
    EXPECT_EQ(modi, (QStringList{"SSB", "CW", "FM", "PSK", "RTTY", "SSTV"}));
}

TEST_F(QsoBearbeiten, ANewDokTypedAndSavedWithAltS) {
    // Three Tabs from Call pass the two RST fields and land on DOK erhalten, the fourth row.
    for (int i = 0; i < 3; ++i)
        Taste(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dlg->DokEinEdit);
    // Typed in lower case; the saved file and log show Z99, so the field turns it to upper case.
    Tippe("z99");
    AltTaste(Qt::Key_S);
    EXPECT_TRUE(meldungen.Texte().isEmpty()) << meldungen.Texte().join("|").toStdString();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->Ergebnis(), TQsoBearbeitenDlg::Ausgang::Geaendert);
    EXPECT_TRUE(dlg->Korrektur().ok);
    // Only the DOK column of the second line changes; the header and the first line stay byte for
    // byte.
    EXPECT_EQ(Datei(),
              Kopf + Zeile1 + "1;24.03.2026;19:02:00;QA2BB;599;K32;579;Z99;2;portabel;CW;\r\n");
    EXPECT_EQ(kontest.Log().SpalteDokEin[1], "Z99");
}

TEST_F(QsoBearbeiten, EnterSavesAndEscapeCancels) {
    Taste(Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->Ergebnis(), TQsoBearbeitenDlg::Ausgang::Abgebrochen);
    // Cancelling writes nothing, not even LOG.BAK.
    EXPECT_FALSE(welt.Existiert("LOG.BAK"));

    Oeffnen(0);
    // Call opens with its text selected, so End is pressed first or the typing would replace it.
    EXPECT_EQ(dlg->CallEdit->selectedText(), "QA1AA");
    Taste(Qt::Key_End);
    Tippe("/P");
    // Return activates the default button Speichern.
    Taste(Qt::Key_Return);
    EXPECT_EQ(dlg->Ergebnis(), TQsoBearbeitenDlg::Ausgang::Geaendert);
    EXPECT_EQ(kontest.Log().SpalteCall[0], "QA1AA/P");
}

// A refusal names the field and gives it the keyboard; a failed write shows the write error. In
// both the dialog stays open with what was typed.
TEST_F(QsoBearbeiten, RefusalsAndFailuresKeepTheDialogOpen) {
    dlg->ModeBox->setCurrentText("SSB"); // 599 is too much for SSB
    AltTaste(Qt::Key_S);
    EXPECT_EQ(meldungen.Texte(), QStringList{"Ungültiger Rapport"});
    EXPECT_TRUE(dlg->isVisible());
    // The refused RST gegeben field gets the focus, so the typing after it goes there.
    EXPECT_EQ(QApplication::focusWidget(), dlg->RstAusEdit);
    Tippe("59");
    Taste(Qt::Key_Tab);
    // After the Tab this goes into RST erhalten, which the check below reads as 57, so the old 579
    // was replaced.
    Tippe("57");
    meldungen.Leeren();

    // Someone else wrote to the file since it was loaded.
    welt.Schreibe("LOG.TXT", Datei() + "1;d;z;QA9ZZ;59;K32;59;K09;2;;SSB;\r\n");
    const QByteArray vorher = Datei();
    Taste(Qt::Key_Return);
    EXPECT_EQ(meldungen.Texte(), QStringList{"Schreibfehler im Logfile: LOG.TXT"});
    EXPECT_TRUE(dlg->isVisible());
    // The refused write leaves the file as it was, including the appended line.
    EXPECT_EQ(Datei(), vorher);
    EXPECT_EQ(dlg->RstEinEdit->Text(), "57");
    EXPECT_EQ(kontest.Log().SpalteMode[1], "CW");

    meldungen.Leeren();
    meldungen.Antworte(platform::Knopf::Ja);
    // Deleting meets the same changed file: the question is answered Ja, then the write error
    // follows and both QSOs remain.
    AltTaste(Qt::Key_L);
    EXPECT_EQ(meldungen.Texte(),
              (QStringList{"QSO wirklich löschen?", "Schreibfehler im Logfile: LOG.TXT"}));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(kontest.Log().Anzahl(), 2);
}

TEST_F(QsoBearbeiten, DeletingAsksFirst) {
    meldungen.Antworte(platform::Knopf::Nein);
    AltTaste(Qt::Key_L);
    ASSERT_EQ(meldungen.eintraege.size(), 1u);
    EXPECT_EQ(meldungen.eintraege[0].art, "Frage");
    EXPECT_EQ(meldungen.eintraege[0].text, "QSO wirklich löschen?");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(kontest.Log().Anzahl(), 2);

    meldungen.Antworte(platform::Knopf::Ja);
    dlg->LoeschenBtn->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->Ergebnis(), TQsoBearbeitenDlg::Ausgang::Geloescht);
    // Removing index 1 leaves only the header and Zeile1 in the file.
    EXPECT_EQ(Datei(), Kopf + Zeile1);
    EXPECT_EQ(kontest.QsoNummer(), 2);
}
