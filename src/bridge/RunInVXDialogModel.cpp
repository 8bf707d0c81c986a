/*
 * Keeps the state of the "Run in" dialog without any toolkit: offered event columns become
 * captions, and choosing one with SetSelSeriesIdx refills the starting-time texts through the
 * table's date and then reapplies the preselection via SetJDN. A preferred day, once set, takes
 * precedence over the nearest-instant rule. StartTimeText then turns the chosen text into the form
 * the sibling program reads.
 */
#include "bridge/RunInVXDialogModel.h"

#include <cctype>

#include "time/Calendars.h"
#include "time/NumberText.h"

namespace qv {

const std::vector<std::string>& TRunInVXDlgModel::StepSizeItems() {
  static const std::vector<std::string> items = {"0:00:01", "0:00:05", "0:00:10", "0:00:15", "0:00:30", "0:01", "0:02",
                                                 "0:04",    "0:05",    "0:10",    "0:15",    "0:30",    "1:00", "2:00",
                                                 "4:00",    "8:00",    "12:00",   "1d 0:00", "2d",      "5d",   "10d"};
  return items;
}

// Null series and any beyond kMaxSeries are dropped before anything is stored, so FSeries and
// FCaptions always stay the same length. Only the first "Instant of " is cut, and a lowercase
// letter that follows it is capitalised: "Instant of sunrise" becomes "Sunrise".
void TRunInVXDlgModel::AddSeries(const TDataSeries* series) {
  if (!series || SeriesCount() >= kMaxSeries) return;
  FSeries.push_back(series);
  std::string caption = series->GetDescription();
  const std::string prefix = "Instant of ";
  if (const auto at = caption.find(prefix); at != std::string::npos) {
    caption.erase(at, prefix.size());
    if (at < caption.size() && caption[at] >= 'a' && caption[at] <= 'z')
      caption[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[at])));
  }
  FCaptions.push_back(caption);
}

// The precision P picks the rounding and format: 0 gives the date only, 1 rounds to the hour, 2
// and 4 to the minute, 3 and 5 to the second with seconds shown, and above 5 gives empty text.
// Without a date the value is written as a fixed-point number with P decimals.
std::string TRunInVXDlgModel::ValueText(double x, int P) const {
  if (!FD) return FormatFixed(x, P);
  Extended rounded = x;
  if (P == 1) rounded = RoundToHour(x);
  else if (P == 2 || P == 4) rounded = RoundToMinute(x);
  else if (P == 3 || P == 5) rounded = RoundToSecond(x);
  FD->SetJD(rounded);
  if (P == 0) return FD->GetAsDateString();
  if (P > 5) return {};
  FD->SetShowSeconds(P == 3 || P == 5);
  return FD->GetAsString();
}

void TRunInVXDlgModel::SetSelSeriesIdx(int index) {
  if (index < 0 || index >= SeriesCount()) return;
  FSelSeriesIdx = index;
  FStartTimes.clear();
  FStartIndex = -1;
  const TDataSeries& series = *FSeries[static_cast<std::size_t>(index)];
  // Writing the items changes the date's seconds switch; the table keeps its own.
  const bool showSeconds = FD ? FD->GetShowSeconds() : true;
  // One entry per series item, with empty text for unavailable items, so a start index plus
  // GetFirstIdx is always the series item index.
  for (int i = series.GetFirstIdx(); i <= series.GetLastIdx(); ++i) {
    const TDataItem& item = series.Item(i);
    FStartTimes.push_back(item.IsAvailable() ? ValueText(static_cast<double>(item.GetValue()), series.GetPrecision())
                                             : std::string());
  }
  if (FD) FD->SetShowSeconds(showSeconds);
  SetJDN(FJDN);
}

void TRunInVXDlgModel::SetJDN(double jd) {
  FJDN = jd;
  const TDataSeries* series = GetSelSeries();
  if (!series) return;
  if (FHasPreferredDay) {
    for (int i = series->GetFirstIdx(); i <= series->GetLastIdx(); ++i) {
      const TDataItem& item = series->Item(i);
      if (!item.IsAvailable()) continue;
      const double x = static_cast<double>(item.GetValue());
      if (x >= FPreferredDay && x < FPreferredDay + 1.0) {
        FStartIndex = i - series->GetFirstIdx();
        return;
      }
    }
  }
  // An index below the series' first one is treated as no match and leaves nothing preselected.
  const int idx = series->NearestToIdx(jd);
  FStartIndex = idx >= series->GetFirstIdx() ? idx - series->GetFirstIdx() : -1;
}

void TRunInVXDlgModel::SetPreferredDay(double dayStart) {
  FHasPreferredDay = true;
  FPreferredDay = dayStart;
  SetJDN(FJDN);
}

void TRunInVXDlgModel::SetStartIndex(int index) {
  // Anything outside the current list of starting times becomes -1 rather than being clamped.
  FStartIndex = index >= 0 && index < static_cast<int>(FStartTimes.size()) ? index : -1;
}

std::string TRunInVXDlgModel::StartTimeText() const {
  if (FStartIndex < 0) return {};
  std::string text = FStartTimes[static_cast<std::size_t>(FStartIndex)];
  if (const auto star = text.find('*'); star != std::string::npos) text.erase(star, 1);
  // The ":00" is appended at the end after the "h" is removed, so "12h" becomes "12:00".
  if (const auto h = text.find('h'); h != std::string::npos) {
    text.erase(h, 1);
    text += ":00";
  }
  return TrimText(text);
}

}  // namespace qv
