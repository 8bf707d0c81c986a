#pragma once
// Read access to the current record of a catalogue query, as the element classes of
// the eclipse subsystem need it. The catalogue layer sits above this subsystem, so it
// implements this interface over its own query object; tests implement it over a map.
#include <string>
#include <string_view>

namespace qv {

class TCatalogueFieldReader {
 public:
  virtual ~TCatalogueFieldReader() = default;

  // Value of the named column (names are not case-sensitive) of the current record.
  // An unknown column is the implementer's error and raises; nothing is caught here.
  virtual double FieldAsFloat(std::string_view name) const = 0;
  virtual int FieldAsInteger(std::string_view name) const = 0;
  virtual std::string FieldAsString(std::string_view name) const = 0;
};

}  // namespace qv
