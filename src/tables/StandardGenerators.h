#pragma once
// Registers the generator of every table type that has one with a table engine.
namespace qv {

class TTableEngine;

// Seasons, apsides and nodes, lunar phases, the planetary phenomena tables, the eclipse
// canons, the local eclipse tables, the transit tables and the rise/set table.
void RegisterStandardGenerators(TTableEngine& engine);

}  // namespace qv
