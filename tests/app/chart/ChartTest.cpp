// Wiring of the column chart: create diagram from the grid, the regression dialog,
// the cross-hair and a click that moves the grid, reset, and saved pictures.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "app/AppTestSupport.h"
#include "app/chart/ChartPart.h"
#include "app/chart/ChartView.h"
#include "app/chart/RegressionDialog.h"
#include "app/window/GridModel.h"
#include "app/window/GridView.h"
#include "support/FileSizeLimit.h"

using namespace qv;
using namespace qv::test;

class ChartTest : public QObject {
  Q_OBJECT

 private:
  static app::ChartPart* Part(app::MainWindow& window) {
    return window.findChild<app::ChartPart*>(QStringLiteral("chartPart"));
  }
  // Lunar phases of 1990..2000 with the cursor in the full-moon latitude column.
  static std::unique_ptr<app::MainWindow> PhasesWithCursor(int column) {
    auto window = MakeWindow();
    Calculate(*window, ttLunarPhases, bcMoon, 1990, 2000);
    app::GridView* grid = window->Grid();
    grid->setCurrentIndex(grid->model()->index(3, column));
    return window;
  }

 private slots:
  void initTestCase() { QVERIFY(QFileInfo::exists(TestCatalogue())); }
  void cleanupTestCase() { RemoveTestCatalogue(); }

  void CreateDiagramPlotsTheColumnOverItsInstants() {
    auto window = PhasesWithCursor(7);
    QAction* create = window->Action(QStringLiteral("createDiagram"));
    QAction* regression = window->Action(QStringLiteral("regression"));
    QVERIFY(create->isEnabled());
    QVERIFY(!regression->isEnabled());
    create->trigger();
    const TPlotInfo& plot = window->Engine().GetPlotInfo();
    QCOMPARE(plot.IDY, 7);
    QCOMPARE(plot.IDX, 5);
    QVERIFY(window->ChartDock()->isVisible());
    QCOMPARE(window->ChartDock()->windowTitle(), QStringLiteral("Chart: ") + QString::fromStdString(plot.Caption));
    QVERIFY(regression->isEnabled());
    app::ChartCanvas* canvas = Part(*window)->View()->Canvas();
    QVERIFY(canvas->Plot().HasData);
    // The cross-hair stands on the current row's full moon.
    const double jd = static_cast<double>(window->Engine().DataTable().SeriesByID(5)->Item(3).GetValue());
    QVERIFY(canvas->CrossHair().has_value());
    QCOMPARE(*canvas->CrossHair(), static_cast<double>(JDToEpoch(jd)));
    // Another column of the grid: no cross-hair.
    window->Grid()->setCurrentIndex(window->Grid()->model()->index(3, 6));
    QVERIFY(!canvas->CrossHair().has_value());
  }

  void ClickInTheChartMovesTheGridToTheNearestInstant() {
    auto window = PhasesWithCursor(7);
    window->Action(QStringLiteral("createDiagram"))->trigger();
    app::ChartCanvas* canvas = Part(*window)->View()->Canvas();
    const TChartPoints& points = canvas->Plot().Points;
    const std::size_t target = points.X.size() / 2;
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {},
                      canvas->ToWidget(points.X[target], points.Y[target]).toPoint());
    QCOMPARE(window->Grid()->CurrentDataRow(), points.Rows[target]);
    QCOMPARE(window->Grid()->CurrentColumn(), 7);
    // Below the x range (left of the plot) nothing happens.
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, QPoint(2, canvas->height() / 2));
    QCOMPARE(window->Grid()->CurrentDataRow(), points.Rows[target]);
  }

  void RegressionDialogFitsAndResetHidesIt() {
    auto window = PhasesWithCursor(7);
    window->Action(QStringLiteral("createDiagram"))->trigger();
    OnModal<app::RegressionDialog>([](app::RegressionDialog* dialog) {
      QVERIFY(!dialog->Epoch()->isEnabled());
      dialog->ShowCurve()->setChecked(true);
      dialog->Degree()->setCurrentIndex(1);
      QVERIFY(dialog->Epoch()->isEnabled());
      dialog->Unit()->setCurrentIndex(0);  // Julian year
      dialog->accept();
    });
    window->Action(QStringLiteral("regression"))->trigger();
    app::ChartCanvas* canvas = Part(*window)->View()->Canvas();
    QVERIFY(canvas->Plot().ShowRegression);
    QVERIFY(QString::fromStdString(canvas->Plot().Formula).endsWith(QStringLiteral("T = (JD - J2000) / 365.25")));
    QVERIFY(window->Engine().GetRegressionInfo().Valid);

    window->Action(QStringLiteral("chartReset"))->trigger();
    QCOMPARE(window->ChartDock()->windowTitle(), QStringLiteral("Chart: (no data)"));
    QVERIFY(!window->Action(QStringLiteral("regression"))->isEnabled());
    QVERIFY(!window->Engine().GetRegressionInfo().ShowRegressionLine);
    QCOMPARE(window->Engine().GetPlotInfo().IDY, -1);
  }

  void AnotherTableTypeEmptiesTheChart() {
    auto window = PhasesWithCursor(7);
    window->Action(QStringLiteral("createDiagram"))->trigger();
    Calculate(*window, ttEquinoxesAndSolstices, bcSun, 1990, 2000);
    QCOMPARE(window->ChartDock()->windowTitle(), QStringLiteral("Chart: (no data)"));
    QVERIFY(!Part(*window)->View()->Canvas()->Plot().HasData);
    QCOMPARE(window->Engine().GetPlotInfo().IDY, 7);  // kept for the lunar phases
    Calculate(*window, ttLunarPhases, bcMoon, 1990, 2000);
    QVERIFY(Part(*window)->View()->Canvas()->Plot().HasData);
  }

  void SavedPicturesOpenAtTheChartsSizeWithAFrame() {
    auto window = PhasesWithCursor(7);
    window->Action(QStringLiteral("createDiagram"))->trigger();
    app::ChartPart* part = Part(*window);
    const QSize size = part->View()->Canvas()->size();
    QTemporaryDir folder;
    const struct {
      const char* name;
      const char* format;
    } cases[] = {{"chart.png", "png"}, {"chart.JPEG", "jpeg"}, {"chart.bmp", "bmp"}, {"chart.pic", "bmp"}};
    for (const auto& c : cases) {
      const QString file = folder.filePath(QString::fromLatin1(c.name));
      QCOMPARE(part->SavePicture(file), QString());
      QImageReader reader(file);
      QCOMPARE(reader.format(), QByteArray(c.format));
      const QImage image = reader.read();
      QCOMPARE(image.size(), size);
      QVERIFY(qGray(image.pixel(0, 0)) < 40);
      QVERIFY(qGray(image.pixel(size.width() - 1, size.height() / 2)) < 40);
    }
    QVERIFY(!part->SavePicture(folder.filePath(QStringLiteral("missing/chart.png"))).isEmpty());
  }

  void SavedPictureOnAFullDiskKeepsTheOldOne() {
    auto window = PhasesWithCursor(7);
    window->Action(QStringLiteral("createDiagram"))->trigger();
    app::ChartPart* part = Part(*window);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("chart.png"));
    {
      QFile old(file);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old picture");
    }
    {
      const TFileSizeLimit full(1024);
      QCOMPARE(part->SavePicture(file), QString::fromLatin1(std::strerror(EFBIG)));
    }
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("old picture"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("chart.png")});
    // A link to a device: the device takes the picture and the link stays.
    const QString link = folder.filePath(QStringLiteral("null.png"));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), link));
    QCOMPARE(part->SavePicture(link), QString());
    QVERIFY(QFileInfo(link).isSymLink());
  }
};

QTEST_MAIN(ChartTest)
#include "ChartTest.moc"
