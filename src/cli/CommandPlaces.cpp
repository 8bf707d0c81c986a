/*
 * Runs the 'places search' command and holds the place-store helpers that the other commands
 * share. OpenPlacesStore opens the store named by --places, or else user.db in the user data
 * folder, creating it from the Places seed folder when needed. ApplyPlaceIdOption loads one stored
 * place and its daylight-saving rule text into an observer. RunPlaces prints each search hit with
 * its rule lines on the output stream. It then reports any damaged places on the error stream.
 */
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "cli/ArgParser.h"
#include "cli/Commands.h"
#include "cli/DataPaths.h"
#include "cli/PlacesOption.h"
#include "files/UserDataFolder.h"
#include "observer/PlaceText.h"
#include "time/DegAngle.h"
#include "time/PositionText.h"

namespace qv::cli {
namespace {

constexpr const char* kPlacesHelp =
    "Usage: quorvane-cli places search TEXT [--places FILE] [--limit N]\n"
    "\n"
    "Lists the places of the user's places store whose name, other names (Kiev for\n"
    "Kyiv, Bombay for Mumbai) or region contains TEXT, whatever its case and accents\n"
    "(Zurich finds Zürich), each with its ID, position, height, standard time zone\n"
    "and the daylight-saving rule lines linked to it, in the order of the location\n"
    "window's search: places named TEXT first, then names that begin with it, names\n"
    "that contain it and places whose region contains it; within each, the more\n"
    "populous first.\n"
    "The ID selects the observer of 'table' and 'riseset' with --place-id.\n"
    "\n"
    "Options:\n"
    "  --places FILE   the places store (default: the desktop program's user.db in\n"
    "                  the application data folder, created from the shipped seed)\n"
    "  --limit N       at most N places, 1 to 100000 (default 100)\n";

// More places than the store holds.
constexpr long kMaxLimit = 100000;

}  // namespace

std::string DefaultPlacesFile() { return (UserDataFolder() / "user.db").string(); }

TPlacesStore OpenPlacesStore(const ArgParser& p) {
  const std::string file = p.ValueOr("places", DefaultPlacesFile());
  try {
    // Only EPlacesStoreOpenError is rewrapped with the file name appended, so other exceptions
    // from opening pass through unchanged.
    return TPlacesStore::OpenOrCreate(file, (ProgramDataFolder() / "Places").string());
  } catch (const EPlacesStoreOpenError& e) {
    throw CliError(std::string(e.what()) + " (" + file + ")");
  }
}

// Returns false without opening any store when --place-id is absent. Callers use that result to
// tell a stored place from one given on the command line.
bool ApplyPlaceIdOption(const ArgParser& p, TObserverData& observer) {
  const auto id = p.Value("place-id");
  if (!id) return false;
  // The ID is parsed before the store is opened, so a malformed --place-id fails before any file
  // is created.
  const long n = ArgParser::ParseInteger(*id, "--place-id");
  TPlacesStore store = OpenPlacesStore(p);
  std::optional<TPlaceRecord> place;
  try {
    place = store.GetPlace(n);
  } catch (const EPlacesStoreError& e) {
    throw CliError("--place-id: " + std::string(e.what()));
  }
  // GetPlace gives an empty optional for an unknown ID. That case gets its own message, separate
  // from store errors.
  if (!place) throw CliError("--place-id: no place with ID " + std::to_string(n));
  // The rule text is looked up by the found record's ID, not by the parsed number.
  ObserverFromPlace(*place, store.RulesTextOfPlace(place->ID), observer);
  return true;
}

int RunPlaces(const Args& args, std::ostream& out, std::ostream& err) {
  const ArgParser p(args, {"places", "limit"}, {"help"});
  if (p.Has("help")) {
    out << kPlacesHelp;
    return 0;
  }
  // Exactly two positional words are accepted, "search" and the text. Anything more or less is a
  // usage error.
  if (p.Positional().size() != 2 || p.Positional()[0] != "search")
    throw CliUsageError("usage: quorvane-cli places search TEXT");
  const long limit = p.IntegerOr("limit", 100);
  // Checked before the cast: 4294967296 must not wrap to 0.
  if (limit < 1 || limit > kMaxLimit)
    throw CliError("--limit: from 1 to " + std::to_string(kMaxLimit) + " ('" + *p.Value("limit") + "')");
  // The store is opened only after every argument check has passed.
  TPlacesStore store = OpenPlacesStore(p);
  try {
    for (const TPlaceRecord& place : store.SearchPlaces(p.Positional()[1], static_cast<std::size_t>(limit))) {
      const std::string elevation = PlaceElevationText(place.Elev);
      // Long is passed negated to LongitudeText. An empty elevation text prints as "-", so every
      // place line keeps six fields.
      out << place.ID << "  " << PlaceName(place) << "  " << LatitudeText(DegreesToDegAngle(place.Lat)) << "  "
          << LongitudeText(DegreesToDegAngle(-place.Long)) << "  " << (elevation.empty() ? "-" : elevation)
          << "  " << TimeZoneText(TimeZoneMinutes(place.TimeZone)) << "\n";
      for (const TDSTRuleRecord& rule : store.RulesOfPlace(place.ID))
        out << "    " << rule.Rule << "  ; " << rule.Description << "\n";
    }
    // Damaged places are queried after the loop and go to err, so out holds only the records that
    // read.
    for (const std::string& damaged : store.DamagedPlaces())
      err << "quorvane-cli places: left out a damaged place (" << damaged << ")\n";
  } catch (const EPlacesStoreError& e) {
    // Store errors raised during the search or while listing rules become CliError.
    throw CliError(e.what());
  }
  return 0;
}

}  // namespace qv::cli
