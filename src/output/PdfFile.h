#pragma once
// A check of a written PDF file: the writer of the report does not report a failed
// write (a full disk leaves a file cut short), so the file itself is looked at.
#include <filesystem>

namespace qv {

// True when the file ends as every complete PDF file does: "startxref", the offset of
// the cross-reference, and "%%EOF" (followed by nothing but line ends).
bool PdfFileIsComplete(const std::filesystem::path& file);

}  // namespace qv
