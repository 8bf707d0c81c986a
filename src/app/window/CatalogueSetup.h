#pragma once
// A missing event catalogue at start: the program offers to build it (with a progress
// window that can be cancelled) or explains how, and goes on either way.
#include <QString>

class QWidget;

namespace qv::app {

// Asks whether to build the missing catalogue `file` from the program data folder
// `programFolder` and builds it; true when the file exists afterwards.
bool OfferCatalogueBuild(QWidget* parent, const QString& file, const QString& programFolder);

}  // namespace qv::app
