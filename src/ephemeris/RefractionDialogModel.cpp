#include "ephemeris/RefractionDialogModel.h"

#include "observer/ObserverRanges.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace qv {

namespace {

constexpr Real kArcminute = 0.0002908882087;  // radians

std::optional<Real> ReadNumber(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t");
  const std::string body = text.substr(first, last - first + 1);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(body.c_str(), &end);
  if (end != body.c_str() + body.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string RoundedText(Real value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f ", static_cast<double>(value));
  return buffer;
}

std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

std::string OutOfRange(const std::string& typed, double min, double max, const char* unit) {
  return "'" + typed + "' is out of range (" + Number(min) + " .. " + Number(max) + " " + unit + ").";
}

}  // namespace

TRefractionDialogModel::TRefractionDialogModel(const TRefractionTable& source) {
  FTable.Assign(source);
}

std::string TRefractionDialogModel::Edit(TWeatherEdit edit, const std::string& text) {
  const char* kNotChanged = "\r\nThe value was not changed.";
  const auto first = text.find_first_not_of(" \t");
  const std::string typed =
      first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
  const auto v = ReadNumber(text);
  if (!v) return "'" + typed + "' is not a numerical value." + kNotChanged;
  switch (edit) {
    case weTemperature:
      if (!IsObserverTemperature(*v))
        return OutOfRange(typed, kMinTemperatureC, kMaxTemperatureC, "\xC2\xB0""C") + kNotChanged;
      FTable.SetTemperature(*v);
      break;
    case wePressure:
      if (!IsObserverPressure(*v)) return OutOfRange(typed, kMinPressureMbar, kMaxPressureMbar, "mbar") + kNotChanged;
      FTable.SetPressure(*v);
      break;
    case weHumidity:
      if (!IsObserverHumidity(*v))
        return "'" + typed + "' is out of range (" + Number(kMinHumidityPercent) + " .. below " +
               Number(kHumidityPercentBelow) + " %)." + kNotChanged;
      FTable.SetHumidity(*v);
      break;
  }
  return {};
}

std::string TRefractionDialogModel::StandardPressureText() const {
  return RoundedText(StandardPressureMbar(static_cast<double>(FTable.GetHeight())));
}

std::string TRefractionDialogModel::StandardPressureCaption() const {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "Standard for %.0f m: %.0f mbar", static_cast<double>(FTable.GetHeight()),
                StandardPressureMbar(static_cast<double>(FTable.GetHeight())));
  return buffer;
}

std::string TRefractionDialogModel::TemperatureText() const { return RoundedText(FTable.GetTemperature()); }
std::string TRefractionDialogModel::PressureText() const { return RoundedText(FTable.GetPressure()); }
std::string TRefractionDialogModel::HumidityText() const { return RoundedText(FTable.GetHumidity()); }

TRefractionDialogModel::TGrid TRefractionDialogModel::GridCells() const {
  struct TRow {
    const char* caption;
    Real altitudeDeg;
  };
  static const TRow kLeft[3] = {{"0\xC2\xB0 00'", 0}, {"0\xC2\xB0 30'", 0.5}, {"1\xC2\xB0 00'", 1}};
  static const TRow kRight[3] = {{"2\xC2\xB0 00'", 2}, {"5\xC2\xB0 00'", 5}, {"10\xC2\xB0 00'", 10}};
  const auto refraction = [this](Real altitudeDeg) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f'",
                  static_cast<double>(FTable.RefA(DegToRad(altitudeDeg)) / kArcminute));
    return std::string(buffer);
  };
  TGrid grid{{{"App. alt.", "Refraction", "App. alt.", "Refraction"}}};
  for (int i = 0; i < 3; ++i) {
    grid[i + 1] = {kLeft[i].caption, refraction(kLeft[i].altitudeDeg), kRight[i].caption,
                   refraction(kRight[i].altitudeDeg)};
  }
  return grid;
}

}  // namespace qv
