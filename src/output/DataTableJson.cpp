#include "output/DataTableJson.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "files/TextForXml.h"

namespace qv {

namespace {

const char* FormatName(TFormat format) {
  switch (format) {
    case fmFloat: return "float";
    case fmPercent: return "percent";
    case fmDegAngle: return "degrees";
    case fmHourAngle: return "hours";
    case fmDHMS: return "dhms";
    case fmCns: return "constellation";
  }
  return "";
}

// A number with the digits a double holds; null for a value that is not finite.
std::string JsonNumber(Extended value) {
  const double v = static_cast<double>(value);
  if (!std::isfinite(v)) return "null";
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  // JSON is UTF-8: bytes of another encoding would make the whole file unreadable.
  for (char c : ValidUtf8(text)) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

void WriteDataTableJson(const TDataTable& table, const TDataTableJsonInfo& info, std::ostream& out) {
  out << "{\n  \"title\": " << JsonString(info.Title) << ",\n  \"time_scale\": "
      << JsonString(info.TimeScale) << ",\n  \"columns\": [";
  bool firstColumn = true;
  for (int s = 0; s < table.Count(); ++s) {
    const TSimpleDataSeries& series = table.Series(s);
    const auto* typed = dynamic_cast<const TDataSeries*>(&series);
    out << (firstColumn ? "\n" : ",\n") << "    {\"id\": " << series.GetID()
        << ", \"caption\": " << JsonString(series.GetCaption())
        << ", \"description\": " << JsonString(series.GetDescription());
    firstColumn = false;
    if (typed) {
      out << ", \"body\": " << static_cast<int>(typed->GetBody())
          << ", \"quantity\": " << JsonString(typed->GetQuantityStr())
          << ", \"unit\": " << JsonString(typed->GetUnitOfMeasurementStr())
          << ", \"format\": " << JsonString(FormatName(typed->GetFormat()))
          << ", \"precision\": " << typed->GetPrecision();
    }
    out << ",\n     \"values\": [";
    for (int i = series.GetFirstIdx(); i <= series.GetLastIdx(); ++i) {
      if (i > series.GetFirstIdx()) out << ", ";
      const TDataItem& item = series.Item(i);
      if (!item.IsAvailable()) {
        out << "null";
      } else {
        out << JsonNumber(typed ? typed->ConvertedValue(i) : item.GetValue());
      }
    }
    out << "]}";
  }
  out << (firstColumn ? "]\n}\n" : "\n  ]\n}\n");
}

}  // namespace qv
