#pragma once
// A table generator: one per table type, registered with the table engine. The
// engine calls WriteHeader while it lays out the grid's two header rows, then
// Generate, which reads the settings, queries the catalogue or computes, defines its
// columns, adds their values and writes the grid rows. Errors are exceptions.
namespace qv {

class TTableEngine;

class TTableGenerator {
 public:
  virtual ~TTableGenerator() = default;

  // Header layout of the type: TTableEngine::BeginHeader with the column count, then
  // the group captions (row 0) and column captions (row 1).
  virtual void WriteHeader(TTableEngine& engine) = 0;

  // The generator contract: allowed bodies (and the body when the current one is not
  // allowed), plotable columns, DefineColumn, the events with AddValue and
  // StepProgress(false, false, 200) per record, SetDataRowCount, then the rows with
  // SetDataRowColor, alignment, TimeCellText / CellText and StepProgress(true, false, 200).
  virtual void Generate(TTableEngine& engine) = 0;
};

}  // namespace qv
