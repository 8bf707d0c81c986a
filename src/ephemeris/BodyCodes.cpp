#include "ephemeris/BodyCodes.h"

#include <array>

namespace qv {

namespace {

// Names and designations of the satellites with body codes, in code order.
struct TSatelliteName {
  const char* FName;
  const char* FDesignation;
};

constexpr std::array<TSatelliteName, 4> kJupiterSatellites{{
    {"Io", "JI"}, {"Europa", "JII"}, {"Ganymede", "JIII"}, {"Callisto", "JIV"}}};

constexpr std::array<TSatelliteName, 18> kSaturnSatellites{{
    {"Pan", "SXVIII"},      {"Atlas", "SXV"},     {"Prometheus", "SXVI"}, {"Pandora", "SXVII"},
    {"Epimetheus", "SXI"},  {"Janus", "SX"},      {"Mimas", "SI"},        {"Enceladus", "SII"},
    {"Tethys", "SIII"},     {"Telesto", "SXIII"}, {"Calypso", "SXIV"},    {"Dione", "SIV"},
    {"Helene", "SXII"},     {"Rhea", "SV"},       {"Titan", "SVI"},       {"Hyperion", "SVII"},
    {"Iapetus", "SVIII"},   {"Phoebe", "SIX"}}};

constexpr std::array<TSatelliteName, 5> kUranusSatellites{{
    {"Miranda", "UV"}, {"Ariel", "UI"}, {"Umbriel", "UII"}, {"Titania", "UIII"}, {"Oberon", "UIV"}}};

constexpr std::array<const char*, 14> kBodyNames{
    "Mercury", "Venus",   "EMB",      "Mars",     "Jupiter",   "Saturn", "Uranus",
    "Neptune", "Pluto",   "Moon",     "Sun",      "Nutation", "Libration", "Earth"};

std::string SatelliteText(const TSatelliteName& s) {
  return std::string(s.FName) + " (" + s.FDesignation + ")";
}

bool IsSatellite(std::uint8_t body) {
  return (body >= 140 && body <= 143) || (body >= 150 && body <= 167) ||
         (body >= 170 && body <= 174);
}

}  // namespace

std::string BodyName(std::uint8_t body) {
  if (body < kBodyNames.size()) return kBodyNames[body];
  if (body >= 14 && body <= 16) return "Small Body";
  if (body >= 17 && body <= 19) return "Fixed Star";
  if (body >= 140 && body <= 143) return SatelliteText(kJupiterSatellites[body - 140]);
  if (body >= 150 && body <= 167) return SatelliteText(kSaturnSatellites[body - 150]);
  if (body >= 170 && body <= 174) return SatelliteText(kUranusSatellites[body - 170]);
  return {};
}

int BodyToTheoryIndex(std::uint8_t body) {
  switch (body) {
    case bcMercury: return tiMercury;
    case bcVenus: return tiVenus;
    case bcEMB: return tiEMB;
    case bcMars: return tiMars;
    case bcJupiter: return tiJupiter;
    case bcSaturn: return tiSaturn;
    case bcUranus: return tiUranus;
    case bcNeptune: return tiNeptune;
    case bcPluto: return tiPluto;
    case bcMoon: return tiMoon;
    case bcSun: return tiSun;
    case bcEarth: return tiEMB;
    case bcFixedStar: return tiFixedStar;
    default: return IsSatellite(body) ? static_cast<int>(body) : static_cast<int>(tiNone);
  }
}

}  // namespace qv
