// A first start without an event catalogue: the user answers "No" to the question and
// later finds the way to a table: F9 > OK offers the build again, and File > Event
// catalogue... shows that none is in use, builds one (with the time left and Cancel) or
// takes a catalogue file the user already has, which is kept for the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QProgressDialog>

#include "journeys/JourneyDriver.h"

using qv::journeys::Journey;
using qv::journeys::JourneyOptions;
using qv::journeys::RunJourney;

namespace {

// The text of the catalogue build's progress window while it shows; empty otherwise (on
// the toolkit's thread).
QString BuildProgressText() {
  auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
  return progress && progress->isVisible() ? progress->labelText() : QString();
}

// The text of a label of the active window by object name (on the toolkit's thread).
QString LabelText(const char* name) {
  QWidget* window = QApplication::activeModalWidget();
  auto* label = window ? window->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
  return label ? label->text() : QString();
}

}  // namespace

TEST(FirstStart, NoToTheCatalogueThenCalculateAndTheCatalogueCommandLeadToATable) {
  JourneyOptions options;
  options.WithCatalogue = false;
  RunJourney([](Journey& j) {
    // A catalogue the user was given, in a folder of their own.
    QDir().mkpath(j.Path(QStringLiteral("catalogues")));
    const QString own = j.Path(QStringLiteral("catalogues/events 1900-2100.db"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_JOURNEY_CATALOGUE), own));
    const QString usual = j.Path(QStringLiteral(".local/share/Quorvane/qvt.db"));

    j.StartProgram();
    const QString question = j.WaitForMessage();
    EXPECT_TRUE(question.contains(QStringLiteral("There is no event catalogue yet."))) << question.toStdString();
    EXPECT_TRUE(question.contains(usual)) << question.toStdString();
    j.Click(QStringLiteral("No"));
    const QString without = j.WaitForMessage();
    EXPECT_TRUE(without.contains(QStringLiteral("File > Event catalogue..."))) << without.toStdString();
    j.Press(QStringLiteral("Return"));
    j.WaitForNoDialog();

    // F9 > OK: the build is offered again instead of a dead end.
    j.Press(QStringLiteral("F9"));
    j.WaitForDialog();
    j.Press(QStringLiteral("Return"));
    const QString offer = j.WaitForMessage();
    EXPECT_TRUE(offer.contains(QStringLiteral("Build it now into")) && offer.contains(usual)) << offer.toStdString();
    j.Click(QStringLiteral("No"));
    j.WaitForMessage();
    j.Press(QStringLiteral("Return"));
    j.WaitForNoDialog();

    // File > Event catalogue...: none in use; a build shows the time left and stops on
    // Cancel without leaving a file.
    j.Menu(QStringLiteral("File"), QStringLiteral("Event catalogue..."));
    j.WaitForDialog(QStringLiteral("Event catalogue"));
    EXPECT_TRUE(j.FieldText(QStringLiteral("catalogueFile")).startsWith(QStringLiteral("None")))
        << j.FieldText(QStringLiteral("catalogueFile")).toStdString();
    j.Click(QStringLiteral("Build..."));
    const QString build = j.WaitForMessage();
    EXPECT_TRUE(build.contains(usual)) << build.toStdString();
    j.Click(QStringLiteral("Yes"));
    j.WaitFor([] { return !BuildProgressText().isEmpty(); }, QStringLiteral("the build's progress window"));
    // "Estimating the time left..." at first; from 5 % of the work on "About 25 s left"
    // and the like.
    j.WaitFor([] { return BuildProgressText().contains(QStringLiteral("About")); }, QStringLiteral("the time left"),
              60000);
    j.Click(QStringLiteral("Cancel"));
    const QString cancelled = j.WaitForMessage(20000);
    EXPECT_TRUE(cancelled.contains(QStringLiteral("not built"))) << cancelled.toStdString();
    j.Press(QStringLiteral("Return"));
    j.WaitForDialog(QStringLiteral("Event catalogue"));
    EXPECT_FALSE(QFileInfo::exists(usual));
    EXPECT_EQ(QDir(QFileInfo(usual).path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // Choose file...: the user's own catalogue is taken, and the table comes from it.
    j.Click(QStringLiteral("Choose file..."));
    j.ChooseFile(own);
    j.WaitFor([own] { return LabelText("catalogueFile") == own; },
              QStringLiteral("the chosen catalogue in use"), 20000);
    EXPECT_TRUE(j.FieldText(QStringLiteral("catalogueContents")).contains(QStringLiteral("Years 1900 to 2100")))
        << j.FieldText(QStringLiteral("catalogueContents")).toStdString();
    j.Click(QStringLiteral("Close"));
    j.WaitForNoDialog();
    j.WaitForTable();
    EXPECT_EQ(j.RowCount(), 101);  // the seasons of 1900..2000
    j.QuitProgram();

    // The choice is kept for the next start.
    const QJsonValue configuration = j.ReadFile(QStringLiteral("xml"), QStringLiteral(".config/Quorvane/qvt.ini"));
    EXPECT_TRUE(configuration[QStringLiteral("texts")].toArray().contains(own));
    j.StartProgram();
    j.WaitForTable();
    EXPECT_FALSE(j.ModalOpen());
    EXPECT_EQ(j.RowCount(), 101);
  }, options);
}
