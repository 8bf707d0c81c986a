/*
 * A dialog that edits the eight grid colours in its own TColorsDialogModel, which is copied from
 * the table colours. A click on a swatch opens QColorDialog at that colour and writes the pick
 * into the model. Refresh then repaints all eight swatches from the model. The caller reads the
 * result through Model(). FromQColor packs a QColor into the TColor layout that this code uses.
 */
#include "app/settings/ColorsDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/window/GridColors.h"

namespace qv::app {

// Red goes in the low byte, green is shifted by 8 and blue by 16, and alpha is dropped; for
// example, QColor(255, 128, 0) gives 0x0080FF.
TColor FromQColor(const QColor& color) {
  return static_cast<TColor>(color.red()) | (static_cast<TColor>(color.green()) << 8) |
         (static_cast<TColor>(color.blue()) << 16);
}

ColorsDialog::ColorsDialog(const TTableColors& colors, QWidget* parent) : QDialog(parent), FModel(colors) {
  setObjectName(QStringLiteral("colorsDialog"));
  setWindowTitle(tr("Colors"));
  auto* grid = new QGridLayout;
  for (int i = 0; i < 8; ++i) {
    auto* swatch = new QPushButton(this);
    swatch->setFixedSize(48, 22);
    // Object names count from 1 (swatch1 to swatch8), while FSwatches and the model count from 0.
    swatch->setObjectName(QStringLiteral("swatch%1").arg(i + 1));
    grid->addWidget(swatch, i, 0);
    grid->addWidget(new QLabel(QString::fromLatin1(TColorsDialogModel::Caption(i)), this), i, 1);
    FSwatches[static_cast<std::size_t>(i)] = swatch;
    connect(swatch, &QPushButton::clicked, this, [this, i] {
      const QColor chosen = QColorDialog::getColor(ToQColor(FModel.GetColors()[static_cast<std::size_t>(i)]), this,
                                                   QString::fromLatin1(TColorsDialogModel::Caption(i)));
      // A cancelled colour dialog gives an invalid colour, and the model is left as it was.
      if (!chosen.isValid()) return;
      FModel.SetColor(i, FromQColor(chosen));
      Refresh();
    });
  }
  auto* defaults = new QPushButton(tr("Set default colors"), this);
  connect(defaults, &QPushButton::clicked, this, [this] {
    FModel.SetDefaults();
    Refresh();
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // A button in ResetRole does not accept or reject the dialog, so "Set default colors" leaves it
  // open.
  buttons->addButton(defaults, QDialogButtonBox::ResetRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
  Refresh();
}

// The face of each push button is set through a style sheet. color.name() gives the #rrggbb form,
// and the border is stated so the swatch keeps an outline.
void ColorsDialog::Refresh() {
  for (int i = 0; i < 8; ++i) {
    const QColor color = ToQColor(FModel.GetColors()[static_cast<std::size_t>(i)]);
    FSwatches[static_cast<std::size_t>(i)]->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid #606060;").arg(color.name()));
  }
}

}  // namespace qv::app
