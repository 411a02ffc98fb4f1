// Readable texts in the failure messages of the tests: a QString or a QStringList as text, not as
// a row of two-byte objects.
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* aus) {
    *aus << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texte, std::ostream* aus) {
    *aus << '{';
    for (const QString& t : texte)
        *aus << "\n  \"" << t.toStdString() << '"';
    *aus << " }";
}
