// Documents and the configuration keep what the user set: a document's chart look and
// plot come back when it opens, a failed open leaves the window as it was, File > New
// gives the first start's table, and qvt.ini's toolbar, export folder and location
// window come back at the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonObject>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>

#include "app/chart/ChartView.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "journeys/JourneyDriver.h"

using qv::journeys::Journey;
using qv::journeys::JourneyOptions;
using qv::journeys::RunJourney;

namespace {

// A document as the command line writes it: settings, chart look and plot, no layout.
// Mars, conjunctions and oppositions 2000..2030; a yellow chart with a red x axis and a
// blue grid of lines; the opposition distance plotted with the documents' default
// marker (23); the regression shown when `regression`.
QString MarsDocument(bool regression) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<QVTDocument>\n"
             "  <Major>3</Major>\n  <Minor>0</Minor>\n  <Content>Quorvane Document File</Content>\n"
             "  <Settings>\n    <TableType>3</TableType>\n"
             "    <TimeRange><JDStart>2451544.5</JDStart><JDStop>2462502.5</JDStop></TimeRange>\n"
             "    <TimeScale>0</TimeScale>\n    <Body>3</Body>\n  </Settings>\n"
             "  <Chart>\n    <ChartColor>$0000FFFF</ChartColor>\n    <XAxisColor>$000000FF</XAxisColor>\n"
             "    <YAxisColor>$00000000</YAxisColor>\n    <XAxisTicks>5</XAxisTicks>\n"
             "    <YAxisTicks>5</YAxisTicks>\n    <GridColor>$00FF0000</GridColor>\n"
             "    <GridStyle>4</GridStyle>\n  </Chart>\n"
             "  <PlotInfo>\n    <TableType>3</TableType>\n    <IDX>9</IDX>\n    <IDY>12</IDY>\n"
             "    <Marker>23</Marker>\n    <MarkerColor>$00800000</MarkerColor>\n"
             "    <LineColor>$00C0C0C0</LineColor>\n    <LineStyle>0</LineStyle>\n    <LineWidth>1</LineWidth>\n"
             "  </PlotInfo>\n"
             "  <Regression>\n    <Show>%1</Show>\n    <Order>2</Order>\n  </Regression>\n"
             "</QVTDocument>\n")
      .arg(regression ? QStringLiteral("True") : QStringLiteral("False"));
}

// A seasons document without a layout.
const char* kSeasonsDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<QVTDocument>\n  <Major>3</Major>\n  <Minor>0</Minor>\n  <Content>Quorvane Document File</Content>\n"
    "  <Settings>\n    <TableType>0</TableType>\n"
    "    <TimeRange><JDStart>2451544.5</JDStart><JDStop>2455197.5</JDStop></TimeRange>\n"
    "    <Body>10</Body>\n  </Settings>\n</QVTDocument>\n";

void WriteText(const QString& file, const QString& text) {
  QDir().mkpath(QFileInfo(file).path());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
  f.write(text.toUtf8());
}

QString ValueOf(const QJsonValue& xml, const QString& path) {
  return xml.toObject().value(QStringLiteral("values")).toObject().value(path).toString();
}

qv::app::ChartCanvas* ChartCanvasShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<qv::app::MainWindow*>(w))
      return window->findChild<qv::app::ChartCanvas*>();
  return nullptr;
}

// Pixels of a picture close to a colour.
int PixelsNear(const QImage& image, QColor colour, int tolerance = 40) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
              std::abs(c.blue() - colour.blue()) <=
          tolerance)
        ++n;
    }
  return n;
}

// A question that may come (the size of a long table): answered with Return.
void AnswerAnyQuestion(Journey& j) {
  j.Settle();
  if (j.ModalOpen() && j.ActiveWindowTitle() == QStringLiteral("Quorvane")) j.Press(QStringLiteral("Return"));
}

}  // namespace

// The chart look, the plot and its marker of a document without a layout come back
// when it opens: the chart panel opens at a usable width, the chart shows the
// document's colours, Chart settings shows the marker as an offered kind and OK keeps
// its shape, and the regression's formula box can be dragged off the points.
TEST(Documents, AChartedDocumentOpensWithItsLookAndAUsableChartPanel) {
  JourneyOptions options;
  options.Arguments = {QStringLiteral("mars.qtx")};
  RunJourney([](Journey& j) {
    WriteText(j.Path(QStringLiteral("mars.qtx")), MarsDocument(true));
    j.StartProgram();
    j.WaitForTable();
    ASSERT_TRUE(j.Title().contains(QStringLiteral("[mars]"))) << j.Title().toStdString();
    // The chart panel of a document without a layout: View > View chart.
    j.Menu(QStringLiteral("View"), QStringLiteral("View chart"));
    j.WaitFor([] { return ChartCanvasShown() && ChartCanvasShown()->isVisible(); }, QStringLiteral("the chart"));
    j.Settle();
    const auto [panel, window] = j.Read([&j] {
      return std::pair<int, int>(j.Window()->ChartDock()->width(), j.Window()->width());
    });
    EXPECT_GE(panel, window / 4) << "chart panel " << panel << " px of a window of " << window;

    const QImage chart = j.Grab([] { return ChartCanvasShown(); });
    ASSERT_FALSE(chart.isNull());
    // The document's yellow background and its blue grid lines.
    EXPECT_GT(PixelsNear(chart, QColor(255, 255, 0), 30), chart.width() * chart.height() / 2) << "no yellow background";
    EXPECT_GT(PixelsNear(chart, QColor(0, 0, 255), 30), 100) << "no blue grid lines";
    EXPECT_GT(PixelsNear(chart, QColor(255, 0, 0), 30), 20) << "no red x axis";

    // The regression's formula box is dragged to where it hides nothing.
    qv::app::ChartCanvas* canvas = j.Read([] { return ChartCanvasShown(); });
    const QRect box = j.Read([canvas] { return canvas->FormulaBox(); });
    ASSERT_FALSE(box.isEmpty()) << "no formula box";
    const QPoint grip = box.center();
    const int high = j.Read([canvas] { return canvas->viewport()->height(); });
    const QPoint target(grip.x(), grip.y() < high / 2 ? high * 3 / 4 : high / 4);
    j.DragAt(j.Read([canvas] { return canvas->viewport(); }), grip, target);
    j.Settle();
    const QRect moved = j.Read([canvas] { return canvas->FormulaBox(); });
    EXPECT_GT((moved.center() - box.center()).manhattanLength(), box.height()) << "the formula box did not move";
    // A drag of the box is no click on the chart: the grid stays where it was.

    // Chart > Settings... shows the stored marker as an offered kind of its shape.
    j.Menu(QStringLiteral("Chart"), QStringLiteral("Settings..."));
    j.WaitForDialog(QStringLiteral("Chart settings"));
    const QString marker = j.Read([] {
      auto* combo = QApplication::activeModalWidget()->findChild<QComboBox*>(QStringLiteral("dataPointMarker"));
      return combo ? combo->currentText() : QString();
    });
    EXPECT_EQ(marker, QStringLiteral("14"));  // the small filled square
    j.Click(QStringLiteral("OK"));
    j.WaitForNoDialog();
    j.Press(QStringLiteral("Ctrl+S"));
    j.Settle();
    EXPECT_FALSE(j.ModalOpen()) << "Save asked for a name";
    const QJsonValue saved = j.ReadFile(QStringLiteral("xml"), QStringLiteral("mars.qtx"));
    EXPECT_EQ(ValueOf(saved, QStringLiteral("PlotInfo/Marker")), QStringLiteral("14"));
    EXPECT_EQ(ValueOf(saved, QStringLiteral("Chart/ChartColor")), QStringLiteral("$0000FFFF"));
    EXPECT_EQ(ValueOf(saved, QStringLiteral("Chart/GridStyle")), QStringLiteral("4"));
  }, options);
}

// A document that cannot be read and a dropped file that is no document leave the
// window as it was: its name in the title, and Ctrl+S saves without asking.
TEST(Documents, AFailedOpenLeavesTheWindowAsItWas) {
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    j.Press(QStringLiteral("Ctrl+Shift+S"));
    j.ChooseFile(QStringLiteral("mars"));
    j.WaitForNoDialog();
    ASSERT_TRUE(j.Title().contains(QStringLiteral("[mars]"))) << j.Title().toStdString();
    const QString firstCell = j.Cell(0, 0);

    WriteText(j.Path(QStringLiteral("damaged.qtx")), QStringLiteral("<QVTDocument><Major>3</Major><Min"));
    j.Press(QStringLiteral("Ctrl+O"));
    j.ChooseFile(j.Path(QStringLiteral("damaged.qtx")));
    const QString error = j.WaitForMessage();
    EXPECT_TRUE(error.contains(QStringLiteral("damaged.qtx"))) << error.toStdString();
    j.Press(QStringLiteral("Return"));
    j.WaitForNoDialog();
    EXPECT_TRUE(j.Title().contains(QStringLiteral("[mars]"))) << j.Title().toStdString();
    EXPECT_EQ(j.Cell(0, 0), firstCell);

    WriteText(j.Path(QStringLiteral("notes.txt")), QStringLiteral("a shopping list"));
    j.DropFile(QStringLiteral("notes.txt"));
    const QString said = j.WaitForMessage();
    EXPECT_TRUE(said.contains(QStringLiteral("not a Quorvane document"))) << said.toStdString();
    j.Press(QStringLiteral("Return"));
    j.WaitForNoDialog();
    EXPECT_TRUE(j.Title().contains(QStringLiteral("[mars]"))) << j.Title().toStdString();

    j.Press(QStringLiteral("Ctrl+S"));
    j.Settle();
    EXPECT_FALSE(j.ModalOpen()) << "Ctrl+S asked for a new name: " << j.ActiveWindowTitle().toStdString();
  });
}

// File > New offers the first start's table (the seasons of 1900..2000), and the
// overwrite question reads as a sentence with the file's name.
TEST(Documents, NewGivesTheFirstStartsTableAndQuestionsNameTheDocument) {
  JourneyOptions options;
  options.Arguments = {QStringLiteral("mars.qtx")};
  RunJourney([](Journey& j) {
    WriteText(j.Path(QStringLiteral("mars.qtx")), MarsDocument(false));
    j.StartProgram();
    j.WaitForTable();
    j.Press(QStringLiteral("Ctrl+N"));
    j.WaitForDialog(QStringLiteral("Table type"));
    EXPECT_EQ(j.FieldText(QStringLiteral("timeRange")), QStringLiteral("1900.00 - 2000.00"));
    j.Click(QStringLiteral("OK"));
    j.WaitForNoDialog();
    AnswerAnyQuestion(j);
    j.WaitForTable();
    EXPECT_EQ(j.RowCount(), 101);
    EXPECT_TRUE(j.Cell(0, 0).contains(QStringLiteral("1900"))) << j.Cell(0, 0).toStdString();
    EXPECT_FALSE(j.Title().contains(QStringLiteral("[mars]")));

    // Saving as "mars" would replace mars.qtx: the question names the file.
    j.Press(QStringLiteral("Ctrl+Shift+S"));
    j.ChooseFile(j.Path(QStringLiteral("mars")));
    const QString overwrite = j.WaitForMessage();
    EXPECT_TRUE(overwrite.contains(QStringLiteral("mars.qtx")) && overwrite.contains(QStringLiteral("replace")))
        << overwrite.toStdString();
    j.Click(QStringLiteral("No"));
    j.Settle();
    j.Press(QStringLiteral("Escape"));
    j.WaitForNoDialog();
  }, options);
}

// After a change of table type the grid starts again at its first column, scrolled
// back; the group header reads "Furthest from Earth".
TEST(Documents, AnotherTableTypeScrollsTheGridBackToItsFirstColumn) {
  JourneyOptions options;
  options.Arguments = {QStringLiteral("mars.qtx")};
  RunJourney([](Journey& j) {
    WriteText(j.Path(QStringLiteral("mars.qtx")), MarsDocument(false));
    j.StartProgram();
    j.WaitForTable();
    EXPECT_EQ(j.Header(5, 0), QStringLiteral("Furthest from Earth"));
    // The last column, far to the right.
    qv::app::GridView* grid = j.Read([&j] { return j.Window()->Grid(); });
    j.ClickAt(grid->viewport(), QPoint(20, 20));
    j.Press(QStringLiteral("End"));
    j.Settle();
    ASSERT_GT(j.Read([grid] { return grid->horizontalScrollBar()->value(); }), 0) << "the grid did not scroll";
    // F9: the type above (Mercury and Venus, 38 columns), OK.
    j.Press(QStringLiteral("F9"));
    j.WaitForDialog(QStringLiteral("Table type"));
    // The list of types has the focus as the dialog opens.
    j.Press(QStringLiteral("Up"));
    j.Click(QStringLiteral("OK"));
    j.WaitForNoDialog();
    AnswerAnyQuestion(j);
    j.WaitForTable();
    EXPECT_EQ(j.Header(5, 0), QStringLiteral("Furthest from Earth"));
    EXPECT_EQ(j.ColumnCount(), 38);
    EXPECT_EQ(j.Read([grid] { return grid->horizontalScrollBar()->value(); }), 0);
    EXPECT_EQ(j.Read([grid] { return grid->CurrentColumn(); }), 0);
  }, options);
}

// qvt.ini's preferences come back and are written back: the toolbar docked at the
// left stays there when a document without a layout opens, Export starts in the
// configured export folder, and the location window opens as it was left. On a screen
// that leaves room for the location window's map (1600x1000, CTest entry
// journey.large-screen).
TEST(LargeScreen, TheConfigurationsToolbarExportFolderAndLocationWindowComeBack) {
  const bool large = QGuiApplication::primaryScreen()->availableGeometry().width() >= 1200;
  if (!large) GTEST_SKIP() << "needs a screen of at least 1200 pixels across";
  RunJourney([](Journey& j) {
    const QString exports = j.Path(QStringLiteral("my exports"));
    QDir().mkpath(exports);
    QString ini = MarsDocument(false);
    ini.replace(QStringLiteral("</QVTDocument>"),
                QStringLiteral("  <Configuration>\n    <Paths><Export>%1</Export></Paths>\n"
                               "    <ObserverDlg><Expanded>True</Expanded></ObserverDlg>\n"
                               "    <ToolBar><Visible>True</Visible><Align>1</Align></ToolBar>\n"
                               "  </Configuration>\n</QVTDocument>")
                    .arg(exports));
    WriteText(j.Path(QStringLiteral(".config/Quorvane/qvt.ini")), ini);
    WriteText(j.Path(QStringLiteral("seasons.qtx")), QString::fromLatin1(kSeasonsDocument));
    const auto toolbarAtLeft = [&j] {
      return j.Read([&j] {
        auto* bar = j.Window()->findChild<QToolBar*>(QStringLiteral("toolbar"));
        return bar->isVisible() && bar->orientation() == Qt::Vertical && bar->geometry().left() < 10;
      });
    };
    j.StartProgram();
    j.WaitForTable();
    EXPECT_TRUE(toolbarAtLeft()) << "the toolbar is not at the left after the start";
    // The start's chart look (qvt.ini's document): View > View chart shows it.
    j.Menu(QStringLiteral("View"), QStringLiteral("View chart"));
    j.Settle();
    const QImage chart = j.Grab([] { return ChartCanvasShown(); });
    EXPECT_GT(PixelsNear(chart, QColor(255, 255, 0), 30), chart.width() * chart.height() / 2)
        << "the chart's background of qvt.ini is not shown";

    j.Press(QStringLiteral("Ctrl+O"));
    j.ChooseFile(j.Path(QStringLiteral("seasons.qtx")));
    j.WaitForNoDialog();
    j.WaitForTable();
    EXPECT_TRUE(j.Title().contains(QStringLiteral("[seasons]")));
    EXPECT_TRUE(toolbarAtLeft()) << "opening a document moved the toolbar";

    j.Menu(QStringLiteral("File"), QStringLiteral("Export..."));
    j.WaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
              QStringLiteral("the export dialog"));
    const QString startFolder = j.Read([] {
      return qobject_cast<QFileDialog*>(QApplication::activeModalWidget())->directory().absolutePath();
    });
    EXPECT_EQ(startFolder, exports);
    j.Press(QStringLiteral("Escape"));
    j.WaitForNoDialog();

    // The location window opens with its map as qvt.ini says; closed without it.
    j.Menu(QStringLiteral("Settings"), QStringLiteral("Location..."));
    j.WaitForDialog();
    EXPECT_EQ(j.FieldText(QStringLiteral("expandMap")), QStringLiteral("<<"));
    j.Click(QStringLiteral("<<"));
    j.Settle();
    j.Press(QStringLiteral("Escape"));
    j.WaitForNoDialog();
    j.QuitProgram();
    const QJsonValue written = j.ReadFile(QStringLiteral("xml"), QStringLiteral(".config/Quorvane/qvt.ini"));
    EXPECT_EQ(ValueOf(written, QStringLiteral("Configuration/ToolBar/Align")), QStringLiteral("1"));
    EXPECT_EQ(ValueOf(written, QStringLiteral("Configuration/ObserverDlg/Expanded")), QStringLiteral("False"));

    // The next start: the location window opens without its map.
    j.StartProgram();
    j.WaitForTable();
    EXPECT_TRUE(toolbarAtLeft());
    j.Menu(QStringLiteral("Settings"), QStringLiteral("Location..."));
    j.WaitForDialog();
    EXPECT_EQ(j.FieldText(QStringLiteral("expandMap")), QStringLiteral(">>"));
    j.Press(QStringLiteral("Escape"));
    j.WaitForNoDialog();
  });
}
