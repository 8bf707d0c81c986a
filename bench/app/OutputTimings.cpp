// Export and print timings of a big table, on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen qv_output_timings [--catalogue FILE] [--folder DIR]
// calculates the Moon's perigees, apogees and nodes of the whole range (the longest
// catalogue table), repeats its rows up to 300,000 (no table is that long), then
// writes the table in each export format and as the printed report (PDF), and prints
// the time and the size of each file.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

#include "app/output/ReportPrinter.h"
#include "app/window/AppFolders.h"
#include "output/GridExport.h"
#include "tables/EngineHost.h"
#include "tables/StandardGenerators.h"
#include "time/Calendars.h"
#include "time/DeltaT.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  auto option = [&args](const QString& name, const QString& fallback) {
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
  };
  const QString catalogue = option(QStringLiteral("--catalogue"), qv::app::ProgramDataFolder() + QStringLiteral("/qvt.db"));
  const QString folder = option(QStringLiteral("--folder"), QStandardPaths::writableLocation(QStandardPaths::TempLocation));

  qv::TBatchEngineHost host(true);
  qv::TTableEngine engine(host, qv::ProgramDeltaTModel());
  qv::RegisterStandardGenerators(engine);
  engine.ConnectCatalogue(catalogue.toStdString());
  engine.SetTableType(qv::ttPeriapsisAndApoapsis);
  engine.SetBody(qv::bcMoon);
  engine.SetJDStart(static_cast<double>(qv::EpochToJD(-2999)));
  engine.SetJDStop(static_cast<double>(qv::EpochToJD(3000)));
  QElapsedTimer clock;
  clock.start();
  engine.CalculateTable();
  qv::TCellGrid& grid = engine.Grid();
  const int fixed = grid.GetFixedRows();
  const int rows = grid.GetRowCount() - fixed;
  std::printf("table: %d rows, %d columns, calculated in %.1f s\n", rows, grid.GetColCount(),
              static_cast<double>(clock.elapsed()) / 1000);
  constexpr int kRows = 300000;
  grid.SetRowCount(kRows + fixed);
  for (int row = rows; row < kRows; ++row) {
    const int from = fixed + row % rows;
    for (int col = 0; col < grid.GetColCount(); ++col) {
      grid.SetCell(col, fixed + row, grid.GetCell(col, from));
      grid.SetAlignment(col, fixed + row, grid.GetAlignment(col, from));
    }
    grid.SetRowColor(fixed + row, grid.GetRowColor(from));
  }
  std::printf("repeated to %d rows\n", kRows);

  for (qv::TExportFormat format : {qv::efXlsx, qv::efHtml, qv::efCsv, qv::efText}) {
    const QString file = folder + QStringLiteral("/qv-timing.") + QString::fromLatin1(qv::ExportExtension(format));
    clock.restart();
    qv::ExportGrid(engine.Grid(), engine.TableTitle(), format, file.toStdString());
    std::printf("%-5s %6.1f s %8.1f MB\n", qv::ExportExtension(format), static_cast<double>(clock.elapsed()) / 1000,
                static_cast<double>(QFileInfo(file).size()) / 1e6);
  }
  const QString pdf = folder + QStringLiteral("/qv-timing.pdf");
  clock.restart();
  const int pages = qv::app::WriteReportPdf(pdf, engine);
  std::printf("pdf   %6.1f s %8.1f MB  %d pages\n", static_cast<double>(clock.elapsed()) / 1000,
              static_cast<double>(QFileInfo(pdf).size()) / 1e6, pages);
  return 0;
}
