/*
 * Builds the help and version texts and turns the argument list into a ProgramCommandLine without
 * any window. ParseProgramCommandLine registers the program's four options and every entry of
 * kToolkitOptions, so the toolkit's own arguments parse instead of failing as unknown; their
 * values are never read here. A failed parse comes first, then help, then version. After that come
 * the positional arguments, --catalogue and --print-pdf, and the first problem becomes a usage
 * error with exit code 2. ProgramHelpText lays out each line with Column so the descriptions start
 * at one fixed column.
 */
#include "app/program/ProgramCommandLine.h"

#include <QCommandLineParser>
#include <array>

namespace qv::app {

namespace {

// One toolkit option, used both for its help line and for its parser entry; a non-null Value makes
// it take an argument.
struct ToolkitOption {
  const char* Name;
  const char* Value;  // nullptr for a flag
  const char* Description;
};

// The toolkit's options for widget programs; they stay on the command line for it.
constexpr std::array<ToolkitOption, 17> kToolkitOptions = {{
    {"platform", "name[:options]", "the windowing platform: xcb, wayland, offscreen"},
    {"platformpluginpath", "path", "where the platform plugins are looked for"},
    {"platformtheme", "theme", "the platform theme"},
    {"plugin", "plugin", "an additional input plugin"},
    {"display", "host:screen", "the X11 display to use"},
    {"geometry", "geometry", "X11: the main window's geometry"},
    {"qwindowgeometry", "geometry", "the main window's geometry"},
    {"qwindowtitle", "title", "the main window's title"},
    {"qwindowicon", "icon", "the main window's icon"},
    {"style", "style", "the widget style (Fusion, Windows)"},
    {"stylesheet", "file", "a style sheet for the widgets"},
    {"session", "session", "restore a desktop session"},
    {"reverse", nullptr, "right-to-left layout"},
    {"nograb", nullptr, "never grab the mouse or the keyboard"},
    {"dograb", nullptr, "grab the mouse or the keyboard even under a debugger"},
    {"sync", nullptr, "X11: synchronous calls, for debugging"},
    {"widgetcount", nullptr, "report the widgets left at the end"},
}};

// Pads the indented left part out to 30 characters: "  -h, --help" is 12 long, so 18 spaces
// follow. A left part of 30 or more ends its line, and the right part starts on the next line
// after 30 spaces.
QString Column(const QString& left, const QString& right) {
  constexpr int kWidth = 30;
  QString line = QStringLiteral("  ") + left;
  line += line.size() < kWidth ? QString(kWidth - line.size(), QLatin1Char(' ')) : QStringLiteral("\n") + QString(kWidth, QLatin1Char(' '));
  return line + right + QLatin1Char('\n');
}

}  // namespace

// QV_VERSION must expand to a string literal: it is joined to the literals around it at compile
// time.
QString ProgramVersionText() { return QStringLiteral("quorvane " QV_VERSION "\n"); }

QString ProgramHelpText() {
  QString text = QStringLiteral(
      "Usage: quorvane [options] [DOCUMENT.qtx]\n"
      "       quorvane --print-pdf OUT.pdf [DOCUMENT.qtx]\n"
      "\n"
      "Astronomical event tables: seasons, apsides and nodes, planetary phenomena, lunar\n"
      "phases, eclipse canons, local eclipses and transits, rise, culmination and set.\n"
      "Without a document the window shows the table of the last run. F1 in the window\n"
      "opens the handbook.\n"
      "\n"
      "Options:\n");
  text += Column(QStringLiteral("-h, --help"), QStringLiteral("show this help and exit"));
  text += Column(QStringLiteral("-v, --version"), QStringLiteral("show the program's version and exit"));
  // The continuation lines are indented by hand with 30 spaces; they must change together with
  // kWidth in Column.
  text += Column(QStringLiteral("--print-pdf OUT.pdf"),
                 QStringLiteral("write the printed report of the table (the document's,\n") +
                     QString(30, QLatin1Char(' ')) + QStringLiteral("else the seasons 1900..2000) to OUT.pdf\n") +
                     QString(30, QLatin1Char(' ')) + QStringLiteral("without a window, and exit"));
  text += Column(QStringLiteral("--catalogue FILE"),
                 QStringLiteral("the event catalogue to use (else the one chosen before,\n") +
                     QString(30, QLatin1Char(' ')) + QStringLiteral("else ~/.local/share/Quorvane/qvt.db, else the\n") +
                     QString(30, QLatin1Char(' ')) + QStringLiteral("installed one)"));
  text += QStringLiteral("\nArguments:\n");
  text += Column(QStringLiteral("DOCUMENT.qtx"),
                 QStringLiteral("a table document to open; a relative name is taken\n") +
                     QString(30, QLatin1Char(' ')) + QStringLiteral("from the current folder"));
  text += QStringLiteral("\nToolkit options (passed on to Qt):\n");
  // Single-dash names with their value, e.g. "  -platform name[:options]" is 26 long and gets 4
  // spaces of padding.
  for (const ToolkitOption& o : kToolkitOptions) {
    QString left = QStringLiteral("-") + QString::fromLatin1(o.Name);
    if (o.Value) left += QStringLiteral(" ") + QString::fromLatin1(o.Value);
    text += Column(left, QString::fromLatin1(o.Description));
  }
  text += QStringLiteral(
      "\nExit status: 0 on success, 1 when the PDF report could not be made, 2 on a usage\n"
      "error.\n");
  return text;
}

ProgramCommandLine ParseProgramCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // "-platform offscreen" is one option of the toolkit, not six letters.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  const QCommandLineOption printPdf(QStringLiteral("print-pdf"), QString(), QStringLiteral("OUT.pdf"));
  const QCommandLineOption catalogue(QStringLiteral("catalogue"), QString(), QStringLiteral("FILE"));
  parser.addOptions({help, version, printPdf, catalogue});
  // Registered only so that parse() accepts them; the toolkit reads them itself from the same
  // arguments.
  for (const ToolkitOption& o : kToolkitOptions)
    parser.addOption(o.Value ? QCommandLineOption(QString::fromLatin1(o.Name), QString(), QString::fromLatin1(o.Value))
                             : QCommandLineOption(QString::fromLatin1(o.Name)));

  ProgramCommandLine result;
  // Fills result and returns a copy; every caller returns it at once, so only the first problem
  // found is reported.
  auto usageError = [&result](const QString& message) {
    result.Exit = true;
    result.ExitCode = 2;
    result.Errors = QStringLiteral("quorvane: ") + message +
                    QStringLiteral("\nUsage: quorvane [options] [DOCUMENT.qtx]\n"
                                   "Try 'quorvane --help' for more information.\n");
    return result;
  };
  // Fails on an unknown option or an option missing its value.
  if (!parser.parse(arguments)) return usageError(parser.errorText());
  // Checked before version, so "-h -v" prints only the help.
  if (parser.isSet(help)) {
    result.Exit = true;
    result.Output = ProgramHelpText();
    return result;
  }
  if (parser.isSet(version)) {
    result.Exit = true;
    result.Output = ProgramVersionText();
    return result;
  }
  const QStringList documents = parser.positionalArguments();
  // E.g. two file names give "one document at most, not 2".
  if (documents.size() > 1) return usageError(QStringLiteral("one document at most, not %1").arg(documents.size()));
  if (!documents.isEmpty()) result.Document = documents.first();
  if (parser.isSet(catalogue)) {
    result.Catalogue = parser.value(catalogue);
    // isSet is true for "--catalogue=" too, with an empty value, which is rejected here.
    if (result.Catalogue.isEmpty()) return usageError(QStringLiteral("--catalogue needs the name of the catalogue file"));
  }
  if (parser.isSet(printPdf)) {
    result.PrintPdf = true;
    result.PdfFile = parser.value(printPdf);
    // The same rule as for --catalogue: the option is set but its value is empty.
    if (result.PdfFile.isEmpty()) return usageError(QStringLiteral("--print-pdf needs the name of the PDF file"));
  }
  // Exit stays false and ExitCode 0: the caller goes on to print or to open the window.
  return result;
}

}  // namespace qv::app
