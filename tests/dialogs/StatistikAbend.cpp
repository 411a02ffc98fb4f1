/*
 * Builds a fixed evening log and station for the statistics tests, together with the evaluation
 * figures they expect, taken by running the scoring code itself. BeispielAbend turns a table of
 * minute, band and mode into QSOs whose calls and received DOKs come from a seeded generator.
 * AbendWertung replays that log one QSO at a time to get each QSO's new multipliers. It then
 * evaluates each band alone for its multipliers and points.
 */
#include "StatistikAbend.h"

#include "core/SonderListen.h"
#include "scoring/Multiauswertung.h"

#include <QTime>
#include <random>

namespace testsupport {

core::IniRecord AbendStation() {
    core::IniRecord r;
    r.Stationscall = QStringLiteral("DF0TVX");
    r.FDmanagerDOK = QStringLiteral("K32");
    r.Distriktskenner = QStringLiteral("K");
    return r;
}

core::LogSpalten BeispielAbend() {
    // Minutes after 18:00, band and mode, as an evening goes: 80 m first, then 2 m and 70 cm.
    struct Zug {
        int minute;
        const char* band;
        const char* mode;
    };
    static constexpr Zug Zuege[] = {
        {0, "80", "SSB"},    {1, "80", "SSB"},    {2, "80", "SSB"},    {3, "80", "CW"},
        {4, "80", "SSB"},    {5, "80", "SSB"},    {6, "80", "SSB"},    {8, "80", "CW"},
        {9, "80", "SSB"},    {11, "80", "SSB"},   {13, "2", "FM"},     {14, "2", "FM"},
        {16, "2", "SSB"},    {17, "2", "FM"},     {19, "2", "FM"},     {22, "0.70", "FM"},
        {24, "0.70", "FM"},  {27, "0.70", "SSB"}, {31, "2", "FM"},     {36, "10", "SSB"},
        {39, "10", "SSB"},   {44, "80", "CW"},    {47, "80", "SSB"},   {52, "2", "FM"},
        {58, "2", "FM"},     {61, "2", "SSB"},    {63, "2", "FM"},     {64, "2", "FM"},
        {66, "2", "FM"},     {67, "0.70", "FM"},  {69, "2", "FM"},     {70, "2", "FM"},
        {71, "2", "SSB"},    {73, "0.70", "FM"},  {75, "2", "FM"},     {78, "2", "FM"},
        {81, "80", "SSB"},   {84, "80", "SSB"},   {88, "0.70", "SSB"}, {91, "2", "FM"},
        {95, "2", "FM"},     {98, "80", "CW"},    {101, "80", "SSB"},  {104, "2", "FM"},
        {106, "0.70", "FM"}, {109, "2", "FM"},    {110, "2", "FM"},    {112, "80", "SSB"},
    };
    // A fixed seed gives the same log on every run. Each QSO draws three letters, then fremd once
    // or twice and dok at most once, so changing the order or count of draws changes every later
    // QSO.
    std::mt19937 zufall(2026);
    std::uniform_int_distribution<int> dok(1, 40), fremd(0, 9), buchstabe(0, 25);
    static const char* const Fremde[] = {"Z22", "F12", "B05", "Q01", "N14",
                                         "P36", "H03", "R11", "X48", "Z71"};
    core::LogSpalten log;
    for (const Zug& z : Zuege) {
        core::QsoWerte q;
        q.Datum = QStringLiteral("24.03.2026");
        // Minute 75 gives 19:15:00; the seconds are always 00.
        q.Zeit = QTime(18, 0).addSecs(z.minute * 60).toString(QStringLiteral("hh:mm:00"));
        // The second letter cycles through eight letters and the digit through 0 to 9 by the QSO's
        // index: index 9 gives DK9 followed by three drawn letters.
        q.Call = QStringLiteral("D%1%2%3%4%5")
                     .arg(QChar(u"LKJOCFHB"[log.Anzahl() % 8]))
                     .arg(log.Anzahl() % 10)
                     .arg(QChar(u'A' + buchstabe(zufall)))
                     .arg(QChar(u'A' + buchstabe(zufall)))
                     .arg(QChar(u'A' + buchstabe(zufall)));
        q.RstAus = q.RstEin =
            QString::fromLatin1(z.mode) == u"CW" ? QStringLiteral("599") : QStringLiteral("59");
        q.DokAus = QStringLiteral("K32");
        // Most stations are of the district, a few from elsewhere.
        q.DokEin = fremd(zufall) < 8 ? QStringLiteral("K%1").arg(dok(zufall), 2, 10, QChar(u'0'))
                                     : QString::fromLatin1(Fremde[fremd(zufall)]);
        q.Band = QString::fromLatin1(z.band);
        q.Mode = QString::fromLatin1(z.mode);
        log.Anhaengen(q);
    }
    return log;
}

core::LogWertung AbendWertung(const core::LogSpalten& log, const core::IniRecord& station) {
    const core::SonderListen listen;
    core::LogWertung w;
    core::LogSpalten bisher;
    int multis = 0;
    // Evaluating the growing log after each QSO and taking the difference gives the multipliers
    // that QSO added.
    for (int i = 0; i < log.Anzahl(); ++i) {
        bisher.Anhaengen(log.Qso(i));
        const int nachher = scoring::Multiauswertung(bisher, station, listen).Multis;
        w.multisNeu.append(nachher - multis);
        multis = nachher;
    }
    // Points per QSO for the whole log, taken from its modes and count.
    const int punkteProQso = scoring::PunkteProQso(log.SpalteMode, log.Anzahl());
    QStringList baender;
    // Bands are kept in order of first appearance.
    for (const QString& b : log.SpalteBand)
        if (!baender.contains(b))
            baender.append(b);
    for (const QString& b : baender) {
        core::LogSpalten band;
        for (int i = 0; i < log.Anzahl(); ++i)
            if (log.SpalteBand[i] == b)
                band.Anhaengen(log.Qso(i));
        const core::Auswertung a = scoring::Multiauswertung(band, station, listen);
        const int eigene = scoring::PunkteProQso(band.SpalteMode, band.Anzahl());
        // Band points are the band's QSO points at its own per-QSO rate, rescaled to the log's
        // rate with integer division. For example, 30 points at 3 per QSO with a log rate of 2
        // gives 30 / 3 * 2 = 20.
        w.baender.append({b, a.Multis, a.QsoPunkte / eigene * punkteProQso});
    }
    return w;
}

} // namespace testsupport
