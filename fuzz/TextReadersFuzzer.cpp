// libFuzzer target of the readers of user text: dates and times (the table's working
// date with daylight-saving rules), positions, daylight-saving rule lines, and Delta T
// table files. The first byte chooses the reader; the rest is its input. Errors are
// expected (they are the readers' answer to bad text); crashes and undefined behaviour
// are what the sanitizers look for.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "observer/DSTRuleSearch.h"
#include "observer/DSTRuleText.h"
#include "observer/DaylightSavingTime.h"
#include "observer/LocalTime.h"
#include "time/DatesAndTimes.h"
#include "time/DateTextParsers.h"
#include "time/DeltaTTableFile.h"
#include "time/PositionParser.h"

namespace {

void DateTexts(const std::string& text) {
  qv::TCalendarDate date;
  try { qv::ParseDateTimeText(text, date); } catch (const std::exception&) {}
  qv::TDate working;
  working.SetDSTs("202-003###203-010###199600000600");
  working.SetTimeShift(3600);
  working.SetUseDST(true);
  try {
    working.SetAsString(text);
    (void)working.GetAsString();
  } catch (const std::exception&) {
  }
}

void Positions(const std::string& text) {
  try { (void)qv::ParseLatitude(text); } catch (const std::exception&) {}
  try { (void)qv::ParseLongitude(text); } catch (const std::exception&) {}
}

void RuleLines(const std::string& text) {
  qv::TDaylightSavingTime rule;
  if (qv::ParseDSTLine(text, rule)) {
    (void)qv::FormatDSTLine(rule);
    (void)qv::DSTRuleSetText(rule);
  }
  (void)qv::DSTRuleText(text.substr(0, 10));
  // The rules in use for a few dates of both halves of the year.
  for (int month : {1, 4, 7, 10}) {
    qv::TCalendarDate date;
    date.Year = 2010;
    date.Month = month;
    date.Day = 15;
    try {
      (void)qv::DSTShiftFor(date, text);
      (void)qv::LocalDateToJD(date, text);
    } catch (const std::exception&) {
    }
  }
}

void DeltaTFile(const std::string& text) {
  static const std::string file =
      (std::filesystem::temp_directory_path() / ("qv_fuzz_deltat_" + std::to_string(::getpid()))).string();
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  qv::TDeltaTTable table;
  try { qv::LoadDeltaTTable(table, file); } catch (const std::exception&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: DateTexts(text); break;
    case 1: Positions(text); break;
    case 2: RuleLines(text); break;
    default: DeltaTFile(text); break;
  }
  return 0;
}
