#pragma once
// Calendar export of a table (iCalendar, RFC 5545): one event per event of the table,
// at its instant in UTC, with a summary in plain words, the other columns of its row
// as the description and an identifier that stays the same when the table is made
// again, so that importing it a second time updates the events instead of doubling
// them.
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {

class TTableEngine;

// An instant iCalendar cannot hold (before the year 1 or after 9999, Gregorian, UTC).
class EIcsRangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TIcsEvent {
  double JDUT = 0;          // the instant (UT)
  std::string Uid;
  std::string Summary;
  std::string Description;  // lines separated by "\n"
  // A local eclipse whose phase that names it lies wholly below the horizon (its
  // summary says "not visible from PLACE").
  bool Hidden = false;
};

// The events of the engine's table: every instant column of a row for the seasons,
// apsides, phenomena and lunar phases; rise, culmination and set of the rise/set
// table; the greatest phase of an eclipse and the least distance of a transit, their
// contacts in the description. Instants in TD become UT by the table's Delta T.
// Throws EIcsRangeError when an event lies outside the years 1..9999.
std::vector<TIcsEvent> TableIcsEvents(TTableEngine& engine);

// "20000320T073622Z": the UTC date-time of an instant, Gregorian calendar, rounded to
// the second. Throws EIcsRangeError outside the years 1..9999.
std::string IcsDateTime(double jdUT);

// A text value with "\", ";", "," and line breaks escaped.
std::string IcsEscapeText(const std::string& text);

// One content line folded at 75 octets (never inside a UTF-8 character), each
// continuation line starting with a blank, every line ended by CR LF.
std::string IcsFoldLine(const std::string& line);

// Writes the calendar: `stamp` is the DTSTAMP of every event (IcsDateTime of the
// moment of export), `name` the calendar's name.
void WriteIcs(const std::vector<TIcsEvent>& events, const std::string& name, const std::string& stamp,
              std::ostream& out);

// TableIcsEvents and WriteIcs with the table title as name and the current time as
// stamp; `withHidden` false leaves out the events that cannot be seen from the place.
// Throws EIcsRangeError before writing anything.
void WriteTableIcs(TTableEngine& engine, std::ostream& out, bool withHidden = true);

// The number of events of the table that cannot be seen from its place.
int HiddenIcsEventCount(TTableEngine& engine);

}  // namespace qv
