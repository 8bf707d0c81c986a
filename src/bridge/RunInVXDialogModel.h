#pragma once
// What the "Run in Tessivo" dialog shows and returns, free of any user-interface
// toolkit: the offered kinds of event (columns of instants), the starting times of the
// chosen kind, the mode (one event or all of them) and the time control.
#include <string>
#include <vector>

#include "tables/DataSeries.h"
#include "time/DatesAndTimes.h"

namespace qv {

class TRunInVXDlgModel {
 public:
  static constexpr int kMaxSeries = 8;
  // The items of the "Step size" box.
  static const std::vector<std::string>& StepSizeItems();

  // `date` writes the instants as text (the table's working date); may be null.
  explicit TRunInVXDlgModel(TDate* date) : FD(date) {}

  // Offers a kind of event; ignored once eight are offered.
  void AddSeries(const TDataSeries* series);
  int SeriesCount() const { return static_cast<int>(FSeries.size()); }
  // "Kind of event" items: the descriptions without their first "Instant of ".
  const std::vector<std::string>& EventCaptions() const { return FCaptions; }

  // Chooses the kind of event (ignored outside 0..SeriesCount()-1): refills the
  // starting times and applies the preselected instant again.
  void SetSelSeriesIdx(int index);
  int GetSelSeriesIdx() const { return FSelSeriesIdx; }
  const TDataSeries* GetSelSeries() const { return FSelSeriesIdx >= 0 ? FSeries[static_cast<std::size_t>(FSelSeriesIdx)] : nullptr; }

  // Preselects the starting time nearest to `jd`.
  void SetJDN(double jd);
  double GetJDN() const { return FJDN; }
  // A day of the table's rows (its 0:00, a Julian day, to the next 0:00): while one is
  // set, the first starting time of the chosen kind within that day is preselected, and
  // only a kind without one that day falls back to the nearest to JDN. A rise/set row
  // stands for its date's events, which need not be the nearest to any one instant.
  void SetPreferredDay(double dayStart);

  // "Starting time" items and the chosen one (-1 for none).
  const std::vector<std::string>& StartTimes() const { return FStartTimes; }
  int GetStartIndex() const { return FStartIndex; }
  void SetStartIndex(int index);
  // The chosen starting time as the sibling program reads it: the first "*" removed, a
  // whole-hour text ("12h") written "12:00", trimmed.
  std::string StartTimeText() const;

  // 0 one event, 1 all events of the kind (other values count as 0).
  void SetEventMode(int mode) { FEventMode = mode == 1 ? 1 : 0; }
  int GetEventMode() const { return FEventMode; }
  // The time control is used for one event only.
  bool TimeControlEnabled() const { return FEventMode == 0; }

  int StepsA = 24;
  int StepsB = 24;
  std::string StepSize = "1:00";

 private:
  std::string ValueText(double x, int precision) const;

  TDate* FD;
  std::vector<const TDataSeries*> FSeries;
  std::vector<std::string> FCaptions;
  int FSelSeriesIdx = -1;
  double FJDN = 2451544.5;
  bool FHasPreferredDay = false;
  double FPreferredDay = 0;
  std::vector<std::string> FStartTimes;
  int FStartIndex = -1;
  int FEventMode = 0;
};

}  // namespace qv
