// The handbook from wherever the user is: each dialog opened by its menu entry or key,
// F1 pressed, the help window shows the page of that dialog with the dialog's heading in
// view, Escape closes it and the dialog is left as it was; F1 and Ctrl+F1 in the main
// window show the contents and the page of the table.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

#include "app/help/HelpWindow.h"
#include "journeys/JourneyDriver.h"

using qv::journeys::Journey;
using qv::journeys::RunJourney;

namespace {

// What the help window shows: its page, the page's title and the headings in view.
struct HelpShown {
  // False when no help window was visible at the moment of reading; the other fields then stay
  // empty.
  bool Shown = false;
  QString Page;
  QString Title;
  // Texts of the heading blocks that lie wholly inside the browser's visible area, with one pixel
  // of slack at either edge.
  QStringList HeadingsInView;
};

// Returns the first visible HelpWindow among the top-level widgets, or nullptr when none shows;
// the WaitFor checks below use it to wait for the help window to open or close.
qv::app::HelpWindow* VisibleHelp() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* help = qobject_cast<qv::app::HelpWindow*>(w); help && help->isVisible()) return help;
  return nullptr;
}

// Collects everything inside j.Read, so the widgets are touched only within Read's callback; with
// no help window a default HelpShown (Shown false) comes back.
HelpShown ReadHelp(Journey& j) {
  return j.Read([] {
    HelpShown shown;
    qv::app::HelpWindow* help = VisibleHelp();
    if (!help) return shown;
    shown.Shown = true;
    shown.Page = help->CurrentPage();
    // The browser is found by its object name "helpBrowser"; its document's first block gives the
    // page title.
    auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
    QTextDocument* doc = browser->document();
    shown.Title = doc->firstBlock().text();
    // The scroll bar's value is the document coordinate at the top of the viewport, so the visible
    // span is value to value plus the viewport height; for example value 400 and height 300 give
    // 400 to 700.
    const int top = browser->verticalScrollBar()->value();
    const int bottom = top + browser->viewport()->height();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      // A heading level of 0 marks an ordinary paragraph, which is skipped.
      if (b.blockFormat().headingLevel() == 0) continue;
      const QRectF r = doc->documentLayout()->blockBoundingRect(b);
      // The block must fit entirely within the span widened by one pixel, so 399 to 701 in the
      // example above; a heading cut off at either edge does not count as in view.
      if (r.top() >= top - 1 && r.bottom() <= bottom + 1) shown.HeadingsInView << b.text();
    }
    return shown;
  });
}

// (Run in Tessivo needs Tessivo installed; the handbook test holds its page against it.)
// F1 in the window shown now; the help window shows `page` with `heading` in view; Escape
// closes it and the dialog `dialog` (when given) is the active window again.
void F1Shows(Journey& j, const QString& where, const QString& page, const QString& title, const QString& heading,
             const QString& dialog = QString()) {
  // F1 goes to whatever window has focus now; the help window is read only after it has appeared
  // and Settle has run.
  j.Press(QStringLiteral("F1"));
  j.WaitFor([] { return VisibleHelp() != nullptr; }, QStringLiteral("the help window of ") + where);
  j.Settle();
  const HelpShown shown = ReadHelp(j);
  EXPECT_EQ(shown.Page, page) << where.toStdString();
  EXPECT_EQ(shown.Title, title) << where.toStdString();
  // An empty heading skips the in-view check, as for the main window's contents page, where only
  // the page and title are compared.
  if (!heading.isEmpty()) {
    EXPECT_TRUE(shown.HeadingsInView.contains(heading))
        << where.toStdString() << ": \"" << heading.toStdString() << "\" not in view, only: "
        << shown.HeadingsInView.join(QStringLiteral(" | ")).toStdString();
  }
  // Escape here closes only the help window, and the wait confirms it is gone before the dialog is
  // checked.
  j.Press(QStringLiteral("Escape"));
  j.WaitFor([] { return VisibleHelp() == nullptr; }, QStringLiteral("the help window of %1 to close").arg(where));
  // With a dialog name the same dialog must be the active one again; WaitForDialog returns its
  // title, which only has to start with the given name.
  if (!dialog.isEmpty()) {
    EXPECT_TRUE(j.WaitForDialog(dialog).startsWith(dialog)) << where.toStdString();
  }
}

// A dialog opened, its page checked, the dialog cancelled with Escape.
void DialogHelp(Journey& j, const QString& dialog, const QString& page, const QString& title,
                const QString& heading) {
  // The caller opens the dialog first; after F1Shows has closed the help, this second Escape
  // cancels the dialog itself, and the wait makes sure no dialog is left for the next step.
  j.WaitForDialog(dialog);
  F1Shows(j, dialog, page, title, heading, dialog);
  j.Press(QStringLiteral("Escape"));
  j.WaitForNoDialog();
}

// Table type `type` (0..11) chosen in "Table type and settings" and calculated.
void ChooseTable(Journey& j, int type) {
  // Home puts the selection on the first entry and `type` presses of Down move it to the entry of
  // that number; for example type 5 is Home and five Downs, the sixth entry; Return then
  // calculates the chosen table.
  j.Press(QStringLiteral("F9"));
  j.WaitForDialog(QStringLiteral("Table type and settings"));
  j.Press(QStringLiteral("Home"));
  j.Press(QStringLiteral("Down"), type);
  j.Press(QStringLiteral("Return"));
  j.WaitForNoDialog();
  j.WaitForTable();
}

// Several settings and table dialogs share this page and title and differ only in the heading that
// must be in view.
const QString kStart = QStringLiteral("getting-started.md");
const QString kStartTitle = QStringLiteral("Getting started");

}  // namespace

TEST(HelpJourney, F1InTheMainWindowShowsTheContentsAndCtrlF1TheTablesPage) {
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    // The main window has no heading to check, so an empty heading is passed and only the contents
    // page and its title are compared.
    F1Shows(j, QStringLiteral("the main window"), QStringLiteral("index.md"), QStringLiteral("Quorvane handbook"),
            QString());
    // Ctrl+F1 shows the page of the table now shown, here the default seasons table of type 0.
    j.Press(QStringLiteral("Ctrl+F1"));
    j.WaitFor([] { return VisibleHelp() != nullptr; }, QStringLiteral("the table's page"));
    j.Settle();
    const HelpShown shown = ReadHelp(j);
    EXPECT_EQ(shown.Page, QStringLiteral("table-00-seasons.md"));
    EXPECT_EQ(shown.Title, QStringLiteral("Equinoxes and solstices (table type 0)"));
    j.Press(QStringLiteral("Escape"));
    j.WaitFor([] { return VisibleHelp() == nullptr; }, QStringLiteral("the help window to close"));
  });
}

TEST(HelpJourney, F1InEachSettingsDialogShowsItsPage) {
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    j.Press(QStringLiteral("F9"));
    // F9 opens the first dialog; each later dialog is opened through its menu entry after
    // DialogHelp has cancelled the one before.
    DialogHelp(j, QStringLiteral("Table type and settings"), kStart, kStartTitle, QStringLiteral("Choosing a table"));
    j.Menu(QStringLiteral("Settings"), QStringLiteral("Time range..."));
    DialogHelp(j, QStringLiteral("Time range"), kStart, kStartTitle, QStringLiteral("The time range"));
    j.Menu(QStringLiteral("Settings"), QStringLiteral("Formatting..."));
    DialogHelp(j, QStringLiteral("Formatting"), QStringLiteral("display-formats.md"),
               QStringLiteral("Display formats and colours"), QStringLiteral("Formatting"));
    j.Menu(QStringLiteral("Settings"), QStringLiteral("delta T..."));
    DialogHelp(j, QStringLiteral("delta T"), QStringLiteral("time-scales-and-delta-t.md"),
               QStringLiteral("Time scales and Delta T"), QStringLiteral("The \"delta T\" dialog"));
    j.Menu(QStringLiteral("View"), QStringLiteral("Colors..."));
    DialogHelp(j, QStringLiteral("Colors"), QStringLiteral("display-formats.md"),
               QStringLiteral("Display formats and colours"), QStringLiteral("Colours"));
  });
}

// The place dialogs open one inside another, so each F1Shows names the dialog that must be active
// again once its help has closed.
TEST(HelpJourney, F1InThePlaceDialogsShowsTheirPages) {
  RunJourney([](Journey& j) {
    const QString page = QStringLiteral("places-and-time-zones.md");
    const QString title = QStringLiteral("Places, time zones and daylight saving");
    j.StartProgram();
    j.WaitForTable();
    j.Menu(QStringLiteral("Settings"), QStringLiteral("Location..."));
    j.WaitForDialog(QStringLiteral("Location database"));
    F1Shows(j, QStringLiteral("Location database"), page, title, QStringLiteral("The location database"),
            QStringLiteral("Location database"));
    j.Click(QStringLiteral("Edit..."));
    j.WaitForDialog(QStringLiteral("Edit location"));
    F1Shows(j, QStringLiteral("Edit location"), page, title, QStringLiteral("Editing a place"),
            QStringLiteral("Edit location"));
    j.Click(QStringLiteral("Add rule"));
    j.WaitForDialog(QStringLiteral("Daylight Savings Time Rules"));
    F1Shows(j, QStringLiteral("Daylight Savings Time Rules"), page, title, QStringLiteral("Daylight-saving rules"),
            QStringLiteral("Daylight Savings Time Rules"));
    j.Click(QStringLiteral("Insert"));
    // The rule editor's title is taken from WaitForDialog and used both as the place it is in and
    // as the dialog to return to.
    const QString ruleEditor = j.WaitForDialog();
    F1Shows(j, ruleEditor, page, title, QStringLiteral("Daylight-saving rules"), ruleEditor);
    // Up to four Escapes, one for each stacked dialog, stopping early once no modal window is
    // open.
    for (int i = 0; i < 4 && j.ModalOpen(); ++i) {
      j.Press(QStringLiteral("Escape"));
      j.Settle();
    }
    j.WaitForNoDialog();
  });
}

TEST(HelpJourney, F1InTheTableDialogsShowsTheirPages) {
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    j.Press(QStringLiteral("Ctrl+G"));
    DialogHelp(j, QStringLiteral("Go To"), kStart, kStartTitle, QStringLiteral("Go To"));
    // The first date column of the seasons: plottable, so Find and the chart work on it.
    j.Press(QStringLiteral("Right"));
    j.Press(QStringLiteral("Ctrl+F"));
    DialogHelp(j, QStringLiteral("Find value in column"), kStart, kStartTitle,
               QStringLiteral("Find value in column"));
    j.Press(QStringLiteral("Ctrl+P"));
    DialogHelp(j, QStringLiteral("Print"), QStringLiteral("export-and-printing.md"),
               QStringLiteral("Export, printing and PDF"), QStringLiteral("Printing"));
    j.Menu(QStringLiteral("File"), QStringLiteral("Export..."));
    DialogHelp(j, QStringLiteral("Export"), QStringLiteral("export-and-printing.md"),
               QStringLiteral("Export, printing and PDF"), QStringLiteral("Export"));
  });
}

TEST(HelpJourney, F1InTheChartDialogsShowsTheirPages) {
  RunJourney([](Journey& j) {
    const QString page = QStringLiteral("chart-and-regression.md");
    const QString title = QStringLiteral("Chart and regression");
    j.StartProgram();
    j.WaitForTable();
    // Four steps right to a column, F7 on it, and Settle so its effect is in place before Ctrl+F7
    // opens the regression dialog.
    j.Press(QStringLiteral("Right"), 4);
    j.Press(QStringLiteral("F7"));
    j.Settle();
    j.Press(QStringLiteral("Ctrl+F7"));
    DialogHelp(j, QStringLiteral("Regression curve"), page, title, QStringLiteral("The regression curve"));
    j.Menu(QStringLiteral("Chart"), QStringLiteral("Settings..."));
    DialogHelp(j, QStringLiteral("Chart settings"), page, title, QStringLiteral("Chart settings"));
  });
}

TEST(HelpJourney, F1InTheEclipseAndRiseSetDialogsShowsTheirPages) {
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    // Table type 5 is calculated first, and Ctrl+Shift+F opens the eclipse filter in that table.
    ChooseTable(j, 5);
    j.Press(QStringLiteral("Ctrl+Shift+F"));
    DialogHelp(j, QStringLiteral("Eclipse filter"), QStringLiteral("conventions.md"), QStringLiteral("Conventions"),
               QStringLiteral("The eclipse filter"));
    // Table type 11 is the rise, culmination and set table whose page the last dialog shows.
    ChooseTable(j, 11);
    // Refraction counts in the local tables.
    j.Menu(QStringLiteral("Settings"), QStringLiteral("Refraction..."));
    DialogHelp(j, QStringLiteral("Refraction"), QStringLiteral("refraction-and-weather.md"),
               QStringLiteral("Refraction and weather"), QStringLiteral("The \"Refraction\" dialog"));
    // Local tables are in UT, where the time shift applies.
    j.Press(QStringLiteral("Alt+T"));
    DialogHelp(j, QStringLiteral("Time shift mode"), QStringLiteral("places-and-time-zones.md"),
               QStringLiteral("Places, time zones and daylight saving"), QStringLiteral("Time shift"));
    j.Menu(QStringLiteral("Settings"), QStringLiteral("Body selection..."));
    DialogHelp(j, QStringLiteral("Body selection"), kStart, kStartTitle, QStringLiteral("The body"));
    j.Menu(QStringLiteral("Settings"), QStringLiteral("Time range..."));
    DialogHelp(j, QStringLiteral("Time range"), kStart, kStartTitle, QStringLiteral("The time range"));
    j.Menu(QStringLiteral("Settings"), QStringLiteral("Rise and set..."));
    // "Rise" is only the start of the dialog's title; the title check needs no more than that
    // prefix.
    DialogHelp(j, QStringLiteral("Rise"), QStringLiteral("table-11-rise-culmination-set.md"),
               QStringLiteral("Rise, culmination and set (table type 11)"), QStringLiteral("Conventions"));
  });
}

// What the handbook says of the view keys: Alt+F7 shows or hides the chart panel, Alt+F6
// the table panel.
TEST(HelpJourney, TheViewKeysShowAndHideThePanelsAsTheHandbookSays) {
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    // Searches all widgets for the object name; when no widget has it the result is false, so a
    // missing panel reads as hidden.
    auto shown = [&j](const char* name) {
      return j.Read([name] {
        for (QWidget* w : QApplication::allWidgets())
          if (w->objectName() == QLatin1String(name)) return w->isVisible();
        return false;
      });
    };
    // The chart panel's state at start is only recorded, since the test asserts just that Alt+F7
    // changes it.
    const bool chartAtStart = shown("chartPanel");
    // ASSERT stops the test here, since both Alt+F6 checks depend on the table panel being shown
    // at first.
    ASSERT_TRUE(shown("tablePanel"));
    j.Press(QStringLiteral("Alt+F7"));
    j.Settle();
    EXPECT_NE(shown("chartPanel"), chartAtStart);
    j.Press(QStringLiteral("Alt+F6"));
    j.Settle();
    // The first Alt+F6 hides the shown table panel and the second shows it again, so the panel
    // ends as it started.
    EXPECT_FALSE(shown("tablePanel")) << "Alt+F6 with the table shown hides it";
    j.Press(QStringLiteral("Alt+F6"));
    j.Settle();
    EXPECT_TRUE(shown("tablePanel")) << "Alt+F6 with the table hidden shows it";
  });
}
