// The window under a dark desktop theme and on a small, scaled screen: every text and
// icon stays readable, and every window opens on the screen with all its controls.
//
// The scaled screen needs its environment before the toolkit starts (QT_SCALE_FACTOR=2
// and an offscreen screen of 1600x1000 device pixels), so those journeys run in a CTest
// entry of their own, journey.scale-2, and skip themselves elsewhere. The dark theme is
// set by the journey before the program starts, as a desktop would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include "app/chart/ChartView.h"
#include "app/help/HelpWindow.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "journeys/JourneyDriver.h"

using qv::journeys::Journey;
using qv::journeys::JourneyOptions;
using qv::journeys::RunJourney;

namespace {

double Luminance(const QColor& c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); }

// The largest difference in luminance between a picture's pixels and a background.
double Contrast(const QImage& image, const QRect& part, const QColor& background) {
  double most = 0;
  const QRect inside = part.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      most = std::max(most, std::abs(Luminance(image.pixelColor(x, y)) - Luminance(background)));
  return most;
}

// What does not fit in the active window: the window off the screen, a control outside
// the window or squeezed below the size its text needs, a toolbar with buttons behind
// its extension arrow.
QStringList FitProblems(QWidget* window) {
  QStringList problems;
  if (!window) return {QStringLiteral("no window")};
  const QRect screen = window->screen()->availableGeometry();
  const QRect frame = window->frameGeometry();
  if (!screen.contains(frame))
    problems << QStringLiteral("%1: %2x%3 at %4,%5 is not inside the screen %6x%7")
                    .arg(window->windowTitle())
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(screen.width())
                    .arg(screen.height());
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->isWindow() || w->size().isEmpty()) continue;
    const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
    // What a scroll area scrolls may be larger than the window; everything else is not.
    bool scrolled = false;
    for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
      if (auto* area = qobject_cast<QAbstractScrollArea*>(up->parentWidget()); area && area->viewport() == up)
        scrolled = true;
    if (!scrolled && !window->rect().contains(inWindow) && !w->objectName().startsWith(QLatin1String("qt_")))
      problems << QStringLiteral("%1 %2 \"%3\" at %4,%5 %6x%7 lies outside \"%8\" (%9x%10)")
                      .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                           w->property("text").toString())
                      .arg(inWindow.x())
                      .arg(inWindow.y())
                      .arg(inWindow.width())
                      .arg(inWindow.height())
                      .arg(window->windowTitle())
                      .arg(window->width())
                      .arg(window->height());
    auto* box = qobject_cast<QCheckBox*>(w);
    auto* push = qobject_cast<QPushButton*>(w);
    const int needed = box    ? box->minimumSizeHint().width()
                       : push ? push->fontMetrics().horizontalAdvance(push->text().remove(QLatin1Char('&'))) + 6
                              : 0;
    if ((box || push) && w->width() + 2 < needed)
      problems << QStringLiteral("\"%1\" is cut (%2 of %3 px)")
                      .arg(w->property("text").toString())
                      .arg(w->width())
                      .arg(needed);
    if (w->objectName() == QLatin1String("qt_toolbar_ext_button"))
      problems << QStringLiteral("a toolbar of \"%1\" hides buttons behind its arrow").arg(window->windowTitle());
  }
  return problems;
}

std::string Joined(const QStringList& list) { return list.join(QStringLiteral("\n")).toStdString(); }

bool ScaledScreen() {
  return qgetenv("QT_SCALE_FACTOR") == "2" &&
         QGuiApplication::primaryScreen()->geometry().width() * 2 <= 1600;
}

}  // namespace

// Under a dark palette the chart's title, the toolbar's First and Last icons and the
// panels' close buttons stand out from their backgrounds.
TEST(DarkPalette, EveryTextAndIconIsReadable) {
  JourneyOptions options;
  options.DarkPalette = true;
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    // A column of numbers into the chart: the tropical year of the seasons.
    qv::app::MainWindow* window = j.Read([&j] { return j.Window(); });
    j.ClickAt(j.Read([window] { return window->Grid()->viewport(); }), QPoint(10, 10));
    j.Press(QStringLiteral("Right"), 4);
    j.Press(QStringLiteral("F7"));
    j.WaitFor([window] { return window->ChartDock()->isVisible(); }, QStringLiteral("the chart panel"));
    j.Settle();
    const QColor windowColour = j.Read([] { return QApplication::palette().color(QPalette::Window); });

    // The chart's title, centred above the plot.
    const QImage chart = j.Grab([window] { return window->findChild<qv::app::ChartCanvas*>(); });
    ASSERT_FALSE(chart.isNull());
    const QColor chartBackground = chart.pixelColor(3, 3);
    const QRect title(chart.width() / 4, 4, chart.width() / 2, 24);
    EXPECT_GT(Contrast(chart, title, chartBackground), 0.45) << "the chart's title does not stand out";

    // The toolbar's buttons, among them First and Last.
    const QStringList tips = {QStringLiteral("Go to first row"), QStringLiteral("Go to last row")};
    for (const QString& tip : tips) {
      const QImage icon = j.Grab([window, tip]() -> QWidget* {
        auto* bar = window->findChild<QToolBar*>(QStringLiteral("toolbar"));
        for (QToolButton* b : bar->findChildren<QToolButton*>())
          if (b->defaultAction() && b->defaultAction()->toolTip().startsWith(tip)) return b;
        return nullptr;
      });
      ASSERT_FALSE(icon.isNull()) << tip.toStdString();
      EXPECT_GT(Contrast(icon, icon.rect().adjusted(3, 3, -3, -3), windowColour), 0.45)
          << tip.toStdString() << " is hard to see";
    }
    // The close buttons of the panels' titles.
    for (const char* panel : {"tablePanel", "chartPanel"}) {
      const QImage close = j.Grab([window, panel]() -> QWidget* {
        auto* dock = window->findChild<QDockWidget*>(QString::fromLatin1(panel));
        return dock->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
      });
      ASSERT_FALSE(close.isNull()) << panel;
      EXPECT_GT(Contrast(close, close.rect(), windowColour), 0.45) << "the close button of " << panel;
    }
  }, options);
}

// At QT_SCALE_FACTOR=2 on a 1600x1000 screen every window the user opens fits the
// screen with all its controls: the table's dialogs, the settings, the chart's
// dialogs, the print preview, the handbook, the file dialog.
TEST(ScaleTwo, EveryWindowFitsTheScreen) {
  if (!ScaledScreen()) GTEST_SKIP() << "runs at QT_SCALE_FACTOR=2 on a 1600x1000 screen (journey.scale-2)";
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    EXPECT_EQ(Joined(j.Read([&j] { return FitProblems(j.Window()); })), "");

    struct Opened {
      const char* Menu;
      const char* Entry;
    };
    const Opened dialogs[] = {
        {"Settings", "Calculate..."},       {"Settings", "Time range..."},
        {"Settings", "Location..."},        {"Settings", "Formatting..."},
        {"Settings", "delta T..."},
        {"View", "Colors..."},            {"Edit", "Go to..."},           
        {"Help", "About..."},             {"File", "Export..."},           {"File", "Open..."},
    };
    for (const Opened& opened : dialogs) {
      SCOPED_TRACE(opened.Entry);
      j.Menu(QString::fromLatin1(opened.Menu), QString::fromLatin1(opened.Entry));
      j.WaitFor([] { return QApplication::activeModalWidget() != nullptr; }, QString::fromLatin1(opened.Entry));
      j.Settle();
      EXPECT_EQ(Joined(j.Read([] { return FitProblems(QApplication::activeModalWidget()); })), "");
      j.Press(QStringLiteral("Escape"));
      j.WaitForNoDialog();
    }

    // The chart and its dialogs: the tropical year of the seasons.
    qv::app::MainWindow* window = j.Read([&j] { return j.Window(); });
    j.ClickAt(j.Read([window] { return window->Grid()->viewport(); }), QPoint(10, 10));
    j.Press(QStringLiteral("Right"), 4);
    j.Press(QStringLiteral("F7"));
    j.WaitFor([window] { return window->ChartDock()->isVisible(); }, QStringLiteral("the chart panel"));
    j.Settle();
    EXPECT_EQ(Joined(j.Read([window] { return FitProblems(window); })), "");
    for (const char* entry : {"Regression curve...", "Settings..."}) {
      SCOPED_TRACE(entry);
      j.Menu(QStringLiteral("Chart"), QString::fromLatin1(entry));
      j.WaitFor([] { return QApplication::activeModalWidget() != nullptr; }, QString::fromLatin1(entry));
      j.Settle();
      EXPECT_EQ(Joined(j.Read([] { return FitProblems(QApplication::activeModalWidget()); })), "");
      j.Press(QStringLiteral("Escape"));
      j.WaitForNoDialog();
    }

    // The print preview of the table.
    j.Menu(QStringLiteral("File"), QStringLiteral("Print..."));
    j.WaitForDialog(QStringLiteral("Print"));
    EXPECT_EQ(Joined(j.Read([] { return FitProblems(QApplication::activeModalWidget()); })), "");
    j.Click(QStringLiteral("Print data table"));
    if (j.Read([] {
          auto* preview = QApplication::activeModalWidget()->findChild<QCheckBox*>(QStringLiteral("preview"));
          return preview && !preview->isChecked();
        }))
      j.Click(QStringLiteral("Preview"));
    j.Click(QStringLiteral("OK"));
    j.WaitFor([] {
      QWidget* modal = QApplication::activeModalWidget();
      return modal && modal->objectName() == QLatin1String("reportPreview");
    }, QStringLiteral("the print preview"), 30000);
    j.Settle();
    EXPECT_EQ(Joined(j.Read([] { return FitProblems(QApplication::activeModalWidget()); })), "");
    j.Press(QStringLiteral("Escape"));
    j.WaitForNoDialog();

    // The handbook, a window of its own.
    j.Press(QStringLiteral("F1"));
    j.WaitFor([] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<qv::app::HelpWindow*>(w) && w->isVisible()) return true;
      return false;
    }, QStringLiteral("the handbook"));
    j.Settle();
    EXPECT_EQ(Joined(j.Read([] {
                QStringList problems;
                for (QWidget* w : QApplication::topLevelWidgets())
                  if (qobject_cast<qv::app::HelpWindow*>(w) && w->isVisible()) problems << FitProblems(w);
                return problems;
              })),
              "");
  });
}
