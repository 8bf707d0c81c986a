// The completeness check of written PDF files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "output/PdfFile.h"

namespace qv {
namespace {

// Each case overwrites the same file, so every check sees only that case's text. A removed file
// must also count as incomplete.
TEST(PdfFileTest, OnlyAFileWithItsTrailerIsComplete) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qv_pdf_" + std::to_string(::getpid()) + ".pdf");
  const std::string body = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
  const std::string trailer = "xref\n0 1\ntrailer\n<< /Root 1 0 R >>\nstartxref\n9\n%%EOF\n";
  const struct {
    std::string Text;
    bool Complete;
  } cases[] = {{body + trailer, true},
               {body + trailer + "\r\n", true},
               {body, false},                                        // cut before the trailer
               {body + trailer.substr(0, trailer.size() - 4), false},  // cut inside "%%EOF"
               {"", false}};
  for (const auto& c : cases) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // check. Binary mode keeps "\r\n" as it is written.
    std::ofstream(file, std::ios::binary) << c.Text;
    // The text size in the message tells which case failed.
    EXPECT_EQ(PdfFileIsComplete(file), c.Complete) << c.Text.size();
  }
  std::filesystem::remove(file);
  EXPECT_FALSE(PdfFileIsComplete(file));
}

}  // namespace
}  // namespace qv
