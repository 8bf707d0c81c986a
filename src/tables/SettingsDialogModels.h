#pragma once
// What the "Rise and set", "Formatting" and "Colors" dialogs show and accept, free of
// any user-interface toolkit: each holds a copy of its settings, checks the inputs with
// the dialog's messages, and hands the result to the engine, which recalculates.
#include <array>
#include <cstdint>
#include <string>

#include "ephemeris/AltitudeMode.h"
#include "tables/EphemerisTypes.h"
#include "tables/TableEngine.h"

namespace qv {

// "Rise and set": the altitude mode and the critical apparent altitudes of nine bodies.
class TRiseSetDialogModel {
 public:
  // The modes offered, in the order of their radio buttons (the TAltitudeMode values).
  static constexpr int kModeCount = 4;
  // Caption of a mode's radio button: "Geometrical horizon", "Horizon dip", "Critical
  // apparent altitude [deg]", and the almanac convention's.
  static const char* ModeCaption(int mode);
  static constexpr int kFieldCount = 9;
  static constexpr double kMinAltitude = -20;
  static constexpr double kMaxAltitude = 20;

  explicit TRiseSetDialogModel(const TTableSettings& settings);

  // Field i: its label ("Sun", "Moon", "Mercury", ... "Neptune") and body code.
  static const char* FieldLabel(int field);
  static std::uint8_t FieldBody(int field);

  TAltitudeMode GetMode() const { return FMode; }
  void SetMode(TAltitudeMode mode) { FMode = mode; }
  // The altitude fields and their labels are enabled for the critical altitude only.
  bool FieldsEnabled() const { return FMode == amCriticalAlt; }

  // The field text: the altitude with two decimals.
  std::string FieldText(int field) const;
  // Reads a field; a text that is not a number or lies outside -20..20 keeps the old
  // value and gives the message ("'x' is not a numerical value.\r\nThe value was not
  // changed." or "The value is out of range (-20 .. 20)."); empty when taken.
  std::string EditField(int field, const std::string& text);

  const std::array<double, 11>& GetAltitudes() const { return FAltitudes; }
  // The engine takes the mode and all eleven altitudes and recalculates.
  void Apply(TTableEngine& engine) const;

 private:
  TAltitudeMode FMode;
  std::array<double, 11> FAltitudes;
};

// "Formatting": the five display formats; right ascension is offered only with
// sexagesimal angles.
class TFormattingDialogModel {
 public:
  explicit TFormattingDialogModel(const TTableSettings& settings);

  TTimeFmt TimeFmt;
  TAngleFmt AngleFmt;
  TRAFmt RAFmt;
  TTimeSpanFmt TimeSpanFmt;
  TSatelliteDistFmt MoonDistFmt;

  bool RightAscensionEnabled() const { return AngleFmt == afSexagesimal; }
  // The engine takes all five formats and recalculates.
  void Apply(TTableEngine& engine) const;
};

// "Colors": the eight grid colours with their captions and defaults.
class TColorsDialogModel {
 public:
  explicit TColorsDialogModel(const TTableColors& colors) : FColors(colors) {}

  static const char* Caption(int index);
  const TTableColors& GetColors() const { return FColors; }
  void SetColor(int index, TColor color);
  // "Set default colors".
  void SetDefaults() { FColors = DefaultTableColors(); }
  // The engine takes the colours and recalculates, which paints the grid with them.
  void Apply(TTableEngine& engine) const;

 private:
  TTableColors FColors;
};

}  // namespace qv
