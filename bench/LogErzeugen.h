// A LOG.TXT as a long evening would leave it, for the benchmarks and the memory measurement: every
// callsign new, the times spread over the day, DOKs of a few districts, mostly SSB on 2 m, now and
// then a remark or a /P. The same seed gives the same bytes.
#pragma once

#include <QByteArray>
#include <random>

namespace benchlog {

inline constexpr char Kopf[] = "Version;Datum;Zeit in UTC;Call;Rst gegeben;DOK gegeben;"
                               "Rst erhalten;DOK erhalten;Band;Bemerkungen;Mode;\r\n";

// Callsign number i: unique for every i.
inline QByteArray Rufzeichen(int i) {
    static const char vorsilben[] = "LKJFOCBGHM";
    QByteArray c = "D";
    c += vorsilben[i % 10];
    c += char('0' + (i / 10) % 10);
    int rest = i / 100;
    QByteArray buchstaben;
    do {
        buchstaben.prepend(char('A' + rest % 26));
        rest /= 26;
    } while (rest > 0 || buchstaben.size() < 3);
    return c + buchstaben;
}

// The record lines of `anzahl` QSOs, CR LF each, without the header.
inline QByteArray Zeilen(int anzahl, unsigned saat = 4711) {
    std::mt19937 zufall(saat);
    static const char* const baender[] = {"2", "2", "2", "0.70", "80", "80", "40", "10"};
    static const char* const modes[] = {"SSB", "SSB", "SSB", "SSB", "CW", "CW", "FM", "RTTY"};
    static const char* const bemerkungen[] = {"portabel", "Nr. 12", "QRP", "schwaches Signal"};
    QByteArray b;
    b.reserve(qsizetype(anzahl) * 56);
    int sekunde = 17 * 3600;
    for (int i = 0; i < anzahl; ++i) {
        sekunde = (sekunde + 1 + int(zufall() % 5)) % 86400;
        const char* mode = modes[zufall() % std::size(modes)];
        const bool zweistellig = mode[0] == 'S' || mode[0] == 'F';
        const char* rst = zweistellig ? "59" : "599";
        char zeit[16];
        std::snprintf(zeit, sizeof zeit, "%02d:%02d:%02d", sekunde / 3600, sekunde / 60 % 60,
                      sekunde % 60);
        QByteArray call = Rufzeichen(i);
        if (zufall() % 20 == 0)
            call += "/P";
        const char distrikt = zufall() % 4 == 0 ? char('A' + zufall() % 26) : 'K';
        char dok[8];
        std::snprintf(dok, sizeof dok, "%c%02u", distrikt, unsigned(zufall() % 60));
        b += "1;24.03.2026;";
        b += zeit;
        b += ';';
        b += call;
        b += ';';
        b += rst;
        b += ";K32;";
        b += rst;
        b += ';';
        b += dok;
        b += ';';
        b += baender[zufall() % std::size(baender)];
        b += ';';
        if (zufall() % 10 == 0)
            b += bemerkungen[zufall() % std::size(bemerkungen)];
        b += ';';
        b += mode;
        b += ";\r\n";
    }
    return b;
}

inline QByteArray Log(int anzahl, unsigned saat = 4711) {
    return QByteArray(Kopf) + Zeilen(anzahl, saat);
}

} // namespace benchlog
