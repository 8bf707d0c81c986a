// Places as a user meets them: a place added with its position typed the way it was
// copied from a map or a web page and used for a rise and set table, the keyboard in the
// place editor, and the search of the location database typed letter by letter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTableView>
#include <iterator>

#include "app/places/LocationDatabaseDialog.h"
#include "journeys/JourneyDriver.h"

using qv::journeys::Journey;
using qv::journeys::RunJourney;

namespace {

// The place of the active location database that is selected, as its list shows it
// ("Kyiv (Ukraine)"), or empty.
QString SelectedPlace(Journey& j) {
  return j.Read([] {
    auto* dialog = qobject_cast<qv::app::LocationDatabaseDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->CurrentRow() < 0) return QString();
    const QModelIndex row = dialog->Table()->currentIndex();
    const QAbstractItemModel* model = dialog->Table()->model();
    return model->index(row.row(), 1).data().toString() + QStringLiteral(" (") +
           model->index(row.row(), 0).data().toString() + QStringLiteral(")");
  });
}

// Opens the table settings (F9) and chooses rise and set, the last table type but the
// twilight table, with the keyboard.
void ChooseRiseAndSetTable(Journey& j) {
  j.Press(QStringLiteral("F9"));
  j.WaitForDialog(QStringLiteral("Table type"));
  QListWidget* list = j.Read([] { return QApplication::activeModalWidget()->findChild<QListWidget*>(); });
  ASSERT_TRUE(list);
  const QPoint first = j.Read([list] { return list->visualItemRect(list->item(0)).center(); });
  j.ClickAt(list, first);
  j.Press(QStringLiteral("End"));
  j.Press(QStringLiteral("Up"));
  j.Settle();
  EXPECT_TRUE(j.Read([list] { return list->currentItem()->text(); }).contains(QStringLiteral("ise")));
}

}  // namespace

// Madrid (40.4168 N, 3.7038 W) typed into "Add location" the way it was copied, chosen
// for the rise and set table of the Sun. The rows of each form are compared with those
// of the first one: the same position must give the same table.
struct TTypedPlace {
  const char* Name;
  const char* Latitude;
  const char* Longitude;
};

// Adds the place through the table settings (F9, Location) and calculates the rise and
// set table there; returns the first row's cells.
QString RiseAndSetTableOf(const TTypedPlace& form) {
  QString row;
  RunJourney([&](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    ChooseRiseAndSetTable(j);
    if (::testing::Test::HasFatalFailure()) return;
    j.ClickField(QStringLiteral("location"));
    j.WaitForDialog(QStringLiteral("Location database"));
    j.Click(QStringLiteral("Add..."));
    j.WaitForDialog(QStringLiteral("Add location"));
    j.ClickField(QStringLiteral("Country / Region"));
    j.Type(QStringLiteral("Spain"));
    j.Press(QStringLiteral("Return"));
    j.Type(QString::fromUtf8(form.Name));
    j.Press(QStringLiteral("Return"));
    j.Press(QStringLiteral("Return"));  // the continent stays "(not assigned)"
    j.Type(QString::fromUtf8(form.Latitude));
    j.Press(QStringLiteral("Return"));
    j.Type(QString::fromUtf8(form.Longitude));
    j.Press(QStringLiteral("Return"));
    j.Type(QStringLiteral("667"));
    j.Press(QStringLiteral("Return"));
    j.Type(QStringLiteral("1"));
    j.Press(QStringLiteral("Return"));
    EXPECT_EQ(j.ActiveWindowTitle(), QStringLiteral("Add location")) << form.Name;
    EXPECT_EQ(j.FieldText(QStringLiteral("Latitude")), QStringLiteral("40\u00B0 25' 00'' N")) << form.Name;
    EXPECT_EQ(j.FieldText(QStringLiteral("Longitude")), QStringLiteral("3\u00B0 42' 14'' W")) << form.Name;
    EXPECT_EQ(j.FieldText(QStringLiteral("Time zone")), QStringLiteral("+1:00"));
    j.Click(QStringLiteral("OK"));
    j.WaitForDialog(QStringLiteral("Location database"));
    EXPECT_EQ(SelectedPlace(j).toStdString(), std::string(form.Name) + " (Spain)");
    j.Click(QStringLiteral("OK"));
    j.WaitForDialog(QStringLiteral("Table type"));
    const QString location = j.FieldText(QStringLiteral("location"));
    EXPECT_TRUE(location.contains(QString::fromUtf8(form.Name))) << location.toStdString();
    j.Click(QStringLiteral("OK"));
    j.WaitForNoDialog();
    j.WaitForTable();
    ASSERT_GT(j.RowCount(), 0) << form.Name;
    for (int column = 0; column < j.ColumnCount(); ++column) row += j.Cell(0, column) + QLatin1Char('|');
  });
  return row;
}

TEST(Places, APlaceTypedEachCommonWayGivesTheSameRiseAndSetTable) {
  const TTypedPlace forms[] = {
      {"Madrid decimal", "40.4168 N", "3.7038 W"},
      {"Madrid signed", "40,4168", "-3,7038"},
      {"Madrid letters first", "N 40 25 0.48", "W 3 42 13.68"},
      {"Madrid marks", "40\u00B0" "25'00.48\"N", "3\u00B0" "42'13.68\"W"},
  };
  const QString first = RiseAndSetTableOf(forms[0]);
  ASSERT_FALSE(first.isEmpty());
  for (std::size_t i = 1; i < std::size(forms); ++i) EXPECT_EQ(RiseAndSetTableOf(forms[i]), first) << forms[i].Name;
}

// Return in the Continent box moves on to the latitude: it does not press OK, and OK
// with the position still empty is refused with a message.
TEST(Places, ReturnInTheContinentBoxMovesOnAndOkWaitsForThePosition) {
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    j.Menu(QStringLiteral("Settings"), QStringLiteral("Location..."));
    j.WaitForDialog(QStringLiteral("Location database"));
    j.Click(QStringLiteral("Add..."));
    j.WaitForDialog(QStringLiteral("Add location"));
    j.ClickField(QStringLiteral("Country / Region"));
    j.Type(QStringLiteral("Spain"));
    j.Press(QStringLiteral("Return"));
    j.Type(QStringLiteral("Madrid"));
    j.Press(QStringLiteral("Return"));
    EXPECT_EQ(j.FocusName(), QStringLiteral("Continent"));
    j.Press(QStringLiteral("Down"));
    j.Press(QStringLiteral("Return"));
    EXPECT_EQ(j.ActiveWindowTitle(), QStringLiteral("Add location"));
    EXPECT_EQ(j.FocusName(), QStringLiteral("Latitude"));
    EXPECT_EQ(j.FieldText(QStringLiteral("Continent")), QStringLiteral("Asia"));
    // A latitude in a form that does not read stays, with the accepted forms shown.
    j.Type(QStringLiteral("40 25 X"));
    j.Press(QStringLiteral("Return"));
    EXPECT_EQ(j.FocusName(), QStringLiteral("Longitude"));
    EXPECT_EQ(j.FieldText(QStringLiteral("Latitude")), QStringLiteral("40 25 X"));
    const QString shown = j.FieldText(QStringLiteral("fieldMessage"));
    EXPECT_TRUE(shown.contains(QStringLiteral("The latitude '40 25 X' does not read"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("33 52 7.7 S"))) << shown.toStdString();
    // OK is refused while it is there, and for a longitude not typed.
    j.Click(QStringLiteral("OK"));
    const QString refused = j.WaitForMessage();
    EXPECT_TRUE(refused.startsWith(QStringLiteral("The latitude '40 25 X' does not read"))) << refused.toStdString();
  });
}

TEST(Places, OkWaitsForThePositionOfANewPlace) {
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    j.Menu(QStringLiteral("Settings"), QStringLiteral("Location..."));
    j.WaitForDialog(QStringLiteral("Location database"));
    j.Click(QStringLiteral("Add..."));
    j.WaitForDialog(QStringLiteral("Add location"));
    j.ClickField(QStringLiteral("Country / Region"));
    j.Type(QStringLiteral("Spain"));
    j.Press(QStringLiteral("Return"));
    j.Type(QStringLiteral("Madrid"));
    j.Press(QStringLiteral("Return"));
    j.Press(QStringLiteral("Return"));
    j.Click(QStringLiteral("OK"));
    EXPECT_EQ(j.WaitForMessage(), QStringLiteral("The field 'Latitude' must have a value."));
  });
}

// The search typed letter by letter into the location database finds places by the
// names people use, and Return takes the best match.
TEST(Places, SearchByTheNamesPeopleUse) {
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    // From the table settings, whose location field then shows the place taken.
    j.Press(QStringLiteral("F9"));
    j.WaitForDialog(QStringLiteral("Table type"));
    j.ClickField(QStringLiteral("location"));
    j.WaitForDialog(QStringLiteral("Location database"));
    const struct {
      const char* typed;
      const char* selected;
    } cases[] = {
        {"Kiev", "Kyiv (Ukraine)"},
        {"Bombay", "Mumbai (India)"},
        {"McMurdo", "McMurdo Station (Antarctica)"},
        {"M\u00FCnchen", "Munich (Germany)"},
        {"St. Petersburg", "Saint Petersburg (Russia)"},
        {"Mexico", "Mexico City (Mexico)"},
        {"urich", "Z\u00FCrich (Switzerland)"},
    };
    for (const auto& c : cases) {
      j.ClickField(QStringLiteral("Search for"));
      j.Retype(QString::fromUtf8(c.typed));
      j.Settle();
      EXPECT_EQ(SelectedPlace(j).toStdString(), c.selected) << c.typed;
    }
    j.ClickField(QStringLiteral("Search for"));
    j.Retype(QStringLiteral("Kiev"));
    j.Press(QStringLiteral("Return"));
    j.WaitForDialog(QStringLiteral("Table type"));
    const QString location = j.FieldText(QStringLiteral("location"));
    EXPECT_TRUE(location.startsWith(QStringLiteral("Kyiv (Ukraine)"))) << location.toStdString();
  });
}
