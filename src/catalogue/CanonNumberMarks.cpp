// The reference marks of the eclipse canons' catalogue numbers (CanonNumbering.h), from
// NASA's Five Millennium Canons of Solar and Lunar Eclipses (Espenak & Meeus; public
// domain) paired with the engine's canons by lunation number; tools/canon_numbers.py
// ("marks") lists them again from the canons' published catalogues and a catalogue file.
//
// Three kinds of entry:
//  - numbered, an eclipse of both: where the numbers fall back in step; one every few
//    hundred eclipses keeps a difference not listed here from reaching far, and lets a
//    span of years be numbered without counting the eclipses from -1999 on (an eclipse
//    gained and one lost between two such marks cancel in the count, so the marks alone
//    do not show them: CanonNumbersAgainstNasa walks the canon against NASA's numbers);
//  - numbered, an eclipse of the canon that the engine does not find (a marginal partial
//    or penumbral eclipse): its number is used up;
//  - 0, an eclipse the engine finds and the canon does not list: it gets no number.
// The canon test (CanonNumberingTest) checks that the engine's eclipses fit the marks:
// an eclipse gained or lost by a change of the engine shows there.
#include "catalogue/CanonNumbering.h"

namespace qv {

namespace {

constexpr TCanonNumberMark kSolarMarks[] = {
    {-49456, 1},     // -1999 Jun 12, the canon's first eclipse
    {-48552, 175},   // -1926 Jul 14
    {-46697, 554},   // -1776 Jul 6
    {-45829, 730},   // -1706 Sep 9
    {-45765, 0},     // -1701 Nov 12, partial (magnitude 0.005) ending its series here
    {-45366, 0},     // -1668 Feb 14, likewise (0.002)
    {-45272, 0},     // -1661 Sep 21, likewise (0.001)
    {-43798, 1108},  // -1542 Nov 24
    {-43434, 1174},  // -1512 Apr 29, partial (magnitude 0.004), not found here
    {-42818, 1284},  // -1462 Feb 17
    {-38064, 2215},  // -1078 Jun 29
    {-26333, 4452},  // -130 Dec 12
    {-24302, 4860},  // 35 Feb 26
    {-24109, 0},     // 50 Oct 4, partial (0.002) ending its series here
    {-22806, 5158},  // 156 Feb 9
    {-19906, 5685},  // 390 Jul 28
    {-14525, 6732},  // 825 Aug 17
    {-2459, 9041},   // 1801 Mar 14
    {12378, 11898},  // 3000 Oct 19, the canon's last eclipse
};

constexpr TCanonNumberMark kLunarMarks[] = {
    {-49456, 1},     // -1999 Jun 26, the canon's first eclipse
    {-48605, 164},   // -1930 Apr 16
    {-46745, 548},   // -1780 Sep 2
    {-45613, 779},   // -1688 Mar 11
    {-45566, 0},     // -1685 Dec 29, penumbral (magnitude 0.001) ending its series here
    {-44186, 1056},  // -1573 Jul 26
    {-43870, 0},     // -1547 Feb 11, likewise (0.002)
    {-43787, 1129},  // -1541 Oct 29
    {-43148, 0},     // -1489 Jun 28, likewise (0.0000)
    {-42877, 1296},  // -1467 May 26
    {-39174, 2020},  // -1168 Oct 15
    {-38940, 0},     // -1149 Sep 16, likewise (0.003)
    {-38816, 2093},  // -1139 Sep 24
    {-37555, 0},     // -1037 Sep 8, penumbral (magnitude 0.001), not in the canon
    {-34373, 2932},  // -780 Dec, penumbral, first of its series, not found here
    {-32860, 3229},  // -657 Apr 12
    {-31240, 3563},  // -526 Apr 4
    {-30570, 3700},  // -472 Jun 4, penumbral (magnitude 0.003), not found here
    {-29549, 3896},  // -390 Dec 22
    {-28827, 4033},  // -331 May 7, penumbral (magnitude 0.001), not found here
    {-28739, 4049},  // -324 Jun 17
    {-27889, 4202},  // -255 Mar 8
    {-26010, 4559},  // -103 Feb, penumbral, first of its series, not found here
    {-24004, 0},     // 59 Apr 16, penumbral (magnitude 0.001), not in the canon
    {-5798, 8502},   // 1531 Apr 1
    {-2459, 9173},   // 1801 Mar 30
    {6685, 10948},   // 2540 Jul 20
    {9343, 11444},   // 2755 Jun 16
    {9784, 11533},   // 2791 Feb 11, penumbral (magnitude 0.001), not found here
    {10904, 11766},  // 2881 Aug 30
    {11738, 11935},  // 2949 Feb 4
};

}  // namespace

std::span<const TCanonNumberMark> SolarCanonNumberMarks() { return kSolarMarks; }
std::span<const TCanonNumberMark> LunarCanonNumberMarks() { return kLunarMarks; }

}  // namespace qv
