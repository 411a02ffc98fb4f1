#include "report/Kopfwert.h"

namespace report {

namespace {

bool Umbruchzeichen(QChar c) {
    return c == u' ' || c == u'+' || c == u'/' || c == u'-' || c == u',';
}

QString OhneBlankAmEnde(QString text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

QString MitPunktenGekuerzt(const QString& text, int breite, const Textbreite& messen) {
    if (messen(text) <= breite)
        return text;
    for (qsizetype n = text.size() - 1; n > 0; --n) {
        const QString probe = OhneBlankAmEnde(text.left(n)) + QStringLiteral("..");
        if (messen(probe) <= breite)
            return probe;
    }
    return QStringLiteral("..");
}

QStringList InZweiZeilen(const QString& text, int breite, const Textbreite& messen) {
    if (messen(text) <= breite)
        return {text};
    // The longest beginning that fits; a column narrower than one character still takes one.
    qsizetype passt = text.size() - 1;
    while (passt > 1 && messen(text.left(passt)) > breite)
        --passt;
    // After the last break the beginning holds, or right after it where a blank follows.
    qsizetype bruch = passt;
    if (text.at(passt) != u' ') {
        for (qsizetype i = passt; i > 1; --i)
            if (Umbruchzeichen(text.at(i - 1))) {
                bruch = i;
                break;
            }
    }
    const QString erste = OhneBlankAmEnde(text.left(bruch));
    QString rest = text.mid(bruch);
    while (rest.startsWith(u' '))
        rest.remove(0, 1);
    if (rest.isEmpty())
        return {erste};
    return {erste, MitPunktenGekuerzt(rest, breite, messen)};
}

} // namespace report
