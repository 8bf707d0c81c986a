#include "cli/DataPaths.h"

#include <system_error>

namespace qv::cli {

std::filesystem::path ProgramDataFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path bin = ec ? std::filesystem::current_path() : exe.parent_path();
  return (bin / ".." / "share" / "quorvane").lexically_normal();
}

}  // namespace qv::cli
