#pragma once
// Delta T (TD - UT) of the running program: the one model the desktop program and the
// command line set up at start (from the program folder's "deltaT.dat" and the Delta T
// table file), change with the Delta T settings and table documents, and hand by
// reference to everything that converts with it: the table engine, the engine contexts
// (observer frames, eclipse and transit circumstances) and the command-line commands.
// The model and its sources are described in DeltaTModel.h; all values are in days.
//
// The engine never reads this model by itself: a computation is given its model, so
// code with a TDeltaTModel of its own (another thread, a test) is not affected by the
// program's settings. Only dates without a model of their own (TDate) fall back to it.
// Like the program's settings it belongs to the program's one thread.
#include "time/DeltaTModel.h"

namespace qv {

// The program's Delta T model; in the state of TDeltaTModel() until the start-up sets it.
TDeltaTModel& ProgramDeltaTModel();

}  // namespace qv
