#include "cli/TableSession.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <ostream>
#include <system_error>
#include <unistd.h>

#include "cli/ArgParser.h"
#include "cli/Commands.h"
#include "cli/DataPaths.h"
#include "output/DataTableJson.h"
#include "output/GridCsv.h"
#include "output/GridHtml.h"
#include "output/GridText.h"
#include "output/GridXlsx.h"
#include "output/ReportLayout.h"
#include "output/TableIcs.h"
#include "tables/StandardGenerators.h"
#include "time/DeltaT.h"

namespace qv::cli {

std::filesystem::path DefaultCatalogueFile() { return ProgramDataFolder() / "qvt.db"; }

TTableSession::TTableSession(std::ostream& err, bool answerYes, bool showProgress,
                             const std::filesystem::path& catalogue)
    : FHost(err, answerYes, showProgress), FEngine(FHost, ProgramDeltaTModel()) {
  RegisterStandardGenerators(FEngine);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(catalogue, ec))
    throw CliError("catalogue not found: " + catalogue.string() +
                   " (build it with 'quorvane-cli catalogue build')");
  try {
    FEngine.ConnectCatalogue(catalogue);
  } catch (const std::exception& e) {
    throw CliError(std::string(e.what()) + " (" + catalogue.string() + ")");
  }
}

TTableOutputFormat ParseTableOutputFormat(const std::string& text) {
  if (text == "text") return tofText;
  if (text == "csv") return tofCsv;
  if (text == "html") return tofHtml;
  if (text == "json") return tofJson;
  if (text == "xlsx") return tofXlsx;
  if (text == "ics") return tofIcs;
  throw CliError("--format: text, csv, html, xlsx, ics or json ('" + text + "')");
}

void WriteTable(TTableEngine& engine, TTableOutputFormat format, std::ostream& out) {
  switch (format) {
    case tofText: WriteGridText(engine.Grid(), out); break;
    case tofCsv: WriteGridCsv(engine.Grid(), out); break;
    case tofHtml: WriteGridHtml(engine.Grid(), engine.TableTitle(), out); break;
    case tofXlsx:
      WriteGridXlsx(engine.Grid(), TXlsxPage{engine.TableTitle(), ChooseReportTemplate(engine.GetSettings()).Landscape},
                    out);
      break;
    case tofIcs:
      try {
        WriteTableIcs(engine, out);
      } catch (const EIcsRangeError& e) {
        throw CliError(e.what());
      }
      break;
    case tofJson:
      WriteDataTableJson(engine.DataTable(),
                         {engine.TableTitle(),
                          engine.GetSettings().TimeScale == kTimeScaleUT ? "UT" : "TD"},
                         out);
      break;
  }
}

void WriteFileAtomically(const std::filesystem::path& given,
                         const std::function<void(std::ostream&)>& write) {
  std::error_code ec;
  // A link is followed, so the file it names is replaced and the link stays.
  std::filesystem::path file = given;
  for (int hops = 0; hops < 16 && std::filesystem::is_symlink(file, ec); ++hops) {
    const std::filesystem::path target = std::filesystem::read_symlink(file, ec);
    if (ec) break;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    if (std::filesystem::is_directory(status)) throw CliError("cannot write " + given.string() + ": it is a folder");
    // A device or a pipe takes the text as it comes; it must never be replaced.
    std::ofstream stream(file, std::ios::binary);
    if (!stream) throw CliError("cannot write " + given.string() + ": " + std::strerror(errno));
    write(stream);
    stream.flush();
    if (!stream) throw CliError("cannot write " + given.string() + ": " + std::strerror(errno));
    return;
  }
  std::filesystem::path temporary = file;
  temporary += "." + std::to_string(::getpid()) + ".tmp";
  try {
    {
      std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
      if (!stream) throw CliError("cannot write " + temporary.string() + ": " + std::strerror(errno));
      write(stream);
      stream.flush();
      // A full disk shows here: say why rather than only that it failed.
      if (!stream) throw CliError("cannot write " + temporary.string() + ": " + std::strerror(errno));
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) throw CliError("cannot write " + file.string() + ": " + ec.message());
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
}

}  // namespace qv::cli
