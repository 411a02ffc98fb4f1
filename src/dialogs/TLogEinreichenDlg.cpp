/*
 * A dialog that leads through submitting the log. It checks the log, writes the STF, ADIF and PDF
 * files for the evaluator into a folder per evening, prepares an e-mail, and closes the evening.
 * Pruefen sets fehler_, which blocks "Dateien erzeugen" and "Ordner öffnen". A successful
 * DateienSchreiben fills stf_, pdf_ and the claimed figures, which mailing and closing require.
 * DateienVergessen clears them whenever the dialog opens, the station data change, or a new write
 * starts. Outside actions such as station data, evaluation, PDF, messages, shell and clock come in
 * through naehte_.
 */
#include "dialogs/TLogEinreichenDlg.h"

#include "core/AbendArchiv.h"
#include "core/Einsendung.h"
#include "core/Kontest.h"
#include "core/LogKorrektur.h"
#include "export/Exporte.h"
#include "platform/Dateien.h"
#include "platform/EMailProgramm.h"
#include "platform/Fehler.h"
#include "platform/Meldungen.h"
#include "platform/Pfade.h"
#include "platform/ProfilDatei.h"
#include "platform/Shell.h"
#include "platform/Uhr.h"
#include "platform/Version.h"
#include "scoring/Einsendepruefung.h"
#include "scoring/Multiauswertung.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

namespace dialogs {

namespace {

// The value of a key line of an STF file ("ClaimedQSO   11"): what follows the padded key.
QString StfWert(const QByteArray& stf, QByteArrayView schluessel) {
    // Takes the first line whose key is followed by a space, so "ClaimedQSO" cannot match a longer
    // key beginning with it. The rest is trimmed, which also drops a CR of CR LF lines. Gives an
    // empty text when no line matches.
    for (const QByteArray& zeile : stf.split('\n'))
        if (zeile.startsWith(schluessel) && zeile.size() > schluessel.size() &&
            zeile.at(schluessel.size()) == ' ')
            return QString::fromLatin1(zeile.mid(schluessel.size()).trimmed());
    return {};
}

QString NichtGeschrieben(const QString& datei, const QString& grund) {
    return QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
        .arg(QDir::toNativeSeparators(datei), grund);
}

QPushButton* Knopf(const QString& text, const char* name, QWidget* eltern) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

} // namespace

TLogEinreichenDlg::TLogEinreichenDlg(core::Kontest& kontest, EinreichenNaehte naehte,
                                     QWidget* eltern)
    : QDialog(eltern), kontest_(kontest), naehte_(std::move(naehte)) {
    setObjectName(QStringLiteral("LogEinreichenDlg"));
    setWindowTitle(QStringLiteral("Log einreichen"));
    setModal(true);
    resize(620, 480);

    lstPruefung = new QListWidget(this);
    lstPruefung->setObjectName(QStringLiteral("lstPruefung"));
    btnStationsangaben = Knopf(QStringLiteral("Stationsangaben…"), "btnStationsangaben", this);
    edtAdresse = new QLineEdit(this);
    edtAdresse->setObjectName(QStringLiteral("edtAdresse"));
    auto* lblAdresse = new QLabel(QStringLiteral("Ad&resse des Auswerters:"), this);
    lblAdresse->setBuddy(edtAdresse);
    btnDateien = Knopf(QStringLiteral("&Dateien erzeugen"), "btnDateien", this);
    btnEMail = Knopf(QStringLiteral("&E-Mail vorbereiten"), "btnEMail", this);
    btnOrdner = Knopf(QStringLiteral("Ordner öffnen"), "btnOrdner", this);
    btnAbschliessen = Knopf(QStringLiteral("&Abend abschließen"), "btnAbschliessen", this);
    btnSchliessen = Knopf(QStringLiteral("Schließen"), "btnSchliessen", this);
    lstDateien = new QListWidget(this);
    lstDateien->setObjectName(QStringLiteral("lstDateien"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Prüfung des Logs:"), this));
    layout->addWidget(lstPruefung, 3);
    auto* station = new QHBoxLayout;
    station->addWidget(btnStationsangaben);
    station->addStretch();
    layout->addLayout(station);
    auto* adresse = new QHBoxLayout;
    adresse->addWidget(lblAdresse);
    adresse->addWidget(edtAdresse, 1);
    layout->addLayout(adresse);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* k : {btnDateien, btnEMail, btnOrdner, btnAbschliessen})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    knoepfe->addWidget(btnSchliessen);
    layout->addLayout(knoepfe);
    lblDateien = new QLabel(QStringLiteral("Dateien für den Auswerter:"), this);
    lblDateien->setObjectName(QStringLiteral("lblDateien"));
    lblDateien->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblDateien);
    layout->addWidget(lstDateien, 2);

    connect(btnStationsangaben, &QPushButton::clicked, this,
            &TLogEinreichenDlg::btnStationsangabenClick);
    connect(btnDateien, &QPushButton::clicked, this, &TLogEinreichenDlg::btnDateienClick);
    connect(btnEMail, &QPushButton::clicked, this, &TLogEinreichenDlg::btnEMailClick);
    connect(btnOrdner, &QPushButton::clicked, this, &TLogEinreichenDlg::btnOrdnerClick);
    connect(btnAbschliessen, &QPushButton::clicked, this, &TLogEinreichenDlg::btnAbschliessenClick);
    connect(btnSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    // The address is saved whenever the field is left or Return is pressed, besides before mailing
    // and when the dialog ends.
    connect(edtAdresse, &QLineEdit::editingFinished, this, &TLogEinreichenDlg::AdresseSpeichern);
}

void TLogEinreichenDlg::Oeffnen() {
    // The address is reread from the settings file on each opening, replacing anything typed in an
    // earlier opening.
    gespeicherteAdresse_ =
        core::EinsendeAdresseLesen(platform::IniDatei(platform::EinstellungsDatei()));
    edtAdresse->setText(gespeicherteAdresse_);
    DateienVergessen();
    Pruefen();
    // Where the next step is: the files, or the station data that block them.
    (btnDateien->isEnabled() ? btnDateien : btnStationsangaben)->setFocus();
}

QString TLogEinreichenDlg::Ordner() const {
    // The folder depends on the log's date and the station call, so changed station data lead to a
    // different folder.
    const QString name =
        core::AbendName(core::AbendDatum(kontest_.Log()), kontest_.Ini().Stationscall);
    return QDir(platform::ProgrammVerzeichnis())
        .filePath(QString::fromLatin1(core::EinsendeOrdner) + u'/' + name);
}

bool TLogEinreichenDlg::Pruefen() {
    scoring::LogStand stand;
    // The count of pending entries and whether LOG.TXT was changed from outside go into the check
    // along with the log itself.
    stand.ausstehend = static_cast<int>(kontest_.Ausstehend().size());
    stand.vonAussen = kontest_.LogVonAussenGeaendert();
    const scoring::EinsendeBefund befund =
        scoring::Einsendepruefung(kontest_.Log(), kontest_.Ini(), kontest_.Sonderlisten(), stand);
    lstPruefung->clear();
    for (const QString& zeile : befund.zeilen) {
        auto* eintrag = new QListWidgetItem(zeile, lstPruefung);
        // Only the colour depends on the "Fehler:" prefix; whether the files are blocked depends
        // on `befund.fehler` alone.
        if (zeile.startsWith(QStringLiteral("Fehler:")))
            eintrag->setForeground(Qt::red);
    }
    if (befund.zeilen.isEmpty())
        lstPruefung->addItem(QStringLiteral("Keine Fehler, keine Hinweise."));
    fehler_ = befund.fehler;
    KnoepfeSchalten();
    return fehler_;
}

void TLogEinreichenDlg::DateienVergessen() {
    stf_.clear();
    pdf_.clear();
    lstDateien->clear();
    lblDateien->setText(QStringLiteral("Dateien für den Auswerter:"));
}

void TLogEinreichenDlg::KnoepfeSchalten() {
    // "Abend abschließen" is never disabled here; its handler refuses by itself until files exist.
    btnDateien->setEnabled(!fehler_);
    btnEMail->setEnabled(!stf_.isEmpty());
    // The folder button also needs the folder to exist, so it stays off until files have been
    // written once.
    btnOrdner->setEnabled(!fehler_ && QFileInfo(Ordner()).isDir());
}

void TLogEinreichenDlg::btnStationsangabenClick() {
    if (naehte_.stationsangaben)
        naehte_.stationsangaben();
    // Files written before carry the old station data.
    DateienVergessen();
    Pruefen();
}

void TLogEinreichenDlg::btnDateienClick() {
    // Forgetting before the check ensures files from an earlier write are never offered after a
    // failed check.
    DateienVergessen();
    // Pruefen returns true when the log has errors; the message list already shows them.
    if (Pruefen())
        return;
    // The claimed figures of a log whose station data or lists changed since the last save.
    const core::Auswertung a = naehte_.auswerten();
    const QString datum = core::AbendDatum(kontest_.Log());
    const QString fehler = DateienSchreiben(Ordner(), datum, kontest_.Ini().Stationscall, a);
    if (!fehler.isEmpty()) {
        // DateienSchreiben has already removed the three files; clearing again keeps the list
        // empty.
        DateienVergessen();
        naehte_.meldungen.Warnung(fehler);
    }
    KnoepfeSchalten();
}

QString TLogEinreichenDlg::DateienSchreiben(const QString& ordner, const QString& datum,
                                            const QString& call, const core::Auswertung& a) {
    std::error_code ec;
    // An existing folder is no error; encodeName turns the path into the file system's bytes.
    std::filesystem::create_directories(QFile::encodeName(ordner).toStdString(), ec);
    if (ec)
        return QStringLiteral("Der Ordner %1 kann nicht angelegt werden: %2")
            .arg(QDir::toNativeSeparators(ordner), QString::fromLocal8Bit(ec.message()));
    const QDir dir(ordner);
    const QString stf = dir.filePath(core::EinsendeDateiName(datum, call, QStringLiteral("stf")));
    const QString pdf = dir.filePath(core::EinsendeDateiName(datum, call, QStringLiteral("pdf")));
    const QString adi = dir.filePath(core::EinsendeDateiName(datum, call, QStringLiteral("adi")));
    // The three go as one set: after a failure none of them is left to be mailed by mistake.
    const auto wegraeumen = [&] {
        for (const QString& d : {stf, pdf, adi})
            QFile::remove(d);
    };
    // Each export's bytes as its menu item makes them, then written beside the target and renamed.
    const auto schreiben = [](const QString& ziel, const QByteArray& bytes) {
        // The temporary file is a dot, the target's name and ".neu" in the same folder: "X.stf"
        // becomes ".X.stf.neu".
        QFile neu(QFileInfo(ziel).dir().filePath(u'.' + QFileInfo(ziel).fileName() +
                                                 QStringLiteral(".neu")));
        QString grund;
        if (!core::DateiErsetzen(neu, ziel, bytes, &grund))
            throw platform::Fehler(NichtGeschrieben(ziel, grund));
    };
    const core::IniRecord& ini = kontest_.Ini();
    QByteArray stfBytes;
    try {
        QFile log(core::Kontest::LogPfad());
        if (!platform::RegulaerOeffnen(log, QIODevice::ReadOnly))
            throw platform::Fehler(
                QStringLiteral("Die Logdatei LOG.TXT kann nicht gelesen werden."));
        // The STF is built in memory so its claimed figures can be read back from the same bytes
        // once it is written.
        QBuffer puffer(&stfBytes);
        puffer.open(QIODevice::WriteOnly);
        const exporte::ExportErgebnis e =
            exporte::StfExport(log, puffer, stf, ini, kontest_.QsoNummer(), scoring::MultisText(a),
                               scoring::PunkteText(a), QString::fromLatin1(platform::DateiVersion),
                               naehte_.uhr.Jetzt());
        // A log without QSOs fails the whole set.
        if (!e.geschrieben)
            throw platform::Fehler(QStringLiteral("Keine QSOs in LOG.TXT."));
        schreiben(stf, stfBytes);

        QByteArray adiBytes;
        QBuffer adiPuffer(&adiBytes);
        adiPuffer.open(QIODevice::WriteOnly);
        // The same open log is read again from its start for the ADIF export.
        log.seek(0);
        exporte::AdifExport(log, adiPuffer, adi);
        schreiben(adi, adiBytes);

        try {
            naehte_.pdfSchreiben(pdf);
        } catch (const platform::Fehler& f) {
            throw platform::Fehler(NichtGeschrieben(pdf, f.Text()));
        }
    } catch (const platform::Fehler& f) {
        // Removes all three target names, including files written in this run and files of the
        // same names from an earlier run.
        wegraeumen();
        return f.Text();
    }

    stf_ = stf;
    pdf_ = pdf;
    // The figures shown and mailed are those the STF file states, so they always match what was
    // written.
    qsos_ = StfWert(stfBytes, "ClaimedQSO");
    multis_ = StfWert(stfBytes, "ClaimedMult");
    punkte_ = StfWert(stfBytes, "ClaimedScore");
    // The German locale groups the byte counts: 12345 shows as "12.345".
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    lblDateien->setText(
        QStringLiteral("Dateien für den Auswerter in %1:").arg(QDir::toNativeSeparators(ordner)));
    for (const QString& d : {stf, pdf, adi})
        lstDateien->addItem(
            QStringLiteral("%1  (%2 Bytes)")
                .arg(QFileInfo(d).fileName(), deutsch.toString(QFileInfo(d).size())));
    lstDateien->addItem(QStringLiteral("Beansprucht: %1 QSOs, %2 Multiplikatoren, %3 Punkte")
                            .arg(qsos_, multis_, punkte_));
    return {};
}

void TLogEinreichenDlg::btnEMailClick() {
    if (stf_.isEmpty())
        return;
    // Saved first, so a mailed address is kept even if the field was never left.
    AdresseSpeichern();
    const core::IniRecord& ini = kontest_.Ini();
    core::EMailInhalt inhalt;
    inhalt.adresse = edtAdresse->text();
    inhalt.kontest = ini.Kontestbezeichnung;
    inhalt.call = ini.Stationscall;
    inhalt.name = ini.FDmanagerName;
    inhalt.qsos = qsos_;
    inhalt.multis = multis_;
    inhalt.punkte = punkte_;
    inhalt.stfPfad = stf_;
    inhalt.pdfPfad = pdf_;
    const platform::EMailProgramm::Ergebnis r =
        platform::EMailProgramm::Starte(core::EMailArgumente(inhalt));
    if (r.gestartet)
        return;
    // The files can still be attached by hand.
    naehte_.meldungen.Zeige(r.fehler);
    btnOrdnerClick();
}

void TLogEinreichenDlg::btnOrdnerClick() {
    naehte_.shell.OeffneDatei(Ordner());
}

void TLogEinreichenDlg::btnAbschliessenClick() {
    // Closing needs files written since this opening, because Oeffnen forgets earlier ones.
    if (stf_.isEmpty()) {
        naehte_.meldungen.Zeige(QStringLiteral(
            "Der Abend wird erst abgeschlossen, wenn die Dateien für den Auswerter erzeugt sind "
            "(\"Dateien erzeugen\")."));
        return;
    }
    const QString name = core::ArchivNameVorschlag(
        core::Kontest::LogPfad(), core::AbendDatum(kontest_.Log()), kontest_.Ini().Stationscall);
    // Any answer other than "Ja" leaves the evening open.
    if (naehte_.meldungen.Frage(QString::fromUtf8(AbschlussFrageText).arg(name),
                                platform::Knoepfe::JaNeinVorsicht) != platform::Knopf::Ja)
        return;
    const core::Kontest::Abschluss a = kontest_.AbendAbschliessen();
    if (!a.ok) {
        naehte_.meldungen.Warnung(a.meldung);
        return;
    }
    // The files belong to the closed evening, so they are forgotten before the dialog is accepted.
    DateienVergessen();
    accept();
}

void TLogEinreichenDlg::AdresseSpeichern() {
    const QString adresse = edtAdresse->text();
    // An unchanged address writes nothing, so repeated calls from editing, mailing and done cost
    // no write.
    if (adresse == gespeicherteAdresse_)
        return;
    try {
        platform::IniDatei ini(platform::EinstellungsDatei());
        core::EinsendeAdresseSchreiben(ini, adresse);
        // Remembered only after a successful write, so a failed write is tried again, and warned
        // about again, on the next call.
        gespeicherteAdresse_ = adresse;
    } catch (const platform::Fehler& f) {
        naehte_.meldungen.Warnung(f.Text());
    }
}

void TLogEinreichenDlg::done(int ergebnis) {
    // Every way out, whether "Schließen", Escape or accept after closing the evening, saves the
    // address first.
    AdresseSpeichern();
    QDialog::done(ergebnis);
}

} // namespace dialogs
