// Wiring of the eclipse map: the command on the grid's context menu and in the Chart
// menu, the map of the current row's eclipse, a click on the map and the pictures.
#include <QAction>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "app/AppTestSupport.h"
#include "app/documents/DocumentCommands.h"
#include "app/maps/EclipseMapPanel.h"
#include "app/maps/EclipseMapPart.h"
#include "app/maps/EclipseMapView.h"
#include "app/program/MainWindowParts.h"
#include "app/window/AppFolders.h"
#include "app/window/GridView.h"
#include "output/PdfFile.h"
#include "support/FileSizeLimit.h"
#include "tables/DataTable.h"

namespace qv::app {
namespace {

// A catalogue with the eclipses of 2023 and 2024 (canons, Besselian elements, lunar
// eclipse polynomials), built once with the program's own builder.
QString EclipseCatalogue() {
  static const QString file = [] {
    const QString folder = QDir::tempPath() + QStringLiteral("/qv_map_tests_%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    TCatalogueBuildOptions options;
    options.FYearFrom = 2023;
    options.FYearTo = 2024;
    options.FTables = {"Table_08", "Table_09", "Table_12", "Table_14"};
    options.FOutput = (folder + QStringLiteral("/qvt.db")).toStdString();
    BuildCatalogue(options);
    return folder + QStringLiteral("/qvt.db");
  }();
  return file;
}

std::unique_ptr<MainWindow> MakeMapWindow() {
  QStandardPaths::setTestModeEnabled(true);
  AppFolders folders = SetUpFolders();
  folders.Catalogue = EclipseCatalogue();
  SetUpDeltaT(folders);
  auto window = OpenMainWindow(folders);
  window->show();
  window->ConnectCatalogue(folders.Catalogue);
  return window;
}

// Makes the row whose instant (column 1) is nearest jd the current one.
void GoToEclipse(MainWindow& window, double jd) {
  const TSimpleDataSeries* times = window.Engine().DataTable().SeriesByID(1);
  QVERIFY(times);
  int best = times->GetFirstIdx();
  for (int i = times->GetFirstIdx(); i <= times->GetLastIdx(); ++i)
    if (std::fabs(static_cast<double>(times->Item(i).GetValue()) - jd) <
        std::fabs(static_cast<double>(times->Item(best).GetValue()) - jd))
      best = i;
  window.Grid()->GoToGridRow(best + 2);
  QApplication::processEvents();
}

// Records what the legend draws, measuring its texts with the toolkit's own metrics of
// the font the window uses.
class LegendRecorder : public TMapCanvas {
 public:
  double Right = 0, Bottom = 0;
  QStringList Texts;
  // Style of each curve sample by its label.
  std::map<std::string, std::pair<std::tuple<int, int, int>, int>> Samples;

  void BeginClip(const std::vector<TMapXY>&) override {}
  void EndClip() override {}
  void Polygon(const std::vector<std::vector<TMapXY>>&, const TMapColour&, const TMapColour&, double) override {}
  void Polyline(const std::vector<TMapXY>& points, const TMapColour& colour, double, TMapDash dash) override {
    for (const TMapXY& p : points) Right = std::max(Right, p.X), Bottom = std::max(Bottom, p.Y);
    FLastStyle = {{colour.R, colour.G, colour.B}, static_cast<int>(dash)};
  }
  void Circle(const TMapXY&, double, const TMapColour&, const TMapColour&, double) override {}
  void Text(const TMapXY& at, const std::string& text, double size, const TMapColour&, TMapTextAnchor,
            bool bold) override {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(size + 0.5));
    font.setBold(bold);
    const double width = QFontMetricsF(font).horizontalAdvance(QString::fromStdString(text));
    Right = std::max(Right, at.X + width);
    Bottom = std::max(Bottom, at.Y + QFontMetricsF(font).descent());
    Texts << QString::fromStdString(text);
    Samples[text] = FLastStyle;  // a sample's label follows its line
  }

 private:
  std::pair<std::tuple<int, int, int>, int> FLastStyle;
};

}  // namespace

class EclipseMapPartTest : public QObject {
  Q_OBJECT

 private slots:
  void CommandInBothMenusOnlyForEclipseRows() {
    auto window = MakeMapWindow();
    EclipseMapPart* part = AttachEclipseMaps(*window);
    QCOMPARE(AttachEclipseMaps(*window), part);  // once per window
    QVERIFY(window->GridContextMenu()->actions().contains(part->Command()));
    bool inChartMenu = false;
    for (QAction* menu : window->menuBar()->actions())
      if (menu->menu() && menu->text() == QStringLiteral("&Chart")) inChartMenu = menu->menu()->actions().contains(part->Command());
    QVERIFY(inChartMenu);
    test::Calculate(*window, ttEquinoxesAndSolstices, bcSun, 2023, 2024);
    QVERIFY(!part->Command()->isEnabled());
    test::Calculate(*window, tt5MCSE, bcSun, 2023, 2025);
    GoToEclipse(*window, 2460409.26);
    QVERIFY(part->Command()->isEnabled());
  }

  void MapOfTheRowAndAClickOnIt() {
    auto window = MakeMapWindow();
    EclipseMapPart* part = AttachEclipseMaps(*window);
    test::Calculate(*window, tt5MCSE, bcSun, 2023, 2025);
    GoToEclipse(*window, 2460409.26);
    part->Command()->trigger();
    EclipseMapPanel* panel = part->Panel();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->windowTitle(), QStringLiteral("Eclipse map - Total solar eclipse 2024-04-08"));
    // A click on Dallas: inside the path of totality.
    panel->resize(1000, 700);
    QApplication::processEvents();
    EclipseMapView* view = panel->View();
    view->ShowWholeEclipse();
    const TMapXY dallas = view->Viewport().Project(-96.797, 32.7767);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(static_cast<int>(dallas.X), static_cast<int>(dallas.Y)));
    QVERIFY2(panel->PlaceText().contains(QStringLiteral("total eclipse")), qPrintable(panel->PlaceText()));
    QVERIFY(panel->PlaceText().contains(QStringLiteral(" N, ")));
    // Away from the path: partial; outside the penumbra: none; at night: not seen.
    panel->ShowPlace(-74.0, 40.7);
    QVERIFY(panel->PlaceText().contains(QStringLiteral("partial eclipse")));
    panel->ShowPlace(-30.0, -50.0);
    QVERIFY2(panel->PlaceText().contains(QStringLiteral("no eclipse here")), qPrintable(panel->PlaceText()));
    panel->ShowPlace(100.0, 0.0);
    QVERIFY2(panel->PlaceText().contains(QStringLiteral("Sun is below the horizon during the whole eclipse")),
             qPrintable(panel->PlaceText()));
  }

  void PicturesAndOtherTables() {
    auto window = MakeMapWindow();
    EclipseMapPart* part = AttachEclipseMaps(*window);
    test::Calculate(*window, tt5MCSE, bcSun, 2023, 2025);
    GoToEclipse(*window, 2460232.25);
    QVERIFY(part->ShowCurrentRow());
    EclipseMapPanel* panel = part->Panel();
    QCOMPARE(panel->windowTitle(), QStringLiteral("Eclipse map - Annular solar eclipse 2023-10-14"));
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("map.png")), svg = dir.filePath(QStringLiteral("map.svg"));
    QCOMPARE(panel->SavePicture(png, MapPictureType::Png), QString());
    QCOMPARE(panel->SavePicture(svg, MapPictureType::Svg), QString());
    QImage image(png);
    QCOMPARE(image.size(), panel->View()->size() * 2);
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("<?xml") && text.contains("Annular solar eclipse 2023-10-14") && text.endsWith("</svg>\n"));
    // A folder that does not exist: an error text, nothing written.
    QVERIFY(!panel->SavePicture(dir.filePath(QStringLiteral("no/map.png")), MapPictureType::Png).isEmpty());

    // The lunar canon and the local eclipse tables open their rows' eclipses too.
    test::Calculate(*window, tt5MCLE, bcMoon, 2023, 2025);
    GoToEclipse(*window, 2460246.34);
    QVERIFY(part->ShowCurrentRow());
    QCOMPARE(panel->windowTitle(), QStringLiteral("Eclipse map - Partial lunar eclipse 2023-10-28"));
    QVERIFY(panel->PlaceText().contains(QStringLiteral("UT (Moon ")));
    test::Calculate(*window, ttSE, bcSun, 2023, 2025, kTimeScaleUT);
    if (window->Engine().DataTable().SeriesByID(1) && window->Engine().DataTable().SeriesByID(1)->Count() > 0) {
      window->Grid()->GoToGridRow(2);
      QApplication::processEvents();
      QVERIFY(part->ShowCurrentRow());
      QVERIFY(panel->windowTitle().contains(QStringLiteral("solar eclipse 202")));
    }
    panel->close();
  }

  // The map window opens at the size and place it had when the program was last closed.
  void WindowKeepsItsSizeAcrossRuns() {
    QSize size;
    {
      auto window = MakeMapWindow();
      EclipseMapPart* part = AttachEclipseMaps(*window);
      test::Calculate(*window, tt5MCSE, bcSun, 2023, 2025);
      GoToEclipse(*window, 2460409.26);
      QVERIFY(part->ShowCurrentRow());
      // A size the offscreen screen holds: a larger one is fitted to the screen on opening.
      part->Panel()->resize(700, 500);
      QApplication::processEvents();
      size = part->Panel()->size();
      QVERIFY(size != QSize(1000, 720));
      // What closing the window writes.
      QVERIFY(window->findChild<DocumentCommands*>()->WriteConfigurationFile());
    }
    auto window = MakeMapWindow();
    window->findChild<DocumentCommands*>()->Start(QString(), false);  // reads the configuration
    EclipseMapPart* part = AttachEclipseMaps(*window);
    test::Calculate(*window, tt5MCSE, bcSun, 2023, 2025);
    GoToEclipse(*window, 2460409.26);
    QVERIFY(part->ShowCurrentRow());
    QCOMPARE(part->Panel()->size(), size);
  }

  // At the window's opening size the legend wraps into rows that fit its width and
  // height, and the four sunrise/sunset curves are drawn each in a style of its own.
  void LegendFitsTheWindowAndTellsTheCurvesApart() {
    auto window = MakeMapWindow();
    EclipseMapPart* part = AttachEclipseMaps(*window);
    test::Calculate(*window, tt5MCSE, bcSun, 2023, 2025);
    GoToEclipse(*window, 2460409.26);
    QVERIFY(part->ShowCurrentRow());
    EclipseMapPanel* panel = part->Panel();
    panel->resize(1000, 720);
    QApplication::processEvents();
    EclipseMapView* view = panel->View();
    LegendRecorder legend;
    DrawMapLegend(panel->Source()->Map, view->Viewport(), legend);
    QVERIFY2(legend.Texts.contains(QStringLiteral("eclipse ends at sunset")), qPrintable(legend.Texts.join(u'|')));
    QVERIFY2(legend.Right <= view->width(), qPrintable(QStringLiteral("%1 > %2").arg(legend.Right).arg(view->width())));
    QVERIFY2(legend.Bottom <= view->height(), qPrintable(QStringLiteral("%1 > %2").arg(legend.Bottom).arg(view->height())));
    std::set<std::pair<std::tuple<int, int, int>, int>> styles;
    for (const char* curve : {"eclipse begins at sunrise", "eclipse ends at sunrise", "eclipse begins at sunset",
                              "eclipse ends at sunset"}) {
      QVERIFY2(legend.Samples.count(curve), curve);
      styles.insert(legend.Samples[curve]);
    }
    QCOMPARE(styles.size(), std::size_t{4});
  }

  // A full disk (a small file size limit) while the picture is saved or printed to a
  // PDF file: an error text, and the old file stays as it was.
  void PictureAndPrintOnAFullDiskKeepTheOldFile() {
    auto window = MakeMapWindow();
    EclipseMapPart* part = AttachEclipseMaps(*window);
    test::Calculate(*window, tt5MCSE, bcSun, 2023, 2025);
    GoToEclipse(*window, 2460232.25);
    QVERIFY(part->ShowCurrentRow());
    EclipseMapPanel* panel = part->Panel();
    QTemporaryDir dir;
    for (const char* name : {"map.png", "map.svg", "map.pdf"}) {
      const QString file = dir.filePath(QString::fromLatin1(name));
      {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old file");
      }
      QString error;
      {
        const test::TFileSizeLimit full(1024);
        if (file.endsWith(QStringLiteral(".pdf"))) {
          QPrinter printer(QPrinter::HighResolution);
          printer.setOutputFormat(QPrinter::PdfFormat);
          printer.setOutputFileName(file);
          error = panel->PrintOn(printer);
        } else {
          error = panel->SavePicture(file, file.endsWith(QStringLiteral(".svg")) ? MapPictureType::Svg : MapPictureType::Png);
        }
      }
      QVERIFY2(!error.isEmpty(), name);
      QFile kept(file);
      QVERIFY(kept.open(QIODevice::ReadOnly));
      QCOMPARE(kept.readAll(), QByteArray("old file"));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    // Without the limit the PDF is written whole, under its own name.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("map.pdf")));
    QCOMPARE(panel->PrintOn(printer), QString());
    QCOMPARE(printer.outputFileName(), dir.filePath(QStringLiteral("map.pdf")));
    QVERIFY(PdfFileIsComplete(dir.filePath(QStringLiteral("map.pdf")).toStdString()));
    panel->close();
  }

  void cleanupTestCase() { QDir(QFileInfo(EclipseCatalogue()).path()).removeRecursively(); }
};

}  // namespace qv::app

QTEST_MAIN(qv::app::EclipseMapPartTest)
#include "EclipseMapPartTest.moc"
