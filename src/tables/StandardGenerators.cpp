#include "tables/StandardGenerators.h"

#include <memory>

#include "tables/ApsidesGenerator.h"
#include "tables/ElongationsGenerator.h"
#include "tables/LunarPhasesGenerator.h"
#include "tables/OppositionsGenerator.h"
#include "tables/RCSTableGenerator.h"
#include "tables/SeasonsGenerator.h"
#include "tables/TableEngine.h"

namespace qv {

void RegisterStandardGenerators(TTableEngine& engine) {
  engine.RegisterGenerator(ttEquinoxesAndSolstices, std::make_unique<TSeasonsGenerator>());
  engine.RegisterGenerator(ttPeriapsisAndApoapsis, std::make_unique<TApsidesGenerator>());
  engine.RegisterGenerator(ttConjunctionsAndElongations, std::make_unique<TElongationsGenerator>());
  engine.RegisterGenerator(ttConjunctionsAndOppositions, std::make_unique<TOppositionsGenerator>());
  engine.RegisterGenerator(ttLunarPhases, std::make_unique<TLunarPhasesGenerator>());
  engine.RegisterGenerator(ttRCS, std::make_unique<TRCSTableGenerator>());
}

}  // namespace qv
