#include "app/window/SignalClose.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "files/TemporaryFiles.h"

namespace qv::app {

namespace {

// A signal handler may only write to a descriptor; the event loop reads the other end.
// These live as long as the process, as the handlers do.
int gSignalPipe[2] = {-1, -1};
std::atomic<bool> gQuitRequested{false};
constexpr int kRetryMilliseconds = 100;

extern "C" void RequestClose(int signal) {
  if (gQuitRequested.exchange(true)) {
    // Asked twice: the program does not wait for the windows any longer.
    RemoveTemporariesNow();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &byte, 1);
}

// A window may refuse to close for a moment (the main window while a calculation
// unwinds after QuitRequested cancelled it): try again until every window has gone.
void CloseAllWindowsOnceAllowed() {
  QApplication::closeAllWindows();
  const QWidgetList windows = QApplication::topLevelWidgets();
  const bool open = std::any_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); });
  if (open) QTimer::singleShot(kRetryMilliseconds, qApp, CloseAllWindowsOnceAllowed);
}

}  // namespace

void CloseWindowsOnSignals() {
  if (gSignalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(gSignalPipe[0], &byte, 1);
    CloseAllWindowsOnceAllowed();
  });
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;  // nohup
    struct sigaction action {};
    action.sa_handler = RequestClose;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
  }
}

bool QuitRequested() { return gQuitRequested.load(); }

}  // namespace qv::app
