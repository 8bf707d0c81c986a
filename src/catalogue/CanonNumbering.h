#pragma once
// Catalogue numbers of the eclipse canons as NASA's five millennium canons give them
// (Espenak & Meeus, NASA/TP-2006-214141 for the solar, NASA/TP-2009-214172 for the
// lunar eclipses: numbers from 1 in date order from the year -1999).
//
// The engine finds almost the same eclipses as those canons; it differs only at the
// margins, a very small partial or penumbral eclipse that one ephemeris lets touch the
// Earth (the Moon) and the other does not. Counting the engine's own eclipses would carry
// every such difference on to all later numbers, so the numbers are counted on from
// marks instead: eclipses of the canon whose numbers are known, and the marginal
// eclipses where the two sets differ. Between two marks the numbers count on one by one;
// at each mark they fall back in step with the canon.
#include <cstddef>
#include <span>

namespace qv {

// What the canon says about one lunation (Meeus's lunation number; a lunar eclipse
// carries the number of the new moon before it): its eclipse there has catalogue number
// FNumber, or, with FNumber 0, the canon lists no eclipse there although the engine
// finds one.
struct TCanonNumberMark {
  long FLunation = 0;
  int FNumber = 0;
};

// The marks of the two canons in lunation order, the first being the canon's first
// eclipse (CanonNumberMarks.cpp says where they come from).
std::span<const TCanonNumberMark> SolarCanonNumberMarks();
std::span<const TCanonNumberMark> LunarCanonNumberMarks();

// Gives the engine's eclipses their catalogue numbers, walking forward in lunation
// order from a numbered mark.
class TCanonNumbering {
 public:
  // Starts at the last numbered mark at or before `lunation` (the first mark when there
  // is none): every eclipse from StartLunation() on must then go through Next, in order.
  TCanonNumbering(std::span<const TCanonNumberMark> marks, long lunation);

  long StartLunation() const { return FStartLunation; }

  // The number of the engine's next eclipse, at `lunation` (greater than the last one):
  // a mark's number when there is a mark there, else one more than the last number
  // given or passed. 0 when the canon has no number for it: a mark says so, or no
  // number is left before the next numbered mark (the engine has an eclipse more than
  // the canon there and no mark tells which: the latest ones go without).
  int Next(long lunation);

  // Eclipses that got 0 without a mark saying so, and canon numbers passed over without
  // a mark (the canon has an eclipse there that the engine does not find). Both stay 0
  // while the marks match the engine.
  int Surplus() const { return FSurplus; }
  int Skipped() const { return FSkipped; }

 private:
  // The number of the first numbered mark from FNextMark on; no limit when none is left.
  int NextMarkedNumber() const;
  // Passes the numbered mark m: its number is given (or, without an eclipse, used up).
  void PassNumbered(const TCanonNumberMark& m);

  std::span<const TCanonNumberMark> FMarks;
  std::size_t FNextMark = 0;  // the first mark not yet passed
  long FStartLunation = 0;
  int FLast = 0;              // the last number given or passed
  int FSurplus = 0;
  int FSkipped = 0;
};

}  // namespace qv
