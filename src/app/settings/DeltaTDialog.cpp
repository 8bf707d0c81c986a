#include "app/settings/DeltaTDialog.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QValueAxis>
#include <QVBoxLayout>

#include "app/window/QtEngineHost.h"
#include "time/DeltaTPreview.h"

namespace qv::app {

namespace {

// Colours of the parts of the curve: table file, internal table, extrapolated.
const QColor kPartColors[3] = {QColor(0, 0, 128), Qt::red, QColor(0, 128, 0)};

}  // namespace

DeltaTDialog::DeltaTDialog(TDeltaTModel& model, const std::filesystem::path& folder, QWidget* parent)
    : QDialog(parent), FDeltaT(model), FModel(model, folder) {
  setObjectName(QStringLiteral("deltaTDialog"));
  setWindowTitle(QStringLiteral("delta T"));
  auto* filesBox = new QGroupBox(QStringLiteral("delta T determination"), this);
  auto* filesLayout = new QVBoxLayout(filesBox);
  FFiles = new QListWidget(filesBox);
  for (const std::string& file : FModel.Files()) FFiles->addItem(QString::fromStdString(file));
  if (FModel.CurrentIndex() >= 0) FFiles->setCurrentRow(FModel.CurrentIndex());
  FFiles->setMinimumWidth(140);
  filesLayout->addWidget(FFiles);
  // The caption on two lines, so the list stays narrow: the years, then the version.
  QString caption = QString::fromStdString(FModel.InternalTableCaption());
  caption.replace(QStringLiteral(" (v"), QStringLiteral("\n(v"));
  FInternal = new QCheckBox(caption, filesBox);
  FInternal->setChecked(FModel.GetUseInternal());
  filesLayout->addWidget(FInternal);

  FSpan = new QComboBox(this);
  for (const TDeltaTPreviewSpan& span : DeltaTPreviewSpans()) FSpan->addItem(QString::fromLatin1(span.Caption));
  FSpan->setCurrentIndex(static_cast<int>(kDefaultDeltaTPreviewSpan));
  FChart = new QChart;
  FChart->legend()->setAlignment(Qt::AlignBottom);
  FView = new QChartView(FChart, this);
  FView->setRenderHint(QPainter::Antialiasing);
  // Room for the axes and the legend; the dialog opens larger where the screen allows.
  FView->setMinimumSize(340, 240);
  auto* preview = new QVBoxLayout;
  preview->addWidget(FSpan);
  preview->addWidget(FView, 1);

  // A click loads the file at once; a double click loads it and closes as OK does.
  connect(FFiles, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { LoadFile(FFiles->row(item)); });
  connect(FFiles, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    LoadFile(FFiles->row(item));
    if (!FModel.LastLoadFailed()) accept();
  });
  connect(FInternal, &QCheckBox::toggled, this, [this](bool on) {
    FModel.SetUseInternal(on);
    Redraw();
  });
  connect(FSpan, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* body = new QHBoxLayout;
  body->addWidget(filesBox);
  body->addLayout(preview, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  // The built-in table's source and continuation, across the dialog's width.
  auto* note = new QLabel(QString::fromStdString(TDeltaTDialogModel::InternalTableNote()), this);
  note->setObjectName(QStringLiteral("deltaTNote"));
  layout->addWidget(note);
  layout->addWidget(buttons);
  resize(880, 480);
  Redraw();
}

void DeltaTDialog::LoadFile(int row) {
  const std::string message = FModel.Select(row);
  Redraw();
  if (!message.empty()) QMessageBox::warning(this, windowTitle(), MessageText(message));
}

int DeltaTDialog::PointsDrawn(int part) const {
  const auto series = FChart->series();
  return part >= 0 && part < series.size() ? static_cast<int>(static_cast<QLineSeries*>(series[part])->count()) : 0;
}

void DeltaTDialog::Redraw() {
  FChart->removeAllSeries();
  for (QAbstractAxis* axis : FChart->axes()) FChart->removeAxis(axis);
  const TDeltaTPreviewSpan& span = DeltaTPreviewSpans().at(static_cast<std::size_t>(FSpan->currentIndex()));
  QLineSeries* parts[3];
  for (int p = 0; p < 3; ++p) {
    parts[p] = new QLineSeries;
    parts[p]->setName(QString::fromLatin1(DeltaTPreviewLegend(static_cast<TDeltaTPreviewPart>(p))));
    parts[p]->setPen(QPen(kPartColors[p], 1.5));
  }
  // Each part continues from the last point of the one before, so the curve has no gap.
  int lastPart = -1;
  QPointF last;
  for (const TDeltaTPreviewPoint& point : DeltaTPreviewPoints(FDeltaT, span)) {
    const QPointF here(point.Year, point.Value);
    if (point.Part != lastPart && lastPart >= 0) parts[point.Part]->append(last);
    parts[point.Part]->append(here);
    lastPart = point.Part;
    last = here;
  }
  auto* x = new QValueAxis;
  x->setRange(span.FirstYear, span.LastYear);
  x->setLabelFormat(QStringLiteral("%d"));
  auto* y = new QValueAxis;
  y->setRange(span.AxisMin, span.AxisMax);
  y->setTitleText(QString::fromLatin1(span.AxisCaption));
  FChart->addAxis(x, Qt::AlignBottom);
  FChart->addAxis(y, Qt::AlignLeft);
  for (QLineSeries* part : parts) {
    FChart->addSeries(part);
    part->attachAxis(x);
    part->attachAxis(y);
  }
  // With the built-in table off the whole curve comes from the file.
  const bool internal = FModel.GetUseInternal();
  const auto markers = FChart->legend()->markers();
  for (int p = 1; p < 3 && p < markers.size(); ++p) markers[p]->setVisible(internal);
}

void DeltaTDialog::accept() {
  std::string message;
  if (!FModel.Accept(message)) {
    // The dialog stays open while the last load failed.
    QMessageBox::warning(this, windowTitle(), MessageText(message.empty() ? "The delta T table did not load." : message));
    return;
  }
  QDialog::accept();
}

void DeltaTDialog::reject() {
  FModel.Cancel();
  QDialog::reject();
}

}  // namespace qv::app
