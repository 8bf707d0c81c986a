#include "time/DeltaT.h"

namespace qv {

TDeltaTModel& ProgramDeltaTModel() {
  static TDeltaTModel model;
  return model;
}

}  // namespace qv
