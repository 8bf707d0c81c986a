// An observer in Quito (2850 m) enters the air pressure there, 730 mbar, in the
// refraction dialog of the local solar eclipses table and confirms with Return; a
// mistyped value is reported with what was typed and the dialog stays open for the
// correction.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>

#include "app/window/MainWindow.h"
#include "app/window/StatusPanelsBar.h"
#include "documents/DocumentFiles.h"
#include "documents/TableDocument.h"
#include "ephemeris/BodyCodes.h"
#include "journeys/JourneyDriver.h"
#include "observer/ObserverData.h"
#include "observer/TimeShiftMode.h"
#include "tables/TableTypes.h"
#include "time/Calendars.h"
#include "time/Numeric.h"

using qv::journeys::Journey;
using qv::journeys::JourneyOptions;
using qv::journeys::RunJourney;

namespace {

// A saved table of the solar eclipses seen from Quito, 2020..2030, in UT.
void WriteQuitoDocument(const QString& file) {
  qv::TTableDocument document;
  qv::TTableSettings& s = document.Settings;
  s.TableType = qv::ttSE;
  s.Body = qv::bcSun;
  s.TimeScale = qv::kTimeScaleUT;
  s.JDStart = static_cast<double>(qv::EpochToJD(2020.0L));
  s.JDStop = static_cast<double>(qv::EpochToJD(2030.0L));
  qv::TObserverData quito;
  quito.SetPlace("Quito");
  quito.SetGeoLatitude(qv::DegToRad(-0.22L));
  quito.SetGeoLongitude(qv::DegToRad(78.51L));  // west positive
  quito.SetGeoElevation(2850);
  quito.SetStdTimeZone(-5 * 3600);
  quito.SetDSTs("");
  s.Location = quito;
  qv::WriteTableDocumentFile(file.toStdString(), document);
}

// The status line's refraction panel, which a click opens the dialog from.
QWidget* RefractionPanel(Journey& j) {
  qv::app::MainWindow* window = j.Window();
  return j.Read([window]() -> QWidget* { return window->Status()->Panel(8); });
}

}  // namespace

// 730 typed and Return: the pressure is taken (below 850 mbar it reverted silently and
// Return closed the dialog with the old value).
TEST(MountainWeather, QuitosPressureTypedIntoTheRefractionDialog) {
  QTemporaryDir folder;
  const QString document = folder.filePath(QStringLiteral("quito.qtx"));
  WriteQuitoDocument(document);
  JourneyOptions options;
  options.Arguments = {document};
  RunJourney(
      [](Journey& j) {
        j.StartProgram();
        j.WaitForTable();
        QWidget* panel = RefractionPanel(j);
        ASSERT_TRUE(panel);
        j.ClickAt(panel, QPoint(5, 5));
        j.WaitForDialog(QStringLiteral("Refraction"));
        j.ClickField(QStringLiteral("Pressure [mbar]"));
        j.Retype(QStringLiteral("73O"));
        j.Press(QStringLiteral("Return"));
        const QString message = j.WaitForMessage();
        EXPECT_TRUE(message.contains(QStringLiteral("'73O' is not a numerical value."))) << message.toStdString();
        j.Click(QStringLiteral("OK"));  // the message's
        j.Settle();
        EXPECT_EQ(j.ActiveWindowTitle(), QStringLiteral("Refraction"));
        EXPECT_EQ(j.FieldText(QStringLiteral("Pressure [mbar]")), QStringLiteral("73O"));
        j.ClickField(QStringLiteral("Pressure [mbar]"));
        j.Retype(QStringLiteral("730"));
        j.Press(QStringLiteral("Return"));
        j.WaitForNoDialog();
        j.WaitForTable();
        j.ClickAt(panel, QPoint(5, 5));
        j.WaitForDialog(QStringLiteral("Refraction"));
        EXPECT_EQ(j.FieldText(QStringLiteral("Pressure [mbar]")), QStringLiteral("730 "));
        j.Press(QStringLiteral("Escape"));
        j.WaitForNoDialog();
      },
      options);
}
