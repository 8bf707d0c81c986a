/*
 * Builds the text a map click shows. It uses the solar element set if the source has one,
 * otherwise the lunar one, and returns an empty string when the source has neither. The solar text
 * gives the eclipse kind and magnitude, each contact with its UT time and the Sun's altitude, the
 * duration and the length of the central phase. The lunar text says whether the Moon is up at any
 * contact and lists the contacts that occur, with the Moon's altitude at each.
 */
#include "app/maps/LocalCircumstancesText.h"

#include <cmath>

#include "maps/LunarEclipseMap.h"
#include "maps/MapText.h"
#include "time/Numeric.h"

namespace qv::app {
namespace {

// Example: lonEast -3.5, lat 51.25 gives "51.25 N, 3.50 W"; zero counts as N or E.
QString Place(double lonEast, double lat) {
  return QStringLiteral("%1 %2, %3 %4")
      .arg(std::fabs(lat), 0, 'f', 2)
      .arg(lat >= 0 ? QLatin1Char('N') : QLatin1Char('S'))
      .arg(std::fabs(lonEast), 0, 'f', 2)
      .arg(lonEast >= 0 ? QLatin1Char('E') : QLatin1Char('W'));
}

// Only the part of MapDateTimeText after its first 11 characters is kept as the time shown after
// each contact name.
QString Clock(double jdUT) { return QString::fromStdString(MapDateTimeText(jdUT).substr(11)); }

// Rounds to whole seconds: 0.05 days = 4320 s gives "1h12m00s"; 0.002 days = 172.8, rounded to 173
// s, gives "2m53s".
QString Span(double days) {
  const long s = std::lround(days * 86400.0);
  if (s >= 3600) return QStringLiteral("%1h%2m%3s").arg(s / 3600).arg(s / 60 % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1m%2s").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Takes latitude and longitude in degrees, with the longitude negated from east-positive; a run
// whose contacts did not converge still gives its text, marked with a note.
QString Solar(const TBesselianElements& e, double lonEast, double lat) {
  TBesselianElements::TLocalCircumstances lc;
  lc.Latitude = lat;
  lc.Longitude = -lonEast;
  const bool converged = e.LocalCircumstances(lc);
  const QString where = Place(lonEast, lat);
  if (lc.EclipseType == 'N') return QStringLiteral("%1: no eclipse here.").arg(where);
  // Only first contact, maximum and fourth contact are checked; if the Sun is below the horizon at
  // all three, no contacts are listed.
  if (lc.SA0 < 0 && lc.SA2 < 0 && lc.SA4 < 0)
    return QStringLiteral("%1: the Sun is below the horizon during the whole eclipse.").arg(where);
  const QString kind = lc.EclipseType == 'T'   ? QStringLiteral("total")
                       : lc.EclipseType == 'A' ? QStringLiteral("annular")
                                               : QStringLiteral("partial");
  QString text = QStringLiteral("%1: %2 eclipse, magnitude %3%4\n")
                     .arg(where, kind)
                     .arg(static_cast<double>(lc.Magnitude), 0, 'f', 4)
                     .arg(converged ? QString() : QStringLiteral(" (contacts not converged)"));
  const auto contact = [&](const QString& name, double jd, double alt) {
    return QStringLiteral("%1 %2 UT (Sun %3°)").arg(name, Clock(jd)).arg(std::lround(alt));
  };
  QStringList parts;
  parts << contact(QStringLiteral("First contact"), lc.JD0, lc.SA0);
  // A second or third contact counts as present only when its JD is above 1; otherwise it is left
  // out of the list and of the phase length.
  if (lc.JD1 > 1) parts << contact(QStringLiteral("second"), lc.JD1, lc.SA1);
  parts << contact(QStringLiteral("maximum"), lc.JD2, lc.SA2);
  if (lc.JD3 > 1) parts << contact(QStringLiteral("third"), lc.JD3, lc.SA3);
  parts << contact(QStringLiteral("fourth"), lc.JD4, lc.SA4);
  text += parts.join(QStringLiteral(", ")) + QLatin1Char('\n');
  text += QStringLiteral("Duration %1").arg(Span(lc.JD4 - lc.JD0));
  // The central phase is shown only when both the second and third contacts exist; example: 0.0025
  // days is 216 s, shown as "3m36s".
  if (lc.JD1 > 1 && lc.JD3 > 1) text += QStringLiteral(", %1 phase %2").arg(kind, Span(lc.JD3 - lc.JD1));
  if (lc.SA2 < 0) text += QStringLiteral("; the Sun is below the horizon at maximum");
  return text;
}

// The lunar calculation takes radians, so the degrees are converted here, with the same longitude
// sign change as the solar one.
QString Lunar(const TLunarEclipse& e, const TEphemerisContext& ctx, double lonEast, double lat) {
  TLunarEclipse::TLocalCircumstances lc;
  lc.Latitude = DegToRad(lat);
  lc.Longitude = DegToRad(-lonEast);
  e.LocalCirumstances(lc, ctx);
  static const char* const names[] = {"P1", "U1", "U2", "greatest", "U3", "U4", "P4"};
  QStringList parts;
  for (int i = 0; i < 7; ++i) {
    // A contact whose JD is not above 1 is skipped, so the list holds only the contacts this
    // eclipse has at that place.
    if (!(lc.JD[i] > 1)) continue;
    parts << QStringLiteral("%1 %2 UT (Moon %3°)")
                 .arg(QString::fromLatin1(names[i]), Clock(lc.JD[i]))
                 .arg(std::lround(static_cast<double>(lc.Moon[i].Altitude)));
  }
  return QStringLiteral("%1: %2\n%3")
      .arg(Place(lonEast, lat),
           lc.Observable ? QStringLiteral("the Moon is above the horizon at one contact or more")
                         : QStringLiteral("the Moon is below the horizon at every contact: not seen here"),
           parts.join(QStringLiteral(", ")));
}

}  // namespace

QString LocalCircumstancesText(const TEclipseMapSource& source, const TEphemerisContext& ctx, double lonEast,
                               double lat) {
  // When both element sets are present, the solar one is used.
  if (source.Solar) return Solar(*source.Solar, lonEast, lat);
  if (source.Lunar) return Lunar(*source.Lunar, ctx, lonEast, lat);
  return {};
}

}  // namespace qv::app
