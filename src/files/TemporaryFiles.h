#pragma once
// Temporary files of unfinished writes: created with a unique name that tells the
// process that owns it, removed by their owner when the write ends, by the signal
// handlers below when the process is interrupted, and by the next run when the
// process died without either.
#include <filesystem>
#include <string>

namespace qv {

// A new empty file in `folder` named "." + stem + "." + process ID + ".XXXXXX.tmp"
// (created exclusively, mode 0600), known to the signal cleanup until it is dropped.
class TTemporaryFile {
 public:
  TTemporaryFile(const std::filesystem::path& folder, const std::string& stem);
  ~TTemporaryFile();  // removes the file unless it was kept
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The descriptor the file was created with (open for writing); -1 once closed.
  int Descriptor() const { return FFd; }
  // Closes the descriptor; returns 0 or the errno of a failed close.
  int Close();
  // The file has been renamed to its final name: nothing is removed any more.
  void Keep();

 private:
  std::filesystem::path FPath;
  int FFd = -1;
  int FSlot = -1;
  bool FKept = false;
};

// On SIGINT, SIGTERM and SIGHUP: remove every temporary file of this process, then end
// as the signal would have ended it. A signal the process ignores (nohup) stays ignored.
void RemoveTemporariesOnSignals();

// Removes every temporary file of this process now; safe inside a signal handler (for
// a program with handlers of its own that end it).
void RemoveTemporariesNow();

// Removes the temporary files of `stem` in `folder` that were left by processes that no
// longer run (as their names tell).
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& stem);

// The same for the temporary files of `file` (its folder and file name).
inline void RemoveStaleTemporariesOf(const std::filesystem::path& file) {
  RemoveStaleTemporaries(file.parent_path().empty() ? "." : file.parent_path(), file.filename().string());
}

}  // namespace qv
