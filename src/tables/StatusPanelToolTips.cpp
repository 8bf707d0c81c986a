#include "tables/StatusPanelToolTips.h"

#include <cmath>

#include "ephemeris/BodyCodes.h"
#include "tables/StatusPanelCommands.h"
#include "tables/TableTypes.h"
#include "time/DegAngle.h"
#include "time/DurationText.h"
#include "time/NumberText.h"
#include "time/PositionText.h"

namespace qv {

namespace {

std::string TimeScaleMeaning(const TTableSettings& s) {
  if (s.TimeScale != kTimeScaleUT)
    return "Dynamical Time (TD), the even time of the ephemeris: no time shift, no daylight saving";
  const std::string shift = TimeShiftText(s.TimeShift);
  switch (s.TimeShiftMode) {
    case tsmMLT: return "Universal Time shown as the place's mean local time (UT" + shift + ")";
    case tsmSTZ: return "Universal Time shown in the time zone UT" + (shift.empty() ? "\xC2\xB1" "0h" : shift);
    case tsmSTZDST:
      return "Universal Time shown in the time zone UT" + (shift.empty() ? "\xC2\xB1" "0h" : shift) +
             " with daylight saving (times in daylight-saving time are marked with *)";
    case tsmNone: break;
  }
  return "Universal Time (UT) without time shift";
}

std::string DeltaTMeaning(const std::string& text) {
  static const std::string internal = "internal";
  static const std::string withInternal = " / internal";
  if (text == internal) return "Delta T (TD - UT) from the program's built-in table";
  if (text.size() > withInternal.size() &&
      text.compare(text.size() - withInternal.size(), withInternal.size(), withInternal) == 0)
    return "Delta T (TD - UT) from the table file \"" + text.substr(0, text.size() - withInternal.size()) +
           "\" before 1620 and from the built-in table after";
  return "Delta T (TD - UT) from the table file \"" + text + "\"";
}

// The angle texts keep a blank before the compass letter for their columns; a sentence
// needs only one.
std::string SingleBlanks(std::string text) {
  for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) text.erase(at, 1);
  return text;
}

std::string PlaceMeaning(const TTableSettings& s) {
  const TObserverData& o = s.Location;
  return "Observer: " + o.GetPlace() + ", " + SingleBlanks(
         LatitudeTextShort(RadToDegAngle(o.GetGeoLatitude())) + ", " +
         LongitudeTextShort(RadToDegAngle(o.GetGeoLongitude()))) + ", " +
         std::to_string(static_cast<long>(std::lround(o.GetGeoElevation()))) + " m";
}

std::string FilterMeaning(const TTableSettings& s) {
  const bool solar = s.TableType == tt5MCSE || s.TableType == ttSE;
  const char* const names[4] = {solar ? "partial" : "penumbral", solar ? "total" : "partial",
                                solar ? "annular" : "total", "hybrid"};
  const int count = s.TableType == tt5MCSE ? 4 : 3;
  std::string types;
  for (int i = 0; i < count; ++i)
    if (s.EclipseFilter.EclipseTypes[static_cast<std::size_t>(i)])
      types += (types.empty() ? "" : ", ") + std::string(names[i]);
  std::string text = "Eclipse filter on: only " + (types.empty() ? std::string("no type") : types) + " eclipses";
  if (!s.EclipseFilter.Saros.empty()) text += " of the Saros series " + s.EclipseFilter.Saros;
  if (s.EclipseFilter.Magnitude > -3) {
    const bool umbral = s.TableType == tt5MCLE || s.TableType == ttLE;
    text += std::string(", ") + (umbral ? "umbral " : "") + "magnitude above " +
            FormatFixed(s.EclipseFilter.Magnitude, 4);
  }
  return text;
}

// The click part, from the command the panel runs.
std::string ClickText(int panel, const TTableSettings& s) {
  switch (StatusPanelCommand(panel, s)) {
    case pcBodySelection:
      return TableTypeAllowedBodies(s.TableType).Count() > 1 ? "click to choose the body"
                                                             : "the only body of this table type";
    case pcTimeRange: return "click to change the time range";
    case pcTimeShiftMode: return "click to change the time shift";
    case pcTimeScaleToggle: return "click to switch to Dynamical Time (TD)";
    case pcUTAndTimeShiftMode: return "click to switch to Universal Time and choose the time shift";
    case pcDeltaT: return "click to choose the Delta T table";
    case pcEquinoxToggle:
      return s.TableType == ttPeriapsisAndApoapsis
                 ? (s.Equinox == eqJ2000 ? "click to refer them to the equinox of date"
                                         : "click to refer them to the equinox J2000.0")
                 : "this table type offers no other equinox";
    case pcLocation: return "click to choose another place";
    case pcEclipseFilter: return "click to change the eclipse filter";
    case pcAzimuthModeToggle:
      return s.AzimuthMode == amNorth ? "click to count azimuths from the south" : "click to count azimuths from the north";
    case pcRiseAndSet: return "click to choose the altitude of rise and set";
    case pcRefraction: return "click to change the refraction settings";
    case pcNone: break;
  }
  return {};
}

std::string Meaning(int panel, const TTableSettings& s, const std::string& text) {
  switch (panel) {
    case 0: return "The body of the table: " + text;
    case 1:
      return UsesMonthRange(s.TableType) ? "The months of the table: " + text
                                  : "The time range of the table in decimal years: " + text;
    case 2: return TimeScaleMeaning(s);
    case 3: return DeltaTMeaning(text);
    case 4:
      return s.Equinox == eqJ2000 ? "Positions referred to the mean equator and equinox of J2000.0"
                                  : "Positions referred to the true equator and equinox of date";
    case 5: return PlaceMeaning(s);
    case 6: return FilterMeaning(s);
    case 7:
      return s.AzimuthMode == amNorth ? "Azimuths counted from the north through the east (navigation)"
                                      : "Azimuths counted from the south through the west (astronomy)";
    case 8:
      return "Refraction applied: altitudes are apparent, for the observer's temperature, pressure and humidity";
    default: return {};
  }
}

}  // namespace

std::string StatusPanelToolTip(int panel, const TTableSettings& settings, const TStatusPanels& panels) {
  if (panel < 0 || panel >= static_cast<int>(panels.size())) return {};
  const std::string& text = panels[static_cast<std::size_t>(panel)];
  if (text.empty()) return {};
  const std::string click = ClickText(panel, settings);
  const std::string meaning = Meaning(panel, settings, text);
  return click.empty() ? meaning : meaning + "; " + click + ".";
}

}  // namespace qv
