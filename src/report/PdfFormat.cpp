// PDF number, colour, string and name syntax.
#include "report/PdfFormat.h"

#include "platform/Codepage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace report {
namespace {

// std::llround without the library call: for |wert| < 2^52 the truncated part and the fraction
// are exact, so rounding half away from zero on the fraction gives the same integer.
long long Gerundet(double wert) {
    if (!(std::fabs(wert) < 4503599627370496.0))
        return std::llround(wert);
    const auto ganz = static_cast<long long>(wert);
    const double rest = wert - static_cast<double>(ganz);
    if (rest >= 0.5)
        return ganz + 1;
    if (rest <= -0.5)
        return ganz - 1;
    return ganz;
}

// The decimal digits of wert written at ziel; returns the end. The digits go straight to their
// place: formed elsewhere and copied over in wide pieces, bytes just written one by one would be
// read back at once, and the processor stalls on that longer than the digits take.
char* Ziffern(char* ziel, unsigned long long wert) {
    int stellen = 1;
    for (unsigned long long rest = wert; rest >= 10; rest /= 10)
        ++stellen;
    char* const ende = ziel + stellen;
    char* lauf = ende;
    do {
        *--lauf = static_cast<char>('0' + wert % 10);
        wert /= 10;
    } while (wert != 0);
    return ende;
}

// The decimals of every thousandth 1 to 999 with the point and without trailing zeros
// (".5", ".25", ".125"), four bytes each so that one fixed copy takes them.
struct Nachkomma {
    char text[4];
    unsigned char laenge;
};

const std::array<Nachkomma, 1000>& Nachkommastellen() {
    static const std::array<Nachkomma, 1000> tabelle = [] {
        std::array<Nachkomma, 1000> t{};
        for (unsigned rest = 1; rest < 1000; ++rest) {
            Nachkomma& n = t[rest];
            n.text[0] = '.';
            n.text[1] = static_cast<char>('0' + rest / 100);
            n.text[2] = static_cast<char>('0' + rest / 10 % 10);
            n.text[3] = static_cast<char>('0' + rest % 10);
            n.laenge = 4;
            while (n.text[n.laenge - 1] == '0')
                --n.laenge;
        }
        return t;
    }();
    return tabelle;
}

QByteArray AlsBytes(const PdfPuffer& puffer) {
    return QByteArray(puffer.Daten(), static_cast<qsizetype>(puffer.Groesse()));
}

// "0.###" of every colour component 0 to 255, each with its blank: a page repeats a few colours
// thousands of times.
struct Komponente {
    char text[8];
    unsigned char laenge;
};

const std::array<Komponente, 256>& Komponenten() {
    static const std::array<Komponente, 256> tabelle = [] {
        std::array<Komponente, 256> t{};
        for (int wert = 0; wert < 256; ++wert) {
            PdfPuffer text;
            PdfZahlAnhaengen(text, wert / 255.0);
            text += ' ';
            auto& k = t[static_cast<size_t>(wert)];
            std::memcpy(k.text, text.Daten(), text.Groesse());
            k.laenge = static_cast<unsigned char>(text.Groesse());
        }
        return t;
    }();
    return tabelle;
}

} // namespace

PdfPuffer::PdfPuffer() {
    Freigeben();
}

void PdfPuffer::Freigeben() {
    daten_.reset();
    ende_ = grenze_ = nullptr;
    Wachse(0);
}

void PdfPuffer::Wachse(std::size_t frei) {
    const std::size_t groesse = Groesse();
    const std::size_t kapazitaet = static_cast<std::size_t>(grenze_ - daten_.get());
    std::size_t neu = std::max<std::size_t>(kapazitaet * 2, 4096);
    while (neu - groesse < frei + Reserve)
        neu *= 2;
    auto daten = std::make_unique_for_overwrite<char[]>(neu);
    if (groesse > 0)
        std::memcpy(daten.get(), daten_.get(), groesse);
    daten_ = std::move(daten);
    ende_ = daten_.get() + groesse;
    grenze_ = daten_.get() + neu;
}

void PdfPuffer::Anhaengen(const char* bytes, std::size_t laenge) {
    if (static_cast<std::size_t>(grenze_ - ende_) < laenge + Reserve)
        Wachse(laenge);
    if (laenge > 0)
        std::memcpy(ende_, bytes, laenge);
    ende_ += laenge;
}

void PdfZahlAnhaengen(PdfPuffer& ziel, double wert) {
    // Rounded once to thousandths so that 595.2755 and 595.276 give the same text.
    const long long tausendstel = Gerundet(wert * 1000.0);
    if (tausendstel == 0) {
        ziel += '0';
        return;
    }
    const unsigned long long betrag = tausendstel < 0
                                          ? 0ULL - static_cast<unsigned long long>(tausendstel)
                                          : static_cast<unsigned long long>(tausendstel);
    // At most 21 bytes (sign, 16 digits, ".###"): within the reserve.
    char* lauf = ziel.Frei();
    if (tausendstel < 0)
        *lauf++ = '-';
    lauf = Ziffern(lauf, betrag / 1000);
    if (const auto rest = static_cast<size_t>(betrag % 1000); rest != 0) {
        const Nachkomma& n = Nachkommastellen()[rest];
        std::memcpy(lauf, n.text, sizeof n.text);
        lauf += n.laenge;
    }
    ziel.Weiter(lauf);
}

void PdfGanzzahlAnhaengen(PdfPuffer& ziel, long long wert) {
    char* lauf = ziel.Frei();
    if (wert < 0)
        *lauf++ = '-';
    ziel.Weiter(Ziffern(lauf, wert < 0 ? 0ULL - static_cast<unsigned long long>(wert)
                                       : static_cast<unsigned long long>(wert)));
}

void PdfFarbwerteAnhaengen(PdfPuffer& ziel, const PdfFarbe& farbe) {
    // Three components of at most six bytes each, copied as eight: within the reserve.
    const auto& tabelle = Komponenten();
    char* lauf = ziel.Frei();
    for (const int wert : {farbe.rot, farbe.gruen, farbe.blau}) {
        const Komponente& k = tabelle[static_cast<size_t>(std::clamp(wert, 0, 255))];
        std::memcpy(lauf, k.text, sizeof k.text);
        lauf += k.laenge;
    }
    ziel.Weiter(lauf);
}

void PdfTextBytesAnhaengen(PdfPuffer& ziel, QByteArrayView bytes) {
    ziel += '(';
    const char* lauf = bytes.data();
    const char* const ende = lauf + bytes.size();
    // Runs without anything to escape go in at once.
    while (lauf != ende) {
        const char* stelle = lauf;
        while (stelle != ende && *stelle != '(' && *stelle != ')' && *stelle != '\\' &&
               static_cast<unsigned char>(*stelle) >= 0x0E)
            ++stelle;
        ziel.Anhaengen(lauf, static_cast<size_t>(stelle - lauf));
        if (stelle == ende)
            break;
        const char c = *stelle;
        switch (c) {
        case '(':
        case ')':
        case '\\':
            ziel += '\\';
            ziel += c;
            break;
        case '\b':
            ziel += "\\b";
            break;
        case '\t':
            ziel += "\\t";
            break;
        case '\n':
            ziel += "\\n";
            break;
        case '\f':
            ziel += "\\f";
            break;
        case '\r':
            ziel += "\\r";
            break;
        default:
            ziel += c;
        }
        lauf = stelle + 1;
    }
    ziel += ')';
}

QByteArray PdfZahl(double wert) {
    PdfPuffer text;
    PdfZahlAnhaengen(text, wert);
    return AlsBytes(text);
}

QByteArray PdfFarbwerte(const PdfFarbe& farbe) {
    PdfPuffer text;
    PdfFarbwerteAnhaengen(text, farbe);
    return AlsBytes(text);
}

QByteArray PdfTextBytes(const QByteArray& bytes) {
    PdfPuffer text;
    PdfTextBytesAnhaengen(text, bytes);
    return AlsBytes(text);
}

QByteArray PdfText(QStringView text) {
    return PdfTextBytes(platform::TextNachAnsi(text));
}

QByteArray PdfName(QStringView name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    QByteArray aus;
    for (const char c : platform::TextNachAnsi(name)) {
        const auto b = static_cast<unsigned char>(c);
        const bool begrenzer = QByteArrayView("()<>[]{}/%#").contains(c);
        if (b < 0x21 || b > 0x7E || begrenzer) {
            aus += '#';
            aus += Hex[b >> 4];
            aus += Hex[b & 0x0F];
        } else {
            aus += c;
        }
    }
    return aus;
}

} // namespace report
