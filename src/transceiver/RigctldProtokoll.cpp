/*
 * Reads single lines from rigctld: each reader trims blanks and line ends through Kern, checks the
 * exact shape with digit tests and length caps, and returns nothing for any other line. The
 * numeric readers add up digits by hand, and the caps keep every accepted value inside its type.
 */
#include "transceiver/RigctldProtokoll.h"

namespace transceiver {
namespace {
bool Ziffer(char c) {
    return c >= '0' && c <= '9';
}
bool NurZiffern(QByteArrayView text) {
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (!Ziffer(c))
            return false;
    return true;
}
// The daemon ends its lines with "\n"; a daemon on Windows or a proxy may add "\r", and blanks
// around a value carry no meaning.
QByteArrayView Kern(QByteArrayView zeile) {
    return zeile.trimmed();
}
} // namespace

// "RPRT -5" leaves "-5" after the prefix, sets negativ and reads 5, giving -5; blanks after "RPRT
// " are allowed, and the cap of six digits keeps the code below 1000000, well inside int.
std::optional<int> RprtCode(QByteArrayView zeile) {
    QByteArrayView z = Kern(zeile);
    if (!z.startsWith("RPRT "))
        return std::nullopt;
    z = z.sliced(5).trimmed();
    bool negativ = false;
    if (!z.isEmpty() && z.front() == '-') {
        negativ = true;
        z = z.sliced(1);
    }
    if (!NurZiffern(z) || z.size() > 6)
        return std::nullopt;
    int code = 0;
    for (char c : z)
        code = code * 10 + (c - '0');
    return negativ ? -code : code;
}

// Splits at the first '.': the part before must be 1 to 13 digits, so 9999999999999 fits qint64;
// the part after may be empty or up to 9 digits. Only its first digit rounds: "14074000.5" gives
// 14074001 and "432200000.000000" gives 432200000.
std::optional<qint64> FrequenzHz(QByteArrayView zeile) {
    const QByteArrayView z = Kern(zeile);
    const qsizetype punkt = z.indexOf('.');
    const QByteArrayView ganz = punkt < 0 ? z : z.first(punkt);
    const QByteArrayView bruch = punkt < 0 ? QByteArrayView() : z.sliced(punkt + 1);
    if (!NurZiffern(ganz) || ganz.size() > 13)
        return std::nullopt;
    if (punkt >= 0 && ((!bruch.isEmpty() && !NurZiffern(bruch)) || bruch.size() > 9))
        return std::nullopt;
    qint64 hz = 0;
    for (char c : ganz)
        hz = hz * 10 + (c - '0');
    if (!bruch.isEmpty() && bruch.front() >= '5')
        ++hz;
    return hz;
}

// Accepts 1 to 16 letters, digits, '-' or '_', so a line with an inner blank fails; "pktusb" comes
// back as "PKTUSB".
std::optional<QString> ModeToken(QByteArrayView zeile) {
    const QByteArrayView z = Kern(zeile);
    if (z.isEmpty() || z.size() > 16)
        return std::nullopt;
    for (char c : z) {
        const bool erlaubt =
            Ziffer(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
        if (!erlaubt)
            return std::nullopt;
    }
    return QString::fromLatin1(z).toUpper();
}

// A lone "-" fails because NurZiffern rejects the empty rest; "-1" passes.
bool PassbandGueltig(QByteArrayView zeile) {
    QByteArrayView z = Kern(zeile);
    if (!z.isEmpty() && z.front() == '-')
        z = z.sliced(1);
    return NurZiffern(z) && z.size() <= 10;
}

} // namespace transceiver
