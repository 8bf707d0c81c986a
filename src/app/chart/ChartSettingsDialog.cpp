/*
 * Shows the chart's look and the plot's series look in a tabbed dialog, starting from copies of
 * the settings and the plot it is given. Settings() and Plot() return those copies with only the
 * edited fields replaced, so any field the dialog has no control for passes through unchanged.
 * Callers read them after exec() returns Accepted. The marker and line choices come from the
 * shared tables kMarkerKinds and kLineChoices, which the helpers here draw as small icons.
 */
#include "app/chart/ChartSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/settings/ColorChooser.h"
#include "app/window/GridColors.h"
#include "chart/ChartDialogModels.h"

namespace qv::app {

namespace {

// Draws a marker kind centred in a 16x16 pixmap from its look: r is half the marker size, and
// filled kinds get a black brush.
QIcon MarkerIcon(std::uint8_t kind) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  const TMarkerLook look = MarkerLook(kind);
  painter.setPen(Qt::black);
  painter.setBrush(look.Filled ? QBrush(Qt::black) : Qt::NoBrush);
  const double r = look.Size / 2.0;
  const QPointF c(8, 8);
  switch (look.Shape) {
    case msCircle: painter.drawEllipse(c, r, r); break;
    case msCross: painter.drawLine(QPointF(8 - r, 8 - r), QPointF(8 + r, 8 + r)); painter.drawLine(QPointF(8 - r, 8 + r), QPointF(8 + r, 8 - r)); break;
    // In the icon, plus and star are drawn as the same upright cross.
    case msPlus: case msStar: painter.drawLine(QPointF(8 - r, 8), QPointF(8 + r, 8)); painter.drawLine(QPointF(8, 8 - r), QPointF(8, 8 + r)); break;
    case msDiamond: painter.drawPolygon(QPolygonF({{8, 8 - r}, {8 + r, 8}, {8, 8 + r}, {8 - r, 8}})); break;
    case msTriangleUp: painter.drawPolygon(QPolygonF({{8, 8 - r}, {8 + r, 8 + r}, {8 - r, 8 + r}})); break;
    case msTriangleDown: painter.drawPolygon(QPolygonF({{8 - r, 8 - r}, {8 + r, 8 - r}, {8, 8 + r}})); break;
    // Any other shape is drawn as a square of the marker's size.
    default: painter.drawRect(QRectF(8 - r, 8 - r, look.Size, look.Size)); break;
  }
  return QIcon(pixmap);
}

// A clear line style leaves the pixmap blank; any other style gets a horizontal line of the
// choice's width.
QIcon LineIcon(const TLineChoice& line) {
  QPixmap pixmap(60, 12);
  pixmap.fill(Qt::white);
  if (line.Style != psClear) {
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, line.Width));
    painter.drawLine(4, 6, 56, 6);
  }
  return QIcon(pixmap);
}

QSpinBox* Ticks(int value, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  // Label tick counts range from 1 to 50.
  spin->setRange(1, 50);
  spin->setValue(value);
  return spin;
}

}  // namespace

ChartSettingsDialog::ChartSettingsDialog(const TChartSettings& settings, const TPlotInfo& plot, QWidget* parent)
    : QDialog(parent), FSettings(settings), FPlot(plot) {
  setWindowTitle(tr("Chart settings"));
  setObjectName(QStringLiteral("chartSettingsDialog"));
  auto* tabs = new QTabWidget(this);

  auto* general = new QWidget(tabs);
  auto* generalForm = new QFormLayout(general);
  FBackground = new ColorChooser(settings.BackgroundColor, general);
  generalForm->addRow(tr("Chart color"), FBackground);
  FDetect360 = new QCheckBox(tr("Detect 360\u00B0"), general);
  // Detect 360 is shown on the General tab but belongs to the plot, so Plot() reads it back.
  FDetect360->setChecked(plot.Detect360);
  generalForm->addRow(FDetect360);
  tabs->addTab(general, tr("&General"));

  auto* axes = new QWidget(tabs);
  auto* axesLayout = new QVBoxLayout(axes);
  // Builds one axis group and hands its spin box and colour chooser back through the references.
  auto axisGroup = [&](const QString& title, int ticks, TColor color, QSpinBox*& spin, ColorChooser*& chooser) {
    auto* group = new QGroupBox(title, axes);
    auto* form = new QFormLayout(group);
    spin = Ticks(ticks, group);
    chooser = new ColorChooser(color, group);
    form->addRow(tr("Label ticks"), spin);
    form->addRow(tr("Color"), chooser);
    axesLayout->addWidget(group);
  };
  axisGroup(tr("X-axis"), settings.XTicks, settings.XAxisColor, FXTicks, FXColor);
  axisGroup(tr("Y-axis"), settings.YTicks, settings.YAxisColor, FYTicks, FYColor);
  tabs->addTab(axes, tr("A&xes"));

  auto* gridPage = new QWidget(tabs);
  auto* gridForm = new QFormLayout(gridPage);
  FShowGrid = new QCheckBox(tr("Show grid"), gridPage);
  // The check box is set when the style is anything other than gsNone; the combo box keeps its
  // style item even while the box is unchecked.
  FShowGrid->setChecked(settings.GridStyle != gsNone);
  FGridStyle = new QComboBox(gridPage);
  for (const char* caption : kGridStyleCaptions) FGridStyle->addItem(tr(caption));
  FGridStyle->setCurrentIndex(GridStyleItem(settings.GridStyle));
  FGridColor = new ColorChooser(settings.GridColor, gridPage);
  auto* styleLabel = new QLabel(tr("Style"), gridPage);
  auto* colorLabel = new QLabel(tr("Color"), gridPage);
  gridForm->addRow(FShowGrid);
  gridForm->addRow(styleLabel, FGridStyle);
  gridForm->addRow(colorLabel, FGridColor);
  // While the grid is off, the style and colour rows and their labels are hidden, not disabled;
  // their values stay, and Settings() still reads them.
  auto showGrid = [this, styleLabel, colorLabel](bool on) {
    for (QWidget* w : {static_cast<QWidget*>(FGridStyle), static_cast<QWidget*>(FGridColor),
                       static_cast<QWidget*>(styleLabel), static_cast<QWidget*>(colorLabel)})
      w->setVisible(on);
  };
  connect(FShowGrid, &QCheckBox::toggled, this, showGrid);
  // Run once to match the initial check state, because toggled fires only on a change.
  showGrid(FShowGrid->isChecked());
  tabs->addTab(gridPage, tr("&Grid"));

  auto* series = new QWidget(tabs);
  auto* seriesForm = new QFormLayout(series);
  FMarker = new QComboBox(series);
  FMarker->setObjectName(QStringLiteral("dataPointMarker"));
  // Each item carries its marker kind as data, which Plot() reads back.
  for (std::uint8_t kind : kMarkerKinds) FMarker->addItem(MarkerIcon(kind), QString::number(kind), kind);
  // The plot's marker is mapped to an offered kind; if findData still finds no match it returns
  // -1, and the first item is taken.
  FMarker->setCurrentIndex(std::max(0, FMarker->findData(OfferedMarkerKind(plot.Marker))));
  FMarkerColor = new ColorChooser(plot.MarkerColor, series);
  auto* markerRow = new QHBoxLayout;
  markerRow->addWidget(FMarker);
  markerRow->addWidget(FMarkerColor);
  seriesForm->addRow(tr("Data point marker"), markerRow);
  FLines = new QListWidget(series);
  FLines->setIconSize(QSize(60, 12));
  const char* lineNames[] = {"None", "1", "2", "3"};
  for (std::size_t i = 0; i < kLineChoices.size(); ++i)
    FLines->addItem(new QListWidgetItem(i == 0 ? QIcon() : LineIcon(kLineChoices[i]), tr(lineNames[i])));
  // The starting row is found from the plot's line style and width.
  FLines->setCurrentRow(LineChoiceRow(plot.LineStyle, plot.LineWidth));
  FLines->setMaximumHeight(4 * 20 + 6);
  FLineColor = new ColorChooser(plot.LineColor, series);
  auto* lineRow = new QHBoxLayout;
  lineRow->addWidget(FLines);
  lineRow->addWidget(FLineColor, 0, Qt::AlignTop);
  seriesForm->addRow(tr("Line width and colour"), lineRow);
  tabs->addTab(series, tr("&Series"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addWidget(buttons);
}

TChartSettings ChartSettingsDialog::Settings() const {
  TChartSettings s = FSettings;
  s.BackgroundColor = FBackground->Color();
  s.XAxisColor = FXColor->Color();
  s.YAxisColor = FYColor->Color();
  s.XTicks = FXTicks->value();
  s.YTicks = FYTicks->value();
  s.GridColor = FGridColor->Color();
  // The style item and the show check box are passed together, and GridStyleOfItem decides the
  // style that is stored.
  s.GridStyle = GridStyleOfItem(FGridStyle->currentIndex(), FShowGrid->isChecked());
  return s;
}

TPlotInfo ChartSettingsDialog::Plot() const {
  TPlotInfo p = FPlot;
  p.MarkerColor = FMarkerColor->Color();
  // The marker kind comes from the data of the current item.
  p.Marker = static_cast<std::uint8_t>(FMarker->currentData().toInt());
  p.LineColor = FLineColor->Color();
  // With no row selected, currentRow gives -1, which falls back to row 0, the first line choice.
  const int row = std::max(0, FLines->currentRow());
  p.LineStyle = kLineChoices[static_cast<std::size_t>(row)].Style;
  p.LineWidth = kLineChoices[static_cast<std::size_t>(row)].Width;
  p.Detect360 = FDetect360->isChecked();
  return p;
}

}  // namespace qv::app
