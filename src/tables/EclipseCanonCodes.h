#pragma once
// The eclipse type codes of the two canons (Espenak & Meeus, "Five Millennium Canon of
// Solar Eclipses", NASA/TP-2006-214141, and "... of Lunar Eclipses", NASA/TP-2009-214172)
// as the catalogue stores them: the code's index in its list, the type text and the
// remark of a row, and the lunar canon's QSE codes.
#include <string>

namespace qv {

// Index of a Table_08 eclipse type code ("A", "A-", ..., "Ts"; 19 codes), by exact,
// case-sensitive comparison with the whole text; -1 for any other text.
int SolarEclipseTypeIndex(const std::string& code);
// "annular", "hybrid", "partial" or "total" for an index of SolarEclipseTypeIndex;
// empty for -1 or any other index.
std::string SolarEclipseTypeText(int index);
// The remark of a solar canon row ("middle eclipse of Saros series 130", "hybrid path
// begins total", ...); `saros` is the text of the row's Saros cell. Empty for codes
// without a remark and for unknown indexes.
std::string SolarEclipseRemark(int index, const std::string& saros);

// The same for the Table_09 codes "N", "Nb", "Ne", "Nx", "P", "T", "T-", "T+".
int LunarEclipseTypeIndex(const std::string& code);
// "penumbral", "partial" or "total"; empty for unknown indexes.
std::string LunarEclipseTypeText(int index);
std::string LunarEclipseRemark(int index, const std::string& saros);

// Index 0..10 of a QSE code ("-a", "a-", "-h", "h-", "-p", "p-", "pp", "pt", "-t", "t-",
// "tp"): the types of the solar eclipses a fortnight before and after; -1 otherwise.
int LunarEclipseQSEIndex(const std::string& code);

}  // namespace qv
