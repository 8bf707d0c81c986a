#pragma once
// The values a hand-over writes into a document of the sibling ephemeris program: what
// to compute (bodies, quantities, frame), for whom (observer), when (a starting time
// with steps, or a list of discrete instants), how to show it (formats, chart series,
// star chart or orbit diagram) and the note.
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "observer/ObserverData.h"
#include "observer/TimeShiftMode.h"
#include "tables/EphemerisTypes.h"

namespace qv {

// Quantity ordinals of the sibling document (the quantity set and the chart series).
enum TSiblingQuantity : int {
  sqNone = 0,
  sqLon = 8,
  sqLat = 9,
  sqRA = 10,
  sqDec = 11,
  sqAz = 12,
  sqAlt = 13,
  sqR = 14,
  sqAngSep = 15,
  sqMag = 16,
  sqPhase = 17,
  sqCns = 35,
  sqGeneralPrec = 49,
};
inline constexpr int kSiblingQuantityCount = 57;

// Unit ordinals of the chart series.
enum TSiblingUnit : int { suNone = 0, suNumeric = 1, suDegree = 2, suAU = 6 };

// No charted series.
inline constexpr std::uint8_t kNoSeriesBody = 255;

struct TSiblingDocumentValues {
  std::string Title;
  int ReferenceFrame = rfEquatorial;  // 0 equatorial, 1 ecliptical, 2 horizontal
  std::string Memo;
  std::string LayoutFile;  // file name in the program's "Templates" folder
  bool HoldCentered = false;
  int CentralBody = 10;
  double Epoch = 2451544.5;
  double dLat = 10;                      // star chart field, degrees
  std::optional<std::uint8_t> OrbitBody;  // set: orbit diagram of that body instead of the star chart
  int Unit = suNone;                     // of the charted series
  int Quantity = sqNone;
  std::uint8_t SeriesBody = kNoSeriesBody;
  int GridColumn = 0;
  int GridRow = 0;  // list documents: the row to select
  TRAFmt RAFmt = rafHours;
  TSatelliteDistFmt SatelliteDistFmt = mdfKM;
  TTimeSpanFmt TimeSpanFmt = tsfDHMS;
  TAngleFmt AngleFmt = afSexagesimal;
  bool Refraction = true;
  TAzimuthMode AzimuthMode = amSouth;
  std::optional<TObserverData> Observer;
  int StepsBack = 24;
  int StepsAhead = 24;
  std::string StepSize = "1:00";
  std::string StartTime;  // one event: the starting time as text
  TTimeShiftMode TimeShiftMode = tsmNone;
  int TimeScale = 0;
  int ReferenceBody = 10;
  std::bitset<64> Quantities;
  std::bitset<256> Bodies;
  bool Nutation = false;
  int CoordinateCenter = 2;
  // The rest of the program's state the document names.
  bool UseInternalDeltaTTable = true;
  std::string DeltaTFile;  // name without folder of the loaded table file
  int MagnitudeModel = 0;
  // List documents: the discrete instants, one text per line.
  std::vector<std::string> DiscreteList;
};

}  // namespace qv
