// The data of an evening whose page head is too wide for its columns, shared by the tests of the
// printed log and of the PDF evaluation: a portable call, long station data and six bands.
#pragma once

#include "core/IniRecord.h"

#include <QString>

namespace kopftest {

inline void LangeStationsangaben(core::IniRecord& ini) {
    ini.Kontestbezeichnung = QStringLiteral("Aktivitätsabend ") + QString(90, u'X');
    ini.Stationscall = QStringLiteral("QB/DA0XYZ/MM");
    ini.FDmanagerName = QStringLiteral("Erna Beispiel-Mustermann von und zu Limburg");
    ini.FDmanagerStr = QStringLiteral("Hauptstraße 1 ") + QString(200, u'h');
    ini.FDmanagerOrt = QStringLiteral("12345 Köln");
}

inline constexpr const char* SechsBaender[] = {"80", "2", "0.70", "40", "10", "160"};

} // namespace kopftest
