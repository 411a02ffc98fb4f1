// Looking up the metrics of a font: first the fonts a caller registered, then the built-in ones
// generated from the Liberation fonts.
#include "report/PdfMetriken.h"

namespace report {
namespace {

// Function-local static, so the list exists before its first use; each entry is a copy of the
// caller's struct, so its name and widths pointers still point at the caller's data.
std::vector<PdfSchriftMetrik>& Registrierte() {
    static std::vector<PdfSchriftMetrik> liste;
    return liste;
}

// Raised by every registration and every clearing, so a caller comparing SchriftMetrikStand values
// can tell whether an earlier lookup may be stale.
int& Stand() {
    static int stand = 0;
    return stand;
}

bool GleicherName(const PdfSchriftMetrik& m, QStringView name) {
    return name.compare(QString::fromLatin1(m.name), Qt::CaseInsensitive) == 0;
}

// Registered fonts are searched before built-in ones, so a registration with a built-in name and
// style shadows it; within each list the first match wins.
const PdfSchriftMetrik* Suche(QStringView name, bool fett, bool kursiv) {
    for (const PdfSchriftMetrik& m : Registrierte())
        if (m.fett == fett && m.kursiv == kursiv && GleicherName(m, name))
            return &m;
    for (int i = 0; i < metrikdaten::AnzahlEingebaute; ++i) {
        const PdfSchriftMetrik& m = metrikdaten::Eingebaute[i];
        if (m.fett == fett && m.kursiv == kursiv && GleicherName(m, name))
            return &m;
    }
    return nullptr;
}

} // namespace

const PdfSchriftMetrik* SucheSchriftMetrik(QStringView name, bool fett, bool kursiv) {
    if (const PdfSchriftMetrik* m = Suche(name, fett, kursiv))
        return m;
    // For example, a bold italic font missing from both lists falls back to the same name in
    // regular style; if that is missing too, the result is nullptr.
    return Suche(name, false, false);
}

void RegistriereSchriftMetrik(const PdfSchriftMetrik& metrik) {
    ++Stand();
    // A matching entry is overwritten in place, so repeated registration of one name and style
    // leaves a single entry.
    for (PdfSchriftMetrik& m : Registrierte())
        if (m.fett == metrik.fett && m.kursiv == metrik.kursiv &&
            GleicherName(m, QString::fromLatin1(metrik.name))) {
            m = metrik;
            return;
        }
    Registrierte().push_back(metrik);
}

void VergissRegistrierteSchriften() {
    ++Stand();
    Registrierte().clear();
}

int SchriftMetrikStand() {
    return Stand();
}

} // namespace report
