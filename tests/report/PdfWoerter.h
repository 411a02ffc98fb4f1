// The word boxes pdftotext finds on a page of a PDF file: what the tests of printed and written
// pages read positions from, independent of the program's own font metrics.
#pragma once

#include <QPointF>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <vector>

namespace pdftest {

// A word and its box in points, from the top left corner of the page.
struct Wort {
    QString text;
    QRectF box;
};

inline std::vector<Wort> Woerter(const QString& pdf, int seite) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(seite),
             QStringLiteral("-l"), QString::number(seite), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    static const QRegularExpression wort(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<Wort> w;
    auto treffer = wort.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (treffer.hasNext()) {
        const auto t = treffer.next();
        w.push_back(
            {t.captured(5), QRectF(QPointF(t.captured(1).toDouble(), t.captured(2).toDouble()),
                                   QPointF(t.captured(3).toDouble(), t.captured(4).toDouble()))});
    }
    return w;
}

} // namespace pdftest
