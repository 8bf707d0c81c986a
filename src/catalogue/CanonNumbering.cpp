/*
 * Hands out catalogue numbers by walking a lunation-ordered list of canon marks alongside the
 * engine's eclipses: the constructor picks a starting numbered mark, Next passes marks up to each
 * lunation, and PassNumbered adds the gap of any passed number to Skipped.
 */
#include "catalogue/CanonNumbering.h"

#include <limits>

namespace qv {

TCanonNumbering::TCanonNumbering(std::span<const TCanonNumberMark> marks, long lunation)
    : FMarks(marks) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < FMarks.size() && FMarks[i].FLunation <= lunation; ++i)
    if (FMarks[i].FNumber != 0) start = i;
  FNextMark = start;
  if (!FMarks.empty()) {
    FStartLunation = FMarks[start].FLunation;
    // One below the start mark's number, so Next gives that number when it passes the mark again:
    // mark 120 sets FLast 119.
    FLast = FMarks[start].FNumber - 1;
  }
}

int TCanonNumbering::NextMarkedNumber() const {
  for (std::size_t i = FNextMark; i < FMarks.size(); ++i)
    if (FMarks[i].FNumber != 0) return FMarks[i].FNumber;
  return std::numeric_limits<int>::max();
}

void TCanonNumbering::PassNumbered(const TCanonNumberMark& m) {
  if (m.FNumber > FLast + 1) FSkipped += m.FNumber - FLast - 1;
  FLast = m.FNumber;
}

int TCanonNumbering::Next(long lunation) {
  // Marks before this eclipse are the canon's eclipses that the engine does not find:
  // their numbers are used up.
  while (FNextMark < FMarks.size() && FMarks[FNextMark].FLunation < lunation) {
    const TCanonNumberMark& m = FMarks[FNextMark++];
    if (m.FNumber != 0) PassNumbered(m);
  }
  if (FNextMark < FMarks.size() && FMarks[FNextMark].FLunation == lunation) {
    const TCanonNumberMark& m = FMarks[FNextMark++];
    if (m.FNumber != 0) PassNumbered(m);
    return m.FNumber;
  }
  // With FLast 119 and the next numbered mark 120, giving 120 here would take the mark's number,
  // so the eclipse gets 0.
  if (FLast + 1 >= NextMarkedNumber()) {
    ++FSurplus;
    return 0;
  }
  return ++FLast;
}

}  // namespace qv
