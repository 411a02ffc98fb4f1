/*
 * Reads and writes column-format entries, each an optional alignment character and a width in one
 * locale's number form without group separators, so a written width reads back the same.
 * NormiereFormat rewrites whole formats entry by entry through that pair. ErsetzeMakros fills cell
 * macros, and WandleFreundlich turns &-codes into a line of cells and a matching format.
 */
#include "report/Spaltenformat.h"
#include "platform/Gebietsschema.h"
#include "platform/Uhr.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace report {
namespace {

// Numbers in the locale's form, but never with group separators: "1.000" is not a width in a
// German format, and a written width must read back the same.
QLocale Zahlen() {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}

QChar Zeichen(Ausrichtung a) {
    switch (a) {
    case Ausrichtung::Rechts:
        return u'>';
    case Ausrichtung::Mitte:
        return u'^';
    case Ausrichtung::Links:
        break;
    }
    return u'<';
}

} // namespace

// Without a leading '<', '>' or '^' the entry stays Links. In a comma locale "^17,5" gives Mitte
// and 17.5, ">" gives Rechts with standardBreite, and "-5" keeps the negative width.
Spaltenformat LiesSpaltenformat(QStringView eintrag, double standardBreite) {
    Spaltenformat f;
    f.breite = standardBreite;
    if (!eintrag.isEmpty()) {
        const QChar c = eintrag.front();
        if (c == u'<' || c == u'>' || c == u'^') {
            f.ausrichtung = c == u'<'   ? Ausrichtung::Links
                            : c == u'>' ? Ausrichtung::Rechts
                                        : Ausrichtung::Mitte;
            eintrag = eintrag.mid(1);
        }
    }
    if (!eintrag.isEmpty()) {
        bool ok = false;
        const double b = Zahlen().toDouble(eintrag, &ok);
        // An infinite or NaN reading keeps the default width.
        if (ok && std::isfinite(b))
            f.breite = b;
    }
    return f;
}

// 'g' drops trailing zeros: Rechts with 20 is written as ">20", and Mitte with 76.2 in a comma
// locale as "^76,2".
QString SchreibeSpaltenformat(const Spaltenformat& format) {
    const double b = format.breite == 0 ? 0.0 : format.breite; // no "-0"
    // Fifteen significant digits, the precision a width can be typed with: a width converted
    // between inches and millimetres keeps no digits of the binary arithmetic (76,2, never
    // 76,19999999999999).
    return Zeichen(format.ausrichtung) + Zahlen().toString(b, 'g', 15);
}

QString NormiereFormat(const QString& format, QChar trenner, double standardBreite, double faktor) {
    if (format.isEmpty())
        return format;
    QStringList eintraege;
    // Empty entries count too: "<17||>35" with standardBreite 10 becomes "<17|<10|>35". With
    // faktor 25.4, "<3" becomes "<76.2" in a point locale. A product that overflows falls back to
    // standardBreite, unscaled.
    for (const QStringView e : QStringView(format).split(trenner)) {
        Spaltenformat f = LiesSpaltenformat(e, standardBreite);
        f.breite *= faktor;
        if (!std::isfinite(f.breite))
            f.breite = standardBreite;
        eintraege << SchreibeSpaltenformat(f);
    }
    return eintraege.join(trenner);
}

QString ErsetzeMakros(const QString& text, const Makrowerte& werte, const platform::Uhr& uhr) {
    // The clock is read once, so date and time are of one instant. {$TITLE} goes last, so a title
    // holding "{$PAGE}" stays as written; unknown macros are left as they are.
    if (!text.contains(QLatin1String("{$")))
        return text;
    QString t = text;
    t.replace(QLatin1String("{$LINE}"), QString::number(werte.zeile));
    t.replace(QLatin1String("{$PAGE}"), QString::number(werte.seite));
    if (t.contains(QLatin1String("{$DATE}")) || t.contains(QLatin1String("{$TIME}"))) {
        const QDateTime jetzt = uhr.Jetzt();
        t.replace(QLatin1String("{$DATE}"), platform::KurzesDatum(jetzt.date()));
        t.replace(QLatin1String("{$TIME}"), platform::LangeZeit(jetzt.time()));
    }
    t.replace(QLatin1String("{$TITLE}"), werte.titel);
    return t;
}

KopfFusszeile WandleFreundlich(const QString& freundlich, QChar trenner, double breiteGesamt,
                               const QString& dateiName, const QDateTime& jetzt) {
    QString zeile;
    QString spalten; // one alignment character per column
    // An empty value, such as no file name, still puts one blank into the line.
    auto Text = [&zeile](const QString& s) { zeile += s.isEmpty() ? QStringLiteral(" ") : s; };
    // A column code opens a new cell. Text before the first column code forms an implicit
    // left-aligned first column, which gets its '<' here when the second column opens.
    auto Spalte = [&](QChar ausrichtung) {
        if (!zeile.isEmpty()) {
            if (spalten.isEmpty())
                spalten += u'<';
            zeile += trenner;
        }
        spalten += ausrichtung;
    };
    for (qsizetype i = 0; i < freundlich.size(); ++i) {
        const QChar c = freundlich.at(i);
        if (c != u'&') {
            zeile += c;
            continue;
        }
        // A trailing & reads as a blank code; an unknown code becomes a blank and is consumed.
        const QChar code = i + 1 < freundlich.size() ? freundlich.at(++i) : QChar(u' ');
        switch (code.unicode()) {
        case u'&':
            zeile += u'&';
            break;
        case u'D':
            Text(platform::LangesDatum(jetzt.date()));
            break;
        case u'd':
            Text(platform::KurzesDatum(jetzt.date()));
            break;
        case u'T':
            Text(platform::LangeZeit(jetzt.time()));
            break;
        case u't':
            Text(platform::KurzeZeit(jetzt.time()));
            break;
        case u'F':
            Text(dateiName);
            break;
        case u'f':
            Text(QFileInfo(dateiName).fileName());
            break;
        case u'p':
            zeile += QLatin1String("{$PAGE}");
            break;
        case u'i':
            zeile += QLatin1String("{$TITLE}");
            break;
        case u'l':
            Spalte(u'<');
            break;
        case u'c':
            Spalte(u'^');
            break;
        case u'r':
            Spalte(u'>');
            break;
        default:
            zeile += u' ';
            break;
        }
    }
    if (spalten.isEmpty())
        spalten += u'<';

    // Trace: "Kopf&cMitte&rSeite &p" gives "Kopf|Mitte|Seite {$PAGE}" and "<^>". With 180 in
    // total, each column is 60.00 wide, written with two decimals.
    const QString breite = Zahlen().toString(breiteGesamt / spalten.size(), 'f', 2);
    QStringList format;
    for (const QChar a : std::as_const(spalten))
        format << a + breite;
    return {zeile, format.join(trenner)};
}

} // namespace report
