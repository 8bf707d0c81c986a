#include "tables/SettingsDialogModels.h"

#include <cmath>

#include "ephemeris/BodyCodes.h"
#include "time/DateErrors.h"
#include "time/NumberText.h"

namespace qv {

namespace {

struct TAltitudeField {
  const char* Label;
  std::uint8_t Body;
};

constexpr std::array<TAltitudeField, TRiseSetDialogModel::kFieldCount> kAltitudeFields = {{
    {"Sun", bcSun},
    {"Moon", bcMoon},
    {"Mercury", bcMercury},
    {"Venus", bcVenus},
    {"Mars", bcMars},
    {"Jupiter", bcJupiter},
    {"Saturn", bcSaturn},
    {"Uranus", bcUranus},
    {"Neptune", bcNeptune},
}};

constexpr std::array<const char*, 8> kColorCaptions = {
    "Cell background", "Alternate cell background", "Header cell background", "Font",
    "Font (lowlight)", "Font (highlighted)",       "Active row",             "Active cell "};

}  // namespace

// --- Rise and set ---

TRiseSetDialogModel::TRiseSetDialogModel(const TTableSettings& settings)
    : FMode(settings.RCSMode), FAltitudes(settings.RCSCA) {}

const char* TRiseSetDialogModel::ModeCaption(int mode) {
  static constexpr std::array<const char*, kModeCount> captions = {
      "Geometrical horizon", "Horizon dip", "Critical apparent altitude [\u00B0]",
      "Almanac convention (upper limb 34' below a level horizon)"};
  static_assert(kModeCount == kLastAltitudeMode + 1, "one radio button per altitude mode");
  return captions.at(static_cast<std::size_t>(mode));
}

const char* TRiseSetDialogModel::FieldLabel(int field) {
  return kAltitudeFields.at(static_cast<std::size_t>(field)).Label;
}

std::uint8_t TRiseSetDialogModel::FieldBody(int field) {
  return kAltitudeFields.at(static_cast<std::size_t>(field)).Body;
}

std::string TRiseSetDialogModel::FieldText(int field) const {
  return FormatFixed(FAltitudes.at(FieldBody(field)), 2);
}

std::string TRiseSetDialogModel::EditField(int field, const std::string& text) {
  Extended value = 0;
  try {
    value = ReadDecimal(TrimText(text));
  } catch (const EConvertError&) {
    return "'" + text + "' is not a numerical value.\r\nThe value was not changed.";
  }
  if (!(value >= kMinAltitude && value <= kMaxAltitude)) return "The value is out of range (-20 .. 20).";
  // Two decimals, as the field shows them.
  FAltitudes.at(FieldBody(field)) = std::round(static_cast<double>(value) * 100.0) / 100.0;
  return {};
}

void TRiseSetDialogModel::Apply(TTableEngine& engine) const {
  engine.SetRCSMode(FMode);
  engine.SetRCSCA(FAltitudes);
  engine.CalculateTable();
}

// --- Formatting ---

TFormattingDialogModel::TFormattingDialogModel(const TTableSettings& s)
    : TimeFmt(s.TimeFmt), AngleFmt(s.AngleFmt), RAFmt(s.RAFmt), TimeSpanFmt(s.TimeSpanFmt), MoonDistFmt(s.MoonDistFmt) {}

void TFormattingDialogModel::Apply(TTableEngine& engine) const {
  engine.SetTimeFmt(TimeFmt);
  engine.SetAngleFmt(AngleFmt);
  engine.SetRAFmt(RAFmt);
  engine.SetTimeSpanFmt(TimeSpanFmt);
  engine.SetMoonDistFmt(MoonDistFmt);
  engine.CalculateTable();
}

// --- Colors ---

const char* TColorsDialogModel::Caption(int index) { return kColorCaptions.at(static_cast<std::size_t>(index)); }

void TColorsDialogModel::SetColor(int index, TColor color) { FColors.at(static_cast<std::size_t>(index)) = color; }

void TColorsDialogModel::Apply(TTableEngine& engine) const {
  engine.SetColors(FColors);
  engine.CalculateTable();
}

}  // namespace qv
