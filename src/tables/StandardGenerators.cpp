#include "tables/StandardGenerators.h"

#include <memory>

#include "tables/ApsidesGenerator.h"
#include "tables/ElongationsGenerator.h"
#include "tables/GeocentricTransitGenerator.h"
#include "tables/LocalLunarEclipseGenerator.h"
#include "tables/LocalSolarEclipseGenerator.h"
#include "tables/LocalTransitGenerator.h"
#include "tables/LunarEclipseCanonGenerator.h"
#include "tables/LunarPhasesGenerator.h"
#include "tables/OppositionsGenerator.h"
#include "tables/RCSTableGenerator.h"
#include "tables/SeasonsGenerator.h"
#include "tables/SolarEclipseCanonGenerator.h"
#include "tables/TableEngine.h"
#include "tables/TwilightTableGenerator.h"

namespace qv {

void RegisterStandardGenerators(TTableEngine& engine) {
  engine.RegisterGenerator(ttEquinoxesAndSolstices, std::make_unique<TSeasonsGenerator>());
  engine.RegisterGenerator(ttPeriapsisAndApoapsis, std::make_unique<TApsidesGenerator>());
  engine.RegisterGenerator(ttConjunctionsAndElongations, std::make_unique<TElongationsGenerator>());
  engine.RegisterGenerator(ttConjunctionsAndOppositions, std::make_unique<TOppositionsGenerator>());
  engine.RegisterGenerator(ttLunarPhases, std::make_unique<TLunarPhasesGenerator>());
  engine.RegisterGenerator(tt5MCSE, std::make_unique<TSolarEclipseCanonGenerator>());
  engine.RegisterGenerator(tt5MCLE, std::make_unique<TLunarEclipseCanonGenerator>());
  engine.RegisterGenerator(ttSE, std::make_unique<TLocalSolarEclipseGenerator>());
  engine.RegisterGenerator(ttLE, std::make_unique<TLocalLunarEclipseGenerator>());
  engine.RegisterGenerator(ttGT, std::make_unique<TGeocentricTransitGenerator>());
  engine.RegisterGenerator(ttTT, std::make_unique<TLocalTransitGenerator>());
  engine.RegisterGenerator(ttRCS, std::make_unique<TRCSTableGenerator>());
  engine.RegisterGenerator(ttTwilight, std::make_unique<TTwilightTableGenerator>());
}

}  // namespace qv
