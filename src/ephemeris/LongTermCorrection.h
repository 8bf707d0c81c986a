#pragma once
// Long-term corrections of the planetary and lunar theories.
//
// Small corrections that keep the theories close to the numerical ephemeris over long
// spans. The engine subtracts:
//  - linear corrections in longitude for Jupiter, Uranus and Neptune and a quartic one for
//    the Moon, always (when the body's switch is on);
//  - tabulated corrections in L, B, R for Mars, the Earth-Moon barycentre, Mercury and
//    Pluto, only while "correction.dat" is loaded (see CorrectionFile.h).
// Venus and Saturn have no correction.
#include <filesystem>

#include "ephemeris/CorrectionSwitches.h"
#include "time/Numeric.h"

namespace qv {

class TEphemerisContext;

// Opens "correction.dat" in `programFolder` into the context; returns the loaded flag.
// Silent: a missing or malformed file just leaves the tabulated corrections off.
bool OpenCorrectionFile(TEphemerisContext& ctx, const std::filesystem::path& programFolder);
// Releases the file; the tabulated corrections are off afterwards.
void CloseCorrectionFile(TEphemerisContext& ctx);

// Applies the long-term correction of one planetary theory.
//   theoryIndex: 0 barycentre, 1 Mercury .. 8 Pluto (others: nothing happens)
//   jd: Julian day (TD)
//   L, B (radians), R (AU): heliocentric ecliptic J2000 position, corrected in place.
// Tabulated sections (inclusive JD ranges): Mars 625361.5..1830632.5, barycentre and
// Mercury 625361.5..1228335.5, Pluto 624107.5..2809487.5; linearly interpolated between
// the tabulated epochs. Linear terms: with t = (JD - 630497.5) / 2130, L is reduced by
// Jupiter (-3.2281 + 0.0038 t)", Uranus (3.8893 - 0.0046 t)", Neptune (6.7503 - 0.008 t)".
void ApplyLongTermCorrection(const TLongTermCorrections& corrections, int theoryIndex, Real jd,
                             Real& L, Real& B, Real& R);
void ApplyLongTermCorrection(const TEphemerisContext& ctx, int theoryIndex, Real jd,
                             Real& L, Real& B, Real& R);

// The Moon's quartic correction of the mean longitude.
//   T: Julian centuries from J2000.0 (TD), as used by the lunar theory
//   lambda: ecliptic longitude (radians), reduced in place by
//     (176.0233 - 0.2057383 t - 4.553184e-4 t^2 + 7.815771e-7 t^3 - 2.894991e-10 t^4)"
//     with t = (T + 49.8575633) / 0.058316221766 (+1.066" at J2000.0).
void MoonLongTermCorrection(const TCorrectionSwitches& switches, Real T, Real& lambda);
void MoonLongTermCorrection(const TEphemerisContext& ctx, Real T, Real& lambda);

}  // namespace qv
