/*
 * Checks the link between a table engine and its document. Turning one engine's settings into a
 * document and applying it to a fresh engine must give back exactly the same written text, plus
 * the derived time shift and the plot index. Choosing a Delta T model from a document falls back
 * to the JPL HORIZONS table when the named table is absent, empty or reached through parent
 * directories. The model handed in is never changed; a new one is returned.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "documents/DocumentFiles.h"
#include "documents/EngineDocument.h"
#include "tables/EngineHost.h"
#include "tables/TableEngine.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

// QV_DATA_DIR is set by the build. Delta T tables are looked up by name in this folder.
const std::filesystem::path kDeltaTFolder = std::filesystem::path(QV_DATA_DIR) / "DeltaT";

TEST(EngineDocumentTest, EngineGivesAndTakesTheSameDocument) {
  TBatchEngineHost host(true);
  TDeltaTModel deltaT;
  TTableEngine engine(host, deltaT);
  engine.SetTableType(ttRCS);
  engine.SetBody(bcMoon);
  engine.SetJDStart(2433282.5);
  engine.SetRCSRange({2030, 6, 3, 92, 2030, 8});
  TObserverData place;
  place.SetPlace("Quito");
  place.SetGeoLatitude(-0.004);
  engine.SetLocation(place);
  engine.SetTimeScale(kTimeScaleUT);
  engine.SetTimeShiftMode(tsmMLT);
  engine.SetAngleFmt(afDecimal);
  TPlotInfo plot;
  plot.IDX = 2;
  engine.SetPlotInfo(plot);
  // The text of the first engine is the reference. Any setting lost by ApplyDocumentToEngine would
  // show up as a difference when the second engine writes its document.
  const std::string text = TableDocumentText(DocumentFromEngine(engine, deltaT));

  TTableEngine other(host, deltaT);
  ApplyDocumentToEngine(other, DocumentFromEngine(engine, deltaT));
  EXPECT_EQ(TableDocumentText(DocumentFromEngine(other, deltaT)), text);
  // The derived time shift follows the observer and mode it was given.
  EXPECT_EQ(other.GetSettings().TimeShift, engine.GetSettings().TimeShift);
  EXPECT_EQ(other.GetPlotInfo().IDX, 2);
}

TEST(EngineDocumentTest, MissingOrOutsideDeltaTTablesFallBackToJPLHorizons) {
  const TDeltaTModel current;
  // Each name is either not in the folder, climbs out of it, or is empty, so each one must end on
  // the HORIZONS table.
  for (const char* name : {"JPL HORIZONS", "No Such Table", "../../../etc/passwd", ""}) {
    TTableDocument d;
    d.DeltaTFile = name;
    d.UseInternalDeltaTTable = false;
    const TDeltaTModel model = DocumentDeltaTModel(current, kDeltaTFolder, d);
    EXPECT_EQ(std::filesystem::path(model.GetTable().FileName).filename(), "JPL HORIZONS") << name;
    // The document's flag for the internal table is still honoured after the fallback.
    EXPECT_FALSE(model.GetUseInternalDeltaTTable());
  }
  TTableDocument d;
  d.DeltaTFile = "Espenak-Meeus 2006";
  EXPECT_EQ(std::filesystem::path(DocumentDeltaTModel(current, kDeltaTFolder, d).GetTable().FileName).filename(),
            "Espenak-Meeus 2006");
  // The model handed in is not touched.
  EXPECT_TRUE(current.GetTable().FileName.empty());
}

}  // namespace
}  // namespace qv
