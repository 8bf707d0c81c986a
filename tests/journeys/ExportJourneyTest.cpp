// Exports and reports as a user reads them: a table is opened from a saved document,
// written through File > Export... or printed to a PDF file, and the file is read back
// by an independent reader (Python's icalendar, json, csv, openpyxl; pdftotext) and
// checked against what the grid shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "journeys/JourneyDriver.h"

using qv::journeys::Journey;
using qv::journeys::JourneyStop;
using qv::journeys::RunJourney;

namespace {

// Madrid as the places store has it: 40° 24' 59" N, 3° 42' 09" W, 665 m, UT+1h with the
// European daylight-saving rule.
const char* const kMadrid =
    "<Place>Madrid (Spain)</Place><GeoLongitude>0.0646225608843</GeoLongitude>"
    "<GeoLatitude>0.705400997132</GeoLatitude><GeoElevation>665</GeoElevation>"
    "<StdTimeZone>3600</StdTimeZone><DSTs>202-003###203-010###199600000600\n</DSTs>";

// A table document as the program saves it: the settings that differ from the
// defaults, the rest taken from them.
QString Document(int tableType, double jdStart, double jdStop, int timeShiftMode, const QString& observer,
                 const QString& more = QString()) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QVTDocument><Major>3</Major><Minor>0</Minor>"
             "<Content>Quorvane Document File</Content><Settings><TableType>%1</TableType>"
             "<TimeRange><JDStart>%2</JDStart><JDStop>%3</JDStop></TimeRange><TimeScale>1</TimeScale>"
             "<TimeShiftMode>%4</TimeShiftMode><Observer>%5</Observer>%6</Settings></QVTDocument>\n")
      .arg(tableType)
      .arg(jdStart, 0, 'f', 1)
      .arg(jdStop, 0, 'f', 1)
      .arg(timeShiftMode)
      .arg(observer, more);
}

void WriteText(const QString& file, const QString& text) {
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw JourneyStop("cannot write " + file.toStdString());
  out.write(text.toUtf8());
}

// The desktop's window manager gives the main window back its activation when a
// dialog closes; the offscreen platform does not.
void BackToWindow(Journey& j) {
  j.WaitForNoDialog();
  j.Read([&j] {
    if (!QApplication::activeWindow()) j.Window()->activateWindow();
  });
  j.Settle();
}

// File > Open... with Qt's file dialog, then the table.
void OpenDocument(Journey& j, const QString& name) {
  j.Menu(QStringLiteral("File"), QStringLiteral("Open..."));
  j.ChooseFile(j.Path(name));
  j.WaitForNoDialog();
  j.WaitForTable(60000);
  BackToWindow(j);
}

// File > Export... to `name` of file type `type`; `answers` answer the questions that
// come before the file is written (Yes, No), the last message (where the file went, or
// whether to open it) is answered No / OK. Returns the texts of the messages shown.
QStringList Export(Journey& j, const QString& name, const QString& type, const QStringList& answers = {}) {
  j.Menu(QStringLiteral("File"), QStringLiteral("Export..."));
  j.ChooseFile(j.Path(name), type);
  QStringList messages;
  for (const QString& answer : answers) {
    messages << j.WaitForMessage();
    j.Click(answer);
  }
  messages << j.WaitForMessage(30000);
  if (messages.constLast().contains(QStringLiteral("Open it"))) j.Click(QStringLiteral("No"));
  else j.Press(QStringLiteral("Return"));
  BackToWindow(j);
  return messages;
}

// The data row whose first cell starts with `date` ("2025-09-07"); stops the journey
// when there is none.
int RowOf(Journey& j, const QString& date) {
  for (int row = 0; row < j.RowCount(); ++row)
    if (j.Cell(row, 0).startsWith(date)) return row;
  throw JourneyStop(("no row of " + date).toStdString());
}

// The column of `caption` (lower tier) under the group whose caption starts with `group`.
int ColumnUnder(Journey& j, const QString& group, const QString& caption) {
  for (int col = 0; col < j.ColumnCount(); ++col)
    if (j.Header(col, 0).startsWith(group) && j.Header(col, 1) == caption) return col;
  throw JourneyStop(("no column " + caption + " under " + group).toStdString());
}

// "20:12 *" -> minutes of the day (the daylight-saving mark dropped).
int MinutesOf(const QString& time) {
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d\\d):(\\d\\d)")).match(time);
  if (!m.hasMatch()) throw JourneyStop(("not a time: " + time).toStdString());
  return m.captured(1).toInt() * 60 + m.captured(2).toInt();
}

// File > Print..., the data table without preview, then the print dialog's file
// printer: the report as the PDF file `name`, read back by pdftotext.
QString PrintToPdf(Journey& j, const QString& name) {
  j.Menu(QStringLiteral("File"), QStringLiteral("Print..."));
  j.WaitForDialog(QStringLiteral("Print"));
  // Preview off (a click on its box): straight to the print dialog.
  QWidget* preview = j.Read([] { return QApplication::activeModalWidget()->findChild<QWidget*>(QStringLiteral("preview")); });
  if (!preview) throw JourneyStop("no Preview box in the print choice");
  j.ClickAt(preview, QPoint(8, j.Read([preview] { return preview->height() / 2; })));
  j.Click(QStringLiteral("OK"));
  j.WaitFor([] { return QApplication::activeModalWidget() &&
                        QApplication::activeModalWidget()->objectName() != QStringLiteral("printChoiceDialog"); },
            QStringLiteral("the print dialog"));
  j.Settle();
  j.ClickField(QStringLiteral("filename"));
  j.Retype(j.Path(name));
  j.Click(QStringLiteral("Print"));
  BackToWindow(j);
  return j.PdfText(name);
}

QJsonArray EventsOf(const QJsonValue& calendar) { return calendar.toObject().value(QStringLiteral("events")).toArray(); }

QJsonObject EventOn(const QJsonArray& events, const QString& utDate) {
  for (const QJsonValue& e : events)
    if (e.toObject().value(QStringLiteral("start")).toString().startsWith(utDate)) return e.toObject();
  return {};
}

const double kJD2025 = 2460676.5;  // 2025 January 1
const double kJD2030 = 2462502.5;  // 2030 January 1

}  // namespace

// The lunar eclipses seen from Madrid, daylight saving on, exported to a calendar: every
// time of the description is labelled with the table's zone and has its UT beside it,
// the calendar's instant is the grid's time in UT, an eclipse the Moon is below the
// horizon for says so, and the user can leave such eclipses out.
TEST(ExportJourney, LunarEclipsesFromMadridToICalendarInUT) {
  RunJourney([](Journey& j) {
    WriteText(j.Path(QStringLiteral("madrid.qtx")), Document(8, kJD2025, kJD2030, 3, QString::fromLatin1(kMadrid)));
    j.StartProgram();
    j.WaitForTable();
    OpenDocument(j, QStringLiteral("madrid.qtx"));
    const int total = RowOf(j, QStringLiteral("2025-09-07"));
    const int maximum = ColumnUnder(j, QStringLiteral("Maximum"), QStringLiteral("Time"));
    const QString shown = j.Cell(total, maximum);  // "20:12 *": Madrid summer time, UT+2h
    ASSERT_TRUE(shown.endsWith(QStringLiteral("*"))) << shown.toStdString();

    // All events: the one below the horizon is kept and marked.
    const QStringList asked = Export(j, QStringLiteral("madrid.ics"), QStringLiteral("iCalendar"), {QStringLiteral("No")});
    EXPECT_TRUE(asked.constFirst().contains(QStringLiteral("cannot be seen from Madrid"))) << asked.constFirst().toStdString();
    const QJsonArray events = EventsOf(j.ReadFile(QStringLiteral("ics"), QStringLiteral("madrid.ics")));
    ASSERT_EQ(events.size(), j.RowCount());
    const QJsonObject september = EventOn(events, QStringLiteral("2025-09-07"));
    ASSERT_FALSE(september.isEmpty());
    const QString start = september.value(QStringLiteral("start")).toString();  // "2025-09-07T18:11:48Z"
    const int startMinute = MinutesOf(start.mid(11)) + (start.mid(17, 2).toInt() >= 30 ? 1 : 0);
    EXPECT_EQ(startMinute + 120, MinutesOf(shown)) << start.toStdString() << " vs " << shown.toStdString();
    const QString description = september.value(QStringLiteral("description")).toString();
    EXPECT_TRUE(description.contains(QStringLiteral("UT+1h (* daylight saving time)"))) << description.toStdString();
    const QString utOfShown = QStringLiteral("%1:%2 UT")
                                  .arg((MinutesOf(shown) - 120) / 60, 2, 10, QLatin1Char('0'))
                                  .arg((MinutesOf(shown) - 120) % 60, 2, 10, QLatin1Char('0'));
    EXPECT_TRUE(description.contains(shown + QStringLiteral(" (2025-09-07 ") + utOfShown + QLatin1Char(')')))
        << description.toStdString();
    // No time of the table passes for UT.
    EXPECT_FALSE(description.contains(QStringLiteral("(UT):"))) << description.toStdString();
    EXPECT_EQ(september.value(QStringLiteral("summary")).toString().indexOf(QStringLiteral("not visible")), -1);

    // 2028 July 6: the Moon below the horizon during the whole partial phase.
    const int hidden = RowOf(j, QStringLiteral("2028-07-06"));
    const int partialEnds = ColumnUnder(j, QStringLiteral("Partial phase ends"), QStringLiteral("Time")) + 1;
    ASSERT_TRUE(j.Cell(hidden, partialEnds).startsWith(QLatin1Char('-'))) << j.Cell(hidden, partialEnds).toStdString();
    const QJsonObject july = EventOn(events, QStringLiteral("2028-07-06"));
    const QString summary = july.value(QStringLiteral("summary")).toString();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Partial lunar eclipse")) &&
                summary.endsWith(QStringLiteral("(not visible from Madrid)")))
        << summary.toStdString();

    // Once more, leaving out what cannot be seen.
    Export(j, QStringLiteral("madrid.ics"), QStringLiteral("iCalendar"), {QStringLiteral("Yes"), QStringLiteral("Yes")});
    const QJsonArray seen = EventsOf(j.ReadFile(QStringLiteral("ics"), QStringLiteral("madrid.ics")));
    EXPECT_EQ(seen.size(), events.size() - 1);
    EXPECT_TRUE(EventOn(seen, QStringLiteral("2028-07-06")).isEmpty());
    EXPECT_FALSE(EventOn(seen, QStringLiteral("2025-09-07")).isEmpty());
  });
}

// The same table as JSON and CSV: a contact or phase the eclipse does not have is null
// in JSON (not a made-up Julian day or altitude), and no CSV cell keeps the grid's
// padding blanks; every other CSV cell is the grid's text.
TEST(ExportJourney, EclipseTableToJsonAndCsvWithoutMadeUpValues) {
  RunJourney([](Journey& j) {
    WriteText(j.Path(QStringLiteral("madrid.qtx")), Document(8, kJD2025, kJD2030, 3, QString::fromLatin1(kMadrid)));
    j.StartProgram();
    j.WaitForTable();
    OpenDocument(j, QStringLiteral("madrid.qtx"));
    const int penumbral = RowOf(j, QStringLiteral("2027-02-21"));
    const int total = RowOf(j, QStringLiteral("2025-09-07"));
    const int u1 = ColumnUnder(j, QStringLiteral("Partial phase begins"), QStringLiteral("Time"));
    const int u1Altitude = u1 + 1;  // "Moon alt." beside it
    const int maximum = ColumnUnder(j, QStringLiteral("Maximum"), QStringLiteral("Time"));
    const int totalDuration = j.ColumnOf(QStringLiteral("of total phs."));
    ASSERT_GE(totalDuration, 0);
    ASSERT_EQ(j.Cell(penumbral, u1).trimmed(), QStringLiteral("---"));

    Export(j, QStringLiteral("madrid.json"), QStringLiteral("JSON"));
    const QJsonArray columns =
        j.ReadFile(QStringLiteral("json"), QStringLiteral("madrid.json")).toObject().value(QStringLiteral("columns")).toArray();
    auto value = [&](int id, int row) {
      for (const QJsonValue& c : columns)
        if (c.toObject().value(QStringLiteral("id")).toInt() == id)
          return c.toObject().value(QStringLiteral("values")).toArray().at(row);
      throw JourneyStop("no column " + std::to_string(id) + " in the JSON file");
    };
    for (int col : {u1, u1Altitude, totalDuration})
      EXPECT_TRUE(value(col, penumbral).isNull()) << "column " << col << ": " << value(col, penumbral).toDouble();
    for (int col : {u1, u1Altitude, maximum, totalDuration})
      EXPECT_TRUE(value(col, total).isDouble()) << "column " << col;
    // The Julian day of the total eclipse's maximum: 2025-09-07 about 18:12 UT.
    EXPECT_NEAR(value(maximum, total).toDouble(), 2460926.2583, 0.002);

    Export(j, QStringLiteral("madrid.csv"), QStringLiteral("Comma"));
    const QJsonArray rows = j.ReadFile(QStringLiteral("csv"), QStringLiteral("madrid.csv")).toObject().value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), j.RowCount() + 2);
    for (int row = 0; row < j.RowCount(); ++row) {
      const QJsonArray cells = rows.at(row + 2).toArray();
      ASSERT_EQ(cells.size(), j.ColumnCount());
      for (int col = 0; col < j.ColumnCount(); ++col) {
        const QString cell = cells.at(col).toString();
        EXPECT_FALSE(cell.endsWith(QLatin1Char(' '))) << "row " << row << " column " << col << ": \"" << cell.toStdString() << "\"";
        QString grid = j.Cell(row, col);
        grid.replace(QRegularExpression(QStringLiteral(" +(\r?\n)")), QStringLiteral("\\1"));
        EXPECT_EQ(cell, grid.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
            << "row " << row << " column " << col;
      }
    }
  });
}

// A filter that leaves no eclipse: the grid and the status line say so.
TEST(ExportJourney, AFilterThatLeavesNoRowsSaysSo) {
  RunJourney([](Journey& j) {
    // Total lunar eclipses of 2000..2010 with an umbral magnitude above 3: none.
    WriteText(j.Path(QStringLiteral("none.qtx")),
              Document(6, 2451544.5, 2455197.5, 0, QString(),
                       QStringLiteral("<Filter><IsFiltered>True</IsFiltered><Type0>False</Type0><Type1>False</Type1>"
                                      "<Type2>True</Type2><Type3>False</Type3><Saros></Saros>"
                                      "<Magnitude>3</Magnitude></Filter>")));
    j.StartProgram();
    j.WaitForTable();
    OpenDocument(j, QStringLiteral("none.qtx"));
    ASSERT_EQ(j.RowCount(), 0);
    const QString note = j.Read([&j] { return j.Window()->Grid()->Note(); });
    EXPECT_TRUE(note.startsWith(QStringLiteral("No eclipse of 2000.00 - 2010.00 matches the filter [T]")))
        << note.toStdString();
    EXPECT_TRUE(j.StatusTexts().contains(note)) << j.StatusTexts().join(QStringLiteral(" | ")).toStdString();
    // The note goes when the filter lets eclipses through again: the same range unfiltered.
    WriteText(j.Path(QStringLiteral("all.qtx")), Document(6, 2451544.5, 2455197.5, 0, QString()));
    OpenDocument(j, QStringLiteral("all.qtx"));
    ASSERT_GT(j.RowCount(), 0);
    EXPECT_TRUE(j.Read([&j] { return j.Window()->Grid()->Note(); }).isEmpty());
  });
}

// A rise/set table of Quito in the almanac convention exported to a spreadsheet: the
// sheet's header names the convention, the times are date-time cells on the row's
// date showing the grid's text, azimuths numbers of degrees, the day's length a
// duration; and a wide table (Mars oppositions) prints in landscape on enough pages
// across to stay at 60 % or more.
TEST(ExportJourney, RiseSetInTheAlmanacConventionToASpreadsheet) {
  RunJourney([](Journey& j) {
    const QString quito = QStringLiteral(
        "<Place>Quito (Ecuador)</Place><GeoLongitude>1.37051979513</GeoLongitude>"
        "<GeoLatitude>-0.00401076662108</GeoLatitude><GeoElevation>2854</GeoElevation>"
        "<StdTimeZone>-18000</StdTimeZone><DSTs></DSTs>");
    // The month range of a rise/set table: March 2026.
    QString text = Document(11, kJD2025, kJD2030, 2, quito,
                            QStringLiteral("<Body>10</Body><RCS><Mode>3</Mode></RCS>"
                                           "<Format><TimeFmt>2</TimeFmt><AngleFmt>0</AngleFmt><TimeSpanFmt>1</TimeSpanFmt>"
                                           "</Format>"));
    text.replace(QStringLiteral("</JDStop>"),
                 QStringLiteral("</JDStop><RCS><YearStart>2026</YearStart><YearStop>2026</YearStop><MonthStart>3</MonthStart>"
                                "<MonthStop>3</MonthStop><NumMonths>1</NumMonths><NumDays>31</NumDays></RCS>"));
    WriteText(j.Path(QStringLiteral("quito.qtx")), text);
    j.StartProgram();
    j.WaitForTable();
    OpenDocument(j, QStringLiteral("quito.qtx"));
    ASSERT_EQ(j.RowCount(), 31);
    const QString tableTitle = j.Read([&j] {
      for (QDockWidget* dock : j.Window()->findChildren<QDockWidget*>())
        if (dock->widget() && (dock->widget()->objectName() == QStringLiteral("grid") ||
                               dock->widget()->findChild<QWidget*>(QStringLiteral("grid"))))
          return dock->windowTitle();
      return QString();
    });
    EXPECT_TRUE(tableTitle.contains(QStringLiteral("(almanac convention: upper limb 34' below the horizon, dip for 2854 m)")))
        << tableTitle.toStdString();
    EXPECT_TRUE(j.StatusTexts().join(QLatin1Char('|')).contains(QStringLiteral("almanac convention")))
        << j.StatusTexts().join(QLatin1Char('|')).toStdString();
    const int rise = ColumnUnder(j, QStringLiteral("Rise"), QStringLiteral("Time"));
    const int azimuth = ColumnUnder(j, QStringLiteral("Rise"), QStringLiteral("Time")) + 1;
    const int length = j.ColumnCount() - 1;  // Set-Rise
    const QString riseShown = j.Cell(0, rise).section(QLatin1Char('\n'), 0, 0).trimmed();     // "06:16"
    const QString jdShown = j.Cell(0, rise).section(QLatin1Char('\n'), 1, 1).trimmed();       // "2461100.969"
    const QString azimuthShown = j.Cell(0, azimuth).trimmed();                                  // "277° 30'"
    const QString lengthShown = j.Cell(0, length).trimmed();                                    // "12:21"

    Export(j, QStringLiteral("quito.xlsx"), QStringLiteral("Excel"));
    const QJsonObject sheet =
        j.ReadFile(QStringLiteral("xlsx"), QStringLiteral("quito.xlsx")).toObject().value(QStringLiteral("sheets")).toArray().at(0).toObject();
    const QJsonArray first = sheet.value(QStringLiteral("rows")).toArray().at(2).toArray();
    auto cellOf = [&](const QString& header) {
      // The sheet's columns: a grid column of instants over Julian days takes two.
      const QJsonArray captions = sheet.value(QStringLiteral("rows")).toArray().at(1).toArray();
      for (int c = 0; c < captions.size(); ++c)
        if (captions.at(c).toObject().value(QStringLiteral("v")).toString() == header) return c;
      return -1;
    };
    const int riseCell = cellOf(QStringLiteral("Time"));
    ASSERT_GE(riseCell, 0);
    const QJsonObject riseValue = first.at(riseCell).toObject();
    EXPECT_EQ(riseValue.value(QStringLiteral("t")).toString(), QStringLiteral("d"));
    EXPECT_EQ(riseValue.value(QStringLiteral("v")).toString(), QStringLiteral("2026-03-01T") + riseShown + QStringLiteral(":00"));
    EXPECT_EQ(riseValue.value(QStringLiteral("fmt")).toString(), QStringLiteral("hh:mm"));
    const QJsonObject jd = first.at(riseCell + 1).toObject();
    EXPECT_EQ(QString::number(jd.value(QStringLiteral("v")).toDouble(), 'f', 3), jdShown);
    const QJsonObject az = first.at(riseCell + 2).toObject();
    ASSERT_EQ(az.value(QStringLiteral("t")).toString(), QStringLiteral("n"));
    const QRegularExpressionMatch dm =
        QRegularExpression(QStringLiteral("(\\d+)\\x{00B0} (\\d+)'")).match(azimuthShown);
    ASSERT_TRUE(dm.hasMatch()) << azimuthShown.toStdString();
    EXPECT_NEAR(az.value(QStringLiteral("v")).toDouble(), dm.captured(1).toDouble() + dm.captured(2).toDouble() / 60, 1e-9);
    const QJsonObject day = first.at(first.size() - 1).toObject();
    EXPECT_NEAR(day.value(QStringLiteral("v")).toDouble() * 1440, MinutesOf(lengthShown), 1e-6);
    EXPECT_TRUE(day.value(QStringLiteral("fmt")).toString().contains(QStringLiteral("[hh]:mm")));

    // Mars oppositions 1900..2100: 28 columns, wider than a landscape page.
    WriteText(j.Path(QStringLiteral("mars.qtx")),
              Document(3, 2415020.5, 2488069.5, 0, QString(), QStringLiteral("<Body>3</Body>"))
                  .replace(QStringLiteral("<TimeScale>1</TimeScale>"), QStringLiteral("<TimeScale>0</TimeScale>")));
    OpenDocument(j, QStringLiteral("mars.qtx"));
    ASSERT_GE(j.ColumnCount(), 25);
    Export(j, QStringLiteral("mars.xlsx"), QStringLiteral("Excel"));
    const QJsonObject wide =
        j.ReadFile(QStringLiteral("xlsx"), QStringLiteral("mars.xlsx")).toObject().value(QStringLiteral("sheets")).toArray().at(0).toObject();
    EXPECT_TRUE(wide.value(QStringLiteral("landscape")).toBool());
    EXPECT_TRUE(wide.value(QStringLiteral("fit_to_page")).toBool());
    // The grid's width in pixels over the pages across: at 60 % or more of its size.
    const int gridWidth = j.Read([&j] {
      int width = 0;
      for (int c = 0; c < j.Window()->Grid()->model()->columnCount(); ++c) width += j.Window()->Grid()->columnWidth(c);
      return width;
    });
    const int across = wide.value(QStringLiteral("fit_width")).toInt();
    const double landscapePixels = (297.0 - 35.56) / 25.4 * 96.0;
    EXPECT_GE(across * landscapePixels / gridWidth, 0.6) << across << " pages for " << gridWidth << " pixels";
  });
}

// The Madrid eclipses printed to a PDF file through the print dialog: the report's
// header explains the daylight-saving mark, spaces the location evenly and explains
// the marks that keep the grid's dimmed and highlighted cells on paper; the times on
// paper are the grid's.
TEST(ExportJourney, LunarEclipsesFromMadridPrintedToPdf) {
  RunJourney([](Journey& j) {
    WriteText(j.Path(QStringLiteral("madrid.qtx")), Document(8, kJD2025, kJD2030, 3, QString::fromLatin1(kMadrid)));
    j.StartProgram();
    j.WaitForTable();
    OpenDocument(j, QStringLiteral("madrid.qtx"));
    const int total = RowOf(j, QStringLiteral("2025-09-07"));
    const QString shown = j.Cell(total, ColumnUnder(j, QStringLiteral("Maximum"), QStringLiteral("Time"))).trimmed();
    const QString text = PrintToPdf(j, QStringLiteral("madrid.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Times in UT+1h (* daylight saving time)"))) << text.left(600).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(40° 24' N, 3° 42' W)")) || text.contains(QStringLiteral("(40° 25' N, 3° 42' W)")))
        << text.left(600).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Key: grey italics: the Moon below the horizon; bold: total eclipse")))
        << text.left(800).toStdString();
    EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
  });
}

// The solar eclipse canon of 2000..2100: its Remark column, filled in a few rows only,
// is fitted beside the others (wrapped) instead of taking every other page.
TEST(ExportJourney, SolarCanonPrintedWithoutPagesOfRemarksOnly) {
  RunJourney([](Journey& j) {
    WriteText(j.Path(QStringLiteral("canon.qtx")),
              Document(5, 2451544.5, 2488069.5, 0, QString())
                  .replace(QStringLiteral("<TimeScale>1</TimeScale>"), QStringLiteral("<TimeScale>0</TimeScale>")));
    j.StartProgram();
    j.WaitForTable();
    OpenDocument(j, QStringLiteral("canon.qtx"));
    const int remark = j.ColumnOf(QStringLiteral("Remark"));
    ASSERT_GE(remark, 0);
    QString firstRemark;
    for (int row = 0; row < j.RowCount() && firstRemark.isEmpty(); ++row) firstRemark = j.Cell(row, remark).trimmed();
    ASSERT_FALSE(firstRemark.isEmpty());
    const QString text = PrintToPdf(j, QStringLiteral("canon.pdf"));
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // No band of columns: every page holds the instants and the remarks together.
    EXPECT_FALSE(text.contains(QStringLiteral("columns 2 of"))) << text.left(400).toStdString();
    int withBoth = 0;
    for (const QString& page : pages)
      if (page.contains(QStringLiteral("Remark")) && page.contains(QStringLiteral("Instant of greatest eclipse"))) ++withBoth;
    EXPECT_EQ(withBoth, static_cast<int>(pages.size()));
    // The remark's words are on paper (wrapped over lines).
    EXPECT_TRUE(text.contains(firstRemark.section(QLatin1Char(' '), 0, 0))) << firstRemark.toStdString();
  });
}
