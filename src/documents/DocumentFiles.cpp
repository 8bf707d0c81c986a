/*
 * Loads and saves the program's XML files: table documents, the configuration file (a table
 * document followed by the Configuration element) and the docking layout. Saving builds a pugixml
 * tree under an XML declaration, serializes it indented as UTF-8 and hands the text to the safe
 * file writer. Loading tells a missing file, an unreadable file and malformed XML apart by error
 * type, each with the file name and reason. ConfiguredCatalogueFile and ReadLayoutFile return an
 * empty string instead of throwing when the file is missing or does not parse.
 */
#include "documents/DocumentFiles.h"

#include <unistd.h>

#include <pugixml.hpp>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <system_error>

#include "files/FileWriter.h"

namespace qv {

namespace {

std::string XmlText(const pugi::xml_document& xml) {
  std::ostringstream out;
  xml.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}

pugi::xml_node DeclaredRoot(pugi::xml_document& xml, const char* name) {
  pugi::xml_node declaration = xml.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  return xml.append_child(name);
}

std::string SaveError(const std::filesystem::path& file, const std::string& reason) {
  // The message lines are joined with CR LF, the line ending the other document messages use.
  return kSaveErrorMessage + file.string() + "\r\n" + reason;
}

}  // namespace

void LoadXmlFile(const std::filesystem::path& file, pugi::xml_document& xml) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw EDocumentError(kFileNotFoundMessage + file.string());
  // A file that is there but may not be read is not damaged: say so, and leave it alone.
  if (::access(file.c_str(), R_OK) != 0)
    throw EDocumentAccessError(kReadErrorMessage + file.string() + "\r\n" + std::strerror(errno));
  // errno is cleared so that, after a parser I/O failure, only an errno set during this load is
  // shown; otherwise the parser's own description is used.
  errno = 0;
  const pugi::xml_parse_result result = xml.load_file(file.c_str(), kDocumentParseOptions, pugi::encoding_auto);
  if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error)
    throw EDocumentAccessError(kReadErrorMessage + file.string() + "\r\n" +
                               (errno != 0 ? std::strerror(errno) : result.description()));
  if (!result)
    throw EDocumentError(kReadErrorMessage + file.string() + "\r\n" + result.description() + " (at byte " +
                         std::to_string(result.offset) + ")");
}

void WriteFileAtomically(const std::filesystem::path& file, const std::string& text) {
  try {
    WriteFileSafely(file, text);
  } catch (const EFileWriteError& e) {
    throw EDocumentError(SaveError(file, e.Reason()));
  }
}

std::string TableDocumentText(const TTableDocument& document) {
  pugi::xml_document xml;
  WriteTableDocument(DeclaredRoot(xml, kDocumentElement), document);
  return XmlText(xml);
}

std::string ConfigurationText(const TTableDocument& document, const TProgramConfiguration& configuration,
                              const std::function<TColor(TColor)>& systemColor) {
  pugi::xml_document xml;
  pugi::xml_node root = DeclaredRoot(xml, kDocumentElement);
  WriteTableDocument(root, document);
  WriteConfiguration(root, configuration, systemColor);
  return XmlText(xml);
}

TTableDocument ReadTableDocumentFile(const std::filesystem::path& file, const TTableDocument& current) {
  pugi::xml_document xml;
  LoadXmlFile(file, xml);
  try {
    // Value errors in the document are rethrown as EDocumentError with the file name in front, in
    // the same form as the load errors.
    return ReadTableDocument(xml.document_element(), current);
  } catch (const EDocumentValueError& e) {
    throw EDocumentError(kReadErrorMessage + file.string() + "\r\n" + e.what());
  }
}

void WriteTableDocumentFile(const std::filesystem::path& file, const TTableDocument& document) {
  WriteFileAtomically(file, TableDocumentText(document));
}

std::string ConfiguredCatalogueFile(const std::filesystem::path& configurationFile) {
  pugi::xml_document xml;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(configurationFile, ec) ||
      !xml.load_file(configurationFile.c_str(), kDocumentParseOptions))
    return {};
  // Only the catalogue path is read, without ReadConfiguration's checks; a missing element gives
  // an empty string, since pugixml returns empty text for a null node.
  return xml.document_element().child("Configuration").child("Paths").child("Catalogue").text().get();
}

std::string ReadLayoutFile(const std::filesystem::path& file) {
  pugi::xml_document xml;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || !xml.load_file(file.c_str(), kDocumentParseOptions)) return {};
  return ReadLayoutElement(xml.document_element());
}

void WriteLayoutFile(const std::filesystem::path& file, const std::string& layoutState) {
  pugi::xml_document xml;
  // The layout file has its own root element "Docking", unlike the table documents.
  WriteLayoutElement(DeclaredRoot(xml, "Docking"), layoutState);
  WriteFileAtomically(file, XmlText(xml));
}

}  // namespace qv
