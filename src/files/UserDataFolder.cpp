#include "files/UserDataFolder.h"

#include <cstdlib>

namespace qv {

std::filesystem::path UserDataFolder() {
  // A relative XDG_DATA_HOME is not a valid base directory and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "Quorvane";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/Quorvane";
  return std::filesystem::current_path() / "Quorvane";
}

}  // namespace qv
