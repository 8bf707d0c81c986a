#pragma once
// Coefficient tables of Moshier's lunar theory (ELP-2000 type, fitted to JPL DE404).
// Generated at build time by tools/gen_moon_tables.py from src/ephemeris/data/moon_*.txt.
#include "time/Numeric.h"

namespace qv {

// Periodic series; every row starts with the multipliers of D, M, MP, NF.
// T^0 tables in 0.0001" and 0.0001 km; T^1 and T^2 tables as described in MoonTheory.cpp.
extern const int kMoonLR[118][8];   // D M MP NF lon_hi lon_lo dist_hi dist_lo
extern const int kMoonLB[77][6];    // D M MP NF lat_hi lat_lo
extern const int kMoonLRT[38][8];   // as LR, times T
extern const int kMoonBT[16][5];    // D M MP NF lat, times T
extern const int kMoonLRT2[25][6];  // D M MP NF lon dist, times T^2
extern const int kMoonBT2[12][5];   // D M MP NF lat, times T^2

// Stage of the theory an explicit term belongs to.
enum TLunarStage : int { lsT2, lsT1, lsT0 };
// Accumulator an explicit term is added to: the longitude terms l, l1, l2, l3 (coefficients
// of T^0..T^3 of the longitude correction), the latitude B, or the series accumulators of
// latitude and distance of the current stage.
enum TLunarTarget : int { ltL, ltL1, ltL2, ltL3, ltB, ltLat, ltDist };

// One contribution of an explicit perturbation term: with
//   g = STR * (sum of FMult[i] * element_i + FPhase),
// elements Venus, Earth, Mars, Jupiter, Saturn, D, M, MP, NF, LP (arcseconds),
// FTarget += (cos coefficient * cos g + sin coefficient * sin g) * T^FTPow.
// A coefficient is FCos/FSin, or, when FCosZ/FSinZ is k != 0, sign(k) * z_|k|.
// Rows with equal FTerm share one argument.
struct TLunarExplicitTerm {
  int FTerm;
  TLunarStage FStage;
  TLunarTarget FTarget;
  int FTPow;
  int FMult[10];
  Real FPhase;
  Real FCos;
  Real FSin;
  int FCosZ;
  int FSinZ;
};

extern const TLunarExplicitTerm kMoonExplicitList1[59];  // stages T2 and T1
extern const TLunarExplicitTerm kMoonExplicitList2[36];  // stage T0

}  // namespace qv
