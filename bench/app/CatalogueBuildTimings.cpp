// The window's first-start catalogue build against the command line's, in CPU seconds:
//   qv_catalogue_build_timings --cli build/bin/quorvane-cli [--runs N]
// (on a display, or with QT_QPA_PLATFORM=offscreen). The window starts as the program
// starts it (StartProgramWindow) in a home folder of its own without a catalogue: the
// program's application object, the About window, the main window, the catalogue
// question (answered Yes here), the build with its progress window, then the first table.
// The command line's is `quorvane-cli catalogue build --jobs 2 --no-progress` (the same
// years, -2999..3000, and tables), started as a child process. Each run does both in
// turn, the window's first, and prints each one's CPU seconds (user + system, all
// threads; the window's from the start of the window to its first table), their ratio and
// whether the two catalogues are byte for byte the same.
// With --window-only it makes one first start and ends, for timing the whole process
// from outside.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "app/program/ProgramCommandLine.h"
#include "app/program/ProgramStart.h"
#include "app/window/MainWindow.h"
#include "app/window/ProgramApplication.h"

extern char** environ;

namespace {

double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return CpuSeconds(usage);
}

// Runs the command line's build to `file`; its CPU seconds, or -1 when it failed.
double CommandLineBuild(const QString& cli, const QString& file) {
  std::vector<std::string> words = {cli.toStdString(), "catalogue", "build", "--jobs", "2", "--no-progress",
                                    "--out", file.toStdString()};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return CpuSeconds(usage);
}

// A first start in the home folder `home`: the catalogue question answered Yes, any other
// message counted as a failure. True when the window showed its first table.
bool FirstStart(const QString& home) {
  qputenv("HOME", home.toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
  bool failed = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&failed] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
      yes->click();
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(box->text()));
      failed = true;
      box->button(QMessageBox::Ok)->click();
    }
  });
  answer.start(10);
  const auto window = qv::app::StartProgramWindow(qv::app::ParseProgramCommandLine({QStringLiteral("quorvane")}));
  answer.stop();
  const bool made = window && !failed && window->Engine().GetHasData();
  if (window) window->close();
  return made;
}

bool SameBytes(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
  return fa.readAll() == fb.readAll();
}

}  // namespace

int main(int argc, char* argv[]) {
  qv::app::ProgramApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QApplication::setQuitOnLastWindowClosed(false);
  QString cli;
  int runs = 3;
  bool windowOnly = false;
  const QStringList args = QApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == QLatin1String("--cli") && hasValue) cli = args[++i];
    else if (args[i] == QLatin1String("--runs") && hasValue) runs = args[++i].toInt();
    else if (args[i] == QLatin1String("--window-only")) windowOnly = true;
  }
  if (cli.isEmpty() && !windowOnly) {
    std::fputs("usage: qv_catalogue_build_timings --cli QUORVANE_CLI [--runs N] | --window-only\n", stderr);
    return 2;
  }
  if (windowOnly) {
    QTemporaryDir home;
    return FirstStart(home.path()) ? 0 : 1;
  }

  std::printf("run  window_cpu_s  cli_cpu_s  ratio  same_file\n");
  for (int run = 1; run <= runs; ++run) {
    QTemporaryDir home;
    const QString windowFile = home.filePath(QStringLiteral(".local/share/Quorvane/qvt.db"));
    const QString cliFile = home.filePath(QStringLiteral("cli.db"));
    const double before = ProcessCpuSeconds();
    if (!FirstStart(home.path())) {
      std::fputs("the window's first start made no table\n", stderr);
      return 1;
    }
    const double windowCpu = ProcessCpuSeconds() - before;
    const double cliCpu = CommandLineBuild(cli, cliFile);
    if (cliCpu < 0) {
      std::fputs("the command line's build failed\n", stderr);
      return 1;
    }
    std::printf("%3d  %12.2f  %9.2f  %5.3f  %s\n", run, windowCpu, cliCpu, windowCpu / cliCpu,
                SameBytes(windowFile, cliFile) ? "yes" : "no");
    std::fflush(stdout);
  }
  return 0;
}
