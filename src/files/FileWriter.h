#pragma once
// The one writer behind every file the program produces (exports, documents, the
// configuration, hand-over files, printed reports, the event catalogue).
//
// - A symbolic link is followed to the file it names: that file is replaced and the
//   link stays (a configuration kept by a dotfiles manager keeps working).
// - A device, FIFO or socket at the target is written straight through, never replaced
//   by a regular file.
// - A regular or missing file is written into a new temporary file beside it (unique
//   name, created exclusively), every write and the final close are checked, the data
//   is flushed to the disk, the permissions of the file it replaces are kept, and only
//   then is it renamed over the target. On any failure the temporary file is removed
//   and the old file is left exactly as it was.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace qv {

// A file could not be written; what() is "Cannot write FILE: REASON".
class EFileWriteError : public std::runtime_error {
 public:
  EFileWriteError(const std::filesystem::path& file, const std::string& reason);
  const std::filesystem::path& File() const { return FFile; }
  const std::string& Reason() const { return FReason; }

 private:
  std::filesystem::path FFile;
  std::string FReason;
};

// Writes `bytes` to `file`. Throws EFileWriteError.
void WriteFileSafely(const std::filesystem::path& file, const std::string& bytes);

// Writes what `write` puts into the stream to `file`; an exception from `write`
// passes on and leaves the old file intact. Throws EFileWriteError.
void WriteFileSafely(const std::filesystem::path& file, const std::function<void(std::ostream&)>& write);

// For libraries that write by file name (spreadsheet, PDF, database): `fill` writes
// the whole file at the path it is given, a new empty temporary file that only this
// call uses, and throws when it fails. The result then replaces `file` (or is copied
// into a device) as above. Throws EFileWriteError or what `fill` throws.
void WriteFileByName(const std::filesystem::path& file,
                     const std::function<void(const std::filesystem::path& temporary)>& fill);

// The file a write of `file` changes: symbolic links followed (the last one may name a
// file that does not exist yet).
std::filesystem::path WriteTargetOf(const std::filesystem::path& file);

}  // namespace qv
