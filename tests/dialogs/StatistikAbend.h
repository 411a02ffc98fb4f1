// A real-looking activity evening for the window "Statistik": its test and the README's picture.
// The evaluation's figures come from the running evaluation itself.
#pragma once

#include "core/Abendstatistik.h"
#include "core/IniRecord.h"
#include "core/LogSpalten.h"

namespace testsupport {

// Own DOK K32, district K, no special lists.
core::IniRecord AbendStation();

// 48 QSOs on 24.03.2026 from 18:00 to 19:52 (UTC) on 80, 10, 2 and 0.70, in SSB, CW and FM: a
// rush at the start, a quiet middle and a second wave on 2 m.
core::LogSpalten BeispielAbend();

// What the evaluation hands the statistics for the whole log: the multipliers each QSO added
// (the evaluation over the log up to it) and per band the multipliers (the evaluation over the
// band's QSOs alone: the sets are per band) and the points (the band's share at the log's points
// per QSO; the own-DOK rule across bands is left out, this evening has no such QSO).
core::LogWertung AbendWertung(const core::LogSpalten& log, const core::IniRecord& station);

} // namespace testsupport
