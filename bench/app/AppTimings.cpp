// Whole-window timings of the desktop program, on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen qv_app_timings --catalogue FILE
// prints the time from process start to the default table's first paint (without the
// one-second splash), the time to calculate and paint a 5000-row and the full-range
// lunar phase table, the memory the process holds afterwards, and the time of one
// repaint of the grid while scrolling through the big table.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextStream>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/program/MainWindowParts.h"
#include "app/window/AppFolders.h"
#include "app/window/GridModel.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "time/Calendars.h"

namespace {

// Seconds since the process started, from the kernel's record of it.
double SecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string field;
  for (int i = 0; i < 22 && stat >> field; ++i) {}
  const double startTicks = std::stod(field);
  std::ifstream uptimeFile("/proc/uptime");
  double uptime = 0;
  uptimeFile >> uptime;
  return uptime - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long StatusKiB(const char* key) {
  QFile file(QStringLiteral("/proc/self/status"));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  QTextStream in(&file);
  for (QString line = in.readLine(); !line.isNull(); line = in.readLine())
    if (line.startsWith(QLatin1String(key))) return line.section(QLatin1Char(':'), 1).trimmed().split(QLatin1Char(' ')).front().toLong();
  return -1;
}

void Paint(qv::app::MainWindow& window) {
  window.Grid()->viewport()->repaint();
  QApplication::processEvents();
}

double TableSeconds(qv::app::MainWindow& window, qv::TTableType type, std::uint8_t body, double from, double to) {
  QElapsedTimer clock;
  clock.start();
  window.RunCalculation([&] {
    qv::TTableEngine& engine = window.Engine();
    engine.SetTableType(type);
    engine.SetBody(body);
    engine.SetJDStart(static_cast<double>(qv::EpochToJD(from)));
    engine.SetJDStop(static_cast<double>(qv::EpochToJD(to)));
    engine.CalculateTable();
    return true;
  });
  Paint(window);
  return clock.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QStandardPaths::setTestModeEnabled(true);
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_NUMERIC, "C");
  QString catalogue;
  const QStringList args = QApplication::arguments();
  for (int i = 1; i + 1 < args.size(); ++i)
    if (args[i] == QLatin1String("--catalogue")) catalogue = args[i + 1];

  qv::app::AppFolders folders = qv::app::SetUpFolders();
  if (!catalogue.isEmpty()) folders.Catalogue = catalogue;
  qv::app::SetUpDeltaT(folders);
  const auto openedWindow = qv::app::OpenMainWindow(folders);
  qv::app::MainWindow& window = *openedWindow;
  window.resize(1280, 800);
  window.show();
  if (!window.ConnectCatalogue(folders.Catalogue)) return 1;
  window.CalculateDefaultTable();
  Paint(window);
  std::printf("start_to_default_table_painted_s: %.3f\n", SecondsSinceProcessStart());
  std::printf("default_table_rows: %d\n", window.Grid()->Model()->rowCount());

  const double t5000 = TableSeconds(window, qv::ttLunarPhases, qv::bcMoon, 1600, 2000);
  std::printf("lunar_phases_400y_rows: %d\nlunar_phases_400y_s: %.3f\n", window.Grid()->Model()->rowCount(), t5000);
  const double tFull = TableSeconds(window, qv::ttLunarPhases, qv::bcMoon, -2999, 3000);
  const int rows = window.Grid()->Model()->rowCount();
  std::printf("lunar_phases_full_rows: %d\nlunar_phases_full_s: %.3f\n", rows, tFull);
  std::printf("rss_kib: %ld\npeak_rss_kib: %ld\n", StatusKiB("VmRSS"), StatusKiB("VmHWM"));

  // Scrolling: jumps to random places and page steps, one full repaint each.
  QScrollBar* bar = window.Grid()->verticalScrollBar();
  QElapsedTimer clock;
  clock.start();
  constexpr int kRepaints = 200;
  for (int i = 0; i < kRepaints; ++i) {
    if (i % 2 == 0)
      bar->setValue(static_cast<int>(QRandomGenerator::global()->bounded(bar->maximum() + 1)));
    else
      bar->setValue(bar->value() + bar->pageStep());
    Paint(window);
  }
  std::printf("scroll_repaint_ms: %.2f\n", clock.nsecsElapsed() / 1e6 / kRepaints);

  // The grid alone with 300,000 rows of two-line date cells (no catalogue table is that
  // long): filling the text grid, showing it, and scrolling.
  constexpr int kBigRows = 300000;
  constexpr int kBigCols = 10;
  const long before = StatusKiB("VmRSS");
  clock.restart();
  qv::TCellGrid big;
  big.SetColCount(kBigCols);
  big.SetRowCount(kBigRows + 2);
  big.SetFixedRows(2);
  big.SetDefaultRowHeight(33);
  for (int c = 0; c < kBigCols; ++c) big.SetCell(c, 1, "Column " + std::to_string(c));
  for (int r = 2; r < kBigRows + 2; ++r)
    for (int c = 0; c < kBigCols; ++c)
      big.SetCell(c, r, "2000-01-01  12:00:00\r\n" + std::to_string(2451545 + r) + ".00000");
  const double fill = clock.nsecsElapsed() / 1e9;
  clock.restart();
  qv::app::GridView view(big, [] { return false; });
  view.resize(1200, 700);
  view.show();
  view.BeginRecalculation();
  view.EndRecalculation();
  QApplication::processEvents();
  const double show = clock.nsecsElapsed() / 1e9;
  std::printf("grid_300k_fill_s: %.3f\ngrid_300k_show_s: %.3f\ngrid_300k_rss_added_kib: %ld\n", fill, show,
              StatusKiB("VmRSS") - before);
  QScrollBar* bigBar = view.verticalScrollBar();
  clock.restart();
  for (int i = 0; i < kRepaints; ++i) {
    bigBar->setValue(static_cast<int>(QRandomGenerator::global()->bounded(bigBar->maximum() + 1)));
    view.viewport()->repaint();
    QApplication::processEvents();
  }
  std::printf("grid_300k_scroll_repaint_ms: %.2f\n", clock.nsecsElapsed() / 1e6 / kRepaints);
  return 0;
}
