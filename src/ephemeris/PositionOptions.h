#pragma once
// Options shared by the position routines of the Sun, the Moon and the planets.

namespace qv {

// Which frame and form a position routine delivers. The defaults are the ones this
// program uses everywhere: Earth (not the Earth-Moon barycentre), true equator and
// equinox of date, equatorial output.
struct TPositionOptions {
  bool FEarth = true;      // Earth instead of the Earth-Moon barycentre (planetary theory index 0)
  bool FJ2000 = false;     // true: mean equator and equinox of J2000.0; false: of date
  bool FNutation = true;   // refer "of date" results to the true equator and equinox (no effect with FJ2000)
  bool FEcliptic = false;  // true: ecliptic longitude/latitude; false: right ascension/declination
  // With FEarth: the Earth's offset from the barycentre from the full lunar theory instead of
  // its larger terms (EarthFromBarycentreJ2000); only the Earth's distance extremes need it.
  bool FFullLunarOffset = false;
};

}  // namespace qv
