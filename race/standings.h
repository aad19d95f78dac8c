// The standings grid StringGrid1: up to five places around the viewed driver, with lap, two
// times and the difference to the viewed driver. The race layout orders the drivers by their
// progress; the qualifying layout (RaceMode 2) shows the results list.
#pragma once

#include "core/view.h"
#include "race/race_state.h"
#include "race/today_race.h"

namespace tachlyn {

// The grid's column widths and fixed headings, set once at start.
void SetUpStandingsGrid(View& view);

// Redraws the grid from the race state of either protocol; the only time the grid changes after
// start.
void RedrawStandings(View& view, const RaceState& race);
void RedrawStandings(View& view, const TodayRace& race);

}  // namespace tachlyn
