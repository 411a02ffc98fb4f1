/*
 * Helpers for sending the log to the evaluator. They parse the date and time fields of a log, find
 * the evening's most frequent date, and build file and folder names from that date and the station
 * call. They also read and store the evaluator's address and build the mail's subject, body and
 * xdg-email argument list from an EMailInhalt. Only the address functions touch Log.ini, and only
 * through the IniDatei passed in.
 */
#include "core/Einsendung.h"

#include "core/LogDatei.h"
#include "platform/ProfilDatei.h"

#include <QHash>

namespace core {
namespace {
const QString Sektion = QStringLiteral("Einsendung");
const QString AdressSchluessel = QStringLiteral("Adresse");
} // namespace

std::optional<QDate> QsoDatum(const QString& datum) {
    const QDate d = QDate::fromString(Getrimmt(datum), QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? std::optional(d) : std::nullopt;
}

std::optional<QTime> QsoZeit(const QString& zeit) {
    const QString z = Getrimmt(zeit);
    QTime t = QTime::fromString(z, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(z, QStringLiteral("HH:mm"));
    return t.isValid() ? std::optional(t) : std::nullopt;
}

std::optional<QDate> HaeufigstesDatum(const LogSpalten& log) {
    // Dates are counted by Julian day, so the tie rule can compare them as plain numbers.
    QHash<qint64, int> anzahl;
    for (const QString& text : log.SpalteDatum)
        if (const auto d = QsoDatum(text))
            ++anzahl[d->toJulianDay()];
    std::optional<qint64> bester;
    int besteAnzahl = 0;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        if (it.value() > besteAnzahl || (it.value() == besteAnzahl && it.key() < *bester)) {
            bester = it.key();
            besteAnzahl = it.value();
        }
    if (!bester)
        return std::nullopt;
    return QDate::fromJulianDay(*bester);
}

QString AbendDatum(const LogSpalten& log) {
    const auto d = HaeufigstesDatum(log);
    // Empty for a log with no valid date, so names built from it have no date part.
    return d ? d->toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString DateinamenCall(const QString& call) {
    QString s = Getrimmt(call);
    for (QChar& c : s) {
        // The check is per UTF-16 unit, so an umlaut becomes one dash and a character outside the
        // BMP becomes two; "DL1ÄB" gives "DL1-B".
        const char16_t u = c.unicode();
        const bool sicher = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                            (u >= u'0' && u <= u'9') || u == u'-';
        if (!sicher)
            c = u'-';
    }
    return s;
}

QString AbendName(const QString& datum, const QString& call) {
    return datum + u'_' + DateinamenCall(call);
}

QString EinsendeDateiName(const QString& datum, const QString& call, const QString& endung) {
    // Here the call comes first and the date second, the reverse of AbendName: call DA0XYZ/P with
    // endung "pdf" gives "DA0XYZ-P_<date>.pdf".
    return DateinamenCall(call) + u'_' + datum + u'.' + endung;
}

QString EinsendeAdresseLesen(const platform::IniDatei& ini) {
    return ini.LeseText(Sektion, AdressSchluessel, QString());
}

void EinsendeAdresseSchreiben(platform::IniDatei& ini, const QString& adresse) {
    // Stored trimmed, so a pasted address with blanks reads back without them.
    ini.SchreibeText(Sektion, AdressSchluessel, Getrimmt(adresse));
}

QString EMailBetreff(const EMailInhalt& inhalt) {
    return inhalt.kontest + u' ' + inhalt.call;
}

QString EMailText(const EMailInhalt& inhalt) {
    // The multi-argument arg fills %1 to %5 in one pass, so a "%" inside a call or contest name is
    // not substituted again.
    QString text = QStringLiteral("Hallo,\n\n"
                                  "anbei das Log von %1 zum %2, als STF-Datei und als "
                                  "PDF-Auswertung.\n\n"
                                  "Beanspruchte QSOs: %3\n"
                                  "Beanspruchte Multiplikatoren: %4\n"
                                  "Beanspruchte Punkte: %5\n\n"
                                  "73\n")
                       .arg(inhalt.call, inhalt.kontest, inhalt.qsos, inhalt.multis, inhalt.punkte);
    // When a name is given, it signs the mail below "73".
    if (!inhalt.name.isEmpty())
        text += inhalt.name + u'\n';
    return text;
}

QStringList EMailArgumente(const EMailInhalt& inhalt) {
    // Each option is followed by its value, and two separate --attach pairs carry the STF first
    // and then the PDF.
    QStringList a{QStringLiteral("--utf8"), QStringLiteral("--subject"), EMailBetreff(inhalt),
                  QStringLiteral("--body"), EMailText(inhalt),           QStringLiteral("--attach"),
                  inhalt.stfPfad,           QStringLiteral("--attach"),  inhalt.pdfPfad};
    const QString adresse = Getrimmt(inhalt.adresse);
    // The address is the only positional argument and comes last.
    if (!adresse.isEmpty())
        a.append(adresse);
    return a;
}

} // namespace core
