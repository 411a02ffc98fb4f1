/*
 * Runs one update check synchronously: Pruefen creates the per-check state on its own stack and
 * hands it to Ablauf, which goes through these steps in order: connection test, control file,
 * version decision, actions, "whatsnew", file list, downloads, "runafter", clean-up and restart.
 * Each step returns false to end the chain; clean-up still runs afterwards. The member lauf_
 * points at that state only while Pruefen is running, and netz_ exists only from the connection
 * test to the clean-up. Abbrechen only sets abbruch_ and breaks off the transfer. Melde then falls
 * silent, and the steps stop at their next check of the flag.
 */
#include "dialogs/UpdateChecker.h"

#include "dialogs/MsEntpacken.h"
#include "dialogs/Neustart.h"
#include "dialogs/Uebertragung.h"
#include "dialogs/UpdateDateien.h"
#include "platform/Codepage.h"
#include "platform/Meldungen.h"
#include "platform/Pfade.h"
#include "platform/ProfilDatei.h"
#include "platform/Programmstart.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInformation>
#include <QProcess>
#include <QTemporaryFile>
#include <QUrl>
#include <map>
#include <optional>
#include <vector>

namespace dialogs {
namespace {

// Status texts shared by several steps; NichtLadbar and ProzessFehler get the address or the error
// text appended.
const QString Aktuell = QStringLiteral("Ihre Version ist aktuell. Keine neue Version gefunden");
const QString NeueVersion = QStringLiteral("Neue Version gefunden: ");
const QString NichtLadbar = QStringLiteral("Updatedatei kann nicht geladen werden : ");
const QString ProzessFehler = QStringLiteral("Fehler beim bearbeiten des Update-Prozesses : ");

// The control file writes a line break as the two characters backslash and n.
QString MitZeilenumbruch(QString text) {
    // The pattern is the two characters backslash and n, not a line break. "Zeile1\nZeile2" as
    // written in the file becomes two lines separated by the carriage return the program's boxes
    // use.
    return text.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
}

// The log in the current directory and the settings are never replaced by a download.
bool Geschuetzt(const QString& ziel) {
    const QFileInfo datei(ziel);
    const QFileInfo log(QDir::current().filePath(QStringLiteral("LOG.TXT")));
    const QFileInfo einstellungen(platform::EinstellungsDatei());
    const auto gleich = [&](const QFileInfo& geschuetzt) {
        // Both directory and name must match, the name without regard to case. So "log.txt" or
        // "Log.Txt" in the current directory is protected, but LOG.TXT in any other directory is
        // not.
        return datei.absoluteDir() == geschuetzt.absoluteDir() &&
               datei.fileName().compare(geschuetzt.fileName(), Qt::CaseInsensitive) == 0;
    };
    return gleich(log) || gleich(einstellungen);
}

// The restart helper, which the program carries packed, written to its place.
bool SchreibeHelfer(const QString& ziel, QString* fehler) {
    QFile quelle(QStringLiteral(":/tarvex/upd.ex_"));
    // The temporary file lies in the target's own directory, and Qt replaces the XXXXXX of the
    // template with unique characters.
    QTemporaryFile teil(QFileInfo(ziel).absoluteDir().filePath(QStringLiteral("WUPDXXXXXX")));
    // A write shorter than the resource counts as a failure just like an open that failed.
    if (!quelle.open(QIODevice::ReadOnly) || !teil.open() ||
        teil.write(quelle.readAll()) != quelle.size() || !teil.flush()) {
        *fehler = quelle.isOpen() ? teil.errorString() : quelle.errorString();
        return false;
    }
    teil.close();
    if (!Einsetzen(teil.fileName(), ziel, fehler))
        return false;
    // On every earlier return the QTemporaryFile destructor deletes the partial file. Only after
    // Einsetzen succeeded is that removal switched off.
    teil.setAutoRemove(false);
    return true;
}

} // namespace

// The state of one check, living on the stack of Pruefen; nothing in it outlives the check.
struct TUpdateChecker::Lauf {
    struct Datei {
        QString url; // place-holders resolved
        QString targetdir;
        bool compressed = false;
    };

    // Filled by Ablauf before the control file is fetched, because the control file's own address
    // may contain place-holders.
    Platzhalter orte;
    QString steuerPfad;
    // Empty until the control file has been parsed; Eintrag dereferences it without a test.
    std::optional<platform::ProfilInhalt> steuer;
    bool appupdate = false;
    bool silentrestart = false;
    QString appname, appcomps;
    std::vector<Datei> dateien;
    // Set when a downloaded file's name appears in appcomps. Neustart needs this set and
    // neustartAbgesagt unset.
    bool neustartFaellig = false;
    // Set by any listed file that could not be downloaded or unpacked, so a partial update never
    // triggers the restart.
    bool neustartAbgesagt = false;
};

QString TUpdateChecker::StandardAdresse() {
    return QStringLiteral(TARVEX_UPDATE_URL);
}

TUpdateChecker::TUpdateChecker(UpdateNaehte naehte, QString steuerAdresse, QObject* eltern)
    : QObject(eltern), naehte_(naehte), steuerAdresse_(std::move(steuerAdresse)) {}

TUpdateChecker::~TUpdateChecker() = default;

bool TUpdateChecker::Pruefen() {
    if (laeuft_)
        return false;
    // Set before Ablauf runs, so a Pruefen call from a slot or a message box during the check is
    // refused.
    laeuft_ = true;
    abbruch_ = false;
    Lauf lauf;
    lauf_ = &lauf;
    // The guard runs on every exit, exceptions included. It clears lauf_ before the stack Lauf
    // disappears and drops the transfer object.
    struct Ende {
        TUpdateChecker* c;
        ~Ende() {
            c->lauf_ = nullptr;
            c->netz_.reset();
            c->laeuft_ = false;
        }
    } ende{this};
    Ablauf(lauf);
    return true;
}

void TUpdateChecker::Abbrechen() {
    // Outside a check there is nothing to stop, and abbruch_ is reset by the next Pruefen anyway.
    if (!laeuft_)
        return;
    abbruch_ = true;
    if (netz_)
        netz_->Abbrechen();
}

void TUpdateChecker::Melde(const QString& text, UpdateStatus status, int httpStatus) {
    // A stopped check says nothing more: its window is gone.
    if (!abbruch_)
        emit Status(text, status, httpStatus);
}

bool TUpdateChecker::Ja(const QString& frage, platform::Knoepfe knoepfe) const {
    // Any answer other than Ja, including closing the box, counts as a refusal.
    return naehte_.meldungen.Frage(frage, knoepfe) == platform::Knopf::Ja;
}

void TUpdateChecker::Ablauf(Lauf& lauf) {
    Melde(QStringLiteral("Prüfe Internetverbindung"));
    // An injected test takes precedence over the system's information. Leaving here skips the
    // clean-up messages, but there is neither a connection nor a control file to clean up yet.
    if (!(InternetVorhanden ? InternetVorhanden() : InternetVerbindungVorhanden()))
        return;
    Melde(QStringLiteral("Internetverbindung besteht"));
    netz_ = std::make_unique<Uebertragung>(QStringLiteral("UpdateChecker"));
    netz_->zeitlimitMs = ZeitlimitMs;
    lauf.orte.win = QFileInfo(platform::EinstellungsDatei()).absolutePath();
    lauf.orte.app = QDir::currentPath();
    lauf.orte.tmp = TempVerzeichnis.isEmpty() ? QDir::tempPath() : TempVerzeichnis;
    // The cleaned program directory loses any trailing separator, so absolutePath gives its
    // parent: "/opt/tarvex/" becomes "/opt".
    lauf.orte.pf = QFileInfo(QDir::cleanPath(platform::ProgrammVerzeichnis())).absolutePath();

    // The steps short-circuit in this order, and files are listed and fetched only when every
    // earlier step agreed.
    if (Steuerdatei(lauf) && VersionEntscheiden(lauf) && Aktionen(lauf) && WasIstNeuZeigen(lauf)) {
        Dateiliste(lauf);
        if (!lauf.dateien.empty()) {
            Herunterladen(lauf);
            Nachher(lauf);
        }
    }

    // Runs after every outcome, including a cancelled one (where Melde stays silent). The
    // downloaded control file is deleted from the temporary directory.
    Melde(QStringLiteral("Internetverbindung geschlossen"));
    netz_.reset();
    if (!lauf.steuerPfad.isEmpty())
        QFile::remove(lauf.steuerPfad);
    if (abbruch_)
        return;
    // Success only needs a non-empty file list, even if the operator declined the download or
    // single files failed.
    if (!lauf.dateien.empty())
        emit Success();
    Neustart(lauf);
}

bool TUpdateChecker::Lade(const QString& adresse, const QString& ziel, qint64 hoechstens) {
    Melde(QStringLiteral("Herunterladen : ") + adresse);
    const auto antwort = netz_->Lade(adresse, ziel, hoechstens);
    // Only Ok counts as success. Any other result than the two reported here ends with false and
    // no message of its own.
    switch (antwort.ergebnis) {
    case Uebertragung::Ergebnis::Ok:
        return true;
    case Uebertragung::Ergebnis::KeineAntwort:
        Melde(QStringLiteral("Datei nicht gefunden : ") + adresse, UpdateStatus::NichtGefunden);
        return false;
    case Uebertragung::Ergebnis::HttpFehler:
        Melde(QStringLiteral("Http-Status : ") + QString::number(antwort.httpStatus),
              UpdateStatus::HttpFehler, antwort.httpStatus);
        return false;
    default:
        return false;
    }
}

bool TUpdateChecker::Steuerdatei(Lauf& lauf) {
    const QString adresse = Aufgeloest(steuerAdresse_, lauf.orte);
    const QString name = DateiNameVon(adresse);
    const QString ziel = QDir(lauf.orte.tmp).filePath(name);
    // The name taken from the address must pass the name check before anything is fetched, and the
    // control file is capped at MaxSteuerGroesse.
    if (GueltigerDateiName(name) && Lade(adresse, ziel, MaxSteuerGroesse)) {
        // Recorded before parsing, so Ablauf deletes the file even when it cannot be parsed.
        lauf.steuerPfad = ziel;
        Melde(QStringLiteral("Update-Control Datei gefunden"));
        emit FileDownloaded(ziel);
        lauf.steuer = platform::ProfilInhalt::Lade(ziel);
        if (lauf.steuer)
            return !abbruch_;
    }
    Melde(QStringLiteral("Update-Control Datei nicht gefunden"), UpdateStatus::NichtGefunden);
    return false;
}

UpdateEintrag TUpdateChecker::Eintrag(const QString& sektion) const {
    const auto& s = *lauf_->steuer;
    UpdateEintrag e;
    e.newversion = s.LeseText(sektion, QStringLiteral("newversion"));
    // The defaults are newsize 0 and newchecksum -1 when the keys are missing; only localversion
    // goes through the place-holders.
    e.newsize = s.LeseGanzzahl(sektion, QStringLiteral("newsize"), 0);
    e.newchecksum = s.LeseGanzzahl(sektion, QStringLiteral("newchecksum"), -1);
    e.localversion = Aufgeloest(s.LeseText(sektion, QStringLiteral("localversion")), lauf_->orte);
    return e;
}

bool TUpdateChecker::VersionEntscheiden(Lauf& lauf) {
    const auto& s = *lauf.steuer;
    const QString anwendung = QStringLiteral("application");
    // These flags are on only for exactly 1; "yes" or 2 leave them off.
    lauf.appupdate = s.LeseGanzzahl(anwendung, QStringLiteral("appupdate"), 0) == 1;
    lauf.appname =
        AppnameGequotet(Aufgeloest(s.LeseText(anwendung, QStringLiteral("appname")), lauf.orte));
    lauf.appcomps = Aufgeloest(s.LeseText(anwendung, QStringLiteral("appcomps")), lauf.orte);
    lauf.silentrestart = s.LeseGanzzahl(anwendung, QStringLiteral("silentrestart"), 0) == 1;

    const QString update = QStringLiteral("update");
    const QString datum = s.LeseText(update, QStringLiteral("date"));
    bool neuer = false;
    if (!datum.isEmpty()) {
        Melde(QStringLiteral("Neue Version wurde gefunden (nach Datum)"));
        const auto neu = DatumZeit(datum, s.LeseText(update, QStringLiteral("time")));
        // A date that cannot be read counts as no newer version. Example: installed 01.03.2020,
        // file dated 15.04.2020: newer.
        if (neu && InstallierteVersionVom() < *neu) {
            Melde(NeueVersion + neu->date().toString(QStringLiteral("dd.MM.yyyy")),
                  UpdateStatus::NeueVersion);
            neuer = true;
        } else {
            Melde(Aktuell, UpdateStatus::KeineNeuere);
        }
    }
    // A non-empty "unconditional" lets the check go on although no newer version was found, for
    // instance after the "aktuell" message of the date path.
    if (!neuer && !s.LeseText(update, QStringLiteral("unconditional")).isEmpty())
        return true;
    // Without a date the decision falls to IstNeuer on the [update] entry. The step message names
    // the method only when the entry has a comparison value and a local file.
    if (datum.isEmpty()) {
        const UpdateEintrag e = Eintrag(update);
        if (HatVergleichswert(e) && !e.localversion.isEmpty()) {
            switch (VergleichFuer(e)) {
            case Vergleich::Pruefsumme:
                Melde(QStringLiteral("Neue Version wurde gefunden (nach Prüfsumme)"));
                break;
            case Vergleich::Dateigroesse:
                Melde(QStringLiteral("Neue Version wurde gefunden (nach Dateigröße)"));
                break;
            case Vergleich::Versionsinfo:
                Melde(QStringLiteral("Neue Version wurde gefunden (nach Versionsinfo)"));
                break;
            }
        }
        const auto ergebnis = IstNeuer(e);
        neuer = ergebnis.neuer;
        Melde(neuer ? NeueVersion + ergebnis.version : Aktuell,
              neuer ? UpdateStatus::NeueVersion : UpdateStatus::KeineNeuere);
    }
    return neuer && !abbruch_;
}

void TUpdateChecker::StarteBefehl(const QString& befehl) {
    // A command line from the network runs only on a deliberate "Ja"; Enter declines it.
    if (!Ja(QStringLiteral("Die Update-Control Datei möchte dieses Programm starten:\r\r") +
                befehl + QStringLiteral("\r\rSoll es gestartet werden ?"),
            platform::Knoepfe::JaNeinVorsicht))
        return;
    // Quoted parts stay together, so "\"C:/A B/x.exe\" -q" gives the program "C:/A B/x.exe" and
    // one argument "-q". A line of blanks gives nothing to start.
    QStringList teile = QProcess::splitCommand(befehl);
    if (teile.isEmpty())
        return;
    const QString programm = teile.takeFirst();
    QString fehler;
    if (!naehte_.start.Starte(programm, teile, QDir::currentPath(), &fehler))
        Melde(ProzessFehler + fehler, UpdateStatus::ProzessFehler);
}

void TUpdateChecker::OeffneAdresse(const QString& adresse) {
    // Only web addresses: a file or program address from the server is never handed to the
    // desktop.
    const QUrl url(adresse, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (schema != u"http" && schema != u"https"))
        return;
    if (Ja(QStringLiteral("Die Update-Control Datei möchte diese Adresse öffnen:\r\r") + adresse +
           QStringLiteral("\r\rSoll sie geöffnet werden ?")))
        naehte_.shell.OeffneAdresse(url);
}

bool TUpdateChecker::Aktionen(Lauf& lauf) {
    const auto& s = *lauf.steuer;
    const QString aktion = QStringLiteral("action");
    // The order of the actions is fixed: message, HTML page, runbefore, link, question. msg and
    // query are shown without resolving place-holders; the other three are resolved.
    const QString msg = s.LeseText(aktion, QStringLiteral("msg"));
    if (!msg.isEmpty()) {
        Melde(QStringLiteral("Zusatzinformation vorhanden"));
        naehte_.meldungen.Information(MitZeilenumbruch(msg));
    }
    const QString html = Aufgeloest(s.LeseText(aktion, QStringLiteral("htmldlg")), lauf.orte);
    if (!html.isEmpty()) {
        Melde(QStringLiteral("HTML Zusatzinformation vorhanden"), UpdateStatus::HtmlZusatz);
        OeffneAdresse(html);
    }
    const QString vorher = Aufgeloest(s.LeseText(aktion, QStringLiteral("runbefore")), lauf.orte);
    if (!vorher.isEmpty())
        StarteBefehl(vorher);
    const QString link = Aufgeloest(s.LeseText(aktion, QStringLiteral("showURL")), lauf.orte);
    if (!link.isEmpty()) {
        Melde(QStringLiteral("Information auf Internet-Link vorhanden"));
        OeffneAdresse(link);
    }
    const QString frage = s.LeseText(aktion, QStringLiteral("query"));
    if (!frage.isEmpty()) {
        Melde(QStringLiteral("Abfrageinformation vorhanden"));
        // Only this question can end the check here. Refusals of the page, link or command do not.
        if (!Ja(MitZeilenumbruch(frage)))
            return false;
    }
    return !abbruch_;
}

bool TUpdateChecker::WasIstNeuZeigen(Lauf& lauf) {
    const auto& s = *lauf.steuer;
    const QString sektion = QStringLiteral("whatsnew");
    const QString adresse = s.LeseText(sektion, QStringLiteral("file"));
    if (adresse.isEmpty())
        return true;
    Melde(QStringLiteral("Was-ist-neu Information vorhanden"), UpdateStatus::WasIstNeu);
    const QString name = DateiNameVon(adresse);
    if (!GueltigerDateiName(name)) {
        Melde(NichtLadbar + adresse, UpdateStatus::NichtGefunden);
        // An unusable name is reported but does not stop the update.
        return true;
    }
    const QString pfad = QDir(lauf.orte.tmp).filePath(name);
    if (!Lade(adresse, pfad, MaxSteuerGroesse))
        return !abbruch_;
    QFile datei(pfad);
    QString text;
    if (datei.open(QIODevice::ReadOnly))
        text = platform::AnsiNachText(datei.readAll());
    datei.close();
    // The temporary copy is deleted as soon as it has been read.
    datei.remove();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    WasIstNeu neu;
    neu.caption = s.LeseText(sektion, QStringLiteral("caption"));
    neu.text = text;
    neu.okbtn = s.LeseText(sektion, QStringLiteral("okbtn"));
    neu.cancelbtn = s.LeseText(sektion, QStringLiteral("cancelbtn"));
    if (neu.okbtn.isEmpty())
        neu.okbtn = QStringLiteral("Ok");
    if (neu.cancelbtn.isEmpty())
        neu.cancelbtn = QStringLiteral("Cancel");
    // Without a display function the text counts as accepted; a refusal ends the check.
    if (ZeigeWasIstNeu && !ZeigeWasIstNeu(neu)) {
        Melde(QStringLiteral("Was-ist-neu nicht akzeptiert"), UpdateStatus::WasIstNeuAbgelehnt);
        return false;
    }
    return !abbruch_;
}

namespace {

// The sections "file1" to "fileN" present in the file, by their number. A number that names no
// section gives no entry.
std::map<qint32, QString> DateiSektionen(const platform::ProfilInhalt& s, qint32 anzahl) {
    std::map<qint32, QString> sektionen;
    for (const QString& name : s.Sektionen()) {
        if (!name.startsWith(QStringLiteral("file"), Qt::CaseInsensitive))
            continue;
        // The number is whatever follows "file", in any case.
        const QString nummer = name.mid(4);
        bool zahl = false;
        const qint32 n = nummer.toInt(&zahl);
        // The round trip rejects "file01" and "file+1". Bounding by anzahl ignores "file5" when
        // count is 3. For a number seen twice, emplace keeps the section met first.
        if (zahl && n >= 1 && n <= anzahl && QString::number(n) == nummer)
            sektionen.emplace(n, name);
    }
    return sektionen;
}

} // namespace

void TUpdateChecker::Dateiliste(Lauf& lauf) {
    const auto& s = *lauf.steuer;
    const qint32 anzahl = s.LeseGanzzahl(QStringLiteral("files"), QStringLiteral("count"), 0);
    // A missing or non-positive count lists nothing, and Ablauf then skips downloading and
    // Nachher.
    if (anzahl <= 0)
        return;
    Melde(QStringLiteral("Updateinstruktionen sind vorhanden"));
    for (const auto& [nummer, sektion] : DateiSektionen(s, anzahl)) {
        const UpdateEintrag e = Eintrag(sektion);
        const QString datum = s.LeseText(sektion, QStringLiteral("date"));
        bool behalten = false;
        // The date path is taken only with both a local file and a date. It keeps the entry when
        // the local file is missing or older, and drops it when the date cannot be read.
        if (!e.localversion.isEmpty() && !datum.isEmpty()) {
            const auto neu = DatumZeit(datum, s.LeseText(sektion, QStringLiteral("time")));
            const QFileInfo installiert(e.localversion);
            behalten = neu && (!installiert.exists() || installiert.lastModified() < *neu);
        } else {
            behalten = IstNeuer(e).neuer;
        }
        // The url is resolved now; targetdir stays raw until ZielVerzeichnis resolves it at
        // download time.
        if (behalten)
            lauf.dateien.push_back(
                {Aufgeloest(s.LeseText(sektion, QStringLiteral("url")), lauf.orte),
                 s.LeseText(sektion, QStringLiteral("targetdir")),
                 s.LeseGanzzahl(sektion, QStringLiteral("compressed"), 0) == 1});
    }
}

QString TUpdateChecker::ZielVerzeichnisFuer(const QString& url) const {
    const QString aktuell = QDir::currentPath() + u'/';
    // Outside a check, or before parsing, every file falls back to the current directory.
    if (!lauf_ || !lauf_->steuer)
        return aktuell;
    const auto& s = *lauf_->steuer;
    QString gesucht = url.trimmed();
    // One pair of matching outer quotes is stripped: "'a.zip'" becomes a.zip, while "'a.zip\""
    // stays as it is.
    if (gesucht.size() >= 2 && (gesucht.front() == u'"' || gesucht.front() == u'\'') &&
        gesucht.back() == gesucht.front())
        gesucht = gesucht.mid(1, gesucht.size() - 2);
    for (const auto& [nummer, sektion] :
         DateiSektionen(s, s.LeseGanzzahl(QStringLiteral("files"), QStringLiteral("count"), 0))) {
        // The comparison is exact and against the unresolved url. The first section in number
        // order wins.
        if (s.LeseText(sektion, QStringLiteral("url")) != gesucht)
            continue;
        const auto verzeichnis =
            ZielVerzeichnis(s.LeseText(sektion, QStringLiteral("targetdir")), lauf_->orte);
        return verzeichnis ? *verzeichnis + u'/' : aktuell;
    }
    return aktuell;
}

void TUpdateChecker::Herunterladen(Lauf& lauf) {
    // One question covers all files; declining still leads on to Nachher.
    if (!Ja(QStringLiteral("Neue Dateien jetzt herunterladen ?")))
        return;
    for (const auto& d : lauf.dateien) {
        if (abbruch_)
            return;
        const QString name = DateiNameVon(d.url);
        const auto verzeichnis = ZielVerzeichnis(d.targetdir, lauf.orte);
        const QString ziel = verzeichnis ? QDir(*verzeichnis).filePath(name) : QString();
        // The directory is created only after the name check and the protection test have passed.
        // Files are loaded without a size cap.
        bool gut = verzeichnis && GueltigerDateiName(name) && !Geschuetzt(ziel) &&
                   QDir().mkpath(*verzeichnis) && Lade(d.url, ziel);
        if (gut) {
            emit FileDownloaded(ziel);
            // A compressed file not ending in .CAB must be SZDD. Its unpacked name, which the
            // protection test also covers, is built from the stored missing character (0 if none).
            // A .CAB is kept as downloaded.
            if (d.compressed && !name.endsWith(QStringLiteral(".CAB"), Qt::CaseInsensitive)) {
                const QString entpackt = SzddZielName(name, SzddFehlendesZeichen(ziel).value_or(0));
                gut = MsFormatVon(ziel) == MsFormat::Szdd && !entpackt.isEmpty() &&
                      !Geschuetzt(QDir(*verzeichnis).filePath(entpackt)) &&
                      SzddEntpacken(ziel, QDir(*verzeichnis).filePath(entpackt));
            }
        }
        if (!gut) {
            Melde(NichtLadbar + d.url, UpdateStatus::NichtGefunden);
            lauf.neustartAbgesagt = true;
            // One failure does not stop the other files.
            continue;
        }
        // This is a substring test without regard to case: with appcomps "tarvex.exe;hilfe.chm",
        // fetching "Hilfe.chm" makes the restart due.
        if (lauf.appcomps.contains(name, Qt::CaseInsensitive))
            lauf.neustartFaellig = true;
    }
}

void TUpdateChecker::Nachher(Lauf& lauf) {
    if (abbruch_)
        return;
    const auto& s = *lauf.steuer;
    const QString aktion = QStringLiteral("action");
    // updateURL is only reported, never followed.
    if (!s.LeseText(aktion, QStringLiteral("updateURL")).isEmpty())
        Melde(QStringLiteral("URL Weiterleitungsinformation vorhanden"));
    const QString nachher = Aufgeloest(s.LeseText(aktion, QStringLiteral("runafter")), lauf.orte);
    if (!nachher.isEmpty())
        StarteBefehl(nachher);
    Melde(QStringLiteral("Bearbeitung der Update-Control Datei beendet"));
}

void TUpdateChecker::Neustart(Lauf& lauf) {
    // Every condition must hold: restart enabled, a name given, an application file fetched and no
    // file failed.
    if (!lauf.appupdate || lauf.appname.isEmpty() || !lauf.neustartFaellig || lauf.neustartAbgesagt)
        return;
    const QString programmVerzeichnis = platform::ProgrammVerzeichnis();
    // The helper would refuse to start a program from elsewhere; then the program stays open.
    if (!NeustartBefehl(lauf.appname, programmVerzeichnis)) {
        Melde(ProzessFehler + lauf.appname, UpdateStatus::ProzessFehler);
        return;
    }
    // silentrestart skips the question; "Nein" leaves the new files waiting.
    if (!lauf.silentrestart &&
        !Ja(QStringLiteral("Anwendung schließen um neue Dateien zu aktivieren ?")))
        return;
    const QDir temp(lauf.orte.tmp);
    // The helper is written packed as upd.ex_ and unpacked to upd in the temporary directory, then
    // made executable for everyone.
    const QString gepackt = temp.filePath(QStringLiteral("upd.ex_"));
    const QString helfer = temp.filePath(QStringLiteral("upd"));
    QString fehler;
    const bool gestartet =
        SchreibeHelfer(gepackt, &fehler) && SzddEntpacken(gepackt, helfer, &fehler) &&
        QFile::setPermissions(helfer, QFile::permissions(helfer) | QFileDevice::ExeOwner |
                                          QFileDevice::ExeGroup | QFileDevice::ExeOther) &&
        naehte_.start.Starte(helfer,
                             {QString::number(QCoreApplication::applicationPid()), lauf.appname,
                              lauf.appcomps, programmVerzeichnis},
                             QDir::currentPath(), &fehler);
    if (!gestartet) {
        Melde(ProzessFehler + fehler, UpdateStatus::ProzessFehler);
        return;
    }
    // The program ends only after the helper has been started.
    naehte_.start.BeendeProgramm();
}

bool InternetVerbindungVorhanden() {
    using Info = QNetworkInformation;
    // A backend is loaded once and then reused by later checks.
    if (!Info::instance())
        Info::loadBackendByFeatures(Info::Feature::Reachability);
    const Info* info = Info::instance();
    // With no backend, or none able to report reachability, a connection is assumed.
    if (!info || !info->supports(Info::Feature::Reachability))
        return true;
    // Only Disconnected counts as offline; an unknown state is treated as online.
    return info->reachability() != Info::Reachability::Disconnected;
}

QDateTime InstallierteVersionVom() {
    const QString datei = QFileInfo(platform::EinstellungsDatei())
                              .absoluteDir()
                              .filePath(QStringLiteral("Version.ini"));
    const QString produkt = QStringLiteral("Tarvex");
    const auto datum = DatumZeit(
        platform::ProfilLesen(datei, produkt, QStringLiteral("LastDate")).value_or(QString()),
        platform::ProfilLesen(datei, produkt, QStringLiteral("LastTime")).value_or(QString()));
    // The 1980 fallback makes any readable update date count as newer when Version.ini or its keys
    // are missing.
    return datum.value_or(QDateTime(QDate(1980, 1, 1), QTime(0, 0)));
}

} // namespace dialogs
