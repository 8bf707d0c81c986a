/*
 * Reads a whole zip file into memory and maps each entry's name to its content. It finds the
 * end-of-central-directory record and walks the central directory from the offset stored there.
 * For each entry it jumps to the local header to reach the data, which is copied when stored and
 * inflated otherwise.
 */
#pragma once
// Reads the entries of a small zip file (stored or deflated), so the tests can look
// inside the spreadsheets the program writes.
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace qv::test {

inline std::map<std::string, std::string> ReadZipEntries(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Little-endian fields. at() throws std::out_of_range on a truncated file instead of reading
  // past its end.
  auto u16 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(zip.at(at)) |
                                 static_cast<unsigned char>(zip.at(at + 1)) << 8);
  };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  // The end-of-central-directory record, then every central directory entry.
  const size_t end = zip.rfind(std::string("PK\x05\x06", 4));
  if (end == std::string::npos) throw std::runtime_error("not a zip file: " + file);
  std::map<std::string, std::string> entries;
  size_t at = u32(end + 16);
  for (uint32_t n = u16(end + 10); n > 0; --n) {
    const uint32_t method = u16(at + 10), packed = u32(at + 20), size = u32(at + 24);
    const uint32_t nameLength = u16(at + 28), extra = u16(at + 30), comment = u16(at + 32);
    const size_t local = u32(at + 42);
    const std::string name = zip.substr(at + 46, nameLength);
    // The local header is 30 bytes plus its own name and extra lengths, which can differ from
    // those in the central entry.
    const size_t data = local + 30 + u16(local + 26) + u16(local + 28);
    std::string content(size, '\0');
    if (method == 0) {
      content = zip.substr(data, size);
    } else {
      z_stream z{};
      // Negative window bits select raw deflate without a zlib header, the form zip stores.
      inflateInit2(&z, -MAX_WBITS);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
      z.avail_in = packed;
      z.next_out = reinterpret_cast<Bytef*>(content.data());
      z.avail_out = size;
      const int result = inflate(&z, Z_FINISH);
      inflateEnd(&z);
      if (result != Z_STREAM_END) throw std::runtime_error("cannot inflate " + name);
    }
    entries[name] = content;
    // A central entry is 46 fixed bytes followed by its name, extra field and comment.
    at += 46 + nameLength + extra + comment;
  }
  return entries;
}

}  // namespace qv::test
