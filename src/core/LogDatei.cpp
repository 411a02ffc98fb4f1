#include "core/LogDatei.h"

#include "platform/Codepage.h"
#include "platform/Dateien.h"

#include <QFile>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace core {

namespace {
const QString MeldungFehlt = QStringLiteral("Kontestbeginn? Keinen Logfile gefunden: LOG.TXT");
const QString MeldungNeuer = QStringLiteral("Diese Datendatei gehört zu einer neueren "
                                            "Programmversion\n\rSie hat nicht das gleiche "
                                            "Format. Bitte Updaten!");
const QString MeldungSchreiben = QString::fromLatin1(LogSchreibfehler);
const QString MeldungSchliessen = QStringLiteral("Fehler beim Schließen des Logfiles");

enum class Version { Lesbar, Neuer, KeineZahl };

// The loader walks the file's bytes, the correction its decoded text; the rules below decide on
// ";", line ends and ASCII digits only, which Windows-1252 keeps as they are, so both see the
// same lines and fields.
char16_t Zeichen(QStringView v, qsizetype i) {
    return v[i].unicode();
}
char16_t Zeichen(QByteArrayView v, qsizetype i) {
    return static_cast<unsigned char>(v[i]);
}
qsizetype Semikolon(QStringView v) {
    return v.indexOf(u';');
}
qsizetype Semikolon(QByteArrayView v) {
    const void* p = std::memchr(v.data(), ';', size_t(v.size()));
    return p ? static_cast<const char*>(p) - v.data() : -1;
}

// Where the line that starts at `pos` ends: at its first CR or LF, or at the end of the text.
qsizetype ZeilenEnde(QStringView v, qsizetype pos) {
    while (pos < v.size() && v[pos] != u'\n' && v[pos] != u'\r')
        ++pos;
    return pos;
}
qsizetype ZeilenEnde(QByteArrayView v, qsizetype pos) {
    const char* anfang = v.data() + pos;
    const void* lf = std::memchr(anfang, '\n', size_t(v.size() - pos));
    const size_t bisLf =
        lf ? size_t(static_cast<const char*>(lf) - anfang) : size_t(v.size() - pos);
    const void* cr = std::memchr(anfang, '\r', bisLf);
    return pos + qsizetype(cr ? size_t(static_cast<const char*>(cr) - anfang) : bisLf);
}

qsizetype Semikolons(QStringView v) {
    return v.count(u';');
}
// Eight bytes at a time: a byte of the word is ";" exactly when it is zero after the XOR, and
// the expression below sets the top bit of each zero byte and of no other.
qsizetype Semikolons(QByteArrayView v) {
    constexpr quint64 Sieben = 0x7F7F7F7F7F7F7F7Full;
    qsizetype n = 0, i = 0;
    for (; i + 8 <= v.size(); i += 8) {
        quint64 w;
        std::memcpy(&w, v.data() + i, sizeof w);
        w ^= 0x3B3B3B3B3B3B3B3Bull;
        n += std::popcount(~(((w & Sieben) + Sieben) | w | Sieben));
    }
    for (; i < v.size(); ++i)
        n += v[i] == ';';
    return n;
}

template <class View> void Feld(View& zeile, View& feld) {
    feld = zeile;
    const qsizetype p = Semikolon(zeile);
    if (p >= 0) {
        feld = zeile.first(p);
        zeile = zeile.sliced(p + 1);
    }
}

// The record version: empty or a number up to 1 is read, a larger number belongs to a newer
// program. Anything else is no version at all (a damaged or foreign line), and stopping there
// would hide every QSO behind it.
template <class View> Version VersionPruefen(View v) {
    for (qsizetype i = 0; i < v.size(); ++i)
        if (Zeichen(v, i) < u'0' || Zeichen(v, i) > u'9')
            return Version::KeineZahl;
    qsizetype a = 0;
    while (a < v.size() && Zeichen(v, a) == u'0')
        ++a;
    const qsizetype stellen = v.size() - a;
    return stellen > 1 || (stellen == 1 && Zeichen(v, a) > u'1') ? Version::Neuer : Version::Lesbar;
}

template <class View> bool Abgeschnitten(View zeile) {
    const qsizetype n = zeile.size();
    if (n == 1 && Zeichen(zeile, 0) == u'1')
        return true;
    if (n < 2 || Zeichen(zeile, 0) != u'1' || Zeichen(zeile, 1) != u';')
        return false;
    if (Semikolons(zeile) >= 11)
        return false;
    // The date this program writes, "dd.mm.yyyy", whole when a ";" follows it, else begun.
    View datum = zeile.sliced(2);
    const qsizetype ende = Semikolon(datum);
    if (ende >= 0)
        datum = datum.first(ende);
    constexpr QStringView Muster = u"00.00.0000";
    if (datum.size() > Muster.size() || (ende >= 0 && datum.size() != Muster.size()))
        return false;
    for (qsizetype i = 0; i < datum.size(); ++i) {
        const char16_t c = Zeichen(datum, i);
        const bool ziffer = c >= u'0' && c <= u'9';
        if (Muster[i] == u'0' ? !ziffer : c != u'.')
            return false;
    }
    return true;
}

// The lines of the file in order, each record handed to `satz` with its place and its text
// after the version field; the lines left out and a stop at a newer version go into the result.
template <class View, class Satz> LogGliederung Gliedern(View alles, Satz&& satz) {
    LogGliederung g;
    qsizetype pos = 0;
    int nummer = 0;
    while (pos < alles.size()) {
        // A line ends at CR LF, at a lone LF or at a lone CR.
        const qsizetype ende = ZeilenEnde(alles, pos);
        const qsizetype anfang = pos;
        pos = ende;
        if (pos < alles.size() && Zeichen(alles, pos) == u'\r')
            ++pos;
        if (pos < alles.size() && Zeichen(alles, pos) == u'\n' &&
            (pos == ende || Zeichen(alles, ende) == u'\r'))
            ++pos;

        if (++nummer == 1)
            continue;
        View zeile = alles.sliced(anfang, ende - anfang);
        if (Abgeschnitten(zeile)) {
            g.abgeschnitten << nummer;
            continue;
        }
        View version;
        Feld(zeile, version);
        const Version art = VersionPruefen(version);
        if (art == Version::KeineZahl) {
            g.ohneVersion << nummer;
            continue;
        }
        if (art == Version::Neuer) {
            g.neuereVersion = true;
            break;
        }
        satz(ZeilenLage{anfang, ende - anfang, pos}, zeile);
    }
    return g;
}

QString Zeilennummern(const QList<int>& zeilen) {
    constexpr int Hoechstens = 20;
    QStringList nummern;
    for (int i = 0; i < zeilen.size() && i < Hoechstens; ++i)
        nummern << QString::number(zeilen[i]);
    QString text = nummern.join(QStringLiteral(", "));
    if (zeilen.size() > Hoechstens)
        text += QStringLiteral(" und %1 weitere").arg(zeilen.size() - Hoechstens);
    return text;
}

QString UebersprungenMeldung(const LogLadeErgebnis& e) {
    QStringList teile;
    if (!e.abgeschnitten.isEmpty())
        teile << QStringLiteral("Nicht geladen, Zeile beim Schreiben abgeschnitten: LOG.TXT "
                                "Zeile ") +
                     Zeilennummern(e.abgeschnitten);
    if (!e.ohneVersion.isEmpty())
        teile << QStringLiteral("Nicht geladen, Versionsnummer ungültig: LOG.TXT Zeile ") +
                     Zeilennummern(e.ohneVersion);
    return teile.join(u'\r');
}
} // namespace

QStringView Getrimmt(QStringView s) {
    while (!s.isEmpty() && s.front().unicode() <= 0x20)
        s = s.mid(1);
    while (!s.isEmpty() && s.back().unicode() <= 0x20)
        s.chop(1);
    return s;
}

QString Getrimmt(const QString& text) {
    const QStringView v = Getrimmt(QStringView(text));
    return v.size() == text.size() ? text : v.toString();
}

void NaechstesFeld(QStringView& zeile, QStringView& feld) {
    Feld(zeile, feld);
}

void NaechstesFeld(QString& zeile, QString& feld) {
    QStringView z(zeile), f;
    NaechstesFeld(z, f);
    const QString neu = z.toString();
    feld = f.toString();
    zeile = neu;
}

bool ZeileAbgeschnitten(QStringView zeile) {
    return Abgeschnitten(zeile);
}

LogGliederung LogGliedern(QStringView alles) {
    QList<ZeilenLage> saetze;
    saetze.reserve(alles.count(u'\n'));
    LogGliederung g =
        Gliedern(alles, [&](const ZeilenLage& lage, QStringView) { saetze.append(lage); });
    g.saetze = std::move(saetze);
    return g;
}

QsoWerte SatzWerte(QStringView zeile) {
    QStringView f;
    NaechstesFeld(zeile, f); // the version
    QsoWerte q;
    // A short record repeats its last value in every further field; the copies share one string,
    // so a huge value is held once, not ten times.
    QStringView vorher;
    const QString* vorherText = nullptr;
    for (QString* wert : q.Felder()) {
        NaechstesFeld(zeile, f);
        if (vorherText && f.data() == vorher.data() && f.size() == vorher.size())
            *wert = *vorherText;
        else
            *wert = f.toString();
        vorher = f;
        vorherText = wert;
    }
    return q;
}

LogLadeErgebnis LogDateiLesen(const QString& pfad, LogSpalten& log) {
    QFile datei(pfad);
    if (!platform::RegulaerOeffnen(datei, QIODevice::ReadOnly)) {
        LogLadeErgebnis e;
        e.unlesbar = true;
        e.meldungen << MeldungFehlt;
        return e;
    }
    // The whole file at once: one read, then the lines are cut out of it. A read error keeps
    // what could be read.
    const QByteArray inhalt = datei.readAll();
    LogLadeErgebnis e = LogInhaltLesen(inhalt, log);
    e.gelesen = inhalt;
    datei.close();
    if (datei.error() != QFileDevice::NoError && datei.error() != QFileDevice::ReadError)
        e.meldungen << MeldungSchliessen;
    return e;
}

LogLadeErgebnis LogInhaltLesen(QByteArrayView inhalt, LogSpalten& log) {
    LogLadeErgebnis e;
    // The bytes are walked once: each field goes into its column, decoded only when the column
    // does not hold that value yet.
    log.Reservieren(log.Anzahl() + std::count(inhalt.begin(), inhalt.end(), '\n'));
    const auto spalten = log.Spalten();
    const LogGliederung g = Gliedern(inhalt, [&](const ZeilenLage&, QByteArrayView zeile) {
        // A short record repeats its last value in every further field; the copies share one
        // string, so a huge value is held once, not ten times.
        QByteArrayView vorher, feld;
        for (size_t c = 0; c < spalten.size(); ++c) {
            Feld(zeile, feld);
            if (c > 0 && feld.data() == vorher.data() && feld.size() == vorher.size())
                spalten[c]->append(spalten[c - 1]->constLast());
            else
                spalten[c]->AnhaengenAnsi(feld);
            vorher = feld;
        }
        ++e.anzahl;
    });
    e.abgeschnitten = g.abgeschnitten;
    e.ohneVersion = g.ohneVersion;
    e.neuereVersion = g.neuereVersion;
    e.bandGelesen = e.anzahl > 0;
    if (e.bandGelesen)
        e.letztesBand = log.SpalteBand.constLast();
    if (!e.abgeschnitten.isEmpty() || !e.ohneVersion.isEmpty())
        e.meldungen << UebersprungenMeldung(e);
    if (e.neuereVersion)
        e.meldungen << MeldungNeuer;
    return e;
}

QString LogFeld(const QString& wert) {
    QString w = wert;
    for (QChar& c : w) {
        if (c == u';')
            c = u',';
        else if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return w;
}

QsoWerte LogFelder(QsoWerte q) {
    for (QString* w : {&q.Datum, &q.Zeit, &q.Call, &q.RstAus, &q.DokAus, &q.RstEin, &q.DokEin,
                       &q.Band, &q.Bemerkung, &q.Mode})
        *w = LogFeld(*w);
    return q;
}

QString LogZeile(const QsoWerte& q) {
    QString z = QStringLiteral("1;");
    for (const QString* wert : q.Felder()) {
        z += LogFeld((wert == &q.DokEin) ? Getrimmt(*wert) : *wert);
        z += u';';
    }
    return z;
}

QString LogZeile(const LogSpalten& log, int i) {
    return LogZeile(log.Qso(i));
}

QByteArray AnhangBytes(char letztes, bool leer, QStringView zeile) {
    // An empty file gets its header like a new one (the loader skips line 1 unread).
    QByteArray bytes;
    if (leer)
        bytes = QByteArray(LogKopfzeile) + "\r\n";
    else if (letztes != '\n' && letztes != '\r')
        bytes = "\r\n";
    bytes += platform::TextNachAnsi(zeile);
    bytes += "\r\n";
    return bytes;
}

LogSchreibErgebnis LogZeilenSchreiben(const QString& pfad, const LogSpalten& log,
                                      const QList<int>& qsos) {
    QFile datei(pfad);
    if (!platform::RegulaerOeffnen(datei, QIODevice::ReadWrite | QIODevice::Append |
                                              QIODevice::Unbuffered)) {
        LogSchreibErgebnis e;
        e.meldung = MeldungSchreiben;
        return e;
    }
    return LogZeilenAnhaengen(datei, log, qsos);
}

QByteArray LeeresLogAnlegen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {};
    const QByteArray kopf = QByteArray(LogKopfzeile) + "\r\n";
    if (datei.write(kopf) != kopf.size() || !datei.flush() || ::fsync(datei.handle()) != 0) {
        datei.remove();
        return {};
    }
    return kopf;
}

LogSchreibErgebnis LogZeileSchreiben(const QString& pfad, const LogSpalten& log) {
    return LogZeilenSchreiben(pfad, log, {log.Anzahl() - 1});
}

namespace {
// One line at the end of the file, on the disk when it returns true. Otherwise the file is cut
// back to its old end through the descriptor: the device is unbuffered, so no part of the line
// waits in a buffer to be written later.
bool GanzAnhaengen(QFileDevice& datei, const QByteArray& bytes, qint64 alteGroesse) {
    if (datei.write(bytes) == bytes.size() && ::fsync(datei.handle()) == 0)
        return true;
    int r;
    do
        r = ::ftruncate(datei.handle(), alteGroesse);
    while (r != 0 && errno == EINTR);
    if (r == 0)
        ::fsync(datei.handle());
    return false;
}
} // namespace

LogSchreibErgebnis LogZeilenAnhaengen(QFileDevice& datei, const LogSpalten& log,
                                      const QList<int>& qsos) {
    Q_ASSERT(datei.openMode() & QIODevice::Unbuffered);
    LogSchreibErgebnis e;
    for (const int qso : qsos) {
        const qint64 alteGroesse = datei.size();
        if (e.vorher < 0)
            e.vorher = alteGroesse;
        char letztes = 0;
        if (alteGroesse > 0 && !(datei.seek(alteGroesse - 1) && datei.getChar(&letztes)))
            letztes = 0;
        const QByteArray bytes = AnhangBytes(letztes, alteGroesse == 0, LogZeile(log, qso));
        if (!GanzAnhaengen(datei, bytes, alteGroesse)) {
            e.meldung = MeldungSchreiben;
            break;
        }
        e.angehaengt += bytes;
        ++e.anzahl;
    }
    datei.close();
    e.geschrieben = e.anzahl == qsos.size();
    // The lines written are on the disk already; a failing close is reported, but they count.
    if (e.meldung.isEmpty() && datei.error() != QFileDevice::NoError)
        e.meldung = MeldungSchliessen;
    return e;
}

} // namespace core
