// The small pieces of PDF syntax the writer is made of: numbers, colours, strings and names,
// each returned as the bytes that go into the file or appended to the buffer of a page's content.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <cstddef>
#include <cstring>
#include <memory>

namespace report {

// A colour of the drawing state, components 0 to 255.
struct PdfFarbe {
    int rot = 0;
    int gruen = 0;
    int blau = 0;
    friend bool operator==(const PdfFarbe&, const PdfFarbe&) = default;
};

inline constexpr PdfFarbe clBlack{0, 0, 0};
inline constexpr PdfFarbe clWhite{255, 255, 255};
inline constexpr PdfFarbe clSilver{192, 192, 192};
inline constexpr PdfFarbe clGray{128, 128, 128};
inline constexpr PdfFarbe clRed{255, 0, 0};
inline constexpr PdfFarbe clBlue{0, 0, 255};

// "0.###": at most three decimals, "." as separator, no trailing zeros, never "-0".
QByteArray PdfZahl(double wert);
// The three components divided by 255, each followed by a blank ("0.753 0.753 0.753 ").
QByteArray PdfFarbwerte(const PdfFarbe& farbe);
// A literal string with its parentheses, in Windows-1252, "(", ")" and "\" escaped and the
// line-breaking control characters written as escapes.
QByteArray PdfText(QStringView text);
// The same for bytes already in the file's code page.
QByteArray PdfTextBytes(const QByteArray& bytes);
// A name without its slash: blanks become "#20", and every other byte a name cannot hold
// (delimiters, "#", bytes outside the printable ASCII range) its "#" hex form.
QByteArray PdfName(QStringView name);

// The content of the page being drawn. A long table appends millions of short pieces, so a
// piece goes in without a call: the buffer always keeps Reserve bytes free behind its end, and
// what fits there is copied with a length known when compiling.
class PdfPuffer {
public:
    static constexpr std::size_t Reserve = 32;

    PdfPuffer();
    PdfPuffer(const PdfPuffer&) = delete;
    PdfPuffer& operator=(const PdfPuffer&) = delete;
    // A piece of the writer's own syntax ("BT\n/F").
    template <std::size_t N> PdfPuffer& operator+=(const char (&literal)[N]) {
        static_assert(N - 1 <= Reserve);
        std::memcpy(ende_, literal, N - 1);
        Weiter(ende_ + N - 1);
        return *this;
    }
    PdfPuffer& operator+=(char c) {
        *ende_ = c;
        Weiter(ende_ + 1);
        return *this;
    }
    void Anhaengen(const char* bytes, std::size_t laenge);
    // Reserve bytes to write into at the end; Weiter(bis) keeps what was written up to bis.
    char* Frei() { return ende_; }
    void Weiter(char* bis) {
        ende_ = bis;
        if (static_cast<std::size_t>(grenze_ - ende_) < Reserve)
            Wachse(Reserve);
    }

    const char* Daten() const { return daten_.get(); }
    std::size_t Groesse() const { return static_cast<std::size_t>(ende_ - daten_.get()); }
    // Empty again, keeping the memory for the next page.
    void Leeren() { ende_ = daten_.get(); }
    // Empty and small again, when the document ends.
    void Freigeben();

private:
    void Wachse(std::size_t frei);

    std::unique_ptr<char[]> daten_;
    char* ende_ = nullptr;
    char* grenze_ = nullptr;
};

// The pieces above appended to a page's content.
void PdfZahlAnhaengen(PdfPuffer& ziel, double wert);
void PdfGanzzahlAnhaengen(PdfPuffer& ziel, long long wert);
void PdfFarbwerteAnhaengen(PdfPuffer& ziel, const PdfFarbe& farbe);
void PdfTextBytesAnhaengen(PdfPuffer& ziel, QByteArrayView bytes);

} // namespace report
