#pragma once
// The user's places store for the command-line program: the same "user.db" the desktop
// program keeps in the application data folder (created from the shipped seed on first
// use), or the file given with --places.
#include <optional>
#include <string>

#include "cli/ArgParser.h"
#include "observer/ObserverData.h"
#include "observer/PlacesStore.h"

namespace qv::cli {

// $XDG_DATA_HOME/Quorvane/user.db, or ~/.local/share/Quorvane/user.db.
std::string DefaultPlacesFile();

// Opens the store of --places (or the default one); CliError when it cannot be opened.
TPlacesStore OpenPlacesStore(const ArgParser& p);

// With --place-id N: the observer takes place name, position, height, time zone and
// rules of stored place N (weather values stay). Returns false without the option;
// CliError for an unknown ID or a store that cannot be opened.
bool ApplyPlaceIdOption(const ArgParser& p, TObserverData& observer);

}  // namespace qv::cli
