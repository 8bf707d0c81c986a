#pragma once
// Body codes of the ephemeris engine, their names and the theory index of each.
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace qv {

// A body is one byte. Codes 0..10 and 13 have positions in the engine; the small-body,
// fixed-star and satellite codes exist for names (and theory index 11 for code 17).
enum TBodyCode : std::uint8_t {
  bcMercury = 0,
  bcVenus = 1,
  bcEMB = 2,  // Earth-Moon barycentre
  bcMars = 3,
  bcJupiter = 4,
  bcSaturn = 5,
  bcUranus = 6,
  bcNeptune = 7,
  bcPluto = 8,
  bcMoon = 9,
  bcSun = 10,
  bcNutation = 11,
  bcLibration = 12,
  bcEarth = 13,
  bcSmallBody = 14,  // 14..16
  bcFixedStar = 17,  // 17..19
  bcIo = 140,        // satellites of Jupiter 140..143
  bcPan = 150,       // satellites of Saturn 150..167
  bcMiranda = 170,   // satellites of Uranus 170..174
};

// Theory index numbering of the planetary theory, extended by the Sun, Moon and a fixed star.
enum TTheoryIndex : int {
  tiNone = -1,
  tiEMB = 0,
  tiMercury = 1,
  tiVenus = 2,
  tiMars = 3,
  tiJupiter = 4,
  tiSaturn = 5,
  tiUranus = 6,
  tiNeptune = 7,
  tiPluto = 8,
  tiSun = 9,
  tiMoon = 10,
  tiFixedStar = 11,
};

// A set of body codes.
class TBodySet {
 public:
  TBodySet() = default;
  TBodySet(std::initializer_list<std::uint8_t> bodies) {
    for (std::uint8_t b : bodies) FBits.set(b);
  }
  void Include(std::uint8_t body) { FBits.set(body); }
  void Exclude(std::uint8_t body) { FBits.reset(body); }
  bool Contains(std::uint8_t body) const { return FBits.test(body); }
  bool IsEmpty() const { return FBits.none(); }
  std::size_t Count() const { return FBits.count(); }
  bool operator==(const TBodySet&) const = default;

 private:
  std::bitset<256> FBits;
};

// Name of a body code: "Mercury" .. "Sun", "Nutation", "Libration", "Earth", "EMB",
// "Small Body" (14..16), "Fixed Star" (17..19), satellites as "Io (JI)"; any other
// code gives an empty text.
std::string BodyName(std::uint8_t body);

// Theory index of a body code for the rise/set machinery: 0 EMB and Earth, 1..8 Mercury..Pluto,
// 9 Sun, 10 Moon, 11 fixed star (code 17), satellites their own code, -1 not computable.
int BodyToTheoryIndex(std::uint8_t body);

}  // namespace qv
