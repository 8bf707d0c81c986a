#pragma once
// The eclipse filter's rules apart from any user-interface toolkit: the Saros list and
// magnitude texts the filter dialog accepts, the eclipse types it lists for each table
// type, and the dialog's state (TEclipseFilterDlg: "Eclipse filter").
#include <array>
#include <string>
#include <vector>

#include "tables/EclipseFilterInfo.h"
#include "tables/TableTypes.h"

namespace qv {

inline constexpr const char* kEclipseFilterTitle = "Eclipse filter";
inline constexpr const char* kInvalidSarosInput = "Invalid input (Saros number or Saros number list): ";
inline constexpr const char* kInvalidMagnitudeInput = "Invalid input (magnitude value): ";

// A typed Saros list: trimmed; empty text gives the empty list; otherwise every piece
// between commas, trimmed, must be an integer, and `normalized` is the integers joined by
// "," (" 130 , 131" gives "130,131"). False for "130,,131" or "130," (normalized unchanged).
bool NormalizeSarosList(const std::string& text, std::string& normalized);

// A typed magnitude limit: trimmed empty text gives -10 (no limit), else the number.
// False for text that is not a number (magnitude unchanged).
bool ReadFilterMagnitude(const std::string& text, double& magnitude);

// The magnitude edit's text: 4 decimals when the limit is greater than -3, else empty.
std::string FilterMagnitudeText(double magnitude);

// The dialog's mode of a table type: tt5MCSE 0, tt5MCLE 1, ttSE 2, ttLE 3; -1 for the
// other types (the command "Eclipse filter..." is not available there).
int EclipseFilterMode(TTableType type);

// The listed eclipse types of a mode: 0 "partial", "total", "annular", "hybrid"; 1 and 3
// "penumbral", "partial", "total"; 2 "partial", "total", "annular". Item i is
// EclipseTypes[i] of the filter.
std::vector<std::string> EclipseFilterTypeNames(int mode);

// Selects the types named in a comma-separated list (names of EclipseFilterTypeNames of
// the mode, any case; "none" or an empty list selects none) and clears the others. False
// for a name the mode does not list (the filter is then unchanged).
bool SelectEclipseFilterTypes(TEclipseFilterInfo& filter, int mode, const std::string& list);

// "Magnitude >" (modes 0, 2) or "Mag. (umbral) >" (modes 1, 3).
std::string EclipseFilterMagnitudeCaption(int mode);

// The dialog's controls and the filter they edit.
class TEclipseFilterDlg {
 public:
  int GetMode() const { return FMode; }
  // Fills the type list and the magnitude caption (modes 0..3; others are clamped).
  void SetMode(int mode);
  const TEclipseFilterInfo& GetEclipseFilter() const { return FFilter; }
  // Loads the filter into the controls.
  void SetEclipseFilter(const TEclipseFilterInfo& filter);

  // The controls.
  bool GetFilteredChecked() const { return FFilter.IsFiltered; }
  const std::string& GetSarosText() const { return FSarosText; }
  void SetSarosText(const std::string& text) { FSarosText = text; }
  const std::string& GetMagnitudeText() const { return FMagnitudeText; }
  void SetMagnitudeText(const std::string& text) { FMagnitudeText = text; }
  const std::vector<std::string>& GetTypeNames() const { return FTypeNames; }
  bool GetTypeChecked(int i) const { return FTypeChecked.at(static_cast<size_t>(i)); }
  void SetTypeChecked(int i, bool checked) { FTypeChecked.at(static_cast<size_t>(i)) = checked; }
  const std::string& GetMagnitudeCaption() const { return FMagnitudeCaption; }
  // The Saros edit, the list, the magnitude edit and their labels are enabled exactly
  // when the filter is on.
  bool ControlsEnabled() const { return FFilter.IsFiltered; }

  // Clicking "Filtered": the filter follows the box; clearing it resets the filter to
  // its reset values (the edits and the list keep what they show).
  void ClickFiltered(bool checked);
  // Leaving the Saros edit: true and the normalised text in the edit and the filter,
  // or false with `message` set ("Invalid input (...): " + the text).
  bool ExitSaros(std::string& message);
  // Leaving the magnitude edit: likewise; the edit then shows the value with 4 decimals.
  bool ExitMagnitude(std::string& message);
  // OK: both checks (the second also when the first failed), then the listed items'
  // check states into EclipseTypes. False (the dialog stays open) when a check failed;
  // `messages` holds one message per failed check.
  bool OK(std::vector<std::string>& messages);

 private:
  int FMode = 0;
  TEclipseFilterInfo FFilter;
  std::string FSarosText;
  std::string FMagnitudeText;
  std::vector<std::string> FTypeNames = EclipseFilterTypeNames(0);
  std::array<bool, 4> FTypeChecked = {true, true, true, true};
  std::string FMagnitudeCaption = EclipseFilterMagnitudeCaption(0);
};

}  // namespace qv
