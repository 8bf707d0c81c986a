#include "files/TemporaryFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#include "files/FileWriter.h"

namespace qv {

namespace {

// The temporary files a signal handler removes. A handler may only touch memory that
// is ready when it runs, so the names live in fixed buffers and each slot is armed
// only after its name is complete. This is the process's one piece of global state
// outside the engine: a signal arrives without any context.
constexpr int kSlots = 32;
constexpr std::size_t kPathBytes = 4096;
char gPaths[kSlots][kPathBytes];
std::atomic<int> gSlotState[kSlots];  // 0 free, 1 being filled or emptied, 2 armed
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");

int ArmSlot(const std::filesystem::path& path) {
  const std::string& text = path.native();
  if (text.size() >= kPathBytes) return -1;
  for (int slot = 0; slot < kSlots; ++slot) {
    int expected = 0;
    if (!gSlotState[slot].compare_exchange_strong(expected, 1)) continue;
    std::memcpy(gPaths[slot], text.c_str(), text.size() + 1);
    gSlotState[slot].store(2);
    return slot;
  }
  return -1;  // more unfinished writes than slots: the owner still removes its file
}

void DisarmSlot(int slot) {
  if (slot < 0) return;
  gSlotState[slot].store(1);
  gSlotState[slot].store(0);
}

extern "C" void RemoveTemporariesAndEnd(int signal) {
  RemoveTemporariesNow();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Long names are shortened so that the temporary name stays within the file system's
// limit of 255 bytes.
std::string ShortStem(const std::string& stem) { return stem.substr(0, 200); }

std::string Prefix(const std::string& stem) { return "." + ShortStem(stem) + "."; }

// Letters and digits no other process can predict.
std::string RandomLetters(int count) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
  std::string letters;
  for (int i = 0; i < count; ++i) letters += kLetters[pick(random)];
  return letters;
}

}  // namespace

TTemporaryFile::TTemporaryFile(const std::filesystem::path& folder, const std::string& stem) {
  const std::string base = (folder / (Prefix(stem) + std::to_string(::getpid()) + ".")).native();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = base + RandomLetters(6) + ".tmp";
    // Known to the signal cleanup before it exists: a signal between the creation and
    // the registration would leave the file behind. Its name holds this process's ID, so
    // the cleanup can remove nothing but a file of this process.
    const int slot = ArmSlot(path);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      FFd = fd;
      FPath = path;
      FSlot = slot;
      return;
    }
    const int error = errno;
    DisarmSlot(slot);
    if (error != EEXIST) throw EFileWriteError(folder / stem, std::strerror(error));
  }
  throw EFileWriteError(folder / stem, std::strerror(EEXIST));
}

TTemporaryFile::~TTemporaryFile() {
  Close();
  if (!FKept) ::unlink(FPath.c_str());
  DisarmSlot(FSlot);
}

int TTemporaryFile::Close() {
  if (FFd < 0) return 0;
  const int fd = FFd;
  FFd = -1;
  return ::close(fd) == 0 ? 0 : errno;
}

void TTemporaryFile::Keep() {
  FKept = true;
  DisarmSlot(FSlot);
  FSlot = -1;
}

void RemoveTemporariesNow() {
  for (int slot = 0; slot < kSlots; ++slot)
    if (gSlotState[slot].load() == 2) ::unlink(gPaths[slot]);
}

void RemoveTemporariesOnSignals() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& stem) {
  const std::string prefix = Prefix(stem);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // prefix + PID + ".XXXXXX.tmp"
    if (name.size() <= prefix.size() + 11 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    const std::size_t dot = middle.find('.');
    if (dot == 0 || dot == std::string::npos || middle.size() - dot != 7) continue;
    if (middle.find_first_not_of("0123456789") != dot || dot > 9) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(middle.substr(0, dot)));
    if (pid == ::getpid()) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // still running, or not ours to judge
    std::error_code ignored;
    if (it->symlink_status(ignored).type() == std::filesystem::file_type::regular)
      std::filesystem::remove(it->path(), ignored);
  }
}

}  // namespace qv
