// The columns of the in-memory log: read like lists of strings, while equal values share one
// string, whether they came from LOG.TXT's bytes or from a save, and however many distinct values
// a column holds.
#include "core/LogSpalten.h"
#include "support/TextAusgabe.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace core;

TEST(LogSpalte, ReadsLikeAListOfStrings) {
    const QString lang(100, u'x');
    LogSpalte s;
    QStringList soll;
    for (const QString& w : {QString("59"), QString("59"), QString(), lang, QString("599"),
                             QString("59"), lang, QString("Straße")}) {
        s.append(w);
        soll << w;
    }
    s.AnhaengenAnsi("Stra\xDF"
                    "e");
    soll << QStringLiteral("Straße");
    EXPECT_EQ(s, soll);
    EXPECT_EQ(s.size(), soll.size());
    EXPECT_EQ(s.Liste(), soll);
    EXPECT_EQ(QStringList(s.begin(), s.end()), soll) << "range of the iterators";
    EXPECT_EQ(s.count(QStringLiteral("59")), 3);
    EXPECT_TRUE(s.contains(lang));
    EXPECT_FALSE(s.contains(QStringLiteral("5")));
    EXPECT_EQ(s.first(), "59");
    EXPECT_EQ(s.last(), QStringLiteral("Straße"));
    EXPECT_EQ(s.value(-1), QString());
    EXPECT_EQ(s.value(s.size()), QString());
    EXPECT_EQ(s.at(3), lang);

    s.Setzen(0, QStringLiteral("neu"));
    s.Setzen(3, QStringLiteral("59"));
    s.removeAt(1);
    s.removeLast();
    EXPECT_EQ(s, (QStringList{"neu", "", "59", "599", "59", lang, "Straße"}));
    s.clear();
    EXPECT_TRUE(s.isEmpty());
    s.AnhaengenAnsi("K32");
    EXPECT_EQ(s, QStringList{"K32"}) << "a cleared column starts over";
}

// Equal values are one string in memory, so a long log costs a few bytes per repeated field.
// Values that are too long to look up, and the callsigns, are held each as they came.
TEST(LogSpalte, EqualValuesShareOneString) {
    LogSpalte s;
    const QByteArrayView werte[] = {"24.03.2026", "K01", "24.03.2026", "\xE4", "K01", "K01"};
    for (const QByteArrayView w : werte)
        s.AnhaengenAnsi(w);
    s.append(QStringLiteral("K01"));
    s.append(QStringLiteral("ä"));
    EXPECT_EQ(s[1], "K01");
    EXPECT_EQ(s[3], QStringLiteral("ä"));
    for (const int i : {4, 5, 6})
        EXPECT_EQ(s[i].constData(), s[1].constData()) << i;
    EXPECT_EQ(s[2].constData(), s[0].constData());
    EXPECT_EQ(s[7].constData(), s[3].constData()) << "bytes and text find the same value";

    LogSpalte calls(LogSpalte::Art::Einzeln);
    calls.append(QStringLiteral("QA1AA"));
    calls.AnhaengenAnsi("QA2BB");
    calls.AnhaengenAnsi("QA2BB");
    EXPECT_EQ(calls, (QStringList{"QA1AA", "QA2BB", "QA2BB"}));
}

// More distinct values than the lookup table takes (a column of remarks, a damaged file): every
// entry keeps its own value, and the values the table holds are still found.
TEST(LogSpalte, MoreDistinctValuesThanTheTableTakes) {
    LogSpalte s;
    constexpr int Anzahl = 300000;
    for (int i = 0; i < Anzahl; ++i)
        s.AnhaengenAnsi(QByteArray::number(i));
    for (const int i : {0, 77, 131071, 131072, 200000, Anzahl - 1})
        s.append(QString::number(i));
    ASSERT_EQ(s.size(), Anzahl + 6);
    for (int i = 0; i < Anzahl; i += 997)
        ASSERT_EQ(s[i], QString::number(i));
    EXPECT_EQ(s[Anzahl + 1], "77");
    EXPECT_EQ(s[Anzahl + 1].constData(), s[77].constData()) << "found in the table";
    EXPECT_EQ(s[Anzahl + 4], "200000");
    EXPECT_EQ(s.last(), QString::number(Anzahl - 1));
}

// The received DOKs are trimmed once per distinct value; a value that becomes equal to another
// one is found again as that value.
TEST(LogSpalte, AllValuesChangedAtOnce) {
    LogSpalte s;
    for (const char* w : {" K01", "K01", "Z22  ", " K01", ""})
        s.AnhaengenAnsi(w);
    s.AlleWerteAendern([](const QString& w) { return w.trimmed(); });
    EXPECT_EQ(s, (QStringList{"K01", "K01", "Z22", "K01", ""}));
    s.AnhaengenAnsi("Z22");
    s.append(QStringLiteral("K01"));
    EXPECT_EQ(s[5].constData(), s[2].constData());
    EXPECT_EQ(s[6], "K01");
}

TEST(LogSpalten, AQsoInAndOutOfTheColumns) {
    LogSpalten log;
    const QsoWerte a{"24.03.2026", "19:05:00", "QA1AA", "59", "K32", "59", "K01", "2", "", "SSB"};
    const QsoWerte b{"24.03.2026", "19:06:00", "QA2BB", "599", "K32",
                     "599",        "K01",      "80",    "x",   "CW"};
    log.Anhaengen(a);
    log.Anhaengen(b);
    log.Anhaengen(a);
    EXPECT_EQ(log.Anzahl(), 3);
    EXPECT_EQ(log.Qso(1), b);
    log.Ersetzen(2, b);
    EXPECT_EQ(log.Qso(2), b);
    log.Entfernen(0);
    EXPECT_EQ(log.Anzahl(), 2);
    EXPECT_EQ(log.Qso(0), b);
    for (const LogSpalte* s : log.Spalten())
        EXPECT_EQ(s->size(), 2);
    const LogSpalten kopie = log;
    log.Leeren();
    EXPECT_EQ(log.Anzahl(), 0);
    EXPECT_EQ(kopie.Qso(1), b) << "a copy keeps its values";
}
