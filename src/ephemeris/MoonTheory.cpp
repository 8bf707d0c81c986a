#include "ephemeris/MoonTheory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/CoordinateRotation.h"
#include "ephemeris/LongTermCorrection.h"
#include "ephemeris/LunarTables.h"
#include "ephemeris/MultipleAngles.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/SinCos.h"
#include "ephemeris/TimeArguments.h"

namespace qv {

const Real kLunarSecularCoefficients[25] = {
    -13.12045688095,    -0.001138321715623, -9.648337656426e-6, 31.46734326903,
    0.04768341331505,   -0.0003421725460867, -6.847066819257,   -0.005833140456169,
    -0.0002905156522294, -5.656488873791,    0.005720777552584, -8.470117409024e-5,
    -83.81464509248,    -207.1364541559,     7.776198898141,    3.049478753581,
    -15.68148809157,    -20.02774749343,     22.0866644428,     -6.825819540015,
    -0.9080677539074,   -12.70579663803,     -1.681390794093,   13.82734777113,
    -1.86631714457};

namespace {

constexpr Real kMeanDistanceKm = 385000.52899;
constexpr Real kKmPerAU = 149597870.66;

// Mean elements of the date, arcseconds. The linear part of each is reduced to one turn
// before the secular part is added, which keeps full precision far from J2000.
void MeanElements(TLunarWork& w, const Real (&z)[25]) {
  const Real T = w.FT;
  const Real T2 = w.FT2;
  w.FM = ReduceArcsec(129596581.038354 * T + 1287104.76154) +
         T2 * (-0.552891801772 +
               T * (0.00014732069041 +
                    T * (-1.1297037031e-5 +
                         T * (-4.77258489e-8 +
                              T * (8.8555011e-11 +
                                   T * (4.237343e-13 +
                                        T * (-3.83508e-15 + T * (-1.039e-17 + 1.62e-20 * T))))))));
  w.FNF = ReduceArcsec(1739527262.8904008497 * T + 335779.55755) + (z[0] + z[1] * T + z[2] * T2) * T2;
  w.FMP = ReduceArcsec(1717915923.2692829962 * T + 485868.28096) + (z[3] + z[4] * T + z[5] * T2) * T2;
  w.FD = ReduceArcsec(1602961601.8563745321 * T + 1072260.73512) + (z[6] + z[7] * T + z[8] * T2) * T2;
  w.FSWELP = ReduceArcsec(1732564372.2055918926 * T + 785939.95571) + (z[9] + z[10] * T + z[11] * T2) * T2;
  w.FVenus = ReduceArcsec(210664136.4335482 * T + 655127.283046) +
             T2 * (0.005871373088 +
                   T * (-1.4244812531e-5 +
                        T * (-2.26602516e-9 +
                             T * (-3.0622898e-10 +
                                  T * (2.509418e-13 +
                                       T * (4.43201e-15 + T * (6.097e-18 + T * (-1.95e-20 - 9.36e-23 * T))))))));
  w.FEarth = ReduceArcsec(129597742.26669231 * T + 361679.214649) +
             T2 * (-0.020199859001 +
                   T * (8.863982531e-6 +
                        T * (1.515912254e-7 +
                             T * (1.7228268e-10 +
                                  T * (-1.226182e-12 +
                                       T * (-1.08402e-14 + T * (2.846e-17 + T * (2.976e-19 - 1.16e-22 * T))))))));
  w.FMars = ReduceArcsec(68905077.59284 * T + 1279559.78866) + (0.00938012 - 1.043e-5 * T) * T2;
  w.FJupiter = ReduceArcsec(10925660.428608 * T + 123665.34212) + (-0.306037836351 + 1.543273e-5 * T) * T2;
  w.FSaturn = ReduceArcsec(4399609.65932 * T + 180278.89694) +
              (0.756161437443 - 6.874806e-5 * T + 4.475946e-8 * T2) * T2;
}

// Sines and cosines of the multiples of D, M, MP, NF, unsigned (FSinD ..) and signed (FCosK,
// FSinK; multiples beyond a tabulated order are never used by the series).
void TabulateDelaunayMultiples(TLunarWork& w) {
  TabulateMultipleAngles(w.FD * STR, 6, w.FSinD, w.FCosD);
  TabulateMultipleAngles(w.FM * STR, 4, w.FSinM, w.FCosM);
  TabulateMultipleAngles(w.FMP * STR, 5, w.FSinMP, w.FCosMP);
  TabulateMultipleAngles(w.FNF * STR, 4, w.FSinNF, w.FCosNF);
  const Real* sines[4] = {w.FSinD, w.FSinM, w.FSinMP, w.FSinNF};
  const Real* cosines[4] = {w.FCosD, w.FCosM, w.FCosMP, w.FCosNF};
  const int orders[4] = {6, 4, 5, 4};
  for (int a = 0; a < 4; ++a) {
    w.FCosK[a][6] = 1;
    w.FSinK[a][6] = 0;
    for (int k = 1; k <= orders[a]; ++k) {
      w.FCosK[a][6 + k] = w.FCosK[a][6 - k] = cosines[a][k - 1];
      w.FSinK[a][6 + k] = sines[a][k - 1];
      w.FSinK[a][6 - k] = -sines[a][k - 1];
    }
  }
}

// Sine and cosine of the argument j D + k M + l MP + m NF of one series row.
inline void RowArgument(const TLunarWork& w, const int* mult, Real& sv, Real& cv) {
  Real c = w.FCosK[0][mult[0] + 6], s = w.FSinK[0][mult[0] + 6];
  for (int a = 1; a < 4; ++a) {
    const Real ca = w.FCosK[a][mult[a] + 6], sa = w.FSinK[a][mult[a] + 6];
    const Real cn = c * ca - s * sa;
    s = s * ca + c * sa;
    c = cn;
  }
  sv = s;
  cv = c;
}

// Accumulation rules of the series (kinds of LunarTables.h rows):
//   1: lon += (10000 hi + lo) sin, and when the distance low part is not 0,
//      dist += (10000 hi + lo) cos;   2: lon += j sin, dist += k cos;
//   3: lat += (10000 hi + lo) sin;    4: lat += j sin.
// The sums run in local copies of the accumulators (the same additions in the same order).
// W is the width of a row; `rows` holds pointers to rows (a table, or a selection of one).
template <int W, typename Rows>
void SumLunarRows(TLunarWork& w, const Rows& rows, int kind) {
  Real lon = w.FLon, lat = w.FLat, dist = w.FDist;
  for (const int* p : rows) {
    Real sv, cv;
    RowArgument(w, p, sv, cv);
    switch (kind) {
      case 1:
        if constexpr (W == 8) {
          lon += (10000.0 * p[4] + p[5]) * sv;
          if (p[7] != 0) dist += (10000.0 * p[6] + p[7]) * cv;
        }
        break;
      case 2:
        if constexpr (W == 6) {
          lon += p[4] * sv;
          dist += p[5] * cv;
        }
        break;
      case 3:
        if constexpr (W == 6) lat += (10000.0 * p[4] + p[5]) * sv;
        break;
      default:
        lat += p[4] * sv;
        break;
    }
  }
  w.FLon = lon;
  w.FLat = lat;
  w.FDist = dist;
}

Real& TargetOf(TLunarWork& w, TLunarTarget target) {
  switch (target) {
    case ltL: return w.Fl;
    case ltL1: return w.Fl1;
    case ltL2: return w.Fl2;
    case ltL3: return w.Fl3;
    case ltB: return w.FB;
    case ltLat: return w.FLat;
    default: return w.FDist;
  }
}

// An explicit term made ready for summing: the nonzero multipliers of its argument and the
// sine and cosine of its phase, so that the argument's sine and cosine are a product of
// entries of the tables of multiples (TElementMultiples) instead of a call of the
// trigonometric functions per term (about seventy per evaluation of the theory).
struct TPreparedTerm {
  TLunarExplicitTerm FRow;
  int FArguments = 0;
  int FElement[10] = {};
  int FMultiple[10] = {};
  Real FCosPhase = 1, FSinPhase = 0;
};

constexpr int kElementCount = 10;
// The largest multiplier of each element in the explicit terms (Venus, Earth, Mars, Jupiter,
// Saturn, D, M, MP, NF, LP); checked when the terms are prepared.
constexpr int kMaxElementMultiple[kElementCount] = {26, 29, 8, 3, 5, 2, 2, 2, 2, 1};
constexpr int kElementTableSize = 2 * 29 + 1;

std::vector<TPreparedTerm> PrepareTerms(const TLunarExplicitTerm* begin, const TLunarExplicitTerm* end) {
  std::vector<TPreparedTerm> prepared;
  for (const TLunarExplicitTerm* t = begin; t != end; ++t) {
    TPreparedTerm p;
    p.FRow = *t;
    for (int i = 0; i < kElementCount; ++i) {
      if (t->FMult[i] == 0) continue;
      if (std::abs(t->FMult[i]) > kMaxElementMultiple[i]) std::abort();  // tables too short
      p.FElement[p.FArguments] = i;
      p.FMultiple[p.FArguments] = t->FMult[i];
      ++p.FArguments;
    }
    SinCos(t->FPhase * STR, p.FSinPhase, p.FCosPhase);
    prepared.push_back(p);
  }
  return prepared;
}

// cos and sin of k * element for k = -29..29 at index k + 29 (up to each element's largest
// multiplier), elements in the order of TLunarExplicitTerm::FMult.
struct TElementMultiples {
  Real FCos[kElementCount][kElementTableSize];
  Real FSin[kElementCount][kElementTableSize];
};

// The largest multiplier of each element in two lists of prepared terms.
struct TMultipleOrders {
  int FOrder[kElementCount] = {};
};

TMultipleOrders OrdersOf(const std::vector<TPreparedTerm>& a, const std::vector<TPreparedTerm>& b) {
  TMultipleOrders orders;
  for (const auto* list : {&a, &b}) {
    for (const TPreparedTerm& p : *list) {
      for (int i = 0; i < p.FArguments; ++i) {
        int& order = orders.FOrder[p.FElement[i]];
        order = std::max(order, std::abs(p.FMultiple[i]));
      }
    }
  }
  return orders;
}

void TabulateElementMultiples(const TLunarWork& w, const TMultipleOrders& orders, TElementMultiples& m) {
  constexpr int k0 = (kElementTableSize - 1) / 2;
  const Real planets[6] = {w.FVenus, w.FEarth, w.FMars, w.FJupiter, w.FSaturn, w.FSWELP};
  const int planetRows[6] = {0, 1, 2, 3, 4, 9};
  for (int p = 0; p < 6; ++p) {
    const int row = planetRows[p];
    const int n = orders.FOrder[row];
    m.FCos[row][k0] = 1;
    m.FSin[row][k0] = 0;
    if (n == 0) continue;
    Real s[29], c[29];
    TabulateMultipleAngles(planets[p] * STR, n, s, c);
    for (int k = 1; k <= n; ++k) {
      m.FCos[row][k0 + k] = m.FCos[row][k0 - k] = c[k - 1];
      m.FSin[row][k0 + k] = s[k - 1];
      m.FSin[row][k0 - k] = -s[k - 1];
    }
  }
  // D, M, MP and NF: the series' own tables (orders 6, 4, 5, 4 cover the terms' 2).
  for (int a = 0; a < 4; ++a) {
    for (int k = -2; k <= 2; ++k) {
      m.FCos[5 + a][k0 + k] = w.FCosK[a][6 + k];
      m.FSin[5 + a][k0 + k] = w.FSinK[a][6 + k];
    }
  }
}

// Adds the explicit terms of one stage. Rows of one term share the argument.
void AddExplicitTerms(TLunarWork& w, const std::vector<TPreparedTerm>& terms, TLunarStage stage,
                      const Real (&z)[25], const TElementMultiples& m) {
  constexpr int k0 = (kElementTableSize - 1) / 2;
  int term = -1;
  Real sg = 0, cg = 1;
  for (const TPreparedTerm& p : terms) {
    const TLunarExplicitTerm& t = p.FRow;
    if (t.FStage != stage) continue;
    if (t.FTerm != term) {
      Real c = p.FCosPhase, s = p.FSinPhase;
      for (int i = 0; i < p.FArguments; ++i) {
        const int e = p.FElement[i], k = k0 + p.FMultiple[i];
        const Real ck = m.FCos[e][k], sk = m.FSin[e][k];
        const Real cn = c * ck - s * sk;
        s = s * ck + c * sk;
        c = cn;
      }
      sg = s;
      cg = c;
      term = t.FTerm;
    }
    const Real cc = t.FCosZ == 0 ? t.FCos : (t.FCosZ > 0 ? z[t.FCosZ - 1] : -z[-t.FCosZ - 1]);
    const Real sc = t.FSinZ == 0 ? t.FSin : (t.FSinZ > 0 ? z[t.FSinZ - 1] : -z[-t.FSinZ - 1]);
    Real amount = cc * cg + sc * sg;
    for (int q = 0; q < t.FTPow; ++q) amount *= w.FT;
    TargetOf(w, t.FTarget) += amount;
  }
}

// The stages of the theory over a set of rows: `rows` names the tables LRT2, BT2, LRT, BT,
// LR, LB and the explicit lists List1, List2 (the full tables, or a selection of their rows).
// Leaves the mean ecliptic place of date in place (before the long-term correction) and
// the sums in w; w's time, mean elements and multiples must be set.
template <class Rows>
TSpherical SumStages(TLunarWork& w, const Rows& rows, const Real (&z)[25]) {
  const Real T = w.FT;
  TElementMultiples multiples;
  TabulateElementMultiples(w, rows.Orders, multiples);
  w.Fl = w.Fl1 = w.Fl2 = w.Fl3 = w.Fl4 = w.FB = 0;

  // T^2 stage: LRT2 and BT2 in 0.00001" and 0.00001 km per T^2.
  w.FLon = w.FLat = w.FDist = 0;
  SumLunarRows<6>(w, rows.LRT2, 2);
  SumLunarRows<5>(w, rows.BT2, 4);
  AddExplicitTerms(w, rows.List1, lsT2, z, multiples);
  w.Fl4 = 0;
  w.Fl2 += w.FLon;
  w.FLat *= T;
  w.FDist *= T;

  // T^1 stage: LRT and BT; latitude and distance then carry T^2 and T^1 sums in 0.0001"
  // and 0.0001 km after the final scaling by 0.1 T.
  w.FLon = 0;
  SumLunarRows<5>(w, rows.BT, 4);
  SumLunarRows<8>(w, rows.LRT, 1);
  AddExplicitTerms(w, rows.List1, lsT1, z, multiples);
  w.Fl1 += w.FLon;
  const Real a = 0.1 * T;
  w.FLat *= a;
  w.FDist *= a;

  // T^0 stage. Only the longitude accumulator starts afresh: the latitude and distance
  // sums of the T^1 and T^2 series are part of the result (clearing them would throw away
  // up to 4" of latitude and 7 km of distance two thousand years from J2000).
  AddExplicitTerms(w, rows.List2, lsT0, z, multiples);
  w.FLon = 0;
  SumLunarRows<8>(w, rows.LR, 1);
  SumLunarRows<6>(w, rows.LB, 3);

  w.Fl += 1.0e-5 * T * (w.Fl1 + T * (w.Fl2 + T * (w.Fl3 + T * w.Fl4)));
  const Real lonArcsec = w.FSWELP + w.Fl + 1.0e-4 * w.FLon;
  const Real latArcsec = w.FB + 1.0e-4 * w.FLat;
  const Real distKm = kMeanDistanceKm + 1.0e-4 * w.FDist;

  TSpherical place;
  place.Dist = distKm / kKmPerAU;
  place.Lon = ReduceArcsec(lonArcsec) * STR;
  place.Lat = latArcsec * STR;
  return place;
}

const std::vector<TPreparedTerm>& PreparedFullList(int list) {
  static const std::vector<TPreparedTerm> list1 =
      PrepareTerms(std::begin(kMoonExplicitList1), std::end(kMoonExplicitList1));
  static const std::vector<TPreparedTerm> list2 =
      PrepareTerms(std::begin(kMoonExplicitList2), std::end(kMoonExplicitList2));
  return list == 1 ? list1 : list2;
}

const TMultipleOrders& FullOrders() {
  static const TMultipleOrders orders = OrdersOf(PreparedFullList(1), PreparedFullList(2));
  return orders;
}

// The whole theory's tables, as SumStages reads them.
struct TFullRows {
  const int (&LRT2)[25][6] = kMoonLRT2;
  const int (&BT2)[12][5] = kMoonBT2;
  const int (&LRT)[38][8] = kMoonLRT;
  const int (&BT)[16][5] = kMoonBT;
  const int (&LR)[118][8] = kMoonLR;
  const int (&LB)[77][6] = kMoonLB;
  const std::vector<TPreparedTerm>& List1 = PreparedFullList(1);
  const std::vector<TPreparedTerm>& List2 = PreparedFullList(2);
  const TMultipleOrders& Orders = FullOrders();
};

// The theory proper; LunarTheoryOfDate adds the cache.
TSpherical EvaluateLunarTheory(TEphemerisContext& ctx, Real jdTD, const Real (&z)[25]) {
  TLunarWork& w = ctx.FMoon;
  w.FT = JulianCenturies(jdTD);
  w.FT2 = w.FT * w.FT;
  w.FT4 = w.FT2 * w.FT2;
  MeanObliquity(ctx, jdTD);
  MeanElements(w, z);
  TabulateDelaunayMultiples(w);

  TSpherical place = SumStages(w, TFullRows{}, z);
  MoonLongTermCorrection(ctx, w.FT, place.Lon);
  MeanObliquity(ctx, jdTD);
  w.FVector = EclipticToEquatorial(ctx, SphericalToRect(place));
  return place;
}

// The rows of the theory that can move the Moon by half an arcsecond (or half a kilometre)
// or more anywhere in the program's range, |T| <= 50 centuries: the periodic series rows
// by their amplitudes (0.0001" and 0.0001 km, hi and lo parts as in SumLunarRows), the
// explicit terms by their amplitudes times the powers of T their accumulator and stage
// carry (EvaluateLunarTheory's scalings).
struct TMainRows {
  std::vector<const int*> LR, LB, LRT, BT, LRT2, BT2;
  std::vector<TPreparedTerm> List1, List2;
  TMultipleOrders Orders;
};

constexpr Real kMainThreshold = 0.5;  // arcseconds or kilometres
constexpr Real kMaxT = 50;

Real MaxContribution(const TLunarExplicitTerm& t) {
  auto coefficient = [](Real plain, int zIndex) {
    return std::fabs(zIndex == 0 ? plain : kLunarSecularCoefficients[std::abs(zIndex) - 1]);
  };
  Real amount = (coefficient(t.FCos, t.FCosZ) + coefficient(t.FSin, t.FSinZ)) * std::pow(kMaxT, t.FTPow);
  switch (t.FTarget) {
    case ltL1: return amount * 1e-5 * kMaxT;
    case ltL2: return amount * 1e-5 * kMaxT * kMaxT;
    case ltL3: return amount * 1e-5 * kMaxT * kMaxT * kMaxT;
    case ltLat:
    case ltDist:
      if (t.FStage == lsT2) return amount * 1e-5 * kMaxT * kMaxT;
      if (t.FStage == lsT1) return amount * 1e-5 * kMaxT;
      return amount * 1e-4;
    default: return amount;  // l and B in arcseconds
  }
}

TMainRows SelectRows(Real threshold) {
  const Real units = threshold * 1e4;
    TMainRows r;
    for (const int* p : kMoonLR) {
      if (std::fabs(10000.0 * p[4] + p[5]) >= units || std::fabs(10000.0 * p[6] + p[7]) >= units)
        r.LR.push_back(p);
    }
    for (const int* p : kMoonLB) {
      if (std::fabs(10000.0 * p[4] + p[5]) >= units) r.LB.push_back(p);
    }
    // The secular series: 1e-5" and 1e-5 km per T (LRT, BT) or per T^2 (LRT2, BT2).
    const Real perT = threshold / (1e-5 * kMaxT), perT2 = perT / kMaxT;
    for (const int* p : kMoonLRT) {
      if (std::fabs(10000.0 * p[4] + p[5]) >= perT || std::fabs(10000.0 * p[6] + p[7]) >= perT)
        r.LRT.push_back(p);
    }
    for (const int* p : kMoonBT)
      if (std::fabs(p[4]) >= perT) r.BT.push_back(p);
    for (const int* p : kMoonLRT2)
      if (std::fabs(p[4]) >= perT2 || std::fabs(p[5]) >= perT2) r.LRT2.push_back(p);
    for (const int* p : kMoonBT2)
      if (std::fabs(p[4]) >= perT2) r.BT2.push_back(p);
    for (const TPreparedTerm& t : PreparedFullList(1))
      if (MaxContribution(t.FRow) >= threshold) r.List1.push_back(t);
    for (const TPreparedTerm& t : PreparedFullList(2))
      if (MaxContribution(t.FRow) >= threshold) r.List2.push_back(t);
    r.Orders = OrdersOf(r.List1, r.List2);
    return r;
}

const TMainRows& MainRows() {
  static const TMainRows rows = SelectRows(kMainThreshold);
  return rows;
}

}  // namespace

TSpherical LunarMainTerms(const TEphemerisContext& ctx, Real jdTD) {
  TLunarWork w;
  w.FT = JulianCenturies(jdTD);
  w.FT2 = w.FT * w.FT;
  MeanElements(w, kLunarSecularCoefficients);
  TabulateDelaunayMultiples(w);
  TSpherical place = SumStages(w, MainRows(), kLunarSecularCoefficients);
  MoonLongTermCorrection(ctx, w.FT, place.Lon);
  return place;
}

TSpherical LunarTheoryOfDate(TEphemerisContext& ctx, Real jdTD, const Real (&z)[25]) {
  TLunarTheoryCache& cache = ctx.FMoonCache;
  const bool corrected = ctx.FCorrections.FSwitches.FMoon;
  for (const TLunarTheoryCache::TEntry& e : cache.FEntries) {
    if (e.FValid && e.FJD == jdTD && e.FZ == z && e.FCorrected == corrected) {
      ctx.FMoon = e.FWork;
      MeanObliquity(ctx, jdTD);  // as a computation would leave it
      return e.FPlace;
    }
  }
  const TSpherical place = EvaluateLunarTheory(ctx, jdTD, z);
  TLunarTheoryCache::TEntry& e = cache.FEntries[cache.FNext];
  cache.FNext = (cache.FNext + 1) % 2;
  e = {true, jdTD, z, corrected, place, ctx.FMoon};
  return place;
}

TSpherical LunarTheoryOfDate(TEphemerisContext& ctx, Real jdTD) {
  return LunarTheoryOfDate(ctx, jdTD, kLunarSecularCoefficients);
}

}  // namespace qv
