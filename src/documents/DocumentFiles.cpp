#include "documents/DocumentFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <system_error>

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
  return kSaveErrorMessage + file.string() + "\r\n" + reason;
}

// Permissions of a new file: those of the file it replaces, else the usual ones.
mode_t NewFileMode(const std::filesystem::path& file) {
  struct stat old {};
  if (::stat(file.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void LoadXmlFile(const std::filesystem::path& file, pugi::xml_document& xml) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw EDocumentError(kFileNotFoundMessage + file.string());
  const pugi::xml_parse_result result = xml.load_file(file.c_str(), kDocumentParseOptions, pugi::encoding_auto);
  if (!result)
    throw EDocumentError(kReadErrorMessage + file.string() + "\r\n" + result.description() + " (at byte " +
                         std::to_string(result.offset) + ")");
}

void WriteFileAtomically(const std::filesystem::path& file, const std::string& text) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw EDocumentError(SaveError(file, std::strerror(errno)));
  const std::string temporary = pattern;
  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw EDocumentError(SaveError(file, std::strerror(error)));
  };
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fchmod(fd, NewFileMode(file)) != 0 || ::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw EDocumentError(SaveError(file, std::strerror(error)));
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw EDocumentError(SaveError(file, std::strerror(error)));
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
    return ReadTableDocument(xml.document_element(), current);
  } catch (const EDocumentValueError& e) {
    throw EDocumentError(kReadErrorMessage + file.string() + "\r\n" + e.what());
  }
}

void WriteTableDocumentFile(const std::filesystem::path& file, const TTableDocument& document) {
  WriteFileAtomically(file, TableDocumentText(document));
}

std::string ReadLayoutFile(const std::filesystem::path& file) {
  pugi::xml_document xml;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || !xml.load_file(file.c_str(), kDocumentParseOptions)) return {};
  return ReadLayoutElement(xml.document_element());
}

void WriteLayoutFile(const std::filesystem::path& file, const std::string& layoutState) {
  pugi::xml_document xml;
  WriteLayoutElement(DeclaredRoot(xml, "Docking"), layoutState);
  WriteFileAtomically(file, XmlText(xml));
}

}  // namespace qv
