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

}  // namespace

TRefractionDialogModel::TRefractionDialogModel(const TRefractionTable& source) {
  FTable.Assign(source);
}

bool TRefractionDialogModel::EditTemperature(const std::string& text) {
  const auto v = ReadNumber(text);
  if (!v || !IsObserverTemperature(*v)) return false;
  FTable.SetTemperature(*v);
  return true;
}

bool TRefractionDialogModel::EditPressure(const std::string& text) {
  const auto v = ReadNumber(text);
  if (!v || !IsObserverPressure(*v)) return false;
  FTable.SetPressure(*v);
  return true;
}

bool TRefractionDialogModel::EditHumidity(const std::string& text) {
  const auto v = ReadNumber(text);
  if (!v || !IsObserverHumidity(*v)) return false;
  FTable.SetHumidity(*v);
  return true;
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
