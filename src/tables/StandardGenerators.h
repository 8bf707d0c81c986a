#pragma once
// Registers the generator of every table type that has one with a table engine.
namespace qv {

class TTableEngine;

// Seasons, apsides and nodes, lunar phases, and the planetary phenomena tables.
void RegisterStandardGenerators(TTableEngine& engine);

}  // namespace qv
