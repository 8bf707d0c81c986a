#pragma once
// Table documents, the configuration and layout files on disk: XML 1.0 in UTF-8,
// indented by two blanks, written through a temporary file in the same folder that
// replaces the old file only when complete.
#include <pugixml.hpp>

#include <filesystem>
#include <functional>
#include <string>

#include "documents/Configuration.h"
#include "documents/TableDocument.h"

namespace qv {

// Messages; the file's path follows.
inline constexpr const char* kFileNotFoundMessage = "File not found:\r\n";
inline constexpr const char* kReadErrorMessage = "An error occurred while reading the file\r\n";
inline constexpr const char* kSaveErrorMessage = "An error occurred while saving the file\r\n";

// How documents are parsed: an element whose only content is blanks keeps them (a
// place name of blanks reads back as written).
inline constexpr unsigned kDocumentParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// A file that exists but cannot be read (permissions): it is not damaged and must be
// left as it is.
class EDocumentAccessError : public EDocumentError {
 public:
  using EDocumentError::EDocumentError;
};

// Loads an XML file. EDocumentError: kFileNotFoundMessage + path when it does not
// exist, kReadErrorMessage + path and the reason when it is no well-formed XML;
// EDocumentAccessError (kReadErrorMessage + path + the system's reason, such as
// "Permission denied") when it may not be read.
void LoadXmlFile(const std::filesystem::path& file, pugi::xml_document& xml);

// Writes `text` to `file` with the program's one writer (files/FileWriter.h): a
// temporary file renamed over `file` when complete, the old file's permissions kept,
// links followed, devices and pipes written through. EDocumentError with
// kSaveErrorMessage + path and the reason; the old file is then untouched.
void WriteFileAtomically(const std::filesystem::path& file, const std::string& text);

// The XML text of a document: declaration, then the element `kDocumentElement` with
// the document's children (and the configuration's when given).
std::string TableDocumentText(const TTableDocument& document);
std::string ConfigurationText(const TTableDocument& document, const TProgramConfiguration& configuration,
                              const std::function<TColor(TColor)>& systemColor);

// Reads a document file over `current`. EDocumentError: file not found, unreadable
// XML and values that cannot be taken (kReadErrorMessage + path + the reason), or the
// version and content messages as they are.
TTableDocument ReadTableDocumentFile(const std::filesystem::path& file, const TTableDocument& current);
void WriteTableDocumentFile(const std::filesystem::path& file, const TTableDocument& document);

// The catalogue chosen in the configuration file (Configuration/Paths/Catalogue), read
// before anything else of it at start; empty when none is chosen or the file does not
// read.
std::string ConfiguredCatalogueFile(const std::filesystem::path& configurationFile);

// Layout files ("standard.lyt"): an XML file whose document element is "Docking".
// ReadLayoutFile gives the layout text, empty when the file is missing or has none.
std::string ReadLayoutFile(const std::filesystem::path& file);
void WriteLayoutFile(const std::filesystem::path& file, const std::string& layoutState);

}  // namespace qv
