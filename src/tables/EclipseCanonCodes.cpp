#include "tables/EclipseCanonCodes.h"

#include <iterator>

namespace qv {

namespace {

// What a remark says; the Saros number is inserted where the remark names it.
enum TRemark {
  rmNone,
  rmNoSouthernLimit,       // non-central eclipse, no southern limit
  rmNoNorthernLimit,       // non-central eclipse, no northern limit
  rmMiddle,                // middle eclipse of Saros series N
  rmCentralNoNorthern,     // central eclipse, no northern limit
  rmCentralNoSouthern,     // central eclipse, no southern limit
  rmHybridBeginsTotal,
  rmHybridBeginsAnnular,
  rmSeriesBegins,          // Saros series N begins
  rmSeriesEnds,            // Saros series N ends
  rmTotalPenumbral,
  rmCentralSouth,          // central total eclipse (south)
  rmCentralNorth           // central total eclipse (north)
};

struct TCodeRow {
  const char* Code;
  const char* TypeText;
  TRemark Remark;
};

constexpr TCodeRow kSolarCodes[] = {
    {"A", "annular", rmNone},          {"A-", "annular", rmNoSouthernLimit},
    {"A+", "annular", rmNoNorthernLimit}, {"Am", "annular", rmMiddle},
    {"An", "annular", rmCentralNoNorthern}, {"As", "annular", rmCentralNoSouthern},
    {"H", "hybrid", rmNone},           {"H2", "hybrid", rmHybridBeginsTotal},
    {"H3", "hybrid", rmHybridBeginsAnnular}, {"Hm", "hybrid", rmMiddle},
    {"P", "partial", rmNone},          {"Pb", "partial", rmSeriesBegins},
    {"Pe", "partial", rmSeriesEnds},   {"T", "total", rmNone},
    {"T-", "total", rmNoSouthernLimit}, {"T+", "total", rmNoNorthernLimit},
    {"Tm", "total", rmMiddle},         {"Tn", "total", rmCentralNoNorthern},
    {"Ts", "total", rmCentralNoSouthern}};

constexpr TCodeRow kLunarCodes[] = {
    {"N", "penumbral", rmNone},        {"Nb", "penumbral", rmSeriesBegins},
    {"Ne", "penumbral", rmSeriesEnds}, {"Nx", "penumbral", rmTotalPenumbral},
    {"P", "partial", rmNone},          {"T", "total", rmNone},
    {"T-", "total", rmCentralSouth},   {"T+", "total", rmCentralNorth}};

constexpr const char* kQSECodes[] = {"-a", "a-", "-h", "h-", "-p", "p-", "pp", "pt", "-t", "t-", "tp"};

template <size_t N>
int IndexOf(const TCodeRow (&rows)[N], const std::string& code) {
  for (size_t i = 0; i < N; ++i)
    if (code == rows[i].Code) return static_cast<int>(i);
  return -1;
}

template <size_t N>
const TCodeRow* RowAt(const TCodeRow (&rows)[N], int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? &rows[index] : nullptr;
}

std::string RemarkText(TRemark remark, const std::string& saros) {
  switch (remark) {
    case rmNone: return {};
    case rmNoSouthernLimit: return "non-central eclipse, no southern limit";
    case rmNoNorthernLimit: return "non-central eclipse, no northern limit";
    case rmMiddle: return "middle eclipse of Saros series " + saros;
    case rmCentralNoNorthern: return "central eclipse, no northern limit";
    case rmCentralNoSouthern: return "central eclipse, no southern limit";
    case rmHybridBeginsTotal: return "hybrid path begins total";
    case rmHybridBeginsAnnular: return "hybrid path begins annular";
    case rmSeriesBegins: return "Saros series " + saros + " begins";
    case rmSeriesEnds: return "Saros series " + saros + " ends";
    case rmTotalPenumbral: return "total penumbral eclipse";
    case rmCentralSouth: return "central total eclipse (south)";
    case rmCentralNorth: return "central total eclipse (north)";
  }
  return {};
}

}  // namespace

int SolarEclipseTypeIndex(const std::string& code) { return IndexOf(kSolarCodes, code); }

std::string SolarEclipseTypeText(int index) {
  const TCodeRow* row = RowAt(kSolarCodes, index);
  return row ? row->TypeText : "";
}

std::string SolarEclipseRemark(int index, const std::string& saros) {
  const TCodeRow* row = RowAt(kSolarCodes, index);
  return row ? RemarkText(row->Remark, saros) : "";
}

int LunarEclipseTypeIndex(const std::string& code) { return IndexOf(kLunarCodes, code); }

std::string LunarEclipseTypeText(int index) {
  const TCodeRow* row = RowAt(kLunarCodes, index);
  return row ? row->TypeText : "";
}

std::string LunarEclipseRemark(int index, const std::string& saros) {
  const TCodeRow* row = RowAt(kLunarCodes, index);
  return row ? RemarkText(row->Remark, saros) : "";
}

int LunarEclipseQSEIndex(const std::string& code) {
  for (size_t i = 0; i < std::size(kQSECodes); ++i)
    if (code == kQSECodes[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace qv
