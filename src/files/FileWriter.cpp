/*
 * Writes files so that a reader sees either the old contents or the complete new ones. Bytes go to
 * a temporary file in the target's folder, which gets the target's permissions and is synced, then
 * renamed over the target, and finally the folder is synced. Examine first follows symbolic links
 * to the real target and sorts it. A missing path or a regular file is replaced by rename. Any
 * other non-folder kind is written through in place, because a rename would swap out the special
 * file. WriteFileByName serves code that can only write to a path by giving it the temporary
 * file's name. Every failure becomes an EFileWriteError that names the path the caller gave.
 */
#include "files/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "files/TemporaryFiles.h"

namespace qv {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Writes every byte or gives the errno of the failure.
int WriteAll(int fd, const char* data, std::size_t size) {
  // write may store fewer bytes than asked, so the loop advances by n. An interrupted call is
  // retried, and a zero-byte write returns EIO so the loop cannot spin.
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// The permissions a newly created file gets: 0666 without the process's umask, read
// without changing it (umask() sets while it reads, which races with other threads).
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, 6, "Umask:") == 0) return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  // If the status file or its Umask line cannot be read, 0644 is assumed.
  return 0644;
}

enum class TTargetKind { Replace, Through };

struct TTarget {
  std::filesystem::path Path;  // links followed
  TTargetKind Kind = TTargetKind::Replace;
  mode_t Mode = 0644;
};

TTarget Examine(const std::filesystem::path& given) {
  TTarget target;
  target.Path = WriteTargetOf(given);
  struct stat st {};
  if (::stat(target.Path.c_str(), &st) != 0) {
    if (errno != ENOENT) throw EFileWriteError(given, Reason(errno));
    // A missing target gets the mode a plain create would give; any other stat error aborts the
    // write.
    target.Mode = NewFileMode();
    return target;
  }
  if (S_ISDIR(st.st_mode)) throw EFileWriteError(given, "it is a folder");
  // A device, pipe or socket is opened and written in place; Mode then stays unused.
  if (!S_ISREG(st.st_mode)) {
    target.Kind = TTargetKind::Through;
    return target;
  }
  // Keeps the permission, set-id and sticky bits, which Finish later gives the temporary file.
  target.Mode = st.st_mode & 07777;
  return target;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  // A bare file name lives in the current folder.
  return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

// Makes the rename itself durable; a folder that cannot be synced is no failure of the write.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// fsync of a file system that cannot sync (a pipe-like special file) is no failure.
bool SyncFailed(int fd) { return ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS; }

void WriteThrough(const std::filesystem::path& shown, const std::filesystem::path& target, const char* data,
                  std::size_t size) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw EFileWriteError(shown, Reason(errno));
  if (const int error = WriteAll(fd, data, size)) {
    ::close(fd);
    throw EFileWriteError(shown, Reason(error));
  }
  if (::close(fd) != 0) throw EFileWriteError(shown, Reason(errno));
}

// Permissions, data on the disk, then the new name; `fd` is open on the temporary file.
void Finish(TTemporaryFile& temporary, int fd, const TTarget& target, const std::filesystem::path& shown) {
  // Mode and data are made durable before the rename, so after a crash the target holds either the
  // old or the whole new contents.
  if (::fchmod(fd, target.Mode) != 0 || SyncFailed(fd)) throw EFileWriteError(shown, Reason(errno));
  if (const int error = temporary.Close()) throw EFileWriteError(shown, Reason(error));
  if (::rename(temporary.Path().c_str(), target.Path.c_str()) != 0) throw EFileWriteError(shown, Reason(errno));
  // Reached only after a successful rename; every earlier failure throws first.
  temporary.Keep();
  SyncFolder(FolderOf(target.Path));
}

}  // namespace

EFileWriteError::EFileWriteError(const std::filesystem::path& file, const std::string& reason)
    : std::runtime_error("Cannot write " + file.string() + ": " + reason), FFile(file), FReason(reason) {}

std::filesystem::path WriteTargetOf(const std::filesystem::path& file) {
  std::filesystem::path current = file;
  // At most 40 links are followed, and a longer chain fails as ELOOP. Example: a -> b -> c
  // resolves to c.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    // A path that does not exist or is no link ends the walk as it stands.
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::error_code ec;
    const std::filesystem::path link = std::filesystem::read_symlink(current, ec);
    if (ec) return current;
    // A relative link target is resolved from the link's own folder.
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  throw EFileWriteError(file, Reason(ELOOP));
}

void WriteFileSafely(const std::filesystem::path& file, const std::string& bytes) {
  const TTarget target = Examine(file);
  if (target.Kind == TTargetKind::Through) {
    WriteThrough(file, target.Path, bytes.data(), bytes.size());
    return;
  }
  RemoveStaleTemporariesOf(target.Path);
  TTemporaryFile temporary(FolderOf(target.Path), target.Path.filename().string());
  if (const int error = WriteAll(temporary.Descriptor(), bytes.data(), bytes.size()))
    throw EFileWriteError(file, Reason(error));
  Finish(temporary, temporary.Descriptor(), target, file);
}

void WriteFileSafely(const std::filesystem::path& file, const std::function<void(std::ostream&)>& write) {
  std::ostringstream text;
  write(text);
  // A stream that failed while the callback wrote is reported instead of writing partial text.
  if (!text) throw EFileWriteError(file, "the text could not be made");
  WriteFileSafely(file, text.str());
}

void WriteFileByName(const std::filesystem::path& file,
                     const std::function<void(const std::filesystem::path& temporary)>& fill) {
  const TTarget target = Examine(file);
  if (target.Kind == TTargetKind::Through) {
    // The library needs a file of its own; the device then takes its bytes.
    TTemporaryFile temporary(std::filesystem::temp_directory_path(), "quorvane-" + target.Path.filename().string());
    temporary.Close();
    fill(temporary.Path());
    std::ifstream in(temporary.Path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // End of file alone is the normal end of reading; any other failure means the bytes are
    // incomplete.
    if (!in && !in.eof()) throw EFileWriteError(file, "the written data could not be read back");
    const std::string data = bytes.str();
    WriteThrough(file, target.Path, data.data(), data.size());
    return;
  }
  RemoveStaleTemporariesOf(target.Path);
  TTemporaryFile temporary(FolderOf(target.Path), target.Path.filename().string());
  temporary.Close();
  fill(temporary.Path());
  // The library wrote by name; its data must reach the disk before the rename.
  const int fd = ::open(temporary.Path().c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) throw EFileWriteError(file, Reason(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw EFileWriteError(file, "the written file is gone");
  }
  if (::fchmod(fd, target.Mode) != 0 || SyncFailed(fd)) {
    // errno is saved because close may change it.
    const int error = errno;
    ::close(fd);
    throw EFileWriteError(file, Reason(error));
  }
  if (::close(fd) != 0) throw EFileWriteError(file, Reason(errno));
  if (::rename(temporary.Path().c_str(), target.Path.c_str()) != 0) throw EFileWriteError(file, Reason(errno));
  temporary.Keep();
  SyncFolder(FolderOf(target.Path));
}

}  // namespace qv
