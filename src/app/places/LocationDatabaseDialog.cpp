#include "app/places/LocationDatabaseDialog.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "app/places/PlaceEditorDialog.h"
#include "app/places/WorldMapWidget.h"
#include "observer/PlaceEditorModel.h"
#include "observer/PlaceText.h"

namespace qv::app {

// The rows of the list model as a Qt table (texts made on demand, no item per cell).
class PlacesTableModel : public QAbstractTableModel {
 public:
  PlacesTableModel(TLocationListModel& list, QObject* parent) : QAbstractTableModel(parent), FList(list) {}
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(FList.Rows().size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : plcColumnCount; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole)
      return QString::fromStdString(FList.CellText(static_cast<std::size_t>(index.row()), index.column()));
    if (role == Qt::TextAlignmentRole && index.column() >= plcLongitude)
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
      return QString::fromStdString(TLocationListModel::HeaderText(section));
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  TLocationListModel& FList;
};

namespace {

// Continent filter entries: "All", the seven continents, "(not assigned)".
const int kContinentFilters[] = {cfAll, 1, 2, 3, 4, 5, 6, 7, cfNotAssigned};

bool ScreenAllowsMap(const QWidget* widget) {
  const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
  return screen && screen->availableGeometry().width() >= 1200;
}

}  // namespace

LocationDatabaseDialog::LocationDatabaseDialog(TPlacesStore& store, const QString& landFile, bool expanded,
                                               QWidget* parent)
    : QDialog(parent), FModel(store) {
  FTableModel = new PlacesTableModel(FModel, this);
  FTable = new QTableView(this);
  FTable->setModel(FTableModel);
  FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  FTable->setSelectionMode(QAbstractItemView::SingleSelection);
  FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTable->verticalHeader()->hide();
  FTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  FTable->horizontalHeader()->setSectionsClickable(true);
  FTable->horizontalHeader()->setHighlightSections(false);
  FTable->setMinimumSize(660, 340);
  const int widths[] = {150, 150, 105, 100, 70, 65};
  for (int c = 0; c < plcColumnCount; ++c) FTable->setColumnWidth(c, widths[c]);

  FSearch = new QLineEdit(this);
  FContinent = new QComboBox(this);
  for (int filter : kContinentFilters)
    FContinent->addItem(filter == cfAll ? tr("All") : QString::fromStdString(ContinentName(filter)));
  FFavoritesOnly = new QCheckBox(tr("Show favorites only"), this);
  FMarkFavorite = new QCheckBox(tr("Mark as favorite"), this);
  FMap = new WorldMapWidget(landFile, this);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(tr("Search for:"), this));
  top->addWidget(FSearch, 1);
  top->addWidget(new QLabel(tr("Continent:"), this));
  top->addWidget(FContinent);
  top->addWidget(FFavoritesOnly);
  top->addWidget(FMarkFavorite);

  auto* add = new QPushButton(tr("&Add..."), this);
  auto* edit = new QPushButton(tr("&Edit..."), this);
  auto* remove = new QPushButton(tr("&Delete"), this);
  FExpand = new QPushButton(this);
  FExpand->setFixedWidth(40);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(add);
  bottom->addWidget(edit);
  bottom->addWidget(remove);
  bottom->addStretch();
  bottom->addWidget(FExpand);
  bottom->addWidget(buttons);

  auto* middle = new QHBoxLayout;
  middle->addWidget(FTable, 1);
  middle->addWidget(FMap, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(middle, 1);
  layout->addLayout(bottom);

  connect(FSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
    const int row = FModel.FindCityPrefix(text.toStdString());
    if (row >= 0) SetCurrentRow(row);
  });
  connect(FContinent, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0) return;
    const int64_t keep = CurrentRow() >= 0 ? FModel.Rows()[static_cast<std::size_t>(CurrentRow())].ID : -1;
    try {
      FModel.SetContinent(kContinentFilters[index]);
    } catch (const std::exception& e) {
      ShowError(e);
    }
    Refill(keep);
  });
  connect(FFavoritesOnly, &QCheckBox::toggled, this, [this](bool on) {
    const int64_t keep = CurrentRow() >= 0 ? FModel.Rows()[static_cast<std::size_t>(CurrentRow())].ID : -1;
    try {
      FModel.SetFavoritesOnly(on);
    } catch (const std::exception& e) {
      ShowError(e);
    }
    const QSignalBlocker block(FContinent);
    FContinent->setCurrentIndex(0);
    Refill(keep);
  });
  connect(FMarkFavorite, &QCheckBox::toggled, this, [this](bool on) {
    const int row = CurrentRow();
    if (row < 0) return;
    const int64_t keep = FModel.Rows()[static_cast<std::size_t>(row)].ID;
    try {
      FModel.SetFavorite(static_cast<std::size_t>(row), on);
    } catch (const std::exception& e) {
      ShowError(e);
    }
    if (FModel.FavoritesOnly()) Refill(keep);
  });
  connect(FTable->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    const int64_t keep = CurrentRow() >= 0 ? FModel.Rows()[static_cast<std::size_t>(CurrentRow())].ID : -1;
    try {
      if (FModel.SortByColumn(column)) Refill(keep);
    } catch (const std::exception& e) {
      ShowError(e);
    }
  });
  connect(FTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { CurrentChanged(); });
  connect(FTable, &QTableView::doubleClicked, this, &QDialog::accept);
  connect(add, &QPushButton::clicked, this, &LocationDatabaseDialog::AddPlace);
  connect(edit, &QPushButton::clicked, this, &LocationDatabaseDialog::EditPlace);
  connect(remove, &QPushButton::clicked, this, &LocationDatabaseDialog::DeletePlace);
  connect(FExpand, &QPushButton::clicked, this, [this] { SetExpanded(!FExpanded); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  SetMapAllowed(ScreenAllowsMap(this));
  SetExpanded(expanded);
  try {
    FModel.Refresh();
  } catch (const std::exception& e) {
    ShowError(e);
  }
  Refill(-1);
}

LocationDatabaseDialog::~LocationDatabaseDialog() = default;

void LocationDatabaseDialog::ShowError(const std::exception& e) {
  QMessageBox::critical(this, QApplication::applicationName(), QString::fromStdString(e.what()));
}

int LocationDatabaseDialog::CurrentRow() const {
  const QModelIndex index = FTable->currentIndex();
  return index.isValid() ? index.row() : -1;
}

void LocationDatabaseDialog::SetCurrentRow(int row) {
  if (row < 0 || row >= FTableModel->rowCount({})) return;
  const QModelIndex index = FTableModel->index(row, 0);
  FTable->setCurrentIndex(index);
  FTable->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void LocationDatabaseDialog::Refill(int64_t keepId) {
  FTableModel->Reset();
  setWindowTitle(QString::fromStdString(FModel.Caption()));
  const int row = FModel.RowOfId(keepId);
  SetCurrentRow(row >= 0 ? row : 0);
  CurrentChanged();
}

void LocationDatabaseDialog::CurrentChanged() {
  const int row = CurrentRow();
  FMarkFavorite->setEnabled(!FModel.Rows().empty());
  const QSignalBlocker block(FMarkFavorite);
  if (row < 0) {
    FMarkFavorite->setChecked(false);
    FMap->ClearMarker();
    return;
  }
  const TPlaceRecord& place = FModel.Rows()[static_cast<std::size_t>(row)];
  FMarkFavorite->setChecked(place.Fav);
  FMap->SetMarker(place.Long, place.Lat);
}

void LocationDatabaseDialog::SetMapAllowed(bool allowed) {
  FMapAllowed = allowed;
  FExpand->setEnabled(allowed);
  if (!allowed) SetExpanded(false);
}

void LocationDatabaseDialog::SetExpanded(bool expanded) {
  FExpanded = expanded && FMapAllowed;
  FMap->setVisible(FExpanded);
  FExpand->setText(FExpanded ? QStringLiteral("<<") : QStringLiteral(">>"));
  adjustSize();
}

void LocationDatabaseDialog::LocateObserver(const TObserverData& observer) {
  try {
    int row = FModel.RowOfObserver(observer);
    if (!FModel.ObserverPlaceId(observer)) {
      const auto answer = QMessageBox::question(
          this, QApplication::applicationName(),
          QString::fromStdString(TLocationListModel::AddObserverQuestion(observer)),
          QMessageBox::Yes | QMessageBox::No);
      if (answer == QMessageBox::Yes) {
        row = FModel.AddObserverPlace(observer);
        FTableModel->Reset();
        setWindowTitle(QString::fromStdString(FModel.Caption()));
      }
    }
    if (row >= 0) SetCurrentRow(row);
    CurrentChanged();
  } catch (const std::exception& e) {
    ShowError(e);
  }
}

bool LocationDatabaseDialog::ChooseFor(TObserverData& observer) const {
  const int row = CurrentRow();
  if (row < 0) return false;
  FModel.ChooseFor(static_cast<std::size_t>(row), observer);
  return true;
}

void LocationDatabaseDialog::AddPlace() { RunPlaceEditor(TPlaceEditorModel::ForNew(FModel.Continent())); }

void LocationDatabaseDialog::EditPlace() {
  const int row = CurrentRow();
  if (row < 0) return;
  RunPlaceEditor(TPlaceEditorModel::ForEdit(FModel.Rows()[static_cast<std::size_t>(row)]));
}

void LocationDatabaseDialog::RunPlaceEditor(const TPlaceEditorModel& model) {
  PlaceEditorDialog editor(FModel.Store(), model, this);
  if (editor.exec() != QDialog::Accepted) return;
  try {
    FModel.Refresh();
  } catch (const std::exception& e) {
    ShowError(e);
  }
  FSearch->clear();
  Refill(editor.PlaceId());
}

void LocationDatabaseDialog::DeletePlace() {
  const int row = CurrentRow();
  if (row < 0) return;
  const TPlaceRecord& place = FModel.Rows()[static_cast<std::size_t>(row)];
  if (QMessageBox::question(this, QApplication::applicationName(),
                            tr("Delete the location %1?").arg(QString::fromStdString(PlaceName(place))),
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  const int64_t next = row + 1 < static_cast<int>(FModel.Rows().size())
                           ? FModel.Rows()[static_cast<std::size_t>(row + 1)].ID
                           : (row > 0 ? FModel.Rows()[static_cast<std::size_t>(row - 1)].ID : -1);
  try {
    FModel.DeletePlace(static_cast<std::size_t>(row));
  } catch (const std::exception& e) {
    ShowError(e);
  }
  Refill(next);
}

}  // namespace qv::app
