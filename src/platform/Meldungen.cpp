#include "platform/Meldungen.h"

#include <QtGlobal>

namespace platform {
namespace {

class StilleMeldungen final : public Meldungen {
public:
    void Zeige(const QString& text) override { qWarning("Meldung: %s", qPrintable(text)); }
    void Information(const QString& text) override { Zeige(text); }
    Knopf Warnung(const QString& text, Knoepfe) override {
        Zeige(text);
        return Knopf::Ok;
    }
    Knopf Frage(const QString& text, Knoepfe knoepfe) override {
        Zeige(text);
        // JaNeinVorsicht thus answers Nein, so an unattended question never confirms.
        return EnterAntwort(knoepfe);
    }
};

} // namespace

Meldungen& Meldungen::Vorgabe() {
    static StilleMeldungen still;
    return still;
}

} // namespace platform
