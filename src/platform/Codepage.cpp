// Windows-1252 (the ANSI code page of a German system) and code page 850 (its DOS code page):
// every byte that crosses a file boundary is converted here, with 256-entry tables.
#include "platform/Codepage.h"

#include <QHash>
#include <array>

namespace platform {
namespace {

// Code page 850 byte for each Windows-1252 byte 0x80 to 0xFF ("?" where 850 has no such letter).
constexpr std::array<unsigned char, 128> OemOben = {
    0x3F, 0x3F, 0x3F, 0x9F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
    0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
    0xFF, 0xAD, 0xBD, 0x9C, 0xCF, 0xBE, 0xDD, 0xF5, 0xF9, 0xB8, 0xA6, 0xAE, 0xAA, 0xF0, 0xA9, 0xEE,
    0xF8, 0xF1, 0xFD, 0xFC, 0xEF, 0xE6, 0xF4, 0xFA, 0xF7, 0xFB, 0xA7, 0xAF, 0xAC, 0xAB, 0xF3, 0xA8,
    0xB7, 0xB5, 0xB6, 0xC7, 0x8E, 0x8F, 0x92, 0x80, 0xD4, 0x90, 0xD2, 0xD3, 0xDE, 0xD6, 0xD7, 0xD8,
    0xD1, 0xA5, 0xE3, 0xE0, 0xE2, 0xE5, 0x99, 0x9E, 0x9D, 0xEB, 0xE9, 0xEA, 0x9A, 0xED, 0xE8, 0xE1,
    0x85, 0xA0, 0x83, 0xC6, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0xD0, 0xA4, 0x95, 0xA2, 0x93, 0xE4, 0x94, 0xF6, 0x9B, 0x97, 0xA3, 0x96, 0x81, 0xEC, 0xE7, 0x98,
};

// Reverse of Cp1252Oben, built on the first call only. If a code unit is listed twice, insert
// keeps the later, higher byte.
const QHash<char16_t, unsigned char>& UnicodeNachCp1252() {
    static const QHash<char16_t, unsigned char> tabelle = [] {
        QHash<char16_t, unsigned char> t;
        for (int i = 0; i < 128; ++i)
            t.insert(Cp1252Oben[i], static_cast<unsigned char>(0x80 + i));
        return t;
    }();
    return tabelle;
}

} // namespace

// One character per byte, so the text has exactly as many characters as there are bytes.
QString AnsiNachText(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* ziel = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        ziel[i] = QChar(AnsiZeichen(b));
    }
    return text;
}

// One byte per UTF-16 code unit: below 0x80 it is copied, otherwise looked up in the table, and
// '?' when not found. The result has as many bytes as the text has code units.
QByteArray TextNachAnsi(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* ziel = bytes.data();
    const auto& tabelle = UnicodeNachCp1252();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            ziel[i] = static_cast<char>(c);
        } else {
            const auto it = tabelle.constFind(c);
            ziel[i] = it == tabelle.constEnd() ? '?' : static_cast<char>(it.value());
        }
    }
    return bytes;
}

// Bytes below 0x80 are unchanged and the others come from OemOben; the length is preserved.
QByteArray AnsiNachOem(QByteArrayView ansi) {
    QByteArray oem(ansi.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < ansi.size(); ++i) {
        const auto b = static_cast<unsigned char>(ansi[i]);
        oem[i] = b < 0x80 ? static_cast<char>(b) : static_cast<char>(OemOben[b - 0x80]);
    }
    return oem;
}

} // namespace platform
