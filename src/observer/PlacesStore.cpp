/*
 * Keeps places, daylight-saving rules (linked to places through PlcDST) and calendar-introduction
 * rules in an SQLite file. OpenOrCreate either opens an existing file, adding newer columns and
 * adopting the seed's gazetteer ids once, or builds a new file from tab-separated seed files under
 * a temporary name and renames it into place. TStatement wraps each prepared statement and turns
 * any SQLite failure into EPlacesStoreError. Every place read passes through ReadPlace and
 * PlaceRowProblem, so damaged rows are left out of lists or refused. Searches first filter in SQL
 * with LIKE over the registered qv_fold function and then rank in C++. Multi-step changes run in
 * savepoints (Atomically, TPlacesChanges), which nest inside one another.
 */
#include "observer/PlacesStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <utility>

#include "observer/ObserverRanges.h"
#include "observer/PlaceSearch.h"
#include "observer/SearchFold.h"

namespace qv {

namespace {

// One message serves for every open failure, whatever its cause.
const char* const OpenErrorText = "Error opening database.";

// Run as one sqlite3_exec, which executes each statement in turn. PlcDST has no uniqueness
// constraint, so the same place and rule pair can be stored twice.
const char* const Schema =
    "CREATE TABLE Places (ID INTEGER PRIMARY KEY AUTOINCREMENT, CITY TEXT, COUNTRY TEXT,"
    " LONG REAL, LAT REAL, ELEV REAL, TIME_ZONE REAL, IGC REAL, LOCAL_CALENDAR INTEGER,"
    " FAV INTEGER NOT NULL DEFAULT 0, Continent INTEGER, ZONE TEXT, POPULATION INTEGER, PROVINCE TEXT,"
    " GEONAMES_ID INTEGER, NAMES TEXT);"
    "CREATE INDEX Places_City ON Places (CITY);"
    "CREATE TABLE DSTRules (ID INTEGER PRIMARY KEY AUTOINCREMENT, Description TEXT, Rule TEXT);"
    "CREATE TABLE PlcDST (IDPlc INTEGER NOT NULL, IDDST INTEGER NOT NULL);"
    "CREATE INDEX PlcDST_Place ON PlcDST (IDPlc);"
    "CREATE INDEX PlcDST_Rule ON PlcDST (IDDST);"
    "CREATE TABLE IGCRules (ID INTEGER PRIMARY KEY AUTOINCREMENT, Description TEXT, Introduction TEXT);";

// The order fixes the column indexes that ReadPlace and PlaceRowProblem use: 0 is ID, 3 is LONG, 4
// is LAT, 5 is ELEV and 14 is NAMES. ZONE is not selected.
const char* const PlaceColumns =
    "ID, CITY, COUNTRY, LONG, LAT, ELEV, TIME_ZONE, IGC, LOCAL_CALENDAR, FAV, Continent, POPULATION, PROVINCE,"
    " GEONAMES_ID, NAMES";

// Columns added to Places after the first version, with their types: opening an older
// store adds them.
const char* const LaterPlaceColumns[][2] = {{"ZONE", "TEXT"},        {"POPULATION", "INTEGER"}, {"PROVINCE", "TEXT"},
                                            {"GEONAMES_ID", "INTEGER"}, {"NAMES", "TEXT"}};

// The store's version (PRAGMA user_version) from which its places carry the seed's
// gazetteer ids.
constexpr int StoreVersionWithGeoNamesIds = 1;

// One prepared statement, finalised with its scope.
class TStatement {
 public:
  // A failed prepare throws with the connection's message.
  TStatement(sqlite3* db, const std::string& sql) : FDb(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &FStmt, nullptr) != SQLITE_OK) Fail();
  }
  // Runs on every exit from the scope, including one caused by an exception thrown from Step or
  // Bind.
  ~TStatement() { sqlite3_finalize(FStmt); }
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;

  TStatement& Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as "%" + key + "%" may be
    // destroyed as soon as Bind returns.
    Check(sqlite3_bind_text(FStmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  TStatement& Bind(int index, double value) { Check(sqlite3_bind_double(FStmt, index, value)); return *this; }
  TStatement& Bind(int index, int64_t value) { Check(sqlite3_bind_int64(FStmt, index, value)); return *this; }
  TStatement& Bind(int index, int32_t value) { Check(sqlite3_bind_int(FStmt, index, value)); return *this; }
  // Stored as the integer 1 or 0 through the int32_t overload.
  TStatement& Bind(int index, bool value) { return Bind(index, value ? 1 : 0); }

  // True while there is a row; false when done.
  bool Step() {
    // SQLITE_ROW gives true and SQLITE_DONE gives false. Any other code, such as SQLITE_BUSY once
    // the busy timeout has run out, throws.
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail();
    return false;
  }
  // Used for statements that return no rows: it steps until done.
  void Run() { while (Step()) {} }
  // Clearing the bindings matters: a parameter left unbound on the next use is NULL.
  // InsertSeedPlaceSql relies on this for ?13 (ID) and ?15 (gazetteer id).
  void Reset() { sqlite3_reset(FStmt); sqlite3_clear_bindings(FStmt); }

  std::string Text(int column) const {
    const auto* text = sqlite3_column_text(FStmt, column);
    // A NULL column reads as an empty string.
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
  }
  // The default applies only to NULL, so a NULL ELEV can read as PlaceElevationUnknown rather than
  // 0.
  double Real(int column, double otherwise = 0) const {
    return sqlite3_column_type(FStmt, column) == SQLITE_NULL ? otherwise : sqlite3_column_double(FStmt, column);
  }
  // SQLite reads NULL as 0 here, so a missing Continent or GEONAMES_ID becomes 0.
  int64_t Int(int column) const { return sqlite3_column_int64(FStmt, column); }
  int Type(int column) const { return sqlite3_column_type(FStmt, column); }

 private:
  void Check(int rc) const {
    if (rc != SQLITE_OK) Fail();
  }
  [[noreturn]] void Fail() const { throw EPlacesStoreError(sqlite3_errmsg(FDb)); }

  sqlite3* FDb;
  sqlite3_stmt* FStmt = nullptr;
};

TPlaceRecord ReadPlace(const TStatement& s) {
  TPlaceRecord p;
  p.ID = s.Int(0);
  p.City = s.Text(1);
  p.Country = s.Text(2);
  p.Long = s.Real(3);
  p.Lat = s.Real(4);
  // A NULL height becomes the unknown marker, and a NULL IGC becomes FirstGregorianJD.
  p.Elev = s.Real(5, PlaceElevationUnknown);
  p.TimeZone = s.Real(6);
  p.IGC = s.Real(7, FirstGregorianJD);
  p.LocalCalendar = static_cast<int32_t>(s.Int(8));
  p.Fav = s.Int(9) != 0;
  p.Continent = static_cast<int32_t>(s.Int(10));
  p.Population = s.Int(11);
  p.Province = s.Text(12);
  p.GeoNamesId = s.Int(13);
  p.Names = s.Text(14);
  return p;
}

// What is wrong with a stored place, empty when nothing is: a file edited by another
// program (or damaged) may hold any value of any type, and the place becomes the
// observer of every table. Position and time zone must be numbers within the ranges
// typed input has; the height may be empty (unknown).
std::string PlaceRowProblem(const TStatement& s, const TPlaceRecord& p) {
  // Types are checked before ranges: sqlite3_column_double would convert a text value to a number
  // that might pass the range tests.
  const struct {
    int Column;
    const char* Name;
    bool MayBeEmpty;
  } numbers[] = {{3, "LONG", false}, {4, "LAT", false}, {5, "ELEV", true}, {6, "TIME_ZONE", false}};
  for (const auto& n : numbers) {
    const int type = s.Type(n.Column);
    // Only ELEV may be NULL; a NULL LONG, LAT or TIME_ZONE is reported as "is not a number".
    if (type == SQLITE_NULL && n.MayBeEmpty) continue;
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::string(n.Name) + " is not a number";
  }
  auto outside = [](const char* name, double value, const char* range) {
    char text[128];
    std::snprintf(text, sizeof text, "%s %g is outside %s", name, value, range);
    return std::string(text);
  };
  // The range texts only label the message; the limits themselves are whatever the IsObserver
  // functions test.
  if (!IsObserverLongitude(p.Long)) return outside("LONG", p.Long, "-180..180");
  if (!IsObserverLatitude(p.Lat)) return outside("LAT", p.Lat, "-90..90");
  if (!IsObserverElevation(p.Elev)) return outside("ELEV", p.Elev, "-1000..10000");
  if (!IsObserverTimeZone(p.TimeZone)) return outside("TIME_ZONE", p.TimeZone, "-14..14");
  return {};
}

// The places of a query's rows; damaged rows are left out and described in `damaged`.
std::vector<TPlaceRecord> ReadCheckedPlaces(TStatement& s, std::vector<std::string>& damaged) {
  // Cleared first, so the list describes only this query's rows. ListPlaces and SearchPlaces pass
  // FDamagedPlaces, which each call replaces.
  damaged.clear();
  std::vector<TPlaceRecord> places;
  while (s.Step()) {
    TPlaceRecord place = ReadPlace(s);
    // A bad row is described as, for example, "ID 12: LAT 95 is outside -90..90" and is not
    // returned.
    if (const std::string problem = PlaceRowProblem(s, place); !problem.empty())
      damaged.push_back("ID " + std::to_string(place.ID) + ": " + problem);
    else
      places.push_back(std::move(place));
  }
  return places;
}

TDSTRuleRecord ReadRule(const TStatement& s) {
  return {s.Int(0), s.Text(1), s.Text(2)};
}

// Binds parameters 1..12 in the column order that InsertPlace, UpdatePlace and InsertSeedPlaceSql
// share; callers bind 13 and up.
void BindPlace(TStatement& s, const TPlaceRecord& p) {
  s.Bind(1, p.City).Bind(2, p.Country).Bind(3, p.Long).Bind(4, p.Lat).Bind(5, p.Elev)
      .Bind(6, p.TimeZone).Bind(7, p.IGC).Bind(8, p.LocalCalendar).Bind(9, p.Fav).Bind(10, p.Continent)
      .Bind(11, p.Population).Bind(12, p.Province);
}

// Tab-separated seed rows after the header line.
std::vector<std::vector<std::string>> ReadSeedTable(const std::filesystem::path& file) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(file);
  std::string line;
  // The first line is the header. A missing or unreadable file fails here and gives no rows.
  if (!std::getline(in, line)) return rows;
  while (std::getline(in, line)) {
    // Drops the "\r" of files with CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, '\t')) fields.push_back(field);
    // getline drops a trailing empty field: "a\tb\t" would give only a and b. Adding it keeps the
    // count at 3.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    rows.push_back(std::move(fields));
  }
  return rows;
}

// An empty field reads as 0. Text that is not a number makes stod or stoll throw invalid_argument
// or out_of_range, both std::logic_error, which MatchSeed catches.
double SeedReal(const std::string& text) { return text.empty() ? 0.0 : std::stod(text); }
int64_t SeedInt(const std::string& text) { return text.empty() ? 0 : std::stoll(text); }

// One row of Places.tsv: ID CITY COUNTRY LONG LAT ELEV TIME_ZONE IGC Continent ZONE DST
// [POPULATION PROVINCE]; DST lists the IDs of the seed's rules.
struct TSeedPlace {
  TPlaceRecord Place;
  std::string Zone;
  std::vector<int64_t> Rules;
};

std::vector<TSeedPlace> ReadSeedPlaces(const std::filesystem::path& folder) {
  std::vector<TSeedPlace> places;
  for (const auto& r : ReadSeedTable(folder / "Places.tsv")) {
    // Rows with fewer than 11 fields are skipped. 13 fields add population and province, and 15
    // add the gazetteer id and other names.
    if (r.size() < 11) continue;
    TSeedPlace seed;
    TPlaceRecord& p = seed.Place;
    p.ID = SeedInt(r[0]);
    p.City = r[1];
    p.Country = r[2];
    p.Long = SeedReal(r[3]);
    p.Lat = SeedReal(r[4]);
    p.Elev = SeedReal(r[5]);
    p.TimeZone = SeedReal(r[6]);
    p.IGC = SeedReal(r[7]);
    p.Continent = static_cast<int32_t>(SeedInt(r[8]));
    seed.Zone = r[9];
    std::stringstream ids(r[10]);
    std::string rule;
    // "3,7" gives rules 3 and 7, and empty pieces as in "3,,7" are skipped.
    while (std::getline(ids, rule, ','))
      if (!rule.empty()) seed.Rules.push_back(SeedInt(rule));
    if (r.size() >= 13) {
      p.Population = SeedInt(r[11]);
      p.Province = r[12];
    }
    if (r.size() >= 15) {
      p.GeoNamesId = SeedInt(r[13]);
      p.Names = r[14];
    }
    places.push_back(std::move(seed));
  }
  return places;
}

// ?1..?12 follow BindPlace, ?13 is ID, ?14 is ZONE, ?15 is GEONAMES_ID and ?16 is NAMES. An
// unbound ?13 is NULL, so SQLite chooses the ID.
const char* const InsertSeedPlaceSql =
    "INSERT INTO Places (ID, CITY, COUNTRY, LONG, LAT, ELEV, TIME_ZONE, IGC, LOCAL_CALENDAR, FAV, Continent,"
    " POPULATION, PROVINCE, ZONE, GEONAMES_ID, NAMES)"
    " VALUES (?13, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?14, ?15, ?16)";

// Binds a seed place's gazetteer id and other names to InsertSeedPlaceSql.
void BindSeedNames(TStatement& s, const TPlaceRecord& p) {
  // An id of 0 or less leaves ?15 unbound, so the column stays NULL.
  if (p.GeoNamesId > 0) s.Bind(15, p.GeoNamesId);
  s.Bind(16, p.Names);
}

// The folded forms of a place's name and of its other names.
std::set<std::string> FoldedNames(const TPlaceRecord& p) {
  // The set removes duplicates, and names that fold to nothing are skipped.
  std::set<std::string> names;
  const auto add = [&names](const std::string& name) {
    std::string folded = PlaceSearchKey(name);
    if (!folded.empty()) names.insert(folded);
  };
  add(p.City);
  std::stringstream others(p.Names);
  std::string name;
  while (std::getline(others, name, ',')) add(name);
  return names;
}

// The search text as the store compares it: folded by the same code as the texts.
void FoldFunction(sqlite3_context* context, int, sqlite3_value** values) {
  // A NULL argument, such as an empty PROVINCE, gives NULL. NULL LIKE anything is NULL, so that
  // column matches nothing.
  const auto* text = sqlite3_value_text(values[0]);
  if (!text) {
    sqlite3_result_null(context);
    return;
  }
  const std::string folded =
      FoldForSearch(std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_value_bytes(values[0]))));
  sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

bool HasOurTables(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  const char* sql =
      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
      "('Places', 'DSTRules', 'PlcDST', 'IGCRules')";
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
  // All four tables must be present: an SQLite file made for another purpose counts as not a
  // store.
  const bool ok = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 4;
  sqlite3_finalize(stmt);
  return ok;
}

// Escapes the LIKE wildcards with the ESCAPE '\' used in SearchPlaces, so "50%_" becomes "50\%\_"
// and matches those characters literally.
std::string EscapeLike(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

// The returned text is pasted into ORDER BY, so only these fixed strings are ever inserted.
const char* PlaceOrderSql(TPlaceOrder order) {
  switch (order) {
    case poCity: return "CITY";
    case poLong: return "LONG";
    case poLat: return "LAT";
    // Highest first; unknown heights (9900 and more, shown empty) last.
    case poElev: return "CASE WHEN ELEV >= 9900 THEN -1000 ELSE ELEV END DESC";
    case poCountry:
    default: return "COUNTRY";
  }
}

// Opens a file that must already exist; creating a store is left to OpenOrCreate.
TPlacesStore::TPlacesStore(const std::string& file) {
  if (!std::filesystem::is_regular_file(file)) throw EPlacesStoreOpenError(OpenErrorText);
  // Opened without SQLITE_OPEN_CREATE so a missing file is not made empty. The handle is closed
  // even on failure, because SQLite may allocate one anyway.
  if (sqlite3_open_v2(file.c_str(), &FDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK || !HasOurTables(FDb)) {
    sqlite3_close(FDb);
    FDb = nullptr;
    throw EPlacesStoreOpenError(OpenErrorText);
  }
  // Waits up to 2000 ms for another connection's lock before a statement fails with SQLITE_BUSY.
  sqlite3_busy_timeout(FDb, 2000);
  try {
    // A store that cannot be upgraded, for example because it is locked, is reported as an open
    // error.
    UpgradeSchema();
  } catch (const EPlacesStoreError&) {
    sqlite3_close(FDb);
    FDb = nullptr;
    throw EPlacesStoreOpenError(OpenErrorText);
  }
  // qv_fold exists only on this connection, and SearchPlaces' SQL needs it. Marked deterministic
  // because equal input always folds to equal text.
  if (sqlite3_create_function(FDb, "qv_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, FoldFunction,
                              nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(FDb);
    FDb = nullptr;
    throw EPlacesStoreOpenError(OpenErrorText);
  }
}

void TPlacesStore::UpgradeSchema() {
  std::set<std::string> columns;
  {
    TStatement info(FDb, "PRAGMA table_info(Places)");
    while (info.Step()) columns.insert(info.Text(1));
  }
  // Only missing columns are added. Rows that already exist get NULL there, which ReadPlace reads
  // as empty text or 0.
  for (const auto& [name, type] : LaterPlaceColumns)
    if (!columns.count(name)) Exec((std::string("ALTER TABLE Places ADD COLUMN ") + name + " " + type).c_str());
}

template <typename F>
void TPlacesStore::Atomically(F&& step) {
  // A savepoint nests inside an open transaction or TPlacesChanges window. If there is neither,
  // its RELEASE commits.
  Exec("SAVEPOINT qv_step");
  try {
    step();
    Exec("RELEASE qv_step");
  } catch (...) {
    // ROLLBACK TO undoes only this step's changes and leaves the savepoint open, so RELEASE closes
    // it before the original exception is rethrown.
    Exec("ROLLBACK TO qv_step");
    Exec("RELEASE qv_step");
    throw;
  }
}

// The moved-from store keeps a null handle, and closing a null handle does nothing.
TPlacesStore::TPlacesStore(TPlacesStore&& other) noexcept : FDb(std::exchange(other.FDb, nullptr)) {}

TPlacesStore::~TPlacesStore() { sqlite3_close(FDb); }

void TPlacesStore::Exec(const char* sql) {
  char* message = nullptr;
  // SQLite allocates the message, so it is copied and then released with sqlite3_free.
  if (sqlite3_exec(FDb, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string text = message ? message : "database error";
    sqlite3_free(message);
    throw EPlacesStoreError(text);
  }
}

// Opens the store at file, creating it from the seed files in seedFolder when it is missing or has
// zero bytes.
TPlacesStore TPlacesStore::OpenOrCreate(const std::string& file, const std::string& seedFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A file of no bytes holds no places (a write that never happened, a full disk): it
  // is made anew like a missing one.
  const auto emptyFile = [&] { return fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec; };
  // When exists fails (ec set), the file is treated as present, so opening reports the problem
  // instead of building over it.
  if ((fs::exists(file, ec) || ec) && !emptyFile()) {
    TPlacesStore store(file);
    TStatement version(store.FDb, "PRAGMA user_version");
    // Stores made before this version have user_version 0.
    if (version.Step() && version.Int(0) < StoreVersionWithGeoNamesIds) {
      // An older store: its shipped places get the seed's ids and other names, once.
      // A seed that cannot be read leaves it as it is, to be tried at the next opening.
      try {
        // Adopting the ids and raising the version share one savepoint, so the version is recorded
        // only when matching succeeds. addMissing false adds no places.
        store.Atomically([&] {
          store.MatchSeed(seedFolder, false);
          store.Exec(("PRAGMA user_version = " + std::to_string(StoreVersionWithGeoNamesIds)).c_str());
        });
      } catch (const EPlacesStoreError&) {
      }
    }
    return store;
  }

  // Build the new store beside its final place, then rename it there: a store that
  // exists is always complete.
  std::random_device random;
  // A random suffix keeps two programs building at once from writing the same temporary file.
  const fs::path temp = file + ".new-" + std::to_string(random());
  try {
    // The error is ignored here; a folder that cannot be made shows up as a failed open of the
    // temporary file.
    fs::create_directories(fs::path(file).parent_path(), ec);
    // If anything throws, this store's destructor closes the temporary file before the catch block
    // removes it.
    TPlacesStore store;
    if (sqlite3_open_v2(temp.c_str(), &store.FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      throw EPlacesStoreOpenError(OpenErrorText);
    // The whole build is one transaction: it is faster, and the file holds all the seed or
    // nothing.
    store.Exec("BEGIN");
    store.Exec(Schema);
    const fs::path seedPath(seedFolder);
    {
      TStatement rule(store.FDb, "INSERT INTO DSTRules (ID, Description, Rule) VALUES (?, ?, ?)");
      for (const auto& r : ReadSeedTable(seedPath / "DSTRules.tsv")) {
        if (r.size() < 3) continue;
        // Seed rule IDs are kept so the rule IDs in Places.tsv link to the right rows.
        rule.Bind(1, SeedInt(r[0])).Bind(2, r[1]).Bind(3, r[2]).Run();
        rule.Reset();
      }
      TStatement igc(store.FDb, "INSERT INTO IGCRules (ID, Description, Introduction) VALUES (?, ?, ?)");
      for (const auto& r : ReadSeedTable(seedPath / "IGCRules.tsv")) {
        if (r.size() < 3) continue;
        igc.Bind(1, SeedInt(r[0])).Bind(2, r[1]).Bind(3, r[2]).Run();
        igc.Reset();
      }
      TStatement place(store.FDb, InsertSeedPlaceSql);
      TStatement link(store.FDb, "INSERT INTO PlcDST (IDPlc, IDDST) VALUES (?, ?)");
      for (const TSeedPlace& seed : ReadSeedPlaces(seedPath)) {
        BindPlace(place, seed.Place);
        BindSeedNames(place, seed.Place);
        // The seed's own ID is bound to ?13 so PlcDST links made next point to it.
        place.Bind(13, seed.Place.ID).Bind(14, seed.Zone).Run();
        place.Reset();
        for (const int64_t rule : seed.Rules) {
          link.Bind(1, seed.Place.ID).Bind(2, rule).Run();
          link.Reset();
        }
      }
    }
    // A new store starts at the current version, so the next opening does not match it against the
    // seed again.
    store.Exec(("PRAGMA user_version = " + std::to_string(StoreVersionWithGeoNamesIds)).c_str());
    store.Exec("COMMIT");
    // Closed before the rename, so the file moved into place has no open connection.
    sqlite3_close(store.FDb);
    store.FDb = nullptr;
  } catch (const std::exception&) {
    fs::remove(temp, ec);
    throw EPlacesStoreOpenError(OpenErrorText);
  }
  // Another program may have created the store meanwhile: never replace it.
  if (fs::exists(file, ec) && !emptyFile()) {
    fs::remove(temp, ec);
  } else {
    // If the rename fails, the temporary file is removed and opening fails.
    fs::rename(temp, file, ec);
    if (ec) {
      fs::remove(temp, ec);
      throw EPlacesStoreOpenError(OpenErrorText);
    }
  }
  // Reopened through the checking constructor, which verifies the tables, upgrades them and
  // registers qv_fold.
  return TPlacesStore(file);
}

std::vector<TPlaceRecord> TPlacesStore::ListPlaces(bool favoritesOnly, int32_t continent, TPlaceOrder order) const {
  std::string where;
  if (continent == cfAll)
    where = "(1 = 1)";
  else if (continent == cfNotAssigned)
    where = "((Continent IS NULL) OR (Continent = 0))";
  else
    where = "(Continent = ?1)";
  if (favoritesOnly) where = "(FAV <> 0) AND " + where;
  TStatement s(FDb, std::string("SELECT ") + PlaceColumns + " FROM Places WHERE " + where + " ORDER BY " +
                        PlaceOrderSql(order) + ", CITY, ID");
  // ?1 is bound only for a real continent number.
  if (continent > 0) s.Bind(1, continent);
  // Damaged rows are left out here and described in FDamagedPlaces.
  return ReadCheckedPlaces(s, FDamagedPlaces);
}

std::vector<TPlaceRecord> TPlacesStore::SearchPlaces(const TPlaceSearch& search) const {
  const std::string key = PlaceSearchKey(search.Text);
  // An empty key means no search. Keys over MaxPlaceSearchBytes and a limit of 0 return nothing
  // without running a query.
  if (key.empty() || key.size() > MaxPlaceSearchBytes || search.Limit == 0) return {};
  // ?1 is reused in all four tests. LIKE only narrows the rows; RankPlaces decides which remain
  // and in what order.
  std::string where = "(qv_fold(CITY) LIKE ?1 ESCAPE '\\' OR qv_fold(COUNTRY) LIKE ?1 ESCAPE '\\'"
                      " OR qv_fold(PROVINCE) LIKE ?1 ESCAPE '\\' OR qv_fold(NAMES) LIKE ?1 ESCAPE '\\')";
  if (search.Continent == cfNotAssigned)
    where += " AND ((Continent IS NULL) OR (Continent = 0))";
  else if (search.Continent != cfAll)
    where += " AND (Continent = ?2)";
  if (search.FavoritesOnly) where += " AND (FAV <> 0)";
  TStatement s(FDb, std::string("SELECT ") + PlaceColumns + " FROM Places WHERE " + where);
  // "%key%" finds the key anywhere in the folded column.
  s.Bind(1, "%" + EscapeLike(key) + "%");
  if (search.Continent > 0) s.Bind(2, search.Continent);
  std::vector<TPlaceRecord> places = ReadCheckedPlaces(s, FDamagedPlaces);
  // Ranking runs over every row that passes the filter, and trimming comes after it, so the limit
  // keeps the best matches rather than the first ones read.
  RankPlaces(places, key);
  if (places.size() > search.Limit) places.resize(search.Limit);
  return places;
}

// Keeps TPlaceSearch's other fields at their defaults.
std::vector<TPlaceRecord> TPlacesStore::SearchPlaces(const std::string& text, std::size_t limit) const {
  TPlaceSearch search;
  search.Text = text;
  search.Limit = limit;
  return SearchPlaces(search);
}

std::optional<TPlaceRecord> TPlacesStore::GetPlace(int64_t id) const {
  TStatement s(FDb, std::string("SELECT ") + PlaceColumns + " FROM Places WHERE ID = ?");
  s.Bind(1, id);
  if (!s.Step()) return std::nullopt;
  const TPlaceRecord place = ReadPlace(s);
  // Unlike the lists, which skip a damaged row, asking for one place by ID throws.
  if (const std::string problem = PlaceRowProblem(s, place); !problem.empty())
    throw EPlacesStoreError("The place with ID " + std::to_string(id) + " is damaged: " + problem + ".");
  return place;
}

std::optional<TPlaceRecord> TPlacesStore::FindPlace(const std::string& city, const std::string& country) const {
  TStatement s(FDb, std::string("SELECT ") + PlaceColumns +
                        " FROM Places WHERE CITY = ? AND COUNTRY = ? ORDER BY ID LIMIT 1");
  s.Bind(1, city).Bind(2, country);
  while (s.Step()) {
    const TPlaceRecord place = ReadPlace(s);
    if (PlaceRowProblem(s, place).empty()) return place;
  }
  return std::nullopt;
}

std::optional<TPlacesStore::TNearestPlace> TPlacesStore::NearestPlace(double latitudeDeg,
                                                                      double longitudeEastDeg) const {
  constexpr double Rad = 3.14159265358979323846 / 180;
  constexpr double MeanEarthRadiusKm = 6371.0;
  std::optional<TNearestPlace> nearest;
  // Visits every undamaged place. With an empty store it returns nullopt.
  for (TPlaceRecord& place : ListPlaces(false, cfAll, poCity)) {
    // Haversine: exact enough at every distance, and at small ones too.
    const double dLat = (place.Lat - latitudeDeg) * Rad;
    const double dLon = (place.Long - longitudeEastDeg) * Rad;
    // Haversine: h = sin²(Δφ/2) + cos φ1 cos φ2 sin²(Δλ/2) and d = 2R asin(√h). Places 1° of
    // latitude apart give about 111.2 km.
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(latitudeDeg * Rad) * std::cos(place.Lat * Rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can push √h slightly above 1 near antipodal points, and asin of that would be NaN.
    const double km = 2 * MeanEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
    // The comparison is strict, so on a tie the place earlier in CITY order wins.
    if (!nearest || km < nearest->DistanceKm) nearest = TNearestPlace{std::move(place), km};
  }
  return nearest;
}

int64_t TPlacesStore::CountPlaces() const {
  TStatement s(FDb, "SELECT count(*) FROM Places");
  s.Step();
  return s.Int(0);
}

// ID is left to SQLite, and AUTOINCREMENT never reuses an ID. ZONE, GEONAMES_ID and NAMES stay
// NULL for a place added by hand.
int64_t TPlacesStore::InsertPlace(const TPlaceRecord& place) {
  TStatement s(FDb,
               "INSERT INTO Places (CITY, COUNTRY, LONG, LAT, ELEV, TIME_ZONE, IGC, LOCAL_CALENDAR, FAV,"
               " Continent, POPULATION, PROVINCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  BindPlace(s, place);
  s.Run();
  // The rowid of the last insert on this connection, which is the statement just run.
  return sqlite3_last_insert_rowid(FDb);
}

void TPlacesStore::UpdatePlace(const TPlaceRecord& place) {
  TStatement s(FDb,
               "UPDATE Places SET CITY = ?, COUNTRY = ?, LONG = ?, LAT = ?, ELEV = ?, TIME_ZONE = ?, IGC = ?,"
               " LOCAL_CALENDAR = ?, FAV = ?, Continent = ?, POPULATION = ?, PROVINCE = ? WHERE ID = ?");
  BindPlace(s, place);
  // An ID with no row changes nothing and raises no error.
  s.Bind(13, place.ID).Run();
}

void TPlacesStore::DeletePlace(int64_t id) {
  Atomically([&] {
    // Links and place go in one savepoint, so no link remains for a deleted place.
    TStatement(FDb, "DELETE FROM PlcDST WHERE IDPlc = ?").Bind(1, id).Run();
    TStatement(FDb, "DELETE FROM Places WHERE ID = ?").Bind(1, id).Run();
  });
}

void TPlacesStore::SetFavorite(int64_t id, bool favorite) {
  TStatement(FDb, "UPDATE Places SET FAV = ? WHERE ID = ?").Bind(1, favorite).Bind(2, id).Run();
}

std::vector<TDSTRuleRecord> TPlacesStore::RulesOfPlace(int64_t placeId) const {
  TStatement s(FDb,
               "SELECT DSTRules.ID, DSTRules.Description, DSTRules.Rule FROM PlcDST"
               " JOIN DSTRules ON DSTRules.ID = PlcDST.IDDST WHERE PlcDST.IDPlc = ? ORDER BY PlcDST.rowid");
  s.Bind(1, placeId);
  std::vector<TDSTRuleRecord> rules;
  while (s.Step()) rules.push_back(ReadRule(s));
  return rules;
}

std::string TPlacesStore::RulesTextOfPlace(int64_t placeId) const {
  std::string text;
  // Each rule line ends in CRLF; a place without rules gives an empty text.
  for (const auto& rule : RulesOfPlace(placeId)) text += rule.Rule + "\r\n";
  return text;
}

void TPlacesStore::AttachRule(int64_t placeId, int64_t ruleId) {
  // Neither ID is checked, and attaching a pair twice stores two links.
  TStatement(FDb, "INSERT INTO PlcDST (IDPlc, IDDST) VALUES (?, ?)").Bind(1, placeId).Bind(2, ruleId).Run();
}

void TPlacesStore::DetachRule(int64_t placeId, int64_t ruleId) {
  // Removes every link row for the pair, including any duplicates.
  TStatement(FDb, "DELETE FROM PlcDST WHERE ((IDPlc = ?) AND (IDDST = ?))").Bind(1, placeId).Bind(2, ruleId).Run();
}

std::vector<TDSTRuleRecord> TPlacesStore::ListRules() const {
  TStatement s(FDb, "SELECT ID, Description, Rule FROM DSTRules ORDER BY Description, ID");
  std::vector<TDSTRuleRecord> rules;
  while (s.Step()) rules.push_back(ReadRule(s));
  return rules;
}

std::optional<TDSTRuleRecord> TPlacesStore::GetRule(int64_t id) const {
  TStatement s(FDb, "SELECT ID, Description, Rule FROM DSTRules WHERE ID = ?");
  s.Bind(1, id);
  if (!s.Step()) return std::nullopt;
  return ReadRule(s);
}

int64_t TPlacesStore::InsertRule(const TDSTRuleRecord& rule) {
  TStatement(FDb, "INSERT INTO DSTRules (Description, Rule) VALUES (?, ?)").Bind(1, rule.Description)
      .Bind(2, rule.Rule).Run();
  return sqlite3_last_insert_rowid(FDb);
}

void TPlacesStore::UpdateRule(const TDSTRuleRecord& rule) {
  TStatement(FDb, "UPDATE DSTRules SET Description = ?, Rule = ? WHERE ID = ?").Bind(1, rule.Description)
      .Bind(2, rule.Rule).Bind(3, rule.ID).Run();
}

void TPlacesStore::DeleteRule(int64_t id) {
  Atomically([&] {
    TStatement(FDb, "DELETE FROM PlcDST WHERE IDDST = ?").Bind(1, id).Run();
    TStatement(FDb, "DELETE FROM DSTRules WHERE ID = ?").Bind(1, id).Run();
  });
}

std::vector<TIGCRuleRecord> TPlacesStore::ListIGCRules() const {
  // Introduction is TEXT, so rows sort in string order.
  TStatement s(FDb, "SELECT ID, Description, Introduction FROM IGCRules ORDER BY Introduction, ID");
  std::vector<TIGCRuleRecord> rules;
  while (s.Step()) rules.push_back({s.Int(0), s.Text(1), s.Text(2)});
  return rules;
}

int64_t TPlacesStore::RestoreShippedPlaces(const std::string& seedFolder) {
  int64_t added = 0;
  // The whole restore is one savepoint: if it throws partway, the store is left as it was.
  Atomically([&] { added = MatchSeed(seedFolder, true); });
  return added;
}

// Matches the seed's places with the store's places. A place that already carries a seed place's
// gazetteer id is skipped. Otherwise the nearest store place without an id, in the same country
// text and sharing a folded name within NearDegrees, adopts the id. With addMissing the remaining
// seed places are inserted, and their seed rules are mapped to store rules. Returns the number
// inserted.
int64_t TPlacesStore::MatchSeed(const std::string& seedFolder, bool addMissing) {
  namespace fs = std::filesystem;
  std::vector<TSeedPlace> seedPlaces;
  std::map<int64_t, TDSTRuleRecord> seedRules;
  try {
    seedPlaces = ReadSeedPlaces(fs::path(seedFolder));
    for (const auto& r : ReadSeedTable(fs::path(seedFolder) / "DSTRules.tsv"))
      if (r.size() >= 3) seedRules[SeedInt(r[0])] = {SeedInt(r[0]), r[1], r[2]};
  } catch (const std::logic_error&) {  // a number of the seed that does not read
    throw EPlacesStoreError("The shipped places cannot be read.");
  }
  // A seed with no places counts as unreadable, so an older store is not marked as matched.
  if (seedPlaces.empty()) throw EPlacesStoreError("The shipped places cannot be read.");

  // The store's places: the gazetteer ids they carry, and those without one by region
  // and folded name.
  struct TUnmatched {
    int64_t ID;
    double Lat, Long;
  };
  std::set<int64_t> heldIds;
  std::map<std::pair<std::string, std::string>, std::vector<TUnmatched>> unmatched;
  {
    TStatement all(FDb, "SELECT ID, CITY, COUNTRY, LAT, LONG, GEONAMES_ID FROM Places");
    while (all.Step()) {
      // The ids held here keep the same seed place from being adopted or added again.
      if (all.Int(5) > 0) {
        heldIds.insert(all.Int(5));
        continue;
      }
      TPlaceRecord p;
      p.City = all.Text(1);
      // Only CITY is folded for a store place; its NAMES are not used as keys. COUNTRY is compared
      // as stored, without folding.
      for (const std::string& name : FoldedNames(p))
        unmatched[{all.Text(2), name}].push_back({all.Int(0), all.Real(3), all.Real(4)});
    }
  }
  // A box of 0.25° on each axis, about 28 km north to south.
  constexpr double NearDegrees = 0.25;
  std::set<int64_t> matched;  // a place listed under several names is matched once

  int64_t added = 0;
  // The store's rule for a seed rule: the one with the seed's ID when it still holds
  // the same line, else any rule with that line, else the seed's rule added anew.
  std::map<int64_t, int64_t> storeRule;
  // Answers are memoised in storeRule. -1 marks a seed rule ID that is absent from DSTRules.tsv,
  // and links to it are skipped.
  const auto ruleFor = [&](int64_t seedId) -> int64_t {
    if (const auto found = storeRule.find(seedId); found != storeRule.end()) return found->second;
    const auto seed = seedRules.find(seedId);
    if (seed == seedRules.end()) return storeRule[seedId] = -1;
    // ID <> ?2 is 0 for the row with the seed's own ID, so that row sorts first; otherwise the
    // lowest ID with the same line wins.
    TStatement same(FDb, "SELECT ID FROM DSTRules WHERE Rule = ?1 ORDER BY ID <> ?2, ID LIMIT 1");
    same.Bind(1, seed->second.Rule).Bind(2, seedId);
    if (same.Step()) return storeRule[seedId] = same.Int(0);
    return storeRule[seedId] = InsertRule(seed->second);
  };
  // Gazetteer id and other names are always replaced. Population is set only when empty or 0, and
  // height only when NULL or unknown (9900 and above), so values entered by hand are kept.
  TStatement adopt(FDb,
                   "UPDATE Places SET GEONAMES_ID = ?1, NAMES = ?2,"
                   " POPULATION = CASE WHEN IFNULL(POPULATION, 0) = 0 THEN ?3 ELSE POPULATION END,"
                   " ELEV = CASE WHEN ELEV IS NULL OR ELEV >= 9900 THEN ?4 ELSE ELEV END WHERE ID = ?5");
  TStatement idTaken(FDb, "SELECT 1 FROM Places WHERE ID = ?");
  TStatement place(FDb, InsertSeedPlaceSql);
  TStatement link(FDb, "INSERT INTO PlcDST (IDPlc, IDDST) VALUES (?, ?)");
  for (const TSeedPlace& seed : seedPlaces) {
    const TPlaceRecord& p = seed.Place;
    // Seed places without a gazetteer id are always looked up.
    if (p.GeoNamesId > 0 && heldIds.count(p.GeoNamesId)) continue;
    // The nearest place of an older store under one of the seed place's names.
    const TUnmatched* same = nullptr;
    double sameDistance = 0;
    for (const std::string& name : FoldedNames(p)) {
      const auto found = unmatched.find({p.Country, name});
      if (found == unmatched.end()) continue;
      for (const TUnmatched& candidate : found->second) {
        // Plain degree distance, used only to compare candidates for the same seed place.
        const double distance = std::hypot(candidate.Lat - p.Lat, candidate.Long - p.Long);
        if (matched.count(candidate.ID) || std::abs(candidate.Lat - p.Lat) > NearDegrees ||
            std::abs(candidate.Long - p.Long) > NearDegrees)
          continue;
        // The nearest candidate wins, and on a tie the first one found.
        if (!same || distance < sameDistance) {
          same = &candidate;
          sameDistance = distance;
        }
      }
    }
    if (same) {
      matched.insert(same->ID);
      adopt.Bind(1, p.GeoNamesId).Bind(2, p.Names).Bind(3, p.Population).Bind(4, p.Elev).Bind(5, same->ID).Run();
      adopt.Reset();
      continue;
    }
    if (!addMissing) continue;
    // The seed's ID when it is free, so that a place keeps its ID across a restore.
    idTaken.Bind(1, p.ID);
    // Step returns true when a row with that ID exists.
    const bool taken = idTaken.Step();
    idTaken.Reset();
    BindPlace(place, p);
    BindSeedNames(place, p);
    // When the ID is taken, ?13 stays NULL because Reset cleared it, and SQLite assigns a new ID.
    if (!taken) place.Bind(13, p.ID);
    place.Bind(14, seed.Zone).Run();
    place.Reset();
    const int64_t id = sqlite3_last_insert_rowid(FDb);
    for (const int64_t rule : seed.Rules) {
      // Seed rule IDs are mapped to store IDs, because the store's rules may have other IDs than
      // the seed's.
      const int64_t ruleId = ruleFor(rule);
      if (ruleId < 0) continue;
      link.Bind(1, id).Bind(2, ruleId).Run();
      link.Reset();
    }
    ++added;
  }
  return added;
}

// Opens a savepoint that holds every change made through the store until Commit or Rollback;
// savepoints from Atomically nest inside it.
TPlacesChanges::TPlacesChanges(TPlacesStore& store) : FStore(store) { FStore.Exec("SAVEPOINT qv_window"); }

TPlacesChanges::~TPlacesChanges() {
  try {
    // A window that was not committed is rolled back on destruction.
    Rollback();
  } catch (const std::exception&) {
    // Nothing more can be done while unwinding; the store's own rollback on close
    // undoes an unfinished transaction.
  }
}

void TPlacesChanges::Commit() {
  // FOpen makes a second Commit or Rollback do nothing, so the destructor does nothing after a
  // Commit.
  if (!FOpen) return;
  FOpen = false;
  // Releasing the outermost savepoint commits its changes.
  FStore.Exec("RELEASE qv_window");
}

void TPlacesChanges::Rollback() {
  if (!FOpen) return;
  FOpen = false;
  // ROLLBACK TO leaves the savepoint open, so RELEASE is still needed to end it.
  FStore.Exec("ROLLBACK TO qv_window");
  FStore.Exec("RELEASE qv_window");
}

}  // namespace qv
