/*
 * Checks the XML table document and its files. Writing a TTableDocument and reading the text back
 * gives the same text for every table type, in a fixed element order. A document holding only its
 * version and content gives defaults, or keeps the values of the current document passed in. Wrong
 * versions, wrong contents and out-of-range hand edits are refused with messages that begin with
 * the element path. The file functions report missing, damaged and unreadable files differently,
 * leave nothing behind when saving fails, and drop control characters. ReadText, WithValue and
 * SampleDocument build the inputs the tests share.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "documents/DocumentFiles.h"
#include "documents/TableDocument.h"
#include "tables/TableTypeDialogModel.h"
#include "tables/TableTypes.h"
#include "time/MonthRange.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The root element's name is not checked. Only Major 3, Minor 0 and the content text decide
// whether a document is accepted.
const char* const kMinimal =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<AnyName><Major>3</Major><Minor>0</Minor><Content>Quorvane Document File</Content></AnyName>\n";

// The parse itself must succeed, so only ReadTableDocument can refuse the text. It throws
// EDocumentError, and values the text lacks come from `current`.
TTableDocument ReadText(const std::string& text, const TTableDocument& current = {}) {
  pugi::xml_document xml;
  EXPECT_TRUE(xml.load_string(text.c_str())) << text;
  return ReadTableDocument(xml.document_element(), current);
}

// The message of reading `text`, empty when it was read.
std::string ReadMessage(const std::string& text) {
  // Only EDocumentError is caught. Any other exception leaves the function and fails the test.
  try {
    ReadText(text);
  } catch (const EDocumentError& e) {
    return e.what();
  }
  return {};
}

// A written document with the value at `path` ("Settings/TableType") replaced.
std::string WithValue(const std::string& path, const std::string& value) {
  pugi::xml_document xml;
  // The default document is the base, so every value except the replaced one is valid. A refusal
  // can then only come from the replaced value.
  xml.load_string(TableDocumentText(TTableDocument()).c_str());
  pugi::xml_node node = xml.document_element().first_element_by_path(path.c_str());
  // With a path the writer does not produce, the node is null and setting its text does nothing.
  // The unchanged document would then read without error and fail the caller's message check.
  EXPECT_TRUE(node) << path;
  node.text().set(value.c_str());
  std::ostringstream out;
  xml.save(out);
  return out.str();
}

// A document of each table type as the table-type dialog makes it, with every other
// kind of value away from its default.
TTableDocument SampleDocument(TTableType type) {
  // The dialog model picks the body, equinox and other values that belong to the chosen type. The
  // values set below are then moved away from their defaults.
  TTableTypeDialogModel model{TTableSettings()};
  model.SelectType(type);
  TTableDocument d;
  d.Settings = model.Settings();
  TTableSettings& s = d.Settings;
  s.JDStart = 2433282.5;
  s.JDStop = 2469807.5;
  s.RCSRange = {2024, 3, 14, 0, 0, 0};
  // The third field counts months. March 2024 plus 14 months runs to April 2025: 306 days in 2024
  // and 120 in 2025 give the 426 days checked after reading.
  CompleteMonthRange(s.RCSRange);
  // Types from ttSE onward get UT and earlier ones TD, so both time scales are written and read.
  s.TimeScale = type >= ttSE ? kTimeScaleUT : kTimeScaleTD;
  s.TimeShiftMode = tsmSTZDST;
  // Angle brackets, an ampersand and quotes check that the place name is escaped in XML and comes
  // back unchanged.
  s.Location.SetPlace("Wien <AT> & \"Umgebung\"");
  // The coordinates have twelve significant digits, as many as the float format writes, so the
  // text round trip does not round them.
  s.Location.SetGeoLongitude(-0.285116395135L);
  s.Location.SetGeoLatitude(0.843302659266L);
  s.Location.SetGeoElevation(171);
  s.Location.SetTemperature(-5.5);
  s.Location.SetPressure(990);
  s.Location.SetHumidity(75);
  s.Location.SetSnellenRatio(1.2);
  s.Location.SetStdTimeZone(3600);
  // Two lines joined by CR LF. The round-trip test compares them after reading.
  s.Location.SetDSTs("203-003###203-010###199600000600\r\n203-003###203-010###200100000600");
  s.RCSMode = amCriticalAlt;
  s.RCSCA[3] = -0.5;
  s.EclipseFilter = {true, "130,131", 0.25, {true, false, true, false}};
  s.ReferenceFrame = rfEcliptical;
  s.AzimuthMode = amNorth;
  s.TimeFmt = tfDate;
  s.AngleFmt = afDecimal;
  s.TimeSpanFmt = tsfDHMS;
  s.RAFmt = rafSexagesimal;
  s.MoonDistFmt = mdfRadii;
  d.DeltaTFile = "Espenak-Meeus 2006";
  d.UseInternalDeltaTTable = false;
  d.Chart = {0x00F0F0F0, 0x00000080, 0x00008000, 7, 9, 0x00A0A0A0, gsLines, cmmNone};
  d.PlotInfo.TableType = type;
  d.PlotInfo.IDX = 1;
  d.PlotInfo.IDY = 3;
  d.PlotInfo.Caption = "Longitude";
  d.PlotInfo.DataUnit = "deg";
  d.PlotInfo.Marker = 5;
  d.PlotInfo.LineStyle = psDash;
  d.PlotInfo.LineWidth = 2;
  d.PlotInfo.Detect360 = false;
  d.Regression.ShowRegressionLine = true;
  d.Regression.Order = 2;
  d.Regression.Epoch = 2415020.5;
  d.Regression.UnitOfTime = 365.25;
  d.Regression.LineColor = 0x0000FF00;
  d.Regression.LineWidth = 3;
  d.GridRow = 17;
  d.GridCol = 4;
  // The layout state is opaque text and must come back byte for byte.
  d.LayoutState = "AAAA/wAAAAD9AAAAAg==";
  return d;
}

TEST(TableDocumentTest, EveryTableTypeRoundTrips) {
  for (int type = 0; type < kTableTypeCount; ++type) {
    SCOPED_TRACE(type);
    const TTableDocument written = SampleDocument(static_cast<TTableType>(type));
    const std::string text = TableDocumentText(written);
    const TTableDocument read = ReadText(text);
    // Written again, the document is the same text: every value came back.
    EXPECT_EQ(TableDocumentText(read), text);
    const TTableSettings& s = read.Settings;
    EXPECT_EQ(s.TableType, type);
    EXPECT_EQ(s.Body, written.Settings.Body);
    EXPECT_EQ(s.Equinox, written.Settings.Equinox);
    EXPECT_EQ(s.JDStart, 2433282.5);
    EXPECT_EQ(s.RCSRange.NumDays, 426);
    EXPECT_EQ(s.TimeScale, written.Settings.TimeScale);
    EXPECT_EQ(s.Location.GetPlace(), written.Settings.Location.GetPlace());
    EXPECT_EQ(s.Location.GetDSTs(), written.Settings.Location.GetDSTs());
    EXPECT_NEAR(static_cast<double>(s.Location.GetGeoLatitude()), 0.843302659266, 1e-15);
    EXPECT_EQ(s.EclipseFilter, written.Settings.EclipseFilter);
    EXPECT_EQ(s.MoonDistFmt, mdfRadii);
    EXPECT_EQ(read.PlotInfo.Caption, "Longitude");
    EXPECT_EQ(read.Regression.Order, 2);
    EXPECT_EQ(read.GridRow, 17);
    EXPECT_EQ(read.LayoutState, written.LayoutState);
  }
}

TEST(TableDocumentTest, WrittenInTheFixedStructure) {
  const std::string text = TableDocumentText(TTableDocument());
  // rfind with position 0 tests whether the text starts with the given prefix. Here that means the
  // declaration, the root QVTDocument, two-space indentation and the DeltaT section first.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QVTDocument>\n  <Major>3</Major>\n"
                       "  <Minor>0</Minor>\n  <Content>Quorvane Document File</Content>\n  <DeltaT>\n"
                       "    <DeltaTFile>JPL HORIZONS</DeltaTFile>\n    <UseInternalDeltaTTable>True",
                       0),
            0u)
      << text;
  pugi::xml_document xml;
  xml.load_string(text.c_str());
  std::string order;
  // A space follows every name, hence the trailing space in the expected order.
  for (pugi::xml_node child : xml.document_element().children()) order += std::string(child.name()) + " ";
  EXPECT_EQ(order, "Major Minor Content DeltaT Settings Chart PlotInfo Regression Grid Docking ");
  // The default grid colour and start date, written in their document forms.
  EXPECT_STREQ(xml.document_element().first_element_by_path("Chart/GridColor").text().get(), "$00C0C0C0");
  EXPECT_STREQ(xml.document_element().first_element_by_path("Settings/TimeRange/JDStart").text().get(), "2415020.5");
}

TEST(TableDocumentTest, OnlyVersionAndContentGiveAllDefaults) {
  const TTableDocument d = ReadText(kMinimal);
  EXPECT_EQ(d.Settings.TableType, ttEquinoxesAndSolstices);
  EXPECT_EQ(d.Settings.Body, bcSun);
  EXPECT_EQ(d.Settings.JDStart, 2415020.5);
  EXPECT_EQ(d.Settings.JDStop, 2451544.5);
  EXPECT_EQ(d.Settings.ReferenceFrame, rfEcliptical);
  EXPECT_EQ(d.Settings.Location.GetPlace(), "Berlin (Germany)");
  EXPECT_EQ(d.Settings.Location.GetStdTimeZone(), 3600);
  EXPECT_EQ(d.DeltaTFile, "JPL HORIZONS");
  EXPECT_EQ(d.PlotInfo.Marker, 23);
  EXPECT_TRUE(d.PlotInfo.Detect360);
  EXPECT_EQ(d.GridRow, 2);
  EXPECT_TRUE(d.LayoutState.empty());
}

TEST(TableDocumentTest, OtherVersionsAndContentsAreRefusedWithTheirMessages) {
  // A missing Major or Minor reads as 0, so the message shows 0.0. The version is checked before
  // the content, which is why the third case, with no content, still gets the version message.
  const std::pair<std::string, std::string> cases[] = {
      {"<D><Major>3</Major><Minor>1</Minor><Content>Quorvane Document File</Content></D>",
       "Invalid file version information (3.1)."},
      {"<D><Content>Quorvane Document File</Content></D>", "Invalid file version information (0.0)."},
      {"<D><Major>4</Major><Minor>0</Minor></D>", "Invalid file version information (4.0)."},
      {"<html><body>Hello</body></html>", "Invalid file version information (0.0)."},
      {"<D><Major>3</Major><Minor>0</Minor><Content>Other File</Content></D>",
       "Invalid file content information (Other File)."},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(ReadMessage(text), message) << text;
}

TEST(TableDocumentTest, HandEditedValuesAreRefusedNamingTheElement) {
  // Each message begins with the element path relative to the root and the value in quotes. Only
  // the start is compared, so a range is checked only where the expected text includes it.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"Settings/TableType", "13", "Settings/TableType: '13' is outside 0 .. 12."},
      {"Settings/TableType", "seasons", "Settings/TableType: 'seasons' is not an integer."},
      {"Settings/TimeRange/JDStart", "1e9", "Settings/TimeRange/JDStart: '1e9' is outside"},
      {"Settings/TimeRange/JDStop", "nan", "Settings/TimeRange/JDStop: 'nan' is not a number."},
      {"Settings/TimeRange/RCS/NumDays", "100", "Settings/TimeRange/RCS: the months"},
      {"Settings/Body", "99", "Settings/Body: '99' is outside 0 .. 13."},
      {"Settings/Observer/GeoLatitude", "2", "Settings/Observer/GeoLatitude: '2' is outside"},
      {"Settings/Filter/IsFiltered", "perhaps", "Settings/Filter/IsFiltered: 'perhaps' is not True or False."},
      {"Settings/Filter/Saros", "1); DROP TABLE Table_12", "Settings/Filter/Saros:"},
      {"Settings/ReferenceFrame", "2", "Settings/ReferenceFrame: '2' is outside 0 .. 1."},
      {"Chart/GridColor", "red", "Chart/GridColor: 'red' is not a colour"},
      {"Regression/UnitOfTime", "0", "Regression/UnitOfTime: '0' is outside"},
      {"Grid/Row", "-3", "Grid/Row: '-3' is outside"},
      // The observer takes what the command line and the dialogs take, nothing that
      // would turn refraction or the horizon's dip into nonsense.
      {"Settings/Observer/Temperature", "1000", "Settings/Observer/Temperature: '1000' is outside -80 .. 80."},
      {"Settings/Observer/Temperature", "-273.15", "Settings/Observer/Temperature: '-273.15' is outside"},
      {"Settings/Observer/Pressure", "100000", "Settings/Observer/Pressure: '100000' is outside 850 .. 1200."},
      {"Settings/Observer/GeoElevation", "100000", "Settings/Observer/GeoElevation: '100000' is outside -1000 .. 10000."},
      {"Settings/Observer/Humidity", "100", "Settings/Observer/Humidity: '100' is not below 100."},
      {"Settings/Observer/GeoLongitude", "4", "Settings/Observer/GeoLongitude: '4' is outside"},
      {"Settings/Observer/StdTimeZone", "86400", "Settings/Observer/StdTimeZone: '86400' is outside -50400 .. 50400."},
      {"Settings/TimeRange/JDStart", "2451545", "Settings/TimeRange: JDStart 2451545 is after JDStop "},
  };
  for (const auto& [path, value, message] : cases) {
    const std::string read = ReadMessage(WithValue(path, value));
    EXPECT_EQ(read.rfind(message, 0), 0u) << path << " -> " << read;
  }
}

// The rise and set convention travels as the altitude mode: the almanac's comes back,
// the modes of documents written before it are read as they were, and a mode beyond the
// almanac's is refused.
TEST(TableDocumentTest, RiseSetModesOldAndAlmanac) {
  TTableDocument d = SampleDocument(ttRCS);
  d.Settings.RCSMode = amAlmanac;
  EXPECT_EQ(ReadText(TableDocumentText(d)).Settings.RCSMode, amAlmanac);
  for (TAltitudeMode mode : {amHorizon, amHorizonDip, amCriticalAlt}) {
    d.Settings.RCSMode = mode;
    EXPECT_EQ(ReadText(TableDocumentText(d)).Settings.RCSMode, mode);
  }
  // Modes 0 to 3 are accepted, so 4 is the first mode refused.
  const std::string read = ReadMessage(WithValue("Settings/RCS/Mode", "4"));
  EXPECT_EQ(read.rfind("Settings/RCS/Mode: '4' is outside 0 .. 3.", 0), 0u) << read;
}

TEST(TableDocumentTest, RegressionCoefficientsAreNotRead) {
  TTableDocument d;
  d.Regression.A0 = 1.5;
  d.Regression.Valid = true;
  // The coefficients and their Valid flag come back at their defaults, whatever the written
  // document held.
  const TTableDocument read = ReadText(TableDocumentText(d));
  EXPECT_EQ(read.Regression.A0, 0);
  EXPECT_FALSE(read.Regression.Valid);
}

TEST(TableDocumentTest, WhatADocumentDoesNotHoldStaysAsItWas) {
  TTableDocument current;
  current.Settings.Refraction = false;
  current.Chart.XTicks = 11;
  // kMinimal holds neither value, so both keep the values of `current`.
  const TTableDocument read = ReadText(kMinimal, current);
  EXPECT_FALSE(read.Settings.Refraction);
  EXPECT_EQ(read.Chart.XTicks, 11);
}

// Each test gets a folder named after the process id, so runs in separate processes do not share
// files.
class DocumentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FFolder = fs::temp_directory_path() / ("qv_documents_" + std::to_string(::getpid()));
    fs::create_directories(FFolder);
  }
  void TearDown() override {
    // Permissions come back first, because one test makes the folder read-only and remove_all
    // could not delete its contents otherwise.
    fs::permissions(FFolder, fs::perms::owner_all);
    fs::remove_all(FFolder);
  }
  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file as raw bytes, with no line-ending translation.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string OpenMessage(const fs::path& file) {
    try {
      ReadTableDocumentFile(file, {});
    } catch (const EDocumentError& e) {
      return e.what();
    }
    return {};
  }

  fs::path FFolder;
};

TEST_F(DocumentFileTest, SavedDocumentOpensAgain) {
  const fs::path file = FFolder / "moon.qtx";
  const TTableDocument d = SampleDocument(ttLunarPhases);
  WriteTableDocumentFile(file, d);
  EXPECT_EQ(TableDocumentText(ReadTableDocumentFile(file, {})), TableDocumentText(d));
  // Nothing but the document is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(FFolder), fs::directory_iterator()), 1);
}

TEST_F(DocumentFileTest, UnreadableFilesGiveTheirMessages) {
  const fs::path missing = FFolder / "missing.qtx";
  // A missing file has its own message, which does not claim a read error.
  EXPECT_EQ(OpenMessage(missing), "File not found:\r\n" + missing.string());

  const std::string full = TableDocumentText(SampleDocument(ttSE));
  const fs::path truncated = FFolder / "truncated.qtx";
  // Half a document breaks the XML. The message starts with the read-error line and the path, and
  // a parser detail follows.
  Write(truncated, full.substr(0, full.size() / 2));
  EXPECT_EQ(OpenMessage(truncated).rfind("An error occurred while reading the file\r\n" + truncated.string() + "\r\n", 0),
            0u);

  const fs::path binary = FFolder / "picture.qtx";
  // Sixteen bytes with embedded NULs. The length is given so that std::string keeps the zeros.
  Write(binary, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  EXPECT_EQ(OpenMessage(binary).rfind("An error occurred while reading the file\r\n", 0), 0u);

  const fs::path bad = FFolder / "bad.qtx";
  Write(bad, WithValue("Settings/TimeScale", "UT"));
  // A refused value adds the element message as a third line after the path.
  EXPECT_EQ(OpenMessage(bad), "An error occurred while reading the file\r\n" + bad.string() +
                                  "\r\nSettings/TimeScale: 'UT' is not an integer.");
}

TEST_F(DocumentFileTest, FailedWriteLeavesTheOldFileAndSaysWhy) {
  // A folder nobody can create files in, whoever runs the test.
  try {
    // No user can create files in /proc, so saving must fail with the save message and the path.
    WriteTableDocumentFile("/proc/qv_document.qtx", TTableDocument());
    ADD_FAILURE() << "written into /proc";
  } catch (const EDocumentError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("An error occurred while saving the file\r\n/proc/qv_document.qtx\r\n", 0), 0u);
  }

  // A rename that fails leaves what was there and no temporary file.
  const fs::path occupied = FFolder / "occupied.qtx";
  // The target is a directory that is not empty, so replacing it fails. The directory stays, and
  // the folder still holds one entry, meaning no temporary file was left.
  fs::create_directories(occupied / "inside");
  EXPECT_THROW(WriteTableDocumentFile(occupied, TTableDocument()), EDocumentError);
  EXPECT_TRUE(fs::is_directory(occupied / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(FFolder), fs::directory_iterator()), 1);

  const fs::path file = FFolder / "kept.qtx";
  Write(file, "old content");
  // In a read-only folder no temporary file can be made. Users such as root can still write there,
  // which makes this check meaningless for them, so it is skipped.
  fs::permissions(FFolder, fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(FFolder.c_str(), W_OK) == 0) GTEST_SKIP() << "read-only folders are writable for this user";
  EXPECT_THROW(WriteTableDocumentFile(file, TTableDocument()), EDocumentError);
  EXPECT_EQ(Read(file), "old content");
}

TEST_F(DocumentFileTest, AFileThatMayNotBeReadIsNotCalledDamaged) {
  const fs::path file = FFolder / "locked.qtx";
  WriteTableDocumentFile(file, TTableDocument());
  // With no permissions, reading fails with EDocumentAccessError and the system's reason, not with
  // a message about a damaged file.
  fs::permissions(file, fs::perms::none);
  if (::access(file.c_str(), R_OK) == 0) GTEST_SKIP() << "this user reads every file";
  try {
    ReadTableDocumentFile(file, {});
    ADD_FAILURE() << "read a file without permission";
  } catch (const EDocumentAccessError& e) {
    EXPECT_EQ(std::string(e.what()),
              "An error occurred while reading the file\r\n" + file.string() + "\r\nPermission denied");
  }
}

TEST_F(DocumentFileTest, ControlCharactersNeverReachTheFile) {
  const fs::path file = FFolder / "control.qtx";
  // A character reference, as a hand edit or another program may write it.
  std::string text = TableDocumentText(TTableDocument());
  // Seven is the length of "<Place>", so `from` is where the place text begins.
  const std::size_t from = text.find("<Place>") + 7;
  // A character reference for code point 1. Reading drops it, leaving "Berlin".
  text.replace(from, text.find("</Place>") - from, "Ber&#1;lin");
  Write(file, text);
  const TTableDocument read = ReadTableDocumentFile(file, {});
  EXPECT_EQ(read.Settings.Location.GetPlace(), "Berlin");
  TTableDocument typed;
  typed.Settings.Location.SetPlace(std::string("Ber\x01lin\x1b"));
  WriteTableDocumentFile(file, typed);
  // Raw control characters in the settings are dropped when saving, so the file holds neither them
  // nor a character reference.
  EXPECT_EQ(Read(file).find("&#"), std::string::npos);
  EXPECT_NE(Read(file).find("<Place>Berlin</Place>"), std::string::npos);
}

TEST_F(DocumentFileTest, TextsReadBackAsWritten) {
  // Blanks alone and a carriage return written as a character reference: both come
  // back unchanged after the next saving.
  const fs::path file = FFolder / "texts.qtx";
  TTableDocument d;
  d.Settings.Location.SetPlace("  ");
  d.PlotInfo.Caption = "a\rb";
  WriteTableDocumentFile(file, d);
  const TTableDocument read = ReadTableDocumentFile(file, {});
  EXPECT_EQ(read.Settings.Location.GetPlace(), "  ");
  // Blanks alone are not trimmed. The lone carriage return comes back as a line feed, and from
  // then on writing and reading again give the same text.
  EXPECT_EQ(read.PlotInfo.Caption, "a\nb");
  WriteTableDocumentFile(file, read);
  EXPECT_EQ(TableDocumentText(ReadTableDocumentFile(file, {})), TableDocumentText(read));
}

TEST_F(DocumentFileTest, LayoutFileRoundTrips) {
  const fs::path file = FFolder / "standard.lyt";
  WriteLayoutFile(file, "AAAA/wAAAAD9");
  EXPECT_EQ(ReadLayoutFile(file), "AAAA/wAAAAD9");
  // A missing layout file reads as empty text, without an error.
  EXPECT_EQ(ReadLayoutFile(FFolder / "none.lyt"), "");
}

}  // namespace
}  // namespace qv
