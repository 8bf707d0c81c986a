// The eclipse map of 2024 April 8 from the solar eclipse canon: saved as a picture by
// choosing only its type in the file dialog, printed to a PDF file, and its handbook
// page opened with F1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QWidget>

#include "app/help/HelpWindow.h"
#include "journeys/JourneyDriver.h"

using qv::journeys::Journey;
using qv::journeys::RunJourney;

namespace {

const QString kMapTitle = QStringLiteral("Eclipse map - Total solar eclipse 2024-04-08");

// The solar eclipse canon of 2024 calculated through the table's settings (F9), then
// the map of its first row, 2024 April 8, from the Chart menu.
void OpenMapOf2024(Journey& j) {
  j.StartProgram();
  j.WaitForTable();
  j.Press(QStringLiteral("F9"));
  j.WaitForDialog(QStringLiteral("Table type"));
  // The list of table types has the focus: from the seasons down to the solar eclipse canon.
  j.Press(QStringLiteral("Down"), 5);
  j.ClickField(QStringLiteral("timeRange"));
  j.WaitForDialog(QStringLiteral("Time range"));
  j.ClickField(QStringLiteral("start"));
  j.Retype(QStringLiteral("2024-01-01"));
  j.ClickField(QStringLiteral("stop"));
  j.Retype(QStringLiteral("2024-12-31"));
  j.Click(QStringLiteral("OK"));
  j.WaitForDialog(QStringLiteral("Table type"));
  j.Click(QStringLiteral("OK"));
  j.WaitForNoDialog();
  j.WaitForTable();
  ASSERT_EQ(j.RowCount(), 2);  // 2024 April 8 and October 2
  j.Menu(QStringLiteral("Chart"), QStringLiteral("Eclipse map"));
  j.WaitFor([] { return QApplication::activeWindow() && QApplication::activeWindow()->windowTitle() == kMapTitle; },
            QStringLiteral("the map window"));
}

// The picture file in the export folder, where the dialog starts.
QString Picture(Journey& j, const QString& name) { return j.Path(QStringLiteral("Documents/Quorvane/Export/") + name); }

bool Contains(const QJsonValue& texts, const QString& text) {
  for (const QJsonValue& t : texts.toArray())
    if (t.toString().contains(text)) return true;
  return false;
}

}  // namespace

// "Save picture" proposes the map's title as the name; a name typed without extension
// gets the one of the type chosen, and the file is of that type: SVG read back as XML,
// PNG by its header.
TEST(EclipseMap, PictureOfTheChosenTypeWithItsExtension) {
  RunJourney([](Journey& j) {
    OpenMapOf2024(j);
    j.Press(QStringLiteral("Ctrl+S"));
    j.WaitForDialog(QStringLiteral("Save picture"));
    EXPECT_EQ(j.FieldText(QStringLiteral("fileNameEdit")), QStringLiteral("Total solar eclipse 2024-04-08.png"));
    j.ChooseFile(QStringLiteral("map-whole-svg3"), QStringLiteral("SVG"));
    j.WaitForNoDialog();
    const QJsonValue svg = j.ReadFile(QStringLiteral("svg"), Picture(j, QStringLiteral("map-whole-svg3.svg")));
    EXPECT_EQ(svg[QStringLiteral("root")].toString(), QStringLiteral("svg"))
        << svg[QStringLiteral("root")].toString().toStdString();
    EXPECT_TRUE(Contains(svg[QStringLiteral("texts")], QStringLiteral("Total solar eclipse 2024-04-08")));
    EXPECT_TRUE(Contains(svg[QStringLiteral("texts")], QStringLiteral("eclipse ends at sunset")));
    EXPECT_GT(svg[QStringLiteral("tags")][QStringLiteral("polyline")].toInt(), 10);

    j.Press(QStringLiteral("Ctrl+S"));
    j.WaitForDialog(QStringLiteral("Save picture"));
    j.ChooseFile(QStringLiteral("map-png"), QStringLiteral("PNG"));
    j.WaitForNoDialog();
    const QJsonValue png = j.ReadFile(QStringLiteral("png"), Picture(j, QStringLiteral("map-png.png")));
    EXPECT_GT(png[QStringLiteral("width")].toInt(), 1000);
    EXPECT_GT(png[QStringLiteral("height")].toInt(), 600);
  });
}

// "Print..." to a PDF file: the map's title and legend are in the file's text.
TEST(EclipseMap, PrintedToAPdfFile) {
  RunJourney([](Journey& j) {
    OpenMapOf2024(j);
    j.Press(QStringLiteral("Ctrl+P"));
    j.WaitForDialog(QStringLiteral("Print"));
    j.ClickField(QStringLiteral("filename"));
    j.Retype(j.Path(QStringLiteral("map.pdf")));
    j.Press(QStringLiteral("Return"));
    j.WaitForNoDialog();
    const QString text = j.PdfText(j.Path(QStringLiteral("map.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total solar eclipse 2024-04-08"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("penumbral limits"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("eclipse begins at sunrise"))) << text.toStdString();
  });
}

// F1 in the map window opens the handbook at the page on eclipse maps.
TEST(EclipseMap, F1OpensTheHandbooksMapPage) {
  RunJourney([](Journey& j) {
    OpenMapOf2024(j);
    j.Press(QStringLiteral("F1"));
    j.WaitFor([] { return qobject_cast<qv::app::HelpWindow*>(QApplication::activeWindow()) != nullptr; },
              QStringLiteral("the handbook"));
    const QString page = j.Read([] {
      auto* help = qobject_cast<qv::app::HelpWindow*>(QApplication::activeWindow());
      return help ? help->CurrentPage() : QString();
    });
    EXPECT_TRUE(page.startsWith(QStringLiteral("eclipse-maps.md"))) << page.toStdString();
  });
}
