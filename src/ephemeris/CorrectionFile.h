#pragma once
// The optional data file "correction.dat": tabulated long-term corrections of the planetary
// theories of Mercury, the Earth-Moon barycentre, Mars and Pluto.
//
// Layout (binary, little-endian): exactly 123240 records of three unsigned 16-bit words
// (w1, w2, w3). Record 11 carries the version as two UTF-16 characters (decimal text);
// records 0..10 and the gaps between the correction sections are not read. A file that
// does not open, has another size or no positive version is not loaded, and then only the
// polynomial corrections apply (see LongTermCorrection.h).
//
// The whole file (739440 bytes) is read once when it is opened, so later corrections need no
// input/output: they cannot fail half way through a calculation, and two engine contexts
// never share a read position.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace qv {

// One record of the file.
struct TCorrectionRecord {
  std::uint16_t w1 = 0;
  std::uint16_t w2 = 0;
  std::uint16_t w3 = 0;
};

class TCorrectionFile {
 public:
  static constexpr std::size_t kRecordCount = 123240;
  static constexpr std::size_t kRecordSize = 6;  // bytes
  static constexpr std::size_t kVersionRecord = 11;
  static constexpr const char* kFileName = "correction.dat";

  // Reads `file` and checks its size and version. Returns the loaded flag. Never throws
  // and shows no message: any failure leaves the object unloaded (as after Close).
  bool Open(const std::filesystem::path& file);

  // Opens kFileName in `folder` (the program's own folder).
  bool OpenInFolder(const std::filesystem::path& folder);

  // Forgets the file's contents; the tabulated corrections are off afterwards.
  void Close();

  bool GetLoaded() const { return FLoaded; }
  // Version from record 11 (0 when the file was not loaded or its text is no number).
  int GetVersion() const { return FVersion; }

  // Record `index` (0-based) of a loaded file; false when not loaded or out of range.
  bool ReadRecord(std::size_t index, TCorrectionRecord& record) const;

  // The version text of record 11 as a decimal integer: an optional sign and digits only,
  // else 0. Words are UTF-16 code units.
  static int ParseVersion(std::uint16_t c1, std::uint16_t c2);

 private:
  std::vector<TCorrectionRecord> FRecords;
  bool FLoaded = false;
  int FVersion = 0;
};

}  // namespace qv
