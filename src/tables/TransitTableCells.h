#pragma once
// Grid texts shared by the geocentric and the local transit tables: the header
// captions of the contacts, distance, semidiameters and series, and the cells of a
// data row, where contacts that do not occur show a dash and the series its letter.
#include <array>
#include <cstdint>

namespace qv {

class TTableEngine;

// Data IDs of the instant columns of the first, second, third and fourth contact; the
// column after each instant column belongs to the same contact.
using TTransitContactColumns = std::array<int, 4>;

// Data IDs of the instant columns of the contacts in table order: first, second, least
// angular distance, third and fourth.
using TTransitInstantColumns = std::array<int, 5>;

// Writes the captions both transit tables share: the group captions "Ingress,
// exterior", "Ingress, interior", "Least ang. distance", "Egress, interior" and
// "Egress, exterior" (each over its instant column and the column after it; the
// least-distance group up to `ladCol`), "Semidiameters [\"]" over `sunSemidiameterCol`
// ("Sun") and the column after it (the name of `body`), "Series" over `seriesCol`,
// "Time" in every instant column and "Dist. [\"]" in `ladCol`.
void WriteTransitCaptions(TTableEngine& engine, const TTransitInstantColumns& instants, int ladCol,
                          int sunSemidiameterCol, int seriesCol, std::uint8_t body);

// Writes the cells of data row `row` (grid row row + 2): every column from 0 up to
// `seriesCol` as its value text (dates as dates), except that the instant column and
// the one after it of a contact that does not occur show " - " (exterior contacts 1
// and 4 occur when the first-contact instant exceeds JD 10, interior contacts 2 and 3
// when the second-contact instant does, as a missing contact is stored as 0 in TD or
// as 0 - Delta T in UT); the series column (0, 1, ...) shows "A", "B", ...
void WriteTransitRowCells(TTableEngine& engine, int row, const TTransitContactColumns& contacts,
                          int seriesCol);

}  // namespace qv
