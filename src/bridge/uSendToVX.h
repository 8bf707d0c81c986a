#pragma once
// The writers of the sibling program's documents: an XML document with the element
// "VXDocument" for one event (a starting time with steps around it) or for a list of
// discrete instants, with a star chart or an orbit diagram, plus its scripts.
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bridge/SiblingValues.h"

namespace qv {

class TDataSeries;
class TTableEngine;

// An error of a hand-over (a layout file that is missing or not XML).
class ESiblingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The auto-colour table of the chart: 4 rows of 8 colours (0x00BBGGRR).
extern const std::uint32_t kSiblingAutoColors[4][8];

// A new empty document with its "VXDocument" element.
void NewSiblingDocument(pugi::xml_document& document);

// One event: a starting time, the step size and the steps around it. `templates` is
// the folder of the layout files. ESiblingError when the layout does not read.
void WriteSiblingDocument(pugi::xml_document& document, const TSiblingDocumentValues& values,
                          const std::filesystem::path& templates);
// All events of a kind: the discrete instants of values.DiscreteList.
void WriteSiblingListDocument(pugi::xml_document& document, const TSiblingDocumentValues& values,
                              const std::filesystem::path& templates);

// A script editor under Script/Scripts.
void AddSiblingScript(pugi::xml_document& document, int id, const std::string& caption,
                      const std::string& script);

// Each of * ? " % / \ < > : | becomes "_".
std::string SanitizeFileName(const std::string& text);

// The discrete time list of an instant column: comment lines, the time scale and shift,
// "FirstIdx  = 0", then one instant per value (at most kMaxDiscreteInstants). `cut` is
// set when the column held more.
inline constexpr int kMaxDiscreteInstants = 8192;
inline constexpr const char* kDiscreteListCutMessage =
    "The number of items to be added to the time control list exceeds the maximum.\r\n"
    "Only the first 8192 items were added to the list.";
std::vector<std::string> DiscreteInstantList(TTableEngine& engine, const TDataSeries& series, bool& cut);

// The document as XML text (UTF-8).
std::string SiblingDocumentText(const pugi::xml_document& document);

}  // namespace qv
