#pragma once
// A missing event catalogue: the program offers to build it (with a progress window that
// estimates the time left and can be cancelled) or explains how, and goes on either way;
// the same build serves the "Event catalogue..." window.
#include <QString>

class QWidget;

namespace qv::app {

// Why the catalogue is offered: at the first start, or when a table is asked for and
// there is none.
enum class CatalogueOffer { FirstStart, TableWanted };

// Asks whether to build the missing catalogue `file` from the program data folder
// `programFolder` and builds it; true when the file exists afterwards. "No" says where
// the build is offered again.
bool OfferCatalogueBuild(QWidget* parent, const QString& file, const QString& programFolder,
                         CatalogueOffer offer = CatalogueOffer::FirstStart);

// Builds the catalogue `file` with the progress window (the time left once it can be
// estimated, and Cancel); the window closes before any message. A cancelled or failed
// build says so and leaves an existing file as it was. True when built.
bool BuildCatalogueWithProgress(QWidget* parent, const QString& file, const QString& programFolder);

// The text of the progress window for the time left (none yet: "Estimating the time
// left...").
QString CatalogueProgressText(const QString& timeLeft);

}  // namespace qv::app
