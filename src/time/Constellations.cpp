#include "time/Constellations.h"

#include <cctype>
#include <cmath>

#include "time/NumberText.h"

namespace qv {

// IAU constellation abbreviations, Latin names and genitives (IAU, Trans. IAU 1B, 1922;
// ASCII spellings).
const std::array<const char*, ConstellationCount + 1> ConstellationAbbreviations = {
    "",    "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam",
    "Cnc", "CVn", "CMa", "CMi", "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir",
    "Col", "Com", "CrA", "CrB", "Crv", "Crt", "Cru", "Cyg", "Del", "Dor", "Dra", "Equ",
    "Eri", "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac", "Leo", "LMi",
    "Lep", "Lib", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph",
    "Ori", "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge",
    "Sgr", "Sco", "Scl", "Sct", "Ser", "Sex", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMa",
    "UMi", "Vel", "Vir", "Vol", "Vul"};

const std::array<const char*, ConstellationCount + 1> ConstellationNames = {
    "",
    "Andromeda", "Antlia", "Apus", "Aquarius", "Aquila", "Ara", "Aries", "Auriga",
    "Bootes", "Caelum", "Camelopardalis", "Cancer", "Canes Venatici", "Canis Major",
    "Canis Minor", "Capricornus", "Carina", "Cassiopeia", "Centaurus", "Cepheus", "Cetus",
    "Chamaeleon", "Circinus", "Columba", "Coma Berenices", "Corona Australis",
    "Corona Borealis", "Corvus", "Crater", "Crux", "Cygnus", "Delphinus", "Dorado",
    "Draco", "Equuleus", "Eridanus", "Fornax", "Gemini", "Grus", "Hercules", "Horologium",
    "Hydra", "Hydrus", "Indus", "Lacerta", "Leo", "Leo Minor", "Lepus", "Libra", "Lupus",
    "Lynx", "Lyra", "Mensa", "Microscopium", "Monoceros", "Musca", "Norma", "Octans",
    "Ophiuchus", "Orion", "Pavo", "Pegasus", "Perseus", "Phoenix", "Pictor", "Pisces",
    "Piscis Austrinus", "Puppis", "Pyxis", "Reticulum", "Sagitta", "Sagittarius",
    "Scorpius", "Sculptor", "Scutum", "Serpens", "Sextans", "Taurus", "Telescopium",
    "Triangulum", "Triangulum Australe", "Tucana", "Ursa Major", "Ursa Minor", "Vela",
    "Virgo", "Volans", "Vulpecula"};

// The genitive of Sagitta is kept spelled like the name, as the program has always
// stored it.
const std::array<const char*, ConstellationCount + 1> ConstellationGenitives = {
    "",
    "Andromedae", "Antliae", "Apodis", "Aquarii", "Aquilae", "Arae", "Arietis", "Aurigae",
    "Bootis", "Caeli", "Camelopardalis", "Cancri", "Canum Venaticorum", "Canis Majoris",
    "Canis Minoris", "Capricorni", "Carinae", "Cassiopeiae", "Centauri", "Cephei", "Ceti",
    "Chamaeleontis", "Circini", "Columbae", "Comae Berenices", "Coronae Australis",
    "Coronae Borealis", "Corvi", "Crateris", "Crucis", "Cygni", "Delphini", "Doradus",
    "Draconis", "Equulei", "Eridani", "Fornacis", "Geminorum", "Gruis", "Herculis",
    "Horologii", "Hydrae", "Hydri", "Indi", "Lacertae", "Leonis", "Leonis Minoris",
    "Leporis", "Librae", "Lupi", "Lyncis", "Lyrae", "Mensae", "Microscopii", "Monocerotis",
    "Muscae", "Normae", "Octantis", "Ophiuchi", "Orionis", "Pavonis", "Pegasi", "Persei",
    "Phoenicis", "Pictoris", "Piscium", "Piscis Austrini", "Puppis", "Pyxidis",
    "Reticuli", "Sagitta", "Sagittarii", "Scorpii", "Sculptoris", "Scuti", "Serpentis",
    "Sextantis", "Tauri", "Telescopii", "Trianguli", "Trianguli Australis", "Tucanae",
    "Ursae Majoris", "Ursae Minoris", "Velorum", "Virginis", "Volantis", "Vulpeculae"};

namespace {

bool EqualsIgnoringCase(const std::string& a, const char* b) {
  const std::string other(b);
  if (a.size() != other.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(other[i])))
      return false;
  }
  return true;
}

}  // namespace

std::int32_t ConstellationIndex(const std::string& text) {
  const std::string key = TrimText(text);
  if (key.empty()) return 0;
  for (std::int32_t i = 1; i <= ConstellationCount; ++i) {
    if (EqualsIgnoringCase(key, ConstellationAbbreviations[i]) ||
        EqualsIgnoringCase(key, ConstellationNames[i]) ||
        EqualsIgnoringCase(key, ConstellationGenitives[i]))
      return i;
  }
  return 0;
}

std::string ConstellationCellText(double index) {
  const double rounded = std::nearbyint(index);
  if (!(rounded >= 1 && rounded <= ConstellationCount)) return "";
  return ConstellationAbbreviations[static_cast<std::size_t>(rounded)];
}

}  // namespace qv
