// libFuzzer target of the document and configuration readers: any bytes are loaded as
// XML and read as a table document and as a configuration. Reading may refuse a
// document with EDocumentError, but must not crash; a document it takes must read
// back from its own written text, unchanged.
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

#include "documents/Configuration.h"
#include "documents/DocumentFiles.h"
#include "documents/TableDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pugi::xml_document xml;
  if (!xml.load_buffer(data, size, qv::kDocumentParseOptions)) return 0;
  const pugi::xml_node root = xml.document_element();
  try {
    const qv::TTableDocument document = qv::ReadTableDocument(root);
    const std::string text = qv::TableDocumentText(document);
    pugi::xml_document again;
    if (!again.load_string(text.c_str(), qv::kDocumentParseOptions)) __builtin_trap();
    if (qv::TableDocumentText(qv::ReadTableDocument(again.document_element())) != text) __builtin_trap();
  } catch (const qv::EDocumentError&) {
  }
  try {
    const auto exists = [](const std::string&) { return true; };
    const qv::TProgramConfiguration configuration = qv::ReadConfiguration(root, {}, exists, exists);
    const std::string text = qv::ConfigurationText(qv::TTableDocument(), configuration, nullptr);
    pugi::xml_document again;
    if (!again.load_string(text.c_str(), qv::kDocumentParseOptions)) __builtin_trap();
    qv::ReadConfiguration(again.document_element(), {}, exists, exists);
  } catch (const qv::EDocumentError&) {
  }
  return 0;
}
