/*
 * Reads and writes the [Transceiver] keys through platform::IniDatei and builds the command line
 * of the program's own rigctld from them. Reading checks each key on its own and falls back to the
 * struct's default for that key alone.
 */
#include "transceiver/TransceiverEinstellungen.h"

#include "platform/ProfilDatei.h"

namespace transceiver {
namespace {
const QString Sektion = QStringLiteral("Transceiver");
} // namespace

TransceiverEinstellungen TransceiverEinstellungenLesen(const platform::IniDatei& ini) {
    TransceiverEinstellungen e;
    // A default-built struct supplies each key's fallback.
    const TransceiverEinstellungen vorgabe;
    e.Aktiv = ini.LeseSchalter(Sektion, QStringLiteral("Aktiv"), vorgabe.Aktiv);
    e.Adresse = ini.LeseText(Sektion, QStringLiteral("Adresse"), vorgabe.Adresse).trimmed();
    // An address of blanks only becomes the default 127.0.0.1.
    if (e.Adresse.isEmpty())
        e.Adresse = vorgabe.Adresse;
    // Read as qint32 and checked before the cast, so 0 or 70000 fall back to 4532 instead of
    // wrapping in quint16.
    const qint32 port = ini.LeseGanzzahl(Sektion, QStringLiteral("Port"), vorgabe.Port);
    e.Port = port >= 1 && port <= 65535 ? static_cast<quint16>(port) : vorgabe.Port;
    // A negative model is clamped to 0, which means the operator runs rigctld; a negative rate
    // likewise becomes 0, the model's own rate.
    e.Modell = qMax(0, ini.LeseGanzzahl(Sektion, QStringLiteral("Modell"), vorgabe.Modell));
    e.Geraet = ini.LeseText(Sektion, QStringLiteral("Geraet"), QString()).trimmed();
    e.Baud = qMax(0, ini.LeseGanzzahl(Sektion, QStringLiteral("Baud"), vorgabe.Baud));
    return e;
}

void TransceiverEinstellungenSchreiben(platform::IniDatei& ini, const TransceiverEinstellungen& e) {
    ini.SchreibeSchalter(Sektion, QStringLiteral("Aktiv"), e.Aktiv);
    ini.SchreibeText(Sektion, QStringLiteral("Adresse"), e.Adresse);
    ini.SchreibeGanzzahl(Sektion, QStringLiteral("Port"), e.Port);
    ini.SchreibeGanzzahl(Sektion, QStringLiteral("Modell"), e.Modell);
    ini.SchreibeText(Sektion, QStringLiteral("Geraet"), e.Geraet);
    ini.SchreibeGanzzahl(Sektion, QStringLiteral("Baud"), e.Baud);
}

QStringList RigctldArgumente(const TransceiverEinstellungen& e) {
    QStringList a{QStringLiteral("-m"), QString::number(e.Modell)};
    const QString geraet = e.Geraet.trimmed();
    if (!geraet.isEmpty())
        a << QStringLiteral("-r") << geraet;
    if (e.Baud > 0)
        a << QStringLiteral("-s") << QString::number(e.Baud);
    a << QStringLiteral("-T") << e.Adresse << QStringLiteral("-t") << QString::number(e.Port);
    return a;
}

} // namespace transceiver
