// quorvane-cli eclipse-map: where one catalogued eclipse can be seen, as a map file
// (SVG picture, GeoJSON or KML) computed from the catalogue's record of it.
#include <filesystem>
#include <ostream>
#include <string>

#include "cli/ArgParser.h"
#include "cli/Commands.h"
#include "cli/DataPaths.h"
#include "cli/ObserverOption.h"
#include "cli/TableSession.h"
#include "ephemeris/EphemerisContext.h"
#include "maps/MapGeoJson.h"
#include "maps/MapKml.h"
#include "maps/MapSvg.h"
#include "tables/CatalogueQuery.h"
#include "tables/EclipseMapSource.h"
#include "time/DeltaT.h"

namespace qv::cli {

namespace {

// Printed to out with exit code 0 for --help, before any required option is checked.
std::string EclipseMapHelp() {
  return "Usage: quorvane-cli eclipse-map --catno N [--lunar] --format svg|geojson|kml\n"
         "                                --out FILE [--observer LAT,LON] [--catalogue FILE]\n"
         "\n"
         "The map of one eclipse of the catalogue: for a solar eclipse the central line,\n"
         "the northern and southern limits of the path and of the penumbra, the curves\n"
         "on which the eclipse begins or ends at sunrise or sunset, and greatest\n"
         "eclipse, from the eclipse's Besselian elements; for a lunar eclipse (--lunar)\n"
         "the curves on which the Moon stands on the horizon at each contact (P1, U1,\n"
         "U2, U3, U4, P4) and where it stands in the zenith at greatest eclipse.\n"
         "\n"
         "Options:\n"
         "  --catno N          catalogue number of the eclipse (Table_12 for solar\n"
         "                     eclipses, Table_14 with --lunar)\n"
         "  --lunar            a lunar eclipse\n"
         "  --format FORMAT    svg: a picture of the world (Robinson projection) with the\n"
         "                     land, the curves, time labels and a legend;\n"
         "                     geojson: a FeatureCollection, one feature per curve named\n"
         "                     by its \"name\" property, the UT of its points in \"ut\";\n"
         "                     kml: one placemark per curve, for virtual globes.\n"
         "                     PNG pictures come from the desktop program (\"Eclipse map\",\n"
         "                     then \"Save picture...\"); any SVG viewer converts the SVG\n"
         "  --out FILE         the file to write (written whole or not at all)\n"
         "  --observer LAT,LON marks a place on the SVG picture (degrees, east positive)\n"
         "  --catalogue FILE   catalogue database (default qvt.db in the program data\n"
         "                     folder; 'quorvane-cli catalogue build' makes it)\n"
         "\n"
         "Times are UT (the program's Delta T model). Exit code 1 when the eclipse is not\n"
         "in the catalogue or the file cannot be written, 2 on a usage error.\n";
}

}  // namespace

// All option checks run first and raise usage errors. Then the catalogue is opened, the eclipse
// looked up, the map rendered to a string, and the file written.
int RunEclipseMap(const Args& args, std::ostream& out, std::ostream& err) {
  const ArgParser p(args, {"catno", "format", "out", "observer", "catalogue"}, {"lunar", "help"});
  if (p.Has("help")) {
    out << EclipseMapHelp();
    return 0;
  }
  p.RejectPositional();
  // The required options are checked before any value is parsed, so a missing one is reported even
  // when another value is bad.
  if (!p.Value("catno")) throw CliUsageError("--catno: required");
  if (!p.Value("format")) throw CliUsageError("--format: required (svg, geojson or kml)");
  if (!p.Value("out")) throw CliUsageError("--out: required");
  const long catNo = ArgParser::ParseInteger(*p.Value("catno"), "--catno");
  const std::string format = *p.Value("format");
  // png gets its own message pointing to the desktop program, instead of the generic format error.
  if (format == "png")
    throw CliUsageError(
        "--format png: PNG pictures come from the desktop program (\"Eclipse map\", \"Save picture...\"); "
        "write svg here");
  if (format != "svg" && format != "geojson" && format != "kml")
    throw CliUsageError("--format: must be svg, geojson or kml, not '" + format + "'");
  const bool lunar = p.Has("lunar");
  std::optional<TObserverPlace> observer;
  // Parsed for every format, so a bad value fails even though only the svg picture uses the place.
  if (p.Value("observer")) observer = ParseObserverPlace(*p.Value("observer"));

  const std::filesystem::path catalogue = CatalogueForReading(p.Value("catalogue"));
  TCatalogueQuery query;
  query.Connect(catalogue);
  const TEphemerisContext ctx(ProgramDeltaTModel());
  const std::string kind = lunar ? "lunar" : "solar";
  // Checked before the narrowing cast to int, so a number such as 5000000000 is reported as not
  // found instead of being cut to a different int.
  if (catNo < 1 || catNo > 1000000) throw CliError("no " + kind + " eclipse with catalogue number " + std::to_string(catNo));
  // Empty when the catalogue holds no eclipse of that kind and number.
  const std::optional<TEclipseMapSource> source = EclipseMapByNumber(query, static_cast<int>(catNo), lunar, ctx);
  if (!source) throw CliError("no " + kind + " eclipse with catalogue number " + std::to_string(catNo) + " in " + catalogue.string());

  std::string text;
  if (format == "geojson") {
    text = EclipseMapGeoJson(source->Map);
  } else if (format == "kml") {
    text = EclipseMapKml(source->Map);
  } else {
    // Land outlines are read only for svg. options.Land points at this local, which lives until
    // EclipseMapSvg has returned.
    const TLandRings land = LoadLandRings((ProgramDataFolder() / "Places" / "Land.txt").string());
    TMapDrawOptions options;
    options.Land = &land;
    if (observer) options.Observer = TMapObserver{observer->LatitudeDeg, observer->LongitudeEastDeg, "observer"};
    text = EclipseMapSvg(source->Map, options);
  }
  // The whole map text is built before the file is opened, so a rendering error leaves no file.
  WriteOutputFile(*p.Value("out"), [&text](std::ostream& os) { os << text; });
  // The summary and notes go to err, so out stays empty on success.
  err << source->Map.Title << ": " << *p.Value("out") << "\n";
  for (const std::string& note : source->Map.Notes) err << "note: " << note << "\n";
  return 0;
}

}  // namespace qv::cli
