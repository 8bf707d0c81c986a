// The handbook agrees with the program. Every shortcut it names in bold is a command's
// shortcut (and the command it says), every menu path is in the menu bar, the captions a
// dialog's page quotes are that dialog's, every command-line example runs (and prints what
// is shown under it), every path of a user's folder is where the program puts it; a few
// statements that depend on the program's behaviour are found by their words and held
// against the program.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>
#include <map>

#include "app/AppTestSupport.h"
#include "app/chart/ChartSettingsDialog.h"
#include "app/chart/RegressionDialog.h"
#include "app/handover/RunInVXDialog.h"
#include "app/help/HandbookPages.h"
#include "app/help/HelpTopics.h"
#include "app/help/HelpWindow.h"
#include "app/output/PrintChoiceDialog.h"
#include "app/places/DSTRuleEditorDialog.h"
#include "app/places/DSTRulesDialog.h"
#include "app/places/LocationDatabaseDialog.h"
#include "app/places/PlaceEditorDialog.h"
#include "app/settings/ColorsDialog.h"
#include "app/settings/DeltaTDialog.h"
#include "app/settings/FormattingDialog.h"
#include "app/settings/RefractionDialog.h"
#include "app/settings/RiseSetDialog.h"
#include "app/table/BodySelectionDialog.h"
#include "app/table/EclipseFilterDialog.h"
#include "app/table/FindDialog.h"
#include "app/table/GoToDialog.h"
#include "app/table/RCSRangeDialog.h"
#include "app/table/TableTypeDialog.h"
#include "app/table/TimeRangeDialog.h"
#include "app/table/TimeShiftModeDialog.h"
#include "app/window/AboutDialog.h"
#include "app/window/CatalogueSetup.h"
#include "app/window/GridModel.h"
#include "app/window/GridView.h"
#include "app/window/StatusPanelsBar.h"
#include "bridge/HandOverBuilders.h"
#include "bridge/RunInVXDialogModel.h"
#include "ephemeris/BodyCodes.h"
#include "observer/DSTRuleEditorModel.h"
#include "observer/PlaceEditorModel.h"
#include "observer/PlacesStore.h"
#include "tables/StatusLine.h"
#include "tables/TableTypes.h"
#include "time/DeltaT.h"

using namespace qv;

namespace {

QString HandbookSource() { return QStringLiteral(QV_SOURCE_DIR "/docs/handbook"); }

// A caption as a comparable text: without access-key marks, markup, line breaks and a
// closing colon.
QString Plain(QString text) {
  if (text.contains(QLatin1Char('<'))) {
    QTextDocument doc;
    doc.setHtml(text);
    text = doc.toPlainText();
  }
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
  text = text.simplified();
  while (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

// A piece of a page: a paragraph, a list item or a table, with the headings it is under.
struct Block {
  QString File;
  int Line = 0;
  QStringList Sections;  // anchors of the enclosing headings, outermost first
  QString Text;
  bool Table = false;
  QString Where() const { return QStringLiteral("%1:%2").arg(File).arg(Line); }
};

struct CodeBlock {
  QString File;
  int Line = 0;
  QStringList Lines;
};

struct Handbook {
  QList<Block> Blocks;
  QList<CodeBlock> Code;
};

Handbook ReadHandbook() {
  Handbook book;
  const QString folder = HandbookSource();
  for (const QString& file : app::AllPages(folder)) {
    const QStringList lines = app::ReadPage(folder, file).split(QLatin1Char('\n'));
    QList<QPair<int, QString>> headings;
    Block current;
    CodeBlock code;
    bool inCode = false;
    auto flush = [&] {
      if (!current.Text.trimmed().isEmpty()) book.Blocks << current;
      current = Block{};
    };
    for (int i = 0; i < lines.size(); ++i) {
      const QString& line = lines[i];
      if (line.startsWith(QStringLiteral("```"))) {
        flush();
        if (inCode) book.Code << code;
        code = CodeBlock{file, i + 2, {}};
        inCode = !inCode;
        continue;
      }
      if (inCode) {
        code.Lines << line;
        continue;
      }
      if (line.startsWith(QLatin1Char('#'))) {
        flush();
        const int level = static_cast<int>(line.indexOf(QLatin1Char(' ')));
        while (!headings.isEmpty() && headings.last().first >= level) headings.removeLast();
        headings << qMakePair(level, app::HeadingAnchor(line.mid(level + 1)));
        continue;
      }
      const bool item = QRegularExpression(QStringLiteral(R"(^\s*(-|\d+\.)\s)")).match(line).hasMatch();
      const bool tableRow = line.startsWith(QLatin1Char('|'));
      if (line.trimmed().isEmpty() || (item && !line.startsWith(QStringLiteral("  "))) || (tableRow != current.Table && !current.Text.isEmpty()))
        flush();
      if (line.trimmed().isEmpty()) continue;
      if (current.Text.isEmpty()) {
        current.File = file;
        current.Line = i + 1;
        current.Table = tableRow;
        for (const auto& h : headings) current.Sections << h.second;
      }
      if (item && !current.Text.isEmpty() && line.startsWith(QStringLiteral("  "))) {
        // a nested list item: a block of its own under the same headings
        flush();
        current.File = file;
        current.Line = i + 1;
        for (const auto& h : headings) current.Sections << h.second;
      }
      current.Text += (current.Text.isEmpty() ? QString() : QStringLiteral("\n")) + line;
    }
    flush();
  }
  return book;
}

const QRegularExpression& BoldPattern() {
  static const QRegularExpression p(QStringLiteral(R"(\*\*([^*]+)\*\*)"));
  return p;
}

// A key combination as the handbook writes it ("F9", "Ctrl+Shift+F", "Alt+F6").
bool IsKeys(const QString& text) {
  static const QRegularExpression p(QStringLiteral(
      R"(^(?:(?:Ctrl|Alt|Shift)\+)+(?:F\d{1,2}|[A-Z0-9]|Left|Right|Up|Down|Home|End|Return|Enter|Escape|Tab|Delete|PgUp|PgDown)$|^F\d{1,2}$)"));
  return p.match(text).hasMatch();
}

bool IsMenuPath(const QString& text) { return text.contains(QStringLiteral(" > ")); }

// Table rows of a block as cells.
QList<QStringList> TableRows(const QString& text) {
  QList<QStringList> rows;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QStringList cells = line.split(QLatin1Char('|'));
    if (cells.size() < 3) continue;
    cells.removeFirst();
    cells.removeLast();
    for (QString& c : cells) c = c.trimmed();
    if (!cells.isEmpty() && cells.first().startsWith(QStringLiteral("---"))) continue;
    rows << cells;
  }
  return rows;
}

// Words of a shell line: blanks separate, double quotes group, "~/" is the home folder.
QStringList ShellWords(const QString& line, const QString& home) {
  QStringList words;
  QString word;
  bool quoted = false, any = false;
  for (const QChar c : line) {
    if (c == QLatin1Char('"')) {
      quoted = !quoted;
      any = true;
    } else if (c.isSpace() && !quoted) {
      if (any) words << word;
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words << word;
  for (QString& w : words)
    if (w.startsWith(QStringLiteral("~/"))) w = home + w.mid(1);
  return words;
}

struct Run {
  int Code = -1;
  QString Out, Err;
};

Run RunIn(const QString& program, const QStringList& args, const QString& folder, const QProcessEnvironment& env,
          int timeoutMs) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(folder);
  process.start(program, args);
  Run run;
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    run.Err = QStringLiteral("did not finish in %1 s").arg(timeoutMs / 1000);
    return run;
  }
  run.Code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.Out = QString::fromUtf8(process.readAllStandardOutput());
  run.Err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// The texts a dialog shows: its title, labels, buttons, group and tab captions, list items.
QSet<QString> TextsOf(QWidget* dialog) {
  // The title, also without a count in brackets ("Location database (26000 places)").
  QSet<QString> texts{Plain(dialog->windowTitle()), Plain(dialog->windowTitle().section(QStringLiteral(" ("), 0, 0))};
  for (auto* w : dialog->findChildren<QLabel*>()) texts << Plain(w->text());
  for (auto* w : dialog->findChildren<QAbstractButton*>()) texts << Plain(w->text());
  for (auto* w : dialog->findChildren<QGroupBox*>()) texts << Plain(w->title());
  for (auto* w : dialog->findChildren<QTabWidget*>())
    for (int i = 0; i < w->count(); ++i) texts << Plain(w->tabText(i));
  for (auto* w : dialog->findChildren<QComboBox*>())
    if (w->count() < 80)
      for (int i = 0; i < w->count(); ++i) texts << Plain(w->itemText(i));
  for (auto* w : dialog->findChildren<QLineEdit*>()) texts << Plain(w->placeholderText());
  for (auto* w : dialog->findChildren<QHeaderView*>())
    if (w->model())
      for (int i = 0; i < w->count(); ++i) texts << Plain(w->model()->headerData(i, w->orientation()).toString());
  texts.remove(QString());
  return texts;
}

// The program's own texts as its sources write them (messages, cell and status texts,
// column captions): the string literals of src.
QSet<QString> SourceLiterals() {
  QSet<QString> literals;
  static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
  QDirIterator it(QStringLiteral(QV_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(file.readAll());
    for (auto m = literal.globalMatch(text); m.hasNext();) {
      QString l = m.next().captured(1);
      l.replace(QStringLiteral("\\n"), QStringLiteral(" ")).replace(QStringLiteral("\\\""), QStringLiteral("\""));
      literals << l.simplified();
    }
  }
  return literals;
}

// Everything the test compares the pages with, collected once from a main window over the
// journeys' catalogue (every table of 1900..2100).
struct Program {
  std::unique_ptr<app::MainWindow> Window;
  std::map<QString, QStringList> Keys;            // "Ctrl+Shift+F" -> the captions of its commands
  std::map<QString, QSet<QString>> DialogTexts;   // dialog class -> its texts
  std::map<QString, QString> DialogPages;         // dialog class -> its page#anchor
  QSet<QString> AllTexts;                         // menus and every dialog
  QSet<QString> Literals;                         // the texts of the sources
  QStringList ExportTypes;                        // the export dialog's file types
  std::map<QString, QString> Paths;               // "~/.config/Quorvane/qvt.ini" style -> which
};

Program* TheProgram = nullptr;

// Every disagreement on a line of its own, then the check fails with their number.
#define QV_REPORT_DISAGREEMENTS(wrong)                                                             \
  do {                                                                            \
    for (const QString& w : wrong) qWarning("%s", qPrintable(w));                 \
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 disagreements").arg(wrong.size()))); \
  } while (false)

void AddDialog(Program& p, QWidget& dialog) {
  QString name = QString::fromLatin1(dialog.metaObject()->className());
  name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
  const QSet<QString> texts = TextsOf(&dialog);
  p.DialogTexts[name].unite(texts);
  p.AllTexts.unite(texts);
  p.DialogPages[name] = app::DialogPage(&dialog);
}

QString MenuText(const QAction* action) {
  QString text = action->menu() ? action->menu()->title() : action->text();
  return Plain(text);
}

// The entries of a menu and of its submenus.
void MenuEntries(const QMenu* menu, QSet<QString>& into) {
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    into << MenuText(a);
    if (a->menu()) MenuEntries(a->menu(), into);
  }
}

const QMenu* TopMenu(const app::MainWindow& window, const QString& title) {
  for (const QAction* a : window.menuBar()->actions())
    if (a->menu() && Plain(a->menu()->title()) == title) return a->menu();
  return nullptr;
}

}  // namespace

class HandbookTest : public QObject {
  Q_OBJECT

  Handbook FBook;
  QTemporaryDir FHome;

  Program& P() { return *TheProgram; }

 private slots:
  void initTestCase() {
    FBook = ReadHandbook();
    QVERIFY(FBook.Blocks.size() > 300);
    QVERIFY(!FBook.Code.isEmpty());
    TheProgram = new Program;
    Program& p = *TheProgram;
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    QStandardPaths::setTestModeEnabled(true);
    app::AppFolders folders = app::SetUpFolders();
    folders.Catalogue = QStringLiteral(QV_FULL_CATALOGUE);
    app::SetUpDeltaT(folders);
    p.Literals = SourceLiterals();
    p.Window = app::OpenMainWindow(folders);
    app::MainWindow& window = *p.Window;
    window.show();
    QVERIFY(window.ConnectCatalogue(folders.Catalogue));
    test::Calculate(window, ttEquinoxesAndSolstices, bcSun, 1950, 1960);

    for (QAction* a : window.findChildren<QAction*>()) {
      for (const QKeySequence& key : a->shortcuts())
        p.Keys[key.toString(QKeySequence::PortableText)] << MenuText(a);
      p.AllTexts << MenuText(a);
    }
    for (const QAction* a : window.menuBar()->actions()) {
      const QString title = a->menu() ? a->menu()->title() : QString();
      const qsizetype mark = title.indexOf(QLatin1Char('&'));
      if (mark >= 0 && mark + 1 < title.size())
        p.Keys[QStringLiteral("Alt+") + title.at(mark + 1).toUpper()] << Plain(title);
    }

    // Every dialog, as its command opens it.
    TTableEngine& engine = window.Engine();
    { app::TableTypeDialog d(engine.GetSettings(), engine.D(), &window); AddDialog(p, d); }
    { app::TimeRangeDialog d(engine.GetSettings().JDStart, engine.GetSettings().JDStop, engine.D(), &window); AddDialog(p, d); }
    { app::RCSRangeDialog d(engine.GetSettings().RCSRange, &window); AddDialog(p, d); }
    { app::BodySelectionDialog d(TableTypeAllowedBodies(ttRCS), engine.GetBody(), &window); AddDialog(p, d); }
    { app::TimeShiftModeDialog d(engine.GetSettings().TimeShiftMode, engine.GetSettings().Location, &window); AddDialog(p, d); }
    { app::GoToDialog d(QStringLiteral("1955.5000"), engine.D(), &window); AddDialog(p, d); }
    AddDialog(p, *window.Finder());
    { app::RefractionDialog d(engine.RefractionTable(), &window); AddDialog(p, d); }
    { app::EclipseFilterDialog d(0, TEclipseFilterInfo(), &window); AddDialog(p, d); }
    { app::EclipseFilterDialog d(3, TEclipseFilterInfo(), &window); AddDialog(p, d); }
    {
      TTableSettings critical = engine.GetSettings();
      critical.RCSMode = amCriticalAlt;
      app::RiseSetDialog d(critical, &window);
      AddDialog(p, d);
    }
    { app::FormattingDialog d(engine.GetSettings(), &window); AddDialog(p, d); }
    { app::ColorsDialog d(engine.GetColors(), &window); AddDialog(p, d); }
    { app::DeltaTDialog d(ProgramDeltaTModel(), folders.DeltaT.toStdString(), &window); AddDialog(p, d); }
    { app::RegressionDialog d(engine.GetRegressionInfo(), &window); AddDialog(p, d); }
    { app::ChartSettingsDialog d(engine.GetChartSettings(), engine.GetPlotInfo(), &window); AddDialog(p, d); }
    { app::PrintChoiceDialog d(true, &window); AddDialog(p, d); }
    { app::AboutDialog d(&window); AddDialog(p, d); }
    {
      TRunInVXDlgModel runIn(&engine.D());
      for (int col : OfferedColumns(engine.GetTableType(), engine.GetBody()))
        runIn.AddSeries(engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(col)));
      runIn.SetSelSeriesIdx(0);
      runIn.SetStartIndex(0);
      app::RunInVXDialog d(runIn, &window);
      AddDialog(p, d);
    }
    {
      const QString places = FHome.filePath(QStringLiteral("places"));
      QDir().mkpath(places);
      TPlacesStore store = TPlacesStore::OpenOrCreate((places + QStringLiteral("/user.db")).toStdString(),
                                                      (folders.Program + QStringLiteral("/Places")).toStdString());
      { app::LocationDatabaseDialog d(store, folders.Program + QStringLiteral("/Places/Land.txt"), true, &window); AddDialog(p, d); }
      const auto sydney = store.FindPlace("Sydney", "Australia");
      QVERIFY(sydney.has_value());
      { app::PlaceEditorDialog d(store, TPlaceEditorModel::ForEdit(*sydney), &window); AddDialog(p, d); }
      { app::DSTRulesDialog d(store, &window); AddDialog(p, d); }
      { app::DSTRuleEditorDialog d(LoadDSTRuleEditor("Chile (2023 -)", "2001609+##2001604+##202300000600"), &window); AddDialog(p, d); }
    }
    // The column captions of every table type (the pages name columns by them).
    for (int type = 0; type < 12; ++type) {
      const TBodySet allowed = TableTypeAllowedBodies(static_cast<TTableType>(type));
      std::uint8_t body = bcSun;
      for (std::uint8_t b : {bcSun, bcMoon, bcVenus, bcMars})
        if (allowed.Contains(b)) {
          body = b;
          break;
        }
      test::Calculate(window, static_cast<TTableType>(type), body, 2000, 2030);
      const app::GridModel* model = window.Grid()->Model();
      for (int column = 0; column < model->columnCount(); ++column)
        for (int tier = 0; tier < 2; ++tier)
          p.AllTexts << Plain(app::GridModel::DisplayText(model->Grid().GetCell(column, tier)));
    }
    test::Calculate(window, ttEquinoxesAndSolstices, bcSun, 1950, 1960);
    // The system's print dialog (offered from the preview and by Print...).
    {
      QPrinter printer;
      QPrintDialog print(&printer, &window);
      print.show();  // its lists are filled as it shows
      p.AllTexts.unite(TextsOf(&print));
      print.hide();
    }
    // The eclipse filter's short form in the status line, every type chosen.
    TEclipseFilterInfo all;
    all.IsFiltered = true;
    for (TTableType type : {tt5MCSE, tt5MCLE})
      p.AllTexts << QString::fromStdString(EclipseFilterText(type, all));
    // A rule in words, as the rules dialog describes the one the places page shows.
    for (const QString& line : QString::fromStdString(DSTRuleLineDescription("202-003###203-010###199600000600"))
                                   .split(QStringLiteral("\r\n")))
      p.AllTexts << Plain(line);
    // The help window's own captions and keys.
    {
      app::HelpWindow help(app::HandbookFolder(QStringLiteral(QV_DATA_DIR)));
      p.AllTexts.unite(TextsOf(&help));
      for (QAction* a : help.findChildren<QAction*>()) {
        for (const QKeySequence& key : a->shortcuts())
          p.Keys[key.toString(QKeySequence::PortableText)] << (a->text().isEmpty() ? QStringLiteral("help window") : MenuText(a));
        p.AllTexts << MenuText(a);
      }
    }
    // The export dialog, as File > Export... opens it.
    test::OnModal<QFileDialog>([&p](QFileDialog* dialog) {
      p.ExportTypes = dialog->nameFilters();
      p.DialogPages[QStringLiteral("exportDialog")] = app::DialogPage(dialog);
      dialog->reject();
    });
    window.Action(QStringLiteral("export"))->trigger();
    QVERIFY(!p.ExportTypes.isEmpty());
  }

  void cleanupTestCase() {
    delete TheProgram;
    TheProgram = nullptr;
    test::RemoveTestCatalogue();
  }

  // "**Alt+F** (eclipse filter)", "**Settings > Eclipse filter...** (Ctrl+Shift+F)": every
  // key combination the handbook names in bold is a command's (or opens a menu), and where
  // the text says which command, it is that command.
  void ShortcutsAreTheCommandsTheySay() {
    QStringList wrong;
    auto captionOf = [&](const QString& keys) { return P().Keys.count(keys) ? P().Keys.at(keys) : QStringList(); };
    auto names = [](const QStringList& captions, const QString& said) {
      const QString s = Plain(said).toLower();
      for (const QString& c : captions) {
        QString caption = c.toLower();
        caption.remove(QStringLiteral("..."));
        if (!caption.isEmpty() && (s.contains(caption) || caption.contains(s))) return true;
      }
      return false;
    };
    static const QRegularExpression afterPath(
        QStringLiteral(R"(^\s*[(,]\s*((?:(?:Ctrl|Alt|Shift)\+)*F?[A-Za-z0-9]+)\s*[),])"));
    static const QRegularExpression parenthesis(QStringLiteral(R"(^\s*\(([^)]*)\))"));
    for (const Block& b : FBook.Blocks) {
      for (auto it = BoldPattern().globalMatch(b.Text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString bold = m.captured(1).simplified();
        const QString after = b.Text.mid(m.capturedEnd());
        if (IsKeys(bold)) {
          const QStringList captions = captionOf(bold);
          if (captions.isEmpty()) {
            wrong << b.Where() + QStringLiteral(": no command has the key ") + bold;
            continue;
          }
          const QRegularExpressionMatch said = parenthesis.match(after);
          if (said.hasMatch() && !IsKeys(said.captured(1)) && !names(captions, said.captured(1)))
            wrong << b.Where() + QStringLiteral(": %1 is \"%2\", not (%3)").arg(bold, captions.join(QStringLiteral("\", \"")), said.captured(1));
        } else if (IsMenuPath(bold)) {
          const QRegularExpressionMatch key = afterPath.match(after);
          if (!key.hasMatch() || !IsKeys(key.captured(1))) continue;
          const QString entry = bold.section(QStringLiteral(" > "), -1);
          if (!names(captionOf(key.captured(1)), entry))
            wrong << b.Where() + QStringLiteral(": %1 is not the key of %2 (it is %3)")
                                     .arg(key.captured(1), bold, captionOf(key.captured(1)).join(QStringLiteral(", ")));
        }
      }
      // A table of keys: every key of its first column.
      if (b.Table) {
        const QList<QStringList> rows = TableRows(b.Text);
        if (rows.isEmpty() || rows.first().value(0) != QStringLiteral("Keys")) continue;
        for (int r = 1; r < rows.size(); ++r)
          for (const QString& key : rows[r].value(0).split(QStringLiteral(", ")))
            if (captionOf(key.trimmed()).isEmpty()) wrong << b.Where() + QStringLiteral(": no command has the key ") + key;
      }
    }
    QV_REPORT_DISAGREEMENTS(wrong);
  }

  // "**Settings > Eclipse filter...**": the menu bar's menu and its entries; a part after
  // an entry that opens a dialog is a caption of that dialog ("**Settings > Formatting... >
  // Time**"). Captions in bold after a menu path in the same sentence or item are entries
  // of that menu ("**Chart > Mouse action** chooses ... **Zoom**, or **Pan**").
  void MenuPathsAreInTheMenuBar() {
    QStringList wrong;
    const app::MainWindow& window = *P().Window;
    for (const Block& b : FBook.Blocks) {
      static const QRegularExpression sentenceEnd(QStringLiteral(R"((?<!\.)\.\s+(?=[A-Z(]))"));
      for (const QString& sentence : b.Text.split(sentenceEnd)) {
      const QMenu* lastMenu = nullptr;
      QSet<QString> lastEntries;
      for (auto it = BoldPattern().globalMatch(sentence); it.hasNext();) {
        const QString bold = it.next().captured(1).simplified();
        if (IsKeys(bold)) continue;
        if (!IsMenuPath(bold)) {
          // a caption (capitalised as the program writes it), not an emphasis
          if (lastMenu && bold.at(0).isUpper() && !lastEntries.contains(Plain(bold)))
            wrong << b.Where() + QStringLiteral(": \"%1\" is not in the menu \"%2\"").arg(bold, Plain(lastMenu->title()));
          continue;
        }
        const QStringList parts = bold.split(QStringLiteral(" > "));
        const QMenu* menu = TopMenu(window, parts.first());
        if (!menu) {
          wrong << b.Where() + QStringLiteral(": no menu \"%1\" (%2)").arg(parts.first(), bold);
          lastMenu = nullptr;
          continue;
        }
        lastMenu = menu;
        lastEntries.clear();
        MenuEntries(menu, lastEntries);
        for (int i = 1; i < parts.size(); ++i) {
          const QAction* found = nullptr;
          for (const QAction* a : menu ? menu->actions() : QList<QAction*>())
            if (!a->isSeparator() && MenuText(a) == parts[i]) found = a;
          if (found && found->menu()) {
            menu = found->menu();
            lastMenu = menu;
            lastEntries.clear();
            MenuEntries(menu, lastEntries);
            continue;
          }
          if (found && parts[i].endsWith(QStringLiteral("..."))) {
            // the rest are captions of the dialog it opens
            for (int j = i + 1; j < parts.size(); ++j)
              if (!P().AllTexts.contains(parts[j]))
                wrong << b.Where() + QStringLiteral(": no caption \"%1\" in the dialog of %2").arg(parts[j], bold);
            break;
          }
          if (!found || i + 1 < parts.size()) {
            wrong << b.Where() + QStringLiteral(": \"%1\" is not an entry of the menu (%2)").arg(parts[i], bold);
            break;
          }
        }
      }
      }
    }
    QV_REPORT_DISAGREEMENTS(wrong);
  }

  // F1 in a dialog shows a section of a page; the captions that section quotes ("...")
  // or names in bold are the program's own, and a table of its settings names the
  // dialog's fields and the choices its lists offer.
  void DialogPagesQuoteTheDialogsCaptions() {
    QStringList wrong;
    static const QRegularExpression quote(QStringLiteral("\"([^\"\\n]+)\""));
    for (const auto& [dialog, target] : P().DialogPages) {
      QVERIFY2(!target.isEmpty(), qPrintable(dialog + QStringLiteral(" has no page")));
      const QString file = target.section(QLatin1Char('#'), 0, 0);
      const QString anchor = target.section(QLatin1Char('#'), 1);
      if (anchor.isEmpty() || !P().DialogTexts.count(dialog)) continue;
      const QSet<QString>& own = P().DialogTexts.at(dialog);
      for (const Block& b : FBook.Blocks) {
        if (b.File != file || !b.Sections.contains(anchor)) continue;
        QStringList said;
        // What a user types is written as code (`Kiev`, `40°25'00"N`), not quoted.
        static const QRegularExpression code(QStringLiteral("`[^`]*`"));
        for (auto it = quote.globalMatch(b.Text.simplified().remove(code)); it.hasNext();) {
          // a quoted text of the program outside the dialog (a status text, a message)
          const QString q = it.next().captured(1);
          if (!P().Literals.contains(q.simplified())) said << q;
        }
        // A list item that starts with captions in bold describes those fields or
        // buttons ("- **Add...**, **Edit...** and **Delete** change the list").
        static const QRegularExpression lead(
            QStringLiteral(R"(^\s*(?:-|\d+\.)\s+((?:\*\*[^*]+\*\*(?:,\s*|\s+and\s+|\s+or\s+)?)+))"));
        const QString leading = lead.match(b.Text).captured(1);
        for (auto it = BoldPattern().globalMatch(leading); it.hasNext();) {
          const QString bold = it.next().captured(1).simplified();
          if (!IsKeys(bold) && !IsMenuPath(bold)) said << bold;
        }
        for (const QString& s : said)
          if (!own.contains(Plain(s)) && !P().AllTexts.contains(Plain(s)))
            wrong << b.Where() + QStringLiteral(": \"%1\" is no caption of %2 or of the menus").arg(s, dialog);
        if (!b.Table) continue;
        const QList<QStringList> rows = TableRows(b.Text);
        if (rows.isEmpty() || rows.first().value(0) != QStringLiteral("Setting")) continue;
        for (int r = 1; r < rows.size(); ++r) {
          if (!own.contains(Plain(rows[r].value(0))))
            wrong << b.Where() + QStringLiteral(": \"%1\" is no field of %2").arg(rows[r].value(0), dialog);
          static const QRegularExpression separators(QStringLiteral(R"(, | or )"));
          for (QString choice : rows[r].value(1).split(separators)) {
            choice = choice.section(QRegularExpression(QStringLiteral("[:;]")), 0, 0).trimmed();
            choice.remove(QLatin1Char('"'));
            if (!choice.isEmpty() && !own.contains(Plain(choice)))
              wrong << b.Where() + QStringLiteral(": \"%1\" is not offered by %2").arg(choice, dialog);
          }
        }
      }
    }
    QV_REPORT_DISAGREEMENTS(wrong);
  }

  // The export page's table of formats names every file type of the export dialog.
  void ExportPageListsEveryFileType() {
    const QString target = P().DialogPages.at(QStringLiteral("exportDialog"));
    QStringList listed;
    for (const Block& b : FBook.Blocks)
      if (b.Table && b.File == target.section(QLatin1Char('#'), 0, 0) && b.Sections.contains(target.section(QLatin1Char('#'), 1)))
        for (const QStringList& row : TableRows(b.Text)) listed << row.value(0);
    QStringList missing;
    for (const QString& type : P().ExportTypes) {
      const QString name = type.section(QStringLiteral(" ("), 0, 0);
      if (!std::any_of(listed.begin(), listed.end(), [&](const QString& l) { return l.startsWith(name + QStringLiteral(" (")); }))
        missing << type;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("export page lacks ") + missing.join(QStringLiteral(", "))));
  }

  // "- Bodies: Sun, Moon, Mercury to Neptune" on a table's page: the bodies the program
  // offers for that table type.
  void EachTablePageNamesItsBodies() {
    const std::vector<std::uint8_t> order = {bcMercury, bcVenus, bcEarth, bcMars, bcJupiter, bcSaturn, bcUranus, bcNeptune, bcPluto};
    QStringList wrong;
    for (int type = 0; type < 12; ++type) {
      const QString page = app::TablePage(type);
      for (const Block& b : FBook.Blocks) {
        if (b.File != page) continue;
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(Bodies: (.*?)(?:\.\s|\.$|$))")).match(b.Text.simplified());
        if (!m.hasMatch()) continue;
        QSet<QString> said;
        for (QString name : m.captured(1).split(QRegularExpression(QStringLiteral(R"(, | and )")))) {
          name = name.section(QStringLiteral(" ("), 0, 0).trimmed();
          const QStringList range = name.split(QStringLiteral(" to "));
          if (range.size() == 2) {
            bool in = false;
            for (std::uint8_t body : order) {
              const QString n = QString::fromStdString(BodyName(body));
              if (n == range[0]) in = true;
              if (in && body != bcEarth) said << n;
              if (n == range[1]) in = false;
            }
          } else {
            said << name;
          }
        }
        QSet<QString> offered;
        const TBodySet allowed = TableTypeAllowedBodies(static_cast<TTableType>(type));
        for (int body = 0; body < 16; ++body)
          if (allowed.Contains(static_cast<std::uint8_t>(body))) offered << QString::fromStdString(BodyName(static_cast<std::uint8_t>(body)));
        if (said != offered) {
          QStringList o(offered.begin(), offered.end()), s(said.begin(), said.end());
          o.sort();
          s.sort();
          wrong << b.Where() + QStringLiteral(": says %1, the program offers %2").arg(s.join(QLatin1Char(',')), o.join(QLatin1Char(',')));
        }
      }
    }
    QV_REPORT_DISAGREEMENTS(wrong);
  }

  // The status line shows only the panels that apply to the table, so a panel's place
  // counted from the left changes with the table: the handbook names panels, never
  // numbers them.
  void StatusPanelsAreNamedNotNumbered() {
    test::Calculate(*P().Window, ttEquinoxesAndSolstices, bcSun, 1950, 1960);
    int shown = 0;
    for (int i = 0; i < 9; ++i)
      if (P().Window->Status()->Panel(i)->isVisible()) ++shown;
    QVERIFY2(shown < 9, "every panel shows in the seasons' table");
    static const QRegularExpression numbered(QStringLiteral(
        R"((first|second|third|fourth|fifth|sixth|seventh|eighth|ninth) status panel|nine panels|\bpanel [1-9]\b)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList wrong;
    for (const Block& b : FBook.Blocks)
      if (const auto m = numbered.match(b.Text.simplified()); m.hasMatch()) wrong << b.Where() + QStringLiteral(": ") + m.captured(0);
    QV_REPORT_DISAGREEMENTS(wrong);
  }

  // A file named on the command line without a folder is taken from the current folder.
  void NamesWithoutAFolderAreInTheCurrentFolder() {
    QCOMPARE(app::CommandLineFilePath(QStringLiteral("eclipses.qtx"), QStringLiteral("/some/folder")),
             QStringLiteral("/some/folder/eclipses.qtx"));
    QStringList wrong;
    for (const Block& b : FBook.Blocks) {
      const QString text = b.Text.simplified();
      if (text.contains(QStringLiteral("without a folder")) && !text.contains(QStringLiteral("current folder")))
        wrong << b.Where();
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("a name without a folder is taken from the current folder: ") + wrong.join(QStringLiteral(", "))));
  }

  // How long the catalogue takes to build: the figures the programs themselves give, the
  // window's question and the command line's help.
  void CatalogueBuildTimeIsTheProgramsFigure() {
    QString question;
    test::OnModal<QMessageBox>([&question](QMessageBox* box) {
      question = box->text();
      test::AnswerNextMessage(nullptr);
      box->button(QMessageBox::No)->click();
    });
    app::OfferCatalogueBuild(P().Window.get(), QStringLiteral("qvt.db"), QString());
    QVERIFY(!question.isEmpty());
    const Run help = RunIn(QStringLiteral(QV_CLI_BINARY), {QStringLiteral("default"), QStringLiteral("--help")},
                           QDir::tempPath(), QProcessEnvironment::systemEnvironment(), 20000);
    static const QRegularExpression duration(QStringLiteral(
        R"(\b(under a minute|about a minute|a minute or two|a few minutes|a minute|about \d+ seconds|\d+ seconds|\d+ s)\b)"));
    QSet<QString> figures;
    for (const QString& text : {question, help.Out.simplified()})
      for (auto it = duration.globalMatch(text); it.hasNext();) figures << it.next().captured(1);
    // One figure for both, or one each for the window and the command line.
    QVERIFY2(!figures.isEmpty() && figures.size() <= 2,
             qPrintable(QStringList(figures.begin(), figures.end()).join(QLatin1Char('|'))));
    QStringList wrong;
    for (const Block& b : FBook.Blocks) {
      const QString text = b.Text.simplified();
      if (!text.contains(QStringLiteral("catalogue")) || !(text.contains(QStringLiteral("build")) || text.contains(QStringLiteral("built"))))
        continue;
      for (auto it = duration.globalMatch(text); it.hasNext();) {
        const QString said = it.next().captured(1);
        if (!figures.contains(said)) wrong << b.Where() + QStringLiteral(": ") + said;
      }
    }
    QV_REPORT_DISAGREEMENTS(wrong);
  }

  // "~/.config/Quorvane/qvt.ini": every path in a user's folder is one of the program's,
  // and every file of the program data the handbook names is there.
  void PathsAreTheProgramsPaths() {
    const QString home = FHome.filePath(QStringLiteral("user"));
    QDir().mkpath(home);
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.toUtf8());
    QStringList xdg = {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"), QStringLiteral("XDG_CACHE_HOME")};
    std::map<QString, QByteArray> saved;
    for (const QString& v : xdg) {
      saved[v] = qgetenv(v.toLatin1());
      qunsetenv(v.toLatin1());
    }
    QStandardPaths::setTestModeEnabled(false);
    const app::AppFolders folders = app::SetUpFolders();
    QStandardPaths::setTestModeEnabled(true);
    qputenv("HOME", oldHome);
    for (const auto& [v, value] : saved)
      if (!value.isEmpty()) qputenv(v.toLatin1(), value);

    auto tilde = [&](QString path) {
      path = QDir::cleanPath(path);
      return path.startsWith(home) ? QStringLiteral("~") + path.mid(home.size()) : path;
    };
    const QStringList known = {tilde(folders.UserDocuments), tilde(folders.Layouts), tilde(folders.Documents),
                               tilde(folders.Export), tilde(folders.AppData), tilde(folders.Temporary),
                               tilde(folders.ConfigFile), tilde(folders.PlacesFile), tilde(folders.CatalogueBuild),
                               tilde(QFileInfo(folders.ConfigFile).path())};
    QStringList wrong;
    static const QRegularExpression code(QStringLiteral(R"(`(~/[^`\s]*)`)"));
    for (const Block& b : FBook.Blocks)
      for (auto it = code.globalMatch(b.Text); it.hasNext();) {
        const QString path = QDir::cleanPath(it.next().captured(1));
        const QString folder = QFileInfo(path).path();
        if (!known.contains(path) && !known.contains(folder)) wrong << b.Where() + QStringLiteral(": ") + path;
      }
    // Files and folders of the program data, as the table of "Files and folders" names them.
    static const QRegularExpression relative(QStringLiteral(R"(`([A-Za-z][^`\s~/]*(?:/[^`\s]*)?)`)"));
    for (const Block& b : FBook.Blocks) {
      if (!b.Table || b.File != QStringLiteral("files-and-folders.md")) continue;
      for (const QStringList& row : TableRows(b.Text)) {
        // (a file the user builds, "else ... in the program data", may be missing)
        if (!row.value(1).contains(QStringLiteral("in the program data")) || row.value(1).contains(QStringLiteral("else")))
          continue;
        QString folder;
        for (auto it = relative.globalMatch(row.value(1)); it.hasNext();) {
          QString name = it.next().captured(1);
          if (name.contains(QLatin1Char('('))) continue;  // a manual page, "quorvane(1)"
          if (name.contains(QLatin1Char('/')))
            folder = name.section(QLatin1Char('/'), 0, -2);
          else if (!folder.isEmpty())
            name = folder + QLatin1Char('/') + name;  // "`Templates/l0.lyt` .. `l11.lyt`"
          if (!QFileInfo::exists(QStringLiteral(QV_DATA_DIR "/") + name))
            wrong << b.Where() + QStringLiteral(": no %1 in the program data").arg(name);
        }
      }
    }
    QV_REPORT_DISAGREEMENTS(wrong);
  }

  // Every command-line example runs as a user would type it, in a home of its own with
  // the catalogue in the user's data folder and the documents the examples name; the lines
  // shown under a command are in what it prints.
  void CommandLineExamplesRun() {
    const QString home = FHome.filePath(QStringLiteral("cli"));
    const QString work = home + QStringLiteral("/work");
    QDir().mkpath(work);
    QDir().mkpath(home + QStringLiteral("/.local/share/Quorvane"));
    QVERIFY(QFile::copy(QStringLiteral(QV_FULL_CATALOGUE), home + QStringLiteral("/.local/share/Quorvane/qvt.db")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
      env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), home);
    const QString cli = QStringLiteral(QV_CLI_BINARY);
    // The documents the examples open.
    const QString documents = home + QStringLiteral("/Documents/Quorvane/Documents");
    QDir().mkpath(documents);
    struct Doc {
      const char* Name;
      QStringList Args;
    };
    const QStringList eclipses = {QStringLiteral("--type"), QStringLiteral("solar-canon"), QStringLiteral("--from"),
                                  QStringLiteral("2020"), QStringLiteral("--to"), QStringLiteral("2030")};
    const QStringList phases = {QStringLiteral("--type"), QStringLiteral("phases"), QStringLiteral("--from"),
                                QStringLiteral("2024"), QStringLiteral("--to"), QStringLiteral("2025")};
    for (const auto& [file, args] : std::map<QString, QStringList>{{work + QStringLiteral("/eclipses.qtx"), eclipses},
                                                                   {documents + QStringLiteral("/eclipses.qtx"), eclipses},
                                                                   {work + QStringLiteral("/FILE.qtx"), eclipses},
                                                                   {work + QStringLiteral("/phases.qtx"), phases}}) {
      const Run made = RunIn(cli, QStringList{QStringLiteral("table")} + args +
                                      QStringList{QStringLiteral("--save-document"), file, QStringLiteral("--format"), QStringLiteral("text")},
                             work, env, 60000);
      QVERIFY2(made.Code == 0 && QFile::exists(file), qPrintable(made.Err));
    }

    QStringList wrong;
    QSet<QString> ran;
    int commands = 0;
    for (const CodeBlock& block : FBook.Code) {
      // Commands with their continuation lines, each followed by the lines it shows.
      QList<QPair<QString, QStringList>> runs;
      QString pending;
      for (const QString& raw : block.Lines) {
        QString line = raw.trimmed();
        if (line.startsWith(QStringLiteral("$ "))) line = line.mid(2);
        if (!pending.isEmpty()) {
          pending += QLatin1Char(' ') + line;
        } else if (line.startsWith(QStringLiteral("quorvane-cli")) || line.startsWith(QStringLiteral("quorvane "))) {
          pending = line;
        } else {
          if (!runs.isEmpty() && !line.isEmpty()) runs.last().second << line;
          continue;
        }
        if (pending.endsWith(QLatin1Char('\\'))) {
          pending.chop(1);
          continue;
        }
        runs << qMakePair(pending.simplified(), QStringList());
        pending.clear();
      }
      for (const auto& [command, shown] : runs) {
        // A command shown twice runs once (building the whole catalogue takes a while).
        if (shown.isEmpty() && ran.contains(command)) continue;
        ran << command;
        QStringList words = ShellWords(command, home);
        const QString program = words.takeFirst() == QStringLiteral("quorvane") ? QStringLiteral(QV_APP_BINARY) : cli;
        ++commands;
        const Run run = RunIn(program, words, work, env, 300000);
        const QString where = QStringLiteral("%1:%2: %3").arg(block.File).arg(block.Line).arg(command);
        if (run.Code != 0) {
          wrong << where + QStringLiteral(" -> exit %1: %2").arg(run.Code).arg(run.Err.left(300));
          continue;
        }
        for (const QString& line : shown)
          if (!run.Out.contains(line)) wrong << where + QStringLiteral(" does not print: ") + line;
      }
    }
    QVERIFY(commands > 30);
    QV_REPORT_DISAGREEMENTS(wrong);
  }
};

QTEST_MAIN(HandbookTest)
#include "HandbookTest.moc"
