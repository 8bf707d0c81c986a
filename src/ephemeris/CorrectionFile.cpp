#include "ephemeris/CorrectionFile.h"

#include <fstream>
#include <system_error>
#include <utility>

namespace qv {

namespace {

std::uint16_t LittleEndianWord(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

int TCorrectionFile::ParseVersion(std::uint16_t c1, std::uint16_t c2) {
  const std::uint16_t text[2] = {c1, c2};
  std::size_t i = 0;
  bool negative = false;
  if (text[0] == u'+' || text[0] == u'-') {
    negative = text[0] == u'-';
    i = 1;
  }
  if (i == 2) return 0;  // a lone sign is no number
  int value = 0;
  for (; i < 2; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return 0;
    value = value * 10 + (text[i] - u'0');
  }
  return negative ? -value : value;
}

bool TCorrectionFile::Open(const std::filesystem::path& file) {
  Close();
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size != kRecordCount * kRecordSize) return false;

  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> bytes(kRecordCount * kRecordSize);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return false;
  // The file must end here: a file that grew between the size check and the read is wrong too.
  if (in.peek() != std::ifstream::traits_type::eof()) return false;

  std::vector<TCorrectionRecord> records(kRecordCount);
  for (std::size_t r = 0; r < kRecordCount; ++r) {
    const unsigned char* p = bytes.data() + r * kRecordSize;
    records[r] = {LittleEndianWord(p), LittleEndianWord(p + 2), LittleEndianWord(p + 4)};
  }
  const int version = ParseVersion(records[kVersionRecord].w1, records[kVersionRecord].w2);
  if (version <= 0) return false;

  FRecords = std::move(records);
  FVersion = version;
  FLoaded = true;
  return true;
}

bool TCorrectionFile::OpenInFolder(const std::filesystem::path& folder) {
  return Open(folder / kFileName);
}

void TCorrectionFile::Close() {
  FRecords.clear();
  FRecords.shrink_to_fit();
  FLoaded = false;
  FVersion = 0;
}

bool TCorrectionFile::ReadRecord(std::size_t index, TCorrectionRecord& record) const {
  if (!FLoaded || index >= FRecords.size()) return false;
  record = FRecords[index];
  return true;
}

}  // namespace qv
