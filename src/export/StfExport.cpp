// LOG.STF: the keyword header with the station data and the claimed result, then one
// fixed-column line per QSO.
#include "export/Exporte.h"

#include "core/Baender.h"
#include "core/LogDatei.h"
#include "export/LogQuelle.h"
#include "platform/Codepage.h"

#include <algorithm>

namespace exporte {
namespace {

// Width of the key column in header lines: the longest key used, "ClaimedScore", has 12
// characters, so every key is followed by at least one blank before its value.
constexpr qsizetype SchluesselBreite = 13;

// Windows-1252 bytes for the text; a character that code page lacks becomes '?'.
QByteArray Ansi(const QString& text) {
    return platform::TextNachAnsi(text);
}
// Goes through Windows-1252 first and then to code page 850, so a character missing from 1252 is
// already '?' before the second step.
QByteArray Oem(const QString& text) {
    return platform::AnsiNachOem(platform::TextNachAnsi(text));
}

// The file's bytes and the number of its lines, which the closing message reports.
struct Ausgabe {
    QByteArray bytes;
    int zeilen = 0;

    // Each line ends in CR LF on every platform, and every line counts, header and marker lines
    // included.
    void Zeile(QByteArrayView zeile) {
        bytes.append(zeile);
        bytes.append("\r\n");
        ++zeilen;
    }
    // The key padded to 13 characters, directly followed by the value; an empty value leaves
    // the padded key with its trailing blanks.
    void SchluesselZeile(const char* schluessel, QByteArrayView wert) {
        // Padding never cuts: "MyCall" (6 characters) gets 7 blanks and then the value, but a key
        // longer than 13 characters would run straight into its value.
        Zeile(PadRechts(schluessel, SchluesselBreite).append(wert));
    }
};

// What follows the first ":" and the one character after it ("Multis: 7" gives "7").
QString NachDoppelpunkt(const QString& caption) {
    const qsizetype p = caption.indexOf(u':');
    // Without a colon the whole caption is returned; with the colon as last character, mid starts
    // past the end and gives an empty string.
    return p < 0 ? caption : caption.mid(p + 2);
}

// Clamped to the text: a start past the end gives empty bytes, and a short field gives a short
// piece. An 8-byte date field yields only 2 bytes for the year slice at offset 6, so the line gets
// shorter instead of failing.
QByteArray Stueck(QByteArrayView text, qsizetype von, qsizetype laenge) {
    if (von >= text.size())
        return {};
    return text.sliced(von, std::min(laenge, text.size() - von)).toByteArray();
}

// A blank separator, then the value, then blanks up to `breite`. A 3-byte value in width 10 takes
// 11 bytes in all; a longer value is not cut and shifts every later column to the right.
void Spalte(QByteArray& ziel, QByteArrayView wert, qsizetype breite) {
    ziel.append(' ');
    ziel.append(wert);
    for (qsizetype i = wert.size(); i < breite; ++i)
        ziel.append(' ');
}

} // namespace

// Right-pads with blanks to `n`; a text already `n` long or longer is returned as it is.
QByteArray PadRechts(QByteArray text, qsizetype n) {
    if (text.size() < n)
        text.append(n - text.size(), ' ');
    return text;
}

// Empty bytes for a band the table does not know. The result points into the band entry's own
// text, so that entry must outlive it; StfQsoZeile copies it into its line at once.
QByteArray StfBandText(QByteArrayView band) {
    // The table's own bytes, not copied: this runs once per line of the file.
    const core::Band* b = core::BandZuText(band);
    return b ? QByteArray::fromRawData(b->stf, qstrlen(b->stf)) : QByteArray();
}

// Writes the columns in the order the QsoOrder header line names: date f[1], time f[2], band f[8],
// mode f[10], call f[3], sent report f[4], sent f[5], received report f[6], received f[7]. `f`
// needs at least 11 entries, since the indexing is not checked.
QByteArray StfQsoZeile(const QList<QByteArray>& f) {
    QByteArray z;
    // Fixed parts take 77 bytes: indent, date, time and blanks make 19, and the six columns add
    // 7+11+4+16+4+16 = 58. That leaves 7 bytes for the band text; a longer line simply grows.
    z.reserve(84);
    // Every QSO line starts with a five-blank indent.
    z.append("     ");
    // dd.mm.yyyy becomes yyyymmdd and hh:mm:ss becomes hhmm, copied as they stand.
    z.append(Stueck(f[1], 6, 4)).append(Stueck(f[1], 3, 2)).append(Stueck(f[1], 0, 2));
    z.append(' ');
    z.append(Stueck(f[2], 0, 2)).append(Stueck(f[2], 3, 2));
    z.append(' ');
    z.append(StfBandText(f[8]));
    Spalte(z, Getrimmt(f[10]), 6);
    Spalte(z, Getrimmt(f[3]), 10);
    Spalte(z, Getrimmt(f[4]), 3);
    Spalte(z, Getrimmt(f[5]), 15);
    Spalte(z, Getrimmt(f[6]), 3);
    Spalte(z, Getrimmt(f[7]), 15);
    return z;
}

namespace {

// The whole file in `out`; nothing when the log holds no more than its header.
ExportErgebnis StfBauen(const QByteArray& log, const QString& zielPfad,
                        const core::IniRecord& station, int qsoNummer, const QString& panel3,
                        const QString& pnlQsoPunkte, const QString& dateiVersion,
                        const QDateTime& jetzt, QByteArray& inhalt) {
    // Splits at CR, LF or CR LF; the views point into `log`, which lives for the whole call.
    const QList<QByteArrayView> zeilen = DateiZeilen(log);
    ExportErgebnis ergebnis;
    ergebnis.ziel = zielPfad;
    // `ergebnis` keeps geschrieben false and `inhalt` stays untouched, so the callers write no
    // file and an existing target is left as it was.
    if (zeilen.size() <= 1)
        return ergebnis;

    Ausgabe out;
    // About 2 KB for the header and 83 bytes for each log line, so appending rarely reallocates.
    out.bytes.reserve(2048 + zeilen.size() * 83);

    const QDate d = jetzt.date();
    const QTime t = jetzt.time();
    out.Zeile("STF1");
    // Only digits, dots, blanks and a colon come out of the format, so toLatin1 loses nothing.
    out.Zeile(QString::asprintf("#Data written \"%02d.%02d.%04d  %02d:%02d\"", d.day(), d.month(),
                                d.year(), t.hour(), t.minute())
                  .toLatin1());
    out.Zeile("#STF-Export generated with TARVEX Version " + Ansi(dateiVersion) + "  Infos at " +
              InfoAdresse);
    out.Zeile("Header");
    // Converted once, because the same text fills both the Contest and the Category line.
    const QByteArray kontest = Oem(station.Kontestbezeichnung);
    out.SchluesselZeile("Contest", kontest);
    out.SchluesselZeile("MyCall", Ansi(station.Stationscall));
    out.SchluesselZeile("Operator", Ansi(station.Operators));
    out.SchluesselZeile("Category", kontest);
    out.SchluesselZeile("MailAddress", Oem(station.FDmanagerName));
    out.SchluesselZeile("MailAddress", Oem(station.FDmanagerStr));
    out.SchluesselZeile("MailAddress", Oem(station.FDmanagerOrt));
    out.SchluesselZeile("EMail", {});
    out.SchluesselZeile("ClaimedQSO", QByteArray::number(qsoNummer));
    out.SchluesselZeile("ClaimedPts", QByteArray::number(qsoNummer));
    // The claimed multiplier and score are taken from the display captions as they read, not
    // computed here.
    out.SchluesselZeile("ClaimedMult", Ansi(NachDoppelpunkt(panel3)));
    out.SchluesselZeile("ClaimedScore", Ansi(NachDoppelpunkt(pnlQsoPunkte)));
    out.SchluesselZeile("Club", {});
    out.SchluesselZeile("Specific", Ansi(station.FDmanagerDOK));
    out.SchluesselZeile("Power", {});
    out.SchluesselZeile("Soapbox", {});
    out.SchluesselZeile("Soapbox", {});
    out.SchluesselZeile("QsoOrder", "Date Time Band Mode Call SRst Sent RRst Rcvd");
    out.Zeile("EndHeader");
    out.Zeile("");
    out.Zeile("QsoList");
    // The callback runs for each QSO line in file order, so the lines land between QsoList and
    // EndQSOList. The return value is the number of lines that could not be placed.
    ergebnis.unklareZeilen = QsoZeilenDurchgehen(
        zeilen, [&out](const QList<QByteArray>& felder) { out.Zeile(StfQsoZeile(felder)); });
    out.Zeile("EndQSOList");

    inhalt = std::move(out.bytes);
    // Reading the counter after the move is sound, because only `bytes` was moved out.
    const int anzahl = out.zeilen;
    ergebnis.geschrieben = true;
    // Counts every written line, not just QSOs: the header block up to QsoList is 25 lines, plus
    // EndQSOList, so a log with 3 QSOs reports 29.
    ergebnis.saetze = anzahl;
    // CR between path and count gives the message a line break.
    ergebnis.meldung = QStringLiteral("STF Datei ") + zielPfad + QChar(u'\r') +
                       QStringLiteral("geschrieben mit ") + QString::number(anzahl) +
                       QStringLiteral(" Sätzen") + UnklarHinweis(ergebnis.unklareZeilen);
    return ergebnis;
}

} // namespace

// Reads the log from a device, using the log file's usual name in messages, and writes to `ziel`
// only when the log held more than its first line.
ExportErgebnis StfExport(QIODevice& log, QIODevice& ziel, const QString& zielName,
                         const core::IniRecord& station, int qsoNummer, const QString& panel3,
                         const QString& pnlQsoPunkte, const QString& dateiVersion,
                         const QDateTime& jetzt) {
    QByteArray inhalt;
    const ExportErgebnis e =
        StfBauen(LogLesen(log, QString::fromLatin1(core::LogDateiName)), zielName, station,
                 qsoNummer, panel3, pnlQsoPunkte, dateiVersion, jetzt, inhalt);
    // The content is complete before anything reaches the target, so a log without QSO lines
    // leaves `ziel` unwritten.
    if (e.geschrieben)
        ZielSchreiben(ziel, inhalt, zielName);
    return e;
}

// Same as the device variant, but for files named by path.
ExportErgebnis StfExport(const QString& logPfad, const QString& zielPfad,
                         const core::IniRecord& station, int qsoNummer, const QString& panel3,
                         const QString& pnlQsoPunkte, const QString& dateiVersion,
                         const QDateTime& jetzt) {
    QByteArray inhalt;
    const ExportErgebnis e = StfBauen(LogLesen(logPfad), zielPfad, station, qsoNummer, panel3,
                                      pnlQsoPunkte, dateiVersion, jetzt, inhalt);
    if (e.geschrieben)
        ZielSchreiben(zielPfad, inhalt);
    return e;
}

} // namespace exporte
