/*
 * Builds the document handed to the sibling program from the engine's current table. A dialog
 * model offers the table's event series, and the user's choice plus the cursor row select an
 * event. Per-type tables of defaults, event values, bodies, quantities and columns then fill
 * TSiblingDocumentValues, which is written either as a single-event document or as a list
 * document. Title and memo text come from the grid cells of the cursor row. Local transits also
 * get one script per contact, built while the engine date's DST mark is turned off.
 */
#include "bridge/HandOverBuilders.h"

#include <cctype>

#include "bridge/uSendToVX.h"
#include "ephemeris/BodyCodes.h"
#include "tables/GoToInstant.h"
#include "tables/TableEngine.h"
#include "time/CalendarLabels.h"
#include "time/Calendars.h"
#include "time/DateErrors.h"
#include "time/DeltaTModel.h"
#include "time/NumberText.h"

namespace qv {

namespace {

// The chosen event's values (per table type and event).
struct TEventValues {
  // Caption of a single event, for example the body name followed by " in opposition".
  std::string Name;      // one event
  std::string ListName;  // all events
  // Grid column of the event, passed on as GridColumn.
  int Col = 1;
  // kNoSeriesBody unless the event belongs to the series of one body.
  std::uint8_t SeriesBody = kNoSeriesBody;
  int Quantity = sqNone;
  // Quantity for list documents; it falls back to Quantity when left as sqNone.
  int ListQuantity = sqNone;  // differs for some types
  int Unit = suNone;
  int ListUnit = suNone;
  // Passed on as dLat; 10 holds for any type that sets no value of its own.
  double dLat = 10;
};

// Per-type settings for the sibling document: layout file, the dialog's step size and step count,
// central body, centring, nutation for single events and for lists, and coordinate centre.
struct TTypeDefaults {
  const char* Layout;
  std::string StepSize;
  int Steps;
  int CentralBody;
  bool HoldCentered;
  bool Nutation;
  bool NutationForList;
  int CoordinateCenter;
};

// Bit positions are the sq ordinals; an ordinal of 64 or more makes bitset::set throw
// std::out_of_range.
std::bitset<64> Quantities(std::initializer_list<int> ordinals) {
  std::bitset<64> set;
  for (int q : ordinals) set.set(static_cast<std::size_t>(q));
  return set;
}

// A uint8_t code always fits within the 256 bits.
std::bitset<256> Bodies(std::initializer_list<std::uint8_t> codes) {
  std::bitset<256> set;
  for (std::uint8_t c : codes) set.set(c);
  return set;
}

bool Equatorial(const TTableEngine& engine) { return engine.GetSettings().ReferenceFrame == rfEquatorial; }

// The equatorial frame gives RA, Dec and distance; any other frame gives longitude, latitude and
// distance.
std::bitset<64> BaseQuantities(const TTableEngine& engine) {
  return Equatorial(engine) ? Quantities({sqRA, sqDec, sqR}) : Quantities({sqLon, sqLat, sqR});
}

// Only an ASCII lower-case first letter changes: "total solar eclipse" becomes "Total solar
// eclipse".
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// A rule as long as the title, placed under it in the memo.
std::string Dashes(const std::string& text) { return std::string(text.size(), '-'); }

// Pads the label to 27 characters so the values line up: "Gamma" gains 22 spaces, then ": " and
// the value, then CR LF; longer labels are kept whole.
std::string Labelled(const std::string& label, const std::string& value) {
  std::string line = label;
  if (line.size() < 27) line.resize(27, ' ');
  return line + ": " + value + "\r\n";
}

// "2000-03-20  07:35:15\r\n2451623.81615" and years alike: a number between -3000 and
// 3000 is a decimal year, any other text (up to a line break, without the
// daylight-saving mark) a date of `date`.
std::optional<double> ParseDateOrYear(const std::string& cell, TDate& date) {
  // Only the first line counts: for "2000-03-20  07:35:15\r\n2451623.81615" the date and time are
  // read.
  std::string text = cell.substr(0, cell.find_first_of("\r\n"));
  // Removes only the first " *" mark.
  if (const auto mark = text.find(" *"); mark != std::string::npos) text.erase(mark, 2);
  text = TrimText(text);
  if (text.empty()) return std::nullopt;
  try {
    // A readable number outside ±3000 is rejected without being tried as a date, so a bare
    // "2451623.81615" gives no instant.
    const Extended year = ReadDecimal(text);
    if (year >= -3000 && year <= 3000) return static_cast<double>(EpochToJD(year));
    return std::nullopt;
  } catch (const EConvertError&) {
  }
  // Reached only when the text is not a number; if SetAsString throws, the result is empty.
  try {
    date.SetAsString(text);
    return static_cast<double>(date.GetJD());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Each row gives, in TTypeDefaults order: layout, step, steps, central body, hold centred,
// nutation, nutation for lists and coordinate centre.
TTypeDefaults Defaults(TTableType type, std::uint8_t body) {
  switch (type) {
    case ttEquinoxesAndSolstices: return {"l0.lyt", "1d 0:00", 182, 10, false, true, true, 2};
    case ttPeriapsisAndApoapsis: {
      std::string step = "1d 0:00";
      int steps = 100;
      switch (body) {
        // A step and count for each body; a body not listed keeps one day and 100 steps.
        case bcMercury: step = "6:00", steps = 180; break;
        case bcVenus: step = "12:00", steps = 225; break;
        case bcMars: step = "1d 0:00", steps = 350; break;
        case bcJupiter: step = "5d 0:00", steps = 440; break;
        case bcSaturn: step = "10d 0:00", steps = 540; break;
        case bcUranus: step = "30d 0:00", steps = 515; break;
        case bcNeptune: step = "60d 0:00", steps = 510; break;
        case bcMoon: step = "1:00", steps = 350; break;
        case bcEarth: step = "1d 0:00", steps = 183; break;
        default: break;
      }
      const bool moon = body == bcMoon;
      // The Moon differs from the planets only in central body and coordinate centre.
      return {"l1.lyt", step, steps, moon ? 13 : 10, false, false, false, moon ? 2 : 0};
    }
    case ttConjunctionsAndElongations:
      // Mercury gets a 4-hour step and any other body 8 hours; the table's body itself becomes the
      // central body.
      return {"l2.lyt", body == bcMercury ? "4:00" : "8:00", 100, body, false, false, false, 2};
    case ttConjunctionsAndOppositions:
      return {"l3.lyt", body == bcMars ? "12:00" : "1d 0:00", 185, body, false, false, false, 2};
    case ttLunarPhases: return {"l4.lyt", "1:00", 175, body, false, false, false, 2};
    case tt5MCSE: return {"l5.lyt", "00:01:00", 150, 10, true, false, false, 2};
    case tt5MCLE: return {"l6.lyt", "00:01:00", 150, 9, true, false, false, 2};
    case ttSE: return {"l7.lyt", "00:01:00", 150, 9, true, true, false, 3};
    case ttLE: return {"l8.lyt", "00:01:00", 180, 9, true, true, false, 3};
    case ttGT: return {"l9.lyt", "00:02:00", 180, 10, true, false, false, 2};
    case ttTT: return {"l10.lyt", "00:02:00", 180, 10, true, true, true, 3};
    case ttRCS: return {"l11.lyt", "00:01:00", 180, body, true, true, true, 3};
    case ttTwilight: break;  // not handed over
  }
  // Fallback for ttTwilight and for any type not handled above.
  return {"l0.lyt", "1:00", 24, 10, false, false, false, 2};
}

// dLat of the planetary phenomena of the superior planets.
double ConjunctionField(std::uint8_t body) {
  switch (body) {
    case bcMars: return 15;
    case bcJupiter: return 10;
    case bcSaturn: return 8;
    default: return 6;
  }
}
// Used for opposition, nearest distance and stations; for the same body it is wider than
// ConjunctionField.
double OppositionField(std::uint8_t body) {
  switch (body) {
    case bcMars: return 20;
    case bcJupiter: return 15;
    case bcSaturn: return 10;
    default: return 6;
  }
}

// Fills TEventValues from the table type and the event index chosen in the dialog. The index must
// lie within the name arrays of its type: 0–3 for equinoxes and apsides, 0–7 for elongations, 0–5
// for oppositions.
TEventValues EventValues(const TTableEngine& engine, int event) {
  const TTableSettings& s = engine.GetSettings();
  const std::uint8_t body = s.Body;
  const std::string name = BodyName(body);
  const bool eq = Equatorial(engine);
  const int lonQ = eq ? sqRA : sqLon;
  const int latQ = eq ? sqDec : sqLat;
  TEventValues v;
  switch (s.TableType) {
    case ttEquinoxesAndSolstices: {
      static const char* names[] = {"Spring equinox", "Summer solstice", "Autumn equinox", "Winter solstice"};
      static const char* plurals[] = {"Spring equinoxex", "Summer solstices", "Autumn equinoxes", "Winter solstices"};
      // Aggregate order: Name, ListName, Col, SeriesBody, Quantity, ListQuantity, Unit, ListUnit,
      // dLat.
      v = {names[event], plurals[event], 1, bcSun, sqR, sqR, suAU, suAU, 10};
      break;
    }
    case ttPeriapsisAndApoapsis: {
      const bool moon = body == bcMoon;
      static const char* apsides[] = {" in perihelion", " in aphelion", " in perigee", " in apogee"};
      // Events 0 and 1 are the apsides; for the Moon the name index moves up by 2 to reach perigee
      // and apogee. Events 2 and 3 are the nodes, measured by latitude or declination.
      if (event <= 1) {
        v.Name = name + apsides[event + (moon ? 2 : 0)];
        v.Quantity = sqR;
        v.Unit = suAU;
      } else {
        v.Name = name + (event == 2 ? " in ascending node" : " in descending node");
        v.Quantity = eq ? sqDec : sqLat;
        v.Unit = suDegree;
      }
      v.Col = 1;
      v.SeriesBody = body;
      break;
    }
    case ttConjunctionsAndElongations: {
      static const char* names[] = {" in superior conjunction",         " furthest to Earth",
                                    " in inferior conjunction",         " nearest to Earth",
                                    " at greatest eastern elongation", " at greatest western elongation",
                                    " in first station",                " in second station"};
      v.Name = name + names[event];
      v.SeriesBody = body;
      const bool venus = body == bcVenus;
      switch (event) {
        case 0:
        // Venus widens dLat only at inferior conjunction and nearest distance: event 2 gives 20
        // for Venus, while event 0 gives 12.
        case 2: v.Col = 7, v.Quantity = sqAngSep, v.Unit = suDegree, v.dLat = event == 2 && venus ? 20 : 12; break;
        case 1:
        case 3: v.Col = 6, v.Quantity = sqR, v.Unit = suAU, v.dLat = event == 3 && venus ? 20 : 12; break;
        case 4:
        case 5: v.Col = 9, v.Quantity = sqAngSep, v.Unit = suDegree, v.dLat = venus ? 70 : 40; break;
        // Events 6 and 7, the stations, use column 5 and the longitude-like quantity.
        default: v.Col = 5, v.Quantity = lonQ, v.Unit = suDegree, v.dLat = venus ? 45 : 30; break;
      }
      break;
    }
    case ttConjunctionsAndOppositions: {
      static const char* names[] = {" in conjunction with the Sun", " furthest to Earth", " in opposition",
                                    " nearest to Earth", " in first station", " in second station"};
      v.Name = name + names[event];
      v.SeriesBody = body;
      switch (event) {
        case 0: v.Col = 7, v.Quantity = sqAngSep, v.Unit = suDegree, v.dLat = ConjunctionField(body); break;
        case 1: v.Col = 6, v.Quantity = sqR, v.Unit = suAU, v.dLat = ConjunctionField(body); break;
        case 2: v.Col = 1, v.Quantity = lonQ, v.Unit = suDegree, v.dLat = OppositionField(body); break;
        case 3: v.Col = 3, v.Quantity = sqR, v.Unit = suAU, v.dLat = OppositionField(body); break;
        default: v.Col = 1, v.Quantity = lonQ, v.Unit = suDegree, v.dLat = OppositionField(body); break;
      }
      break;
    }
    case ttLunarPhases:
      // New Moon reads column 1 and Full Moon column 5, matching OfferedColumns.
      v = {event == 0 ? "New Moon" : "Full Moon", "", event == 0 ? 1 : 5, bcMoon, sqPhase, lonQ, suNumeric, suDegree, 12};
      break;
    case tt5MCSE: v = {"", "", 1, bcMoon, sqAngSep, lonQ, suDegree, suDegree, 8}; break;
    // No series body and no single-event quantity; the list keeps the longitude-like quantity.
    case tt5MCLE: v = {"", "", 1, kNoSeriesBody, sqNone, lonQ, suDegree, suDegree, 8}; break;
    case ttSE:
    case ttLE: v = {"", "", 1, bcMoon, sqAngSep, sqAngSep, suDegree, suDegree, 8}; break;
    case ttGT: v = {"", "", 1, body, sqAngSep, lonQ, suDegree, suDegree, 1}; break;
    case ttTT: v = {"", "", 1, body, sqAngSep, sqAngSep, suDegree, suDegree, 1}; break;
    case ttRCS: {
      const int q = event == 1 ? sqAlt : sqAz;
      // Event 1, culmination, is measured by altitude; rise and set are measured by azimuth.
      v = {"", "", 1, body, q, q, suDegree, suDegree, 45};
      break;
    }
    case ttTwilight: break;
  }
  // Any type that sets no list values reuses its single-event ones.
  if (v.ListName.empty()) v.ListName = v.Name;
  // Relies on the enum order: only types up to ttConjunctionsAndOppositions copy the single-event
  // quantity; the others keep what they set.
  if (v.ListQuantity == sqNone && s.TableType <= ttConjunctionsAndOppositions) v.ListQuantity = v.Quantity;
  if (v.ListUnit == suNone) v.ListUnit = v.Unit;
  (void)latQ;
  return v;
}

// The bodies the sibling program computes: the Sun with the body for most events, the body alone
// for opposition-side events (index 2 and up), and the Moon alone or with the Sun for the lunar
// and eclipse tables.
std::bitset<256> EventBodies(const TTableEngine& engine, int event) {
  const TTableSettings& s = engine.GetSettings();
  switch (s.TableType) {
    case ttEquinoxesAndSolstices: return Bodies({bcSun});
    case ttPeriapsisAndApoapsis: return Bodies({s.Body});
    case ttConjunctionsAndElongations: return Bodies({bcSun, s.Body});
    case ttConjunctionsAndOppositions: return event <= 1 ? Bodies({bcSun, s.Body}) : Bodies({s.Body});
    case ttLunarPhases:
    case tt5MCLE:
    case ttLE: return Bodies({bcMoon});
    case tt5MCSE:
    case ttSE: return Bodies({bcMoon, bcSun});
    default: return Bodies({bcSun, s.Body});
  }
}

// The base coordinates plus what each event needs; lunar-eclipse and other local tables use
// horizontal quantities instead of the base set.
std::bitset<64> EventQuantities(const TTableEngine& engine, int event) {
  const std::bitset<64> base = BaseQuantities(engine);
  switch (engine.GetTableType()) {
    case ttEquinoxesAndSolstices: return base | Quantities({sqCns, sqGeneralPrec});
    case ttPeriapsisAndApoapsis:
    case tt5MCLE: return base;
    case ttConjunctionsAndElongations:
      return base | (event >= 4 ? Quantities({sqAngSep, sqMag}) : Quantities({sqAngSep}));
    case ttConjunctionsAndOppositions: return base | Quantities({event <= 1 ? sqAngSep : sqMag});
    case ttLunarPhases: return base | Quantities({sqPhase, sqCns}) | (event == 0 ? Quantities({sqAngSep}) : std::bitset<64>());
    case tt5MCSE:
    case ttGT: return base | Quantities({sqAngSep});
    case ttLE: return Quantities({sqAz, sqAlt, sqR});
    default: return Quantities({sqAz, sqAlt, sqR, sqAngSep});
  }
}

// The column whose cell gives the preselected instant.
int StartingCell(TTableType type, const std::vector<int>& offered, int event) {
  switch (type) {
    case ttEquinoxesAndSolstices:
    case ttPeriapsisAndApoapsis:
    case ttConjunctionsAndElongations:
    case ttConjunctionsAndOppositions:
      return event >= 0 && event < static_cast<int>(offered.size()) ? offered[static_cast<std::size_t>(event)] : -1;
    case ttLunarPhases: return event == 1 ? 5 : 1;
    case tt5MCSE:
    case tt5MCLE: return 1;
    default: return 0;
  }
}

// col is a grid column, not a series index.
std::string Cell(const TTableEngine& engine, const THandOverCursor& cursor, int col) {
  return engine.Grid().GetCell(col, cursor.Row);
}

// Formats the label with the time and, in brackets, the value from the next column: a contact in
// column 6 is paired with column 7.
std::string ContactLine(const TTableEngine& engine, const THandOverCursor& cursor, const std::string& label, int col) {
  return Labelled(label, Cell(engine, cursor, col) + " (" + TrimText(Cell(engine, cursor, col + 1)) + ")");
}

std::string TimeScaleText(const TTableEngine& engine) {
  return engine.GetSettings().TimeScale == kTimeScaleUT ? "UT" : "TD";
}

// Writes the title and the memo by type. Single events use the date in D, which the caller sets
// from the starting time; lists use range panel 1 of the status line and the event count.
void TitleAndMemo(TTableEngine& engine, const THandOverCursor& cursor, const TEventValues& ev, int event, bool list,
                  const std::string& start, int count, std::string& title, std::string& memo) {
  const TTableSettings& s = engine.GetSettings();
  TDate& D = engine.D();
  const std::string shift = D.TimeShiftAsString(TimeScaleText(engine), true, false);
  const std::string range = engine.GetStatusPanels()[1];
  const std::string place = s.Location.GetPlace();
  const std::string events = "(" + std::to_string(count) + " events)";
  const std::string body = BodyName(s.Body);
  auto cell = [&](int col) { return Cell(engine, cursor, col); };
  switch (s.TableType) {
    case ttEquinoxesAndSolstices:
    case ttPeriapsisAndApoapsis:
    case ttConjunctionsAndElongations:
    case ttConjunctionsAndOppositions:
    case ttLunarPhases:
      if (!list) {
        title = ev.Name + " " + D.GetAsDateString();
        memo = ev.Name + " " + start + " (" + shift + ")";
      } else {
        title = ev.ListName + " " + range;
        memo = ev.ListName + " " + range + "\r\n" + events;
      }
      return;
    case tt5MCSE:
    case tt5MCLE: {
      const bool solar = s.TableType == tt5MCSE;
      const std::string source = std::string("Data source: Five Millenium Catalog of ") +
                                 (solar ? "Solar" : "Lunar") + " Eclipses\r\n" + kEclipseCredit + "\r\n";
      if (list) {
        title = solar ? "Solar eclipses (geocentric phase) " + range : "Lunar eclipses (geoocentric phase) " + range;
        memo = title + "\r\n" + events + "\r\n" + source;
        return;
      }
      // Starts with the cell of column 5 for both catalogues.
      const std::string t = Capitalised(cell(5) + (solar ? " solar eclipse of " : " lunar eclipse of ") +
                                        D.GetAsDateString() + " (geocentric phase)");
      title = t;
      memo = t + "\r\n" + Dashes(t) + "\r\n" + "Instant of greatest eclipse: " + start + " (" + shift + ")\r\n";
      if (solar) {
        memo += Labelled("Catalog number (5MCSE)", cell(0)) + Labelled("Lunation", cell(3)) +
                Labelled("Saros number", cell(4)) + Labelled("Magnitude", cell(6)) + Labelled("Gamma", cell(7));
        // Optional catalogue fields are added only when their cell is not empty.
        if (!cell(10).empty()) memo += Labelled("Path width (max. eclipse)", cell(10));
        if (!cell(11).empty()) memo += Labelled("Central duration (max.)", cell(11));
        if (!cell(12).empty()) memo += Labelled("Remark", cell(12));
      } else {
        memo += Labelled("Catalog number (5MCLE)", cell(0)) + Labelled("Lunation", cell(3)) +
                Labelled("Saros number", cell(4)) + Labelled("Gamma", cell(6)) +
                Labelled("Magnitude (penumbra)", cell(7)) + Labelled("Magnitude (umbra)", cell(8)) +
                Labelled("Duration of eclipse", cell(9)) + Labelled("Duration of partial phase", cell(10)) +
                Labelled("Duration of total phase", cell(11));
        if (!cell(13).empty()) memo += Labelled("Remark", cell(13));
      }
      memo += source;
      return;
    }
    case ttGT: {
      if (list) {
        title = body + " transits (geocentric phase) " + range;
        memo = title + "\r\n" + events + "\r\n";
        return;
      }
      const std::string t = Capitalised(body + " transit of " + D.GetAsDateString() + " (geocentric phase)");
      title = t;
      memo = t + "\r\n" + Dashes(t) + "\r\n" + Labelled("Ingress, exterior contact", cell(1)) +
             Labelled("Ingress, interior contact", cell(3)) + Labelled("Least angular distance", cell(5)) +
             Labelled("Egress, interior contact", cell(7)) + Labelled("Egress, exterior contact", cell(9)) +
             Labelled("Semidiameter of Sun", cell(11)) +
             Labelled(s.Body == bcMercury ? "Semidiameter of Mercury" : "Semidiameter of Venus", cell(12) + "\"");
      return;
    }
    case ttSE:
    case ttLE:
    case ttTT: {
      if (list) {
        const std::string t = s.TableType == ttSE   ? "Solar eclipses " + range
                              : s.TableType == ttLE ? "Lunar eclipses " + range
                                                    : body + " transits " + range;
        title = t + " - " + place;
        memo = t + "\r\n" + Dashes(t) + "\r\n" + "local circumstances for " + place + "\r\n" + events + "\r\n";
        return;
      }
      const std::string t = s.TableType == ttSE   ? Capitalised(cell(5) + " solar eclipse of " + D.GetAsDateString())
                            : s.TableType == ttLE ? Capitalised(cell(6) + " lunar eclipse of " + D.GetAsDateString())
                                                  : Capitalised(body + " transit of " + D.GetAsDateString());
      title = t + " - " + place;
      memo = t + "\r\n" + Dashes(t) + "\r\n" + "local circumstances for " + place + "\r\n";
      auto contact = [&](const char* label, int col) { memo += ContactLine(engine, cursor, label, col); };
      if (s.TableType == ttSE) {
        const std::string kind = cell(5);
        // Second and third contacts exist only for central eclipses, so a partial eclipse lists
        // first contact, maximum and last contact.
        const bool central = kind == "total" || kind == "annular" || kind == "hybrid";
        contact("First contact", 6);
        if (central) contact("Second contact", 8);
        contact("Maximum eclipse", 10);
        if (central) contact("Third contact", 12);
        contact("Last contact", 14);
        memo += Labelled("Lunation", cell(1)) + Labelled("Saros number", cell(2)) + Labelled("Magnitude", cell(4)) +
                Labelled("Duration", cell(16));
        if (central) memo += Labelled("Duration (tot./ann. phase)", cell(17));
        memo += "(Times in " + shift + ")\r\n";
      } else if (s.TableType == ttLE) {
        const std::string kind = cell(6);
        const bool total = kind == "total";
        // A total eclipse also counts as partial, so it lists all seven contacts; a partial one
        // lists five and a penumbral one three.
        const bool partial = total || kind == "partial";
        contact("Penumbral phase begins", 7);
        if (partial) contact("Partial phase begins", 9);
        if (total) contact("Total phase begins", 11);
        contact("Maximum eclipse", 13);
        if (total) contact("Total phase ends", 15);
        if (partial) contact("Partial phase ends", 17);
        contact("Penumbral phase ends", 19);
        memo += Labelled("Lunation", cell(1)) + Labelled("Saros number", cell(2)) +
                Labelled("Magnitude (penumbra)", cell(4)) + Labelled("Magnitude (umbra)", cell(5)) +
                Labelled("Duration of eclipse", cell(21));
        if (partial) memo += Labelled("Duration of partial phase", cell(22));
        if (total) memo += Labelled("Duration of total phase", cell(23));
        memo += "(Times in " + shift + ")\r\n";
      } else {
        contact("Ingress, exterior contact", 2);
        contact("Ingress, interior contact", 4);
        contact("Least angular distance", 6);
        contact("Egress, interior contact", 9);
        contact("Egress, exterior contact", 11);
        memo += Labelled("Semidiameter of Sun", cell(13) + "\"") +
                Labelled(s.Body == bcMercury ? "Semidiameter of Mercury" : "Semidiameter of Venus", cell(14) + "\"");
      }
      return;
    }
    case ttRCS: {
      static const char* once[] = {" rise at ", " culmination at ", " set at "};
      static const char* all[] = {" rise times ", " culmination times ", " set times "};
      // List titles use the RCS month range instead of the table's date range.
      const std::string t = list ? body + all[event] + MonthRangeText(s.RCSRange) : body + once[event] + D.GetAsDateString();
      title = t + " - " + place;
      memo = t;
      // Culmination does not depend on the horizon, so only rise and set name the horizon mode.
      if (event != 1) {
        switch (s.RCSMode) {
          case amHorizon: memo += " (geometrical horizon)"; break;
          case amHorizonDip:
            memo += " (horizon dip, " + FormatFixed(RadToDeg(s.Location.GetHorizonDip()), 2) + "\u00B0)";
            break;
          case amCriticalAlt:
            // RCSCA is read only for body codes up to 10; any other body shows 0.00°.
            memo += " (critical altitude, " + FormatFixed(s.Body <= 10 ? s.RCSCA[s.Body] : 0.0, 2) + "\u00B0)";
            break;
          case amAlmanac:
            memo += " (almanac horizon, upper limb 34' below, dip " +
                    FormatFixed(RadToDeg(s.Location.GetHorizonDip()), 2) + "\u00B0)";
            break;
        }
      }
      return;
    }
    case ttTwilight: return;  // not handed over
  }
}

constexpr const char* kStationsNote =
    "Note: In Quorvane stations are calculated as those in celestial longitude. The instants of passages of "
    "stations in right ascension can differ more than one day.";

// pugixml returns a null node for a missing child, so if Memo or Text is absent, setting the text
// has no effect.
void AppendStationsNote(pugi::xml_document& document) {
  pugi::xml_node text = document.document_element().child("Memo").child("Text");
  text.text().set((std::string(text.text().get()) + "\r\n\r\n" + kStationsNote).c_str());
}

// One script per contact of a local transit: the sibling program goes to that instant.
void AddTransitScripts(pugi::xml_document& document, TTableEngine& engine, const THandOverCursor& cursor) {
  struct TContact {
    int Id;
    const char* Caption;
    int Col;
  };
  // The ids and grid columns match the contact lines that TitleAndMemo writes for ttTT.
  static const TContact contacts[] = {{1, "Ingress, exterior contact", 2},
                                      {2, "Ingress, interior contact", 4},
                                      {3, "Least angular distance", 6},
                                      {4, "Egress, interior contact", 9},
                                      {5, "Egress, exterior contact", 11}};
  TDate& D = engine.D();
  const bool mark = D.GetMarkDST();
  // The script needs a plain date string for StrToJD, so the DST mark is switched off and then
  // restored, both on the normal path and when an exception passes through.
  D.SetMarkDST(false);
  try {
    for (const TContact& c : contacts) {
      // Series are looked up with the grid column as their ID.
      const TDataSeries* series = engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(c.Col));
      // Grid rows are two ahead of series indices, because rows 0 and 1 hold the header captions.
      const int index = cursor.Row - 2;
      // A contact the transit does not have gets no script.
      if (!series || index < series->GetFirstIdx() || index > series->GetLastIdx() ||
          !series->Item(index).IsAvailable())
        continue;
      const Extended jd = series->Item(index).GetValue();
      // The negated form also skips NaN.
      if (!(jd >= MinJD && jd <= MaxJD)) continue;
      D.SetJD(jd);
      AddSiblingScript(document, c.Id, c.Caption,
                       "begin\r\n  GoToJD(StrToJD('" + D.GetAsString() + "'));\r\nend;\r\n");
    }
  } catch (...) {
    D.SetMarkDST(mark);
    throw;
  }
  D.SetMarkDST(mark);
}

}  // namespace

// Columns of the series the dialog offers, one per event in PreselectedEvent's numbering. Earth
// offers only its apsides, and RCS bodies not listed here and twilight offer nothing.
std::vector<int> OfferedColumns(TTableType type, std::uint8_t body) {
  switch (type) {
    case ttEquinoxesAndSolstices: return {3, 5, 7, 9};
    case ttPeriapsisAndApoapsis: return body == bcEarth ? std::vector<int>{0, 4} : std::vector<int>{0, 4, 9, 13};
    case ttConjunctionsAndElongations: return {0, 5, 9, 14, 18, 24, 30, 34};
    case ttConjunctionsAndOppositions:
      if (body == bcMars || body == bcJupiter || body == bcSaturn) return {0, 5, 9, 15, 20, 24};
      return {0, 5, 9, 15};
    case ttLunarPhases: return {1, 5};
    case tt5MCSE:
    case tt5MCLE: return {1};
    case ttSE: return {10};
    case ttLE: return {13};
    case ttGT: return {5};
    case ttTT: return {6};
    case ttRCS:
      switch (body) {
        case bcSun:
        case bcUranus:
        case bcNeptune: return {1, 3, 5};
        case bcMoon: return {1, 5, 9};
        case bcMercury:
        case bcVenus:
        case bcMars:
        case bcJupiter:
        case bcSaturn: return {1, 4, 7};
        default: return {};
      }
    case ttTwilight: return {};  // not handed over
  }
  return {};
}

// Maps the cursor column to the event whose columns contain it: for elongations, column 10 lies in
// 9–13 and gives event 2. Columns past the last bound give the last event.
int PreselectedEvent(TTableType type, std::uint8_t body, int c) {
  switch (type) {
    case ttEquinoxesAndSolstices: return c <= 4 ? 0 : c <= 6 ? 1 : c <= 8 ? 2 : 3;
    case ttPeriapsisAndApoapsis: return c <= 3 ? 0 : c <= 8 ? 1 : c <= 12 ? 2 : 3;
    case ttConjunctionsAndElongations:
      return c <= 4 ? 0 : c <= 8 ? 1 : c <= 13 ? 2 : c <= 17 ? 3 : c <= 23 ? 4 : c <= 29 ? 5 : c <= 33 ? 6 : 7;
    case ttConjunctionsAndOppositions: return c <= 4 ? 0 : c <= 8 ? 1 : c <= 14 ? 2 : c <= 19 ? 3 : c <= 23 ? 4 : 5;
    case ttLunarPhases: return c > 4 ? 1 : 0;
    case ttRCS:
      // For the Sun, column 3 lies between 2 and 4 and gives event 1, culmination.
      if (body == bcSun || body == bcUranus || body == bcNeptune) return c <= 2 ? 0 : c > 4 ? 2 : 1;
      if (body == bcMoon) return c <= 4 ? 0 : c > 8 ? 2 : 1;
      return c <= 3 ? 0 : c > 6 ? 2 : 1;
    default: return 0;
  }
}

// Returns false when the dialog is cancelled or no series is chosen. On true, document holds the
// written document, the cursor row may have moved to the event's row, and messages may hold notes
// for the caller.
bool BuildSiblingDocument(pugi::xml_document& document, TTableEngine& engine, THandOverCursor& cursor,
                          const TRunInDialogRunner& runDialog, const std::filesystem::path& templates,
                          std::vector<std::string>& messages) {
  const TTableSettings& s = engine.GetSettings();
  const TTableType type = s.TableType;
  const TTypeDefaults defaults = Defaults(type, s.Body);
  const std::vector<int> offered = OfferedColumns(type, s.Body);

  TRunInVXDlgModel dialog(&engine.D());
  dialog.SetEventMode(0);
  // The dialog's series follow the order of offered, so its selected index is the event index used
  // below.
  for (int col : offered) dialog.AddSeries(engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(col)));
  const int preselected = PreselectedEvent(type, s.Body, cursor.Col);
  dialog.SetSelSeriesIdx(preselected);
  const int startCell = StartingCell(type, offered, preselected);
  // The size check keeps a preselection outside the offered list from reading a cell.
  if (startCell >= 0 && preselected < static_cast<int>(offered.size())) {
    // If the start cell reads as neither a year nor a date, the dialog keeps its own starting
    // instant.
    if (const std::optional<double> jd = ParseDateOrYear(Cell(engine, cursor, startCell), engine.D())) {
      if (type == ttRCS) {
        // The row is a date: its own events, not those nearest to its midnight (the
        // previous evening's set lies closer to it than the date's own); a kind of
        // event the date lacks falls back to the one nearest to its noon.
        dialog.SetJDN(*jd + 0.5);
        dialog.SetPreferredDay(*jd);
      } else {
        dialog.SetJDN(*jd);
      }
    }
  }
  // Both directions start from the type's default step count.
  dialog.StepsA = defaults.Steps;
  dialog.StepsB = defaults.Steps;
  dialog.StepSize = defaults.StepSize;
  if (!runDialog(dialog)) return false;
  // Without a chosen kind of event there is nothing to hand over.
  const TDataSeries* series = dialog.GetSelSeries();
  if (!series) return false;
  const int event = dialog.GetSelSeriesIdx();
  const bool list = dialog.GetEventMode() == 1;
  const std::string start = dialog.StartTimeText();
  const TEventValues ev = EventValues(engine, event);

  TSiblingDocumentValues v;
  v.LayoutFile = defaults.Layout;
  v.ReferenceFrame = s.ReferenceFrame;
  v.Refraction = s.Refraction;
  // Local-circumstance types are always shown in the horizontal frame; eclipses and transits also
  // lose refraction, while RCS keeps the table's setting.
  if (type == ttSE || type == ttLE || type == ttTT || type == ttRCS) v.ReferenceFrame = rfHorizontal;
  if (type == ttSE || type == ttLE || type == ttTT) v.Refraction = false;
  v.HoldCentered = defaults.HoldCentered;
  v.CentralBody = defaults.CentralBody;
  v.Nutation = list ? defaults.NutationForList : defaults.Nutation;
  v.CoordinateCenter = defaults.CoordinateCenter;
  if (type == ttPeriapsisAndApoapsis) v.OrbitBody = s.Body;
  v.Epoch = 2451544.5;
  v.dLat = ev.dLat;
  v.Quantity = list ? ev.ListQuantity : ev.Quantity;
  v.Unit = list ? ev.ListUnit : ev.Unit;
  v.SeriesBody = ev.SeriesBody;
  v.GridColumn = ev.Col;
  v.RAFmt = s.RAFmt;
  v.SatelliteDistFmt = s.MoonDistFmt;
  v.TimeSpanFmt = s.TimeSpanFmt;
  v.AngleFmt = s.AngleFmt;
  v.AzimuthMode = s.AzimuthMode;
  v.Observer = s.Location;
  v.StepsAhead = dialog.StepsA;
  v.StepsBack = dialog.StepsB;
  v.StepSize = dialog.StepSize;
  v.StartTime = start;
  v.TimeShiftMode = s.TimeShiftMode;
  v.TimeScale = s.TimeScale;
  v.ReferenceBody = 10;
  v.Quantities = EventQuantities(engine, event);
  v.Bodies = EventBodies(engine, event);
  v.UseInternalDeltaTTable = engine.DeltaTModel().GetUseInternalDeltaTTable();
  // Only the file name of the Delta T table is passed on, without its directory.
  v.DeltaTFile = std::filesystem::path(engine.DeltaTModel().GetTable().FileName).filename().string();
  v.MagnitudeModel = engine.Ephemeris().FMagnitudeModel;

  if (!list) {
    engine.D().SetAsString(start);  // an empty or unreadable starting time ends the hand-over here
    // For the catalogue and local types, which come after tt5MCSE in the enum, the grid cursor
    // jumps to the row of the chosen instant found in column ev.Col; if no row matches, the cursor
    // stays where it is.
    if (type >= tt5MCSE) {
      if (const std::optional<int> row = GotoInstantRow(engine, static_cast<double>(engine.D().GetJD()), ev.Col)) {
        cursor.Row = *row;
        if (cursor.MoveTo) cursor.MoveTo(*row);
      }
    }
    TitleAndMemo(engine, cursor, ev, event, false, start, series->Count(), v.Title, v.Memo);
    WriteSiblingDocument(document, v, templates);
  } else {
    bool cut = false;
    v.DiscreteList = DiscreteInstantList(engine, *series, cut);
    // If DiscreteInstantList shortened the list, the caller receives kDiscreteListCutMessage.
    if (cut) messages.push_back(kDiscreteListCutMessage);
    // List documents record the series index of the cursor row, which is two less than its grid
    // row.
    v.GridRow = cursor.Row - 2;
    TitleAndMemo(engine, cursor, ev, event, true, start, series->Count(), v.Title, v.Memo);
    WriteSiblingListDocument(document, v, templates);
  }
  // Stations are events 6–7 for elongations and 4–5 for oppositions; the note is added only in the
  // equatorial frame, since stations are computed in longitude.
  const bool stations = (type == ttConjunctionsAndElongations && event >= 6) ||
                        (type == ttConjunctionsAndOppositions && event >= 4);
  if (stations && Equatorial(engine)) AppendStationsNote(document);
  // Contact scripts go only into single-event transit documents, and only after the document is
  // written, since they are added to it.
  if (type == ttTT && !list) AddTransitScripts(document, engine, cursor);
  return true;
}

}  // namespace qv
