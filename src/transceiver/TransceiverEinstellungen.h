// The section [Transceiver] of Log.ini: whether the program follows the rig, where rigctld
// listens, and how the program starts its own rigctld.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class IniDatei;
}

namespace transceiver {

struct TransceiverEinstellungen {
    bool Aktiv = false;
    QString Adresse = QStringLiteral("127.0.0.1");
    quint16 Port = 4532;
    // Hamlib's model number; 0: the operator runs rigctld, the program only connects.
    qint32 Modell = 0;
    QString Geraet;  // the rig's serial device, e.g. /dev/ttyUSB0
    qint32 Baud = 0; // 0: the model's own rate

    bool operator==(const TransceiverEinstellungen&) const = default;
};

// Every key with its default where it is missing or out of range: a port outside 1 to 65535, a
// negative model or rate, an empty address.
TransceiverEinstellungen TransceiverEinstellungenLesen(const platform::IniDatei& ini);
// Writes all six keys, in their order; a failed write raises platform::Fehler as every writer of
// Log.ini does.
void TransceiverEinstellungenSchreiben(platform::IniDatei& ini, const TransceiverEinstellungen& e);

// The arguments of the program's own rigctld: -m Modell [-r Geraet] [-s Baud] -T Adresse -t Port.
QStringList RigctldArgumente(const TransceiverEinstellungen& e);

} // namespace transceiver
