// Sending the log in: the date of the evening, the names of the files and folders the evaluator
// gets, the evaluator's address in Log.ini, and the arguments of the mail program.
#pragma once

#include "core/LogSpalten.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace platform {
class IniDatei;
}

namespace core {

inline constexpr auto EinsendeOrdner = "Einsendung";

// The date and time of a QSO as the log holds them: "dd.mm.yyyy" and "hh:mm:ss" (or "hh:mm",
// as a hand-edited log may have it). Nothing for a text that is no valid value.
std::optional<QDate> QsoDatum(const QString& datum);
std::optional<QTime> QsoZeit(const QString& zeit);

// The date most QSOs carry; a tie goes to the earliest of the tied dates (an evening that runs
// past midnight began on the earlier one). QSOs whose date is no valid value do not count.
// Nothing for a log without such a QSO.
std::optional<QDate> HaeufigstesDatum(const LogSpalten& log);
// The same as "yyyy-MM-dd", the form the names of the evening's files carry; empty without one.
QString AbendDatum(const LogSpalten& log);

// The station call as a part of a file or folder name: trimmed, and every character other than
// the ASCII letters, the digits and "-" becomes "-" (DA0XYZ/P gives DA0XYZ-P). The names are
// attached to mails and copied to other systems, so "\", ":", "*", "?", quotes, blanks, control
// characters and NUL are out, and no name can start with "." or climb out of its folder.
QString DateinamenCall(const QString& call);

// "2026-10-14_DA0XYZ-P": the evening's folder below Einsendung, and the stem of the archived log.
QString AbendName(const QString& datum, const QString& call);
// "DA0XYZ-P_2026-10-14.stf" for the endung "stf": the files in the evening's folder.
QString EinsendeDateiName(const QString& datum, const QString& call, const QString& endung);

// The evaluator's mail address: Log.ini, section "Einsendung", key "Adresse"; empty by default.
QString EinsendeAdresseLesen(const platform::IniDatei& ini);
void EinsendeAdresseSchreiben(platform::IniDatei& ini, const QString& adresse);

// What the mail to the evaluator says; the figures as the STF file states them.
struct EMailInhalt {
    QString adresse;
    QString kontest; // Kontestbezeichnung
    QString call;    // Stationscall
    QString name;    // FDmanagerName, signs the mail
    QString qsos, multis, punkte;
    QString stfPfad, pdfPfad;
};

// The subject line: "<Kontestbezeichnung> <Stationscall>".
QString EMailBetreff(const EMailInhalt& inhalt);
QString EMailText(const EMailInhalt& inhalt);
// The arguments of xdg-email: "--utf8" (Qt hands arguments over in UTF-8, whatever the locale
// says), subject, body, the STF and the PDF attached, then the address; an empty address is left
// out and the mail program asks for it.
QStringList EMailArgumente(const EMailInhalt& inhalt);

} // namespace core
