#pragma once
// Display formats and reference choices shared by the table engine, the value
// formats and the documents. Values are numbered from 0 in the order given; the
// numbers are stored in table documents, so the order must not change.

namespace qv {

// Coordinate frame of the positions shown in a table (rfHorizontal is not offered
// for tables).
enum TReferenceFrame { rfEquatorial, rfEcliptical, rfHorizontal };

// Angles as degrees, minutes and seconds or as decimal degrees.
enum TAngleFmt { afSexagesimal, afDecimal };

// Right ascension in hours or in degrees (only with sexagesimal angles).
enum TRAFmt { rafHours, rafSexagesimal };

// Phase as percent or as a decimal fraction (no setting in this program).
enum TPhaseFmt { phfPercent, phfDecimal };

// Distance of the Moon in AU, kilometres or Earth radii.
enum TSatelliteDistFmt { mdfAU, mdfKM, mdfRadii };

// Time spans in decimal days or as days, hours, minutes (and seconds).
enum TTimeSpanFmt { tsfDays, tsfDHMS };

// Velocities (no setting in this program).
enum TVelocityFmt { vfKmPerSec, vfAUPerDay };

// Instants as calendar date, as Julian day number, or both (two lines).
enum TTimeFmt { tfDate, tfJD, tfBoth };

// Equinox of the catalogue positions: of date or J2000.0 (apsides table only).
enum TEquinox { eqOfDate, eqJ2000 };

// Azimuth counted from the south (astronomy) or from the north (navigation).
enum TAzimuthMode { amSouth, amNorth };

}  // namespace qv
