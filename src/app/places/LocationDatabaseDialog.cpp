/*
 * Lets the user browse, filter, sort and edit the places of a TPlacesStore through a
 * TLocationListModel, pick one for an observer, and optionally see it on a world map next to the
 * list. PlacesTableModel only relays row counts and cell texts from that list model to a
 * QTableView. After each change to the list model, Refill resets the table model, sets the window
 * title again and restores the selection by place ID, falling back to the best search match or the
 * first row. CurrentChanged keeps the favorite box, the OK button and the map marker in step with
 * the current row. A TPlacesChanges created at construction is committed on OK and rolled back
 * otherwise; if it could not be created, the dialog works without it.
 */
#include "app/places/LocationDatabaseDialog.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/places/PlaceEditorDialog.h"
#include "app/places/WorldMapWidget.h"
#include "observer/PlaceEditorModel.h"
#include "observer/PlaceText.h"

namespace qv::app {

// The rows of the list model as a Qt table (texts made on demand, no item per cell).
class PlacesTableModel : public QAbstractTableModel {
 public:
  // Holds a reference to the list model, which must outlive this object. rowCount and data read
  // the list model live, so Reset must follow each change to it.
  PlacesTableModel(TLocationListModel& list, QObject* parent) : QAbstractTableModel(parent), FList(list) {}
  int rowCount(const QModelIndex& parent) const override {
    // A valid parent gets 0 rows, which keeps the model a flat table.
    return parent.isValid() ? 0 : static_cast<int>(FList.Rows().size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : plcColumnCount; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole)
      return QString::fromStdString(FList.CellText(static_cast<std::size_t>(index.row()), index.column()));
    // Columns from plcLongitude onward are right-aligned, which relies on the numeric columns
    // coming last in the column order.
    if (role == Qt::TextAlignmentRole && index.column() >= plcLongitude)
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
      return QString::fromStdString(TLocationListModel::HeaderText(section));
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  // The data has already changed in the list model, so the reset only tells the views. It also
  // drops the selection, which is why Refill sets the current row afterwards.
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

// Before the window is shown it may have no screen yet, so the primary screen is used instead. The
// map is allowed only when at least 1200 px of width is available.
bool ScreenAllowsMap(const QWidget* widget) {
  const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
  return screen && screen->availableGeometry().width() >= 1200;
}

}  // namespace

LocationDatabaseDialog::LocationDatabaseDialog(TPlacesStore& store, const QString& landFile, bool expanded,
                                               QWidget* parent)
    : QDialog(parent), FModel(store), FSeedFolder(QFileInfo(landFile).absolutePath()) {
  // If TPlacesChanges throws, FChanges stays null and done() neither commits nor rolls back.
  try {
    FChanges = std::make_unique<TPlacesChanges>(store);
  } catch (const std::exception& e) {
    ShowError(e);
  }
  FTableModel = new PlacesTableModel(FModel, this);
  FTable = new QTableView(this);
  FTable->setModel(FTableModel);
  FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  FTable->setSelectionMode(QAbstractItemView::SingleSelection);
  FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the list (arrows move in it); Return reaches the OK button.
  FTable->setTabKeyNavigation(false);
  // WidgetShortcut makes Delete act only while the table has focus, so Delete in the search field
  // still edits its text.
  auto* deleteKey = new QAction(FTable);
  deleteKey->setShortcut(QKeySequence::Delete);
  deleteKey->setShortcutContext(Qt::WidgetShortcut);
  FTable->addAction(deleteKey);
  FTable->verticalHeader()->hide();
  // Each row is the font height plus 4 px.
  FTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  FTable->horizontalHeader()->setSectionsClickable(true);
  FTable->horizontalHeader()->setHighlightSections(false);
  FTable->setMinimumSize(660, 340);

  FSearch = new QLineEdit(this);
  FContinent = new QComboBox(this);
  for (int filter : kContinentFilters)
    FContinent->addItem(filter == cfAll ? tr("All") : QString::fromStdString(ContinentName(filter)));
  FFavoritesOnly = new QCheckBox(tr("Show favorites only"), this);
  FMarkFavorite = new QCheckBox(tr("Mark as favorite"), this);
  FMap = new WorldMapWidget(landFile, this);

  auto* top = new QHBoxLayout;
  auto* searchLabel = new QLabel(tr("Search &for:"), this);
  searchLabel->setBuddy(FSearch);
  FSearch->setObjectName(QStringLiteral("searchFor"));
  top->addWidget(searchLabel);
  top->addWidget(FSearch, 1);
  top->addWidget(new QLabel(tr("Continent:"), this));
  top->addWidget(FContinent);
  top->addWidget(FFavoritesOnly);
  top->addWidget(FMarkFavorite);

  auto* add = new QPushButton(tr("&Add..."), this);
  auto* edit = new QPushButton(tr("&Edit..."), this);
  auto* remove = new QPushButton(tr("&Delete"), this);
  auto* restore = new QPushButton(tr("&Restore shipped places..."), this);
  FExpand = new QPushButton(this);
  FExpand->setFixedWidth(40);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // FOk is kept so that CurrentChanged can turn OK off when no row is current.
  FOk = buttons->button(QDialogButtonBox::Ok);
  // Return anywhere in the window means OK, not the button that last had the focus.
  for (QPushButton* button : {add, edit, remove, restore, FExpand}) button->setAutoDefault(false);
  FOk->setDefault(true);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(add);
  bottom->addWidget(edit);
  bottom->addWidget(remove);
  bottom->addWidget(restore);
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

  // The list shows what matches the search text, the best match selected; when
  // nothing matches, nothing is selected and OK is off.
  connect(FSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
    try {
      // The search handler passes -1 to Refill, so the best match is selected rather than the
      // previous place.
      FModel.SetSearchText(text.toStdString());
    } catch (const std::exception& e) {
      ShowError(e);
    }
    Refill(-1);
  });
  connect(FContinent, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0) return;
    // The ID is taken before the filter changes because row numbers shift; Refill finds the place
    // again if it is still listed.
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
    // Under the blocker, the continent box's own handler does not run. The box only shows "All",
    // and the continent filter is left as SetFavoritesOnly set it.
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
    // Only with "favorites only" on can unmarking remove the row from the list, so only then is
    // the list refilled.
    if (FModel.FavoritesOnly()) Refill(keep);
  });
  connect(FTable->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    const int64_t keep = CurrentRow() >= 0 ? FModel.Rows()[static_cast<std::size_t>(CurrentRow())].ID : -1;
    try {
      // SortByColumn returning false means nothing needs redrawing, so no Refill is done.
      if (FModel.SortByColumn(column)) Refill(keep);
    } catch (const std::exception& e) {
      ShowError(e);
    }
  });
  connect(FTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { CurrentChanged(); });
  connect(FTable, &QTableView::doubleClicked, this, &QDialog::accept);
  connect(deleteKey, &QAction::triggered, this, &LocationDatabaseDialog::DeletePlace);
  connect(restore, &QPushButton::clicked, this, &LocationDatabaseDialog::RestoreShippedPlaces);
  connect(FMap, &WorldMapWidget::clicked, this, [this](double lon, double lat) {
    // NearestRow may give -1, which clears the selection. CurrentChanged is called directly so the
    // marker and OK are updated even when the current row stays the same.
    SetCurrentRow(FModel.NearestRow(lon, lat));
    CurrentChanged();
  });
  connect(add, &QPushButton::clicked, this, &LocationDatabaseDialog::AddPlace);
  connect(edit, &QPushButton::clicked, this, &LocationDatabaseDialog::EditPlace);
  connect(remove, &QPushButton::clicked, this, &LocationDatabaseDialog::DeletePlace);
  connect(FExpand, &QPushButton::clicked, this, [this] { SetExpanded(!FExpanded); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // The map setting comes before SetExpanded, so on a narrow screen the window stays collapsed
  // whatever `expanded` asks for.
  SetMapAllowed(ScreenAllowsMap(this));
  SetExpanded(expanded);
  try {
    // If Refresh fails, the error is shown and Refill still runs on whatever rows the model holds.
    FModel.Refresh();
  } catch (const std::exception& e) {
    ShowError(e);
  }
  Refill(-1);
  // Runs after the first fill because SizeColumns measures the texts of the loaded rows.
  SizeColumns();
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
  // Any row outside the table, including -1, clears the selection model. That also clears the
  // current index, so CurrentRow() returns -1 afterwards.
  if (row < 0 || row >= FTableModel->rowCount({})) {
    FTable->selectionModel()->clear();
    return;
  }
  const QModelIndex index = FTableModel->index(row, 0);
  FTable->setCurrentIndex(index);
  FTable->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void LocationDatabaseDialog::Refill(int64_t keepId) {
  FTableModel->Reset();
  setWindowTitle(QString::fromStdString(FModel.Caption()));
  // The selection is the kept ID if it is still listed. Otherwise, while searching, it is the best
  // match, which may be -1 (nothing selected, OK off). Otherwise it is the first row, or -1 when
  // the list is empty.
  int row = FModel.RowOfId(keepId);
  if (row < 0) row = FModel.Searching() ? FModel.BestMatchRow() : (FModel.Rows().empty() ? -1 : 0);
  SetCurrentRow(row);
  CurrentChanged();
}

void LocationDatabaseDialog::CurrentChanged() {
  const int row = CurrentRow();
  FMarkFavorite->setEnabled(row >= 0);
  FOk->setEnabled(row >= 0);
  // The blocker stops setChecked from running the toggled handler, which would write the place's
  // own flag back to the store.
  const QSignalBlocker block(FMarkFavorite);
  if (row < 0) {
    FMarkFavorite->setChecked(false);
    FMap->ClearMarker();
    return;
  }
  const TPlaceRecord& place = FModel.Rows()[static_cast<std::size_t>(row)];
  FMarkFavorite->setChecked(place.Fav);
  FMap->SetMarker(place.Long, place.Lat, QString::fromStdString(place.City));
}

void LocationDatabaseDialog::SizeColumns() {
  // The text columns are as wide as their longest entry, up to a limit (the few
  // longer names are elided); the others have texts of one width, which the first
  // rows show. The list is then made wide enough to show every column.
  constexpr int kMaxTextColumn = 230;
  const QFontMetrics metrics(FTable->font());
  // The padding is twice the focus-frame margin plus 12 px.
  const int padding = 2 * FTable->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FTable) + 12;
  for (int column : {plcRegion, plcLocation}) {
    int width = FTable->horizontalHeader()->sectionSizeHint(column);
    // Measuring stops once the width reaches 230, so long lists are not measured in full. For
    // example, a header hint of 80 and a name of 250 px give 250; the loop ends and the column is
    // set to 230.
    for (std::size_t row = 0; row < FModel.Rows().size() && width < kMaxTextColumn; ++row)
      width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(FModel.CellText(row, column))) + padding);
    FTable->setColumnWidth(column, std::min(width, kMaxTextColumn));
  }
  for (int column = plcLongitude; column < plcColumnCount; ++column) FTable->resizeColumnToContents(column);
  // The minimum width is both frame sides plus the vertical scroll bar plus every column, so all
  // columns fit without a horizontal scroll bar.
  int total = 2 * FTable->frameWidth() + FTable->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < plcColumnCount; ++column) total += FTable->columnWidth(column);
  FTable->setMinimumWidth(total);
  adjustSize();
}

void LocationDatabaseDialog::SetMapAllowed(bool allowed) {
  FMapAllowed = allowed;
  FExpand->setEnabled(allowed);
  // When the map is not allowed, the window is collapsed and the expand button is disabled.
  if (!allowed) SetExpanded(false);
}

// A valid area set here replaces the screen's available geometry in ScreenArea; an invalid QRect
// restores the default.
void LocationDatabaseDialog::SetScreenArea(const QRect& area) { FScreenArea = area; }

QRect LocationDatabaseDialog::ScreenArea() const {
  if (FScreenArea.isValid()) return FScreenArea;
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void LocationDatabaseDialog::SetExpanded(bool expanded) {
  const bool was = FExpanded;
  FExpanded = expanded && FMapAllowed;
  // The collapsed geometry is remembered only when a visible window expands, so collapsing later
  // returns it to the same size and place instead of running adjustSize.
  if (FExpanded && !was && isVisible()) FCollapsedGeometry = geometry();
  FMap->setVisible(FExpanded);
  FExpand->setText(FExpanded ? QStringLiteral("<<") : QStringLiteral(">>"));
  // The layout is activated first, so that showing or hiding the map is counted before the window
  // is resized or measured.
  layout()->activate();
  if (!FExpanded && was && FCollapsedGeometry.isValid()) {
    setGeometry(FCollapsedGeometry);
    FCollapsedGeometry = {};
    return;
  }
  adjustSize();
  if (!FExpanded) return;
  // Keep the wider window on the screen: narrower when it must be, then moved in.
  const QRect area = ScreenArea();
  if (!area.isValid()) return;
  QRect frame = frameGeometry();
  // The border is the frame size minus the client size, that is, the title bar and frame edges.
  // Shrinking the client by it makes the whole frame fit in the area.
  const QSize border = frame.size() - size();
  if (frame.width() > area.width() || frame.height() > area.height()) {
    resize(std::min(width(), area.width() - border.width()), std::min(height(), area.height() - border.height()));
    frame = frameGeometry();
  }
  // The upper bound is the last x at which the frame still fits, and std::max keeps the bound at
  // the left edge when the frame is wider than the area. For example, with an area spanning
  // 0..1919 and a frame 1300 wide at x 800, the bound is 1920 − 1300 = 620, so x becomes 620.
  const int x = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
  const int y = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
  if (x != frame.left() || y != frame.top()) move(x, y);
}

void LocationDatabaseDialog::LocateObserver(const TObserverData& observer) {
  try {
    int row = FModel.RowOfObserver(observer);
    // The user is asked only when ObserverPlaceId reports no place. After No, the row from
    // RowOfObserver is used as it stands, and a negative row leaves the selection unchanged.
    if (!FModel.ObserverPlaceId(observer)) {
      const auto answer = QMessageBox::question(
          this, QApplication::applicationName(),
          QString::fromStdString(TLocationListModel::AddObserverQuestion(observer)),
          QMessageBox::Yes | QMessageBox::No);
      if (answer == QMessageBox::Yes) {
        row = FModel.AddObserverPlace(observer);
        // The table is reset here directly, rather than through Refill, so that the selection goes
        // to the row AddObserverPlace returned.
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

// With no current row, it returns false and leaves the observer untouched.
bool LocationDatabaseDialog::ChooseFor(TObserverData& observer) const {
  const int row = CurrentRow();
  if (row < 0) return false;
  FModel.ChooseFor(static_cast<std::size_t>(row), observer);
  return true;
}

// A new place starts with the continent of the current filter.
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
  // Clearing the search emits textChanged only if the field held text, which refills once for the
  // empty search. The Refill that follows then selects the place the editor saved.
  FSearch->clear();
  Refill(editor.PlaceId());
}

void LocationDatabaseDialog::DeletePlace() {
  const int row = CurrentRow();
  if (row < 0) return;
  const TPlaceRecord& place = FModel.Rows()[static_cast<std::size_t>(row)];
  if (QMessageBox::question(this, QApplication::applicationName(),
                            tr("Delete the location %1?").arg(QString::fromStdString(PlaceName(place))),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return;
  // The next selection is the place below, or else the place above, or else none. It is taken
  // before the deletion shifts the rows; for example, deleting row 4 of 5 selects the place that
  // was in row 3.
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

void LocationDatabaseDialog::RestoreShippedPlaces() {
  if (QMessageBox::question(this, QApplication::applicationName(),
                            tr("Add back the shipped places that are no longer in the list?\n"
                               "Places you added or changed and your favourites stay as they are."),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return;
  const int64_t keep = CurrentRow() >= 0 ? FModel.Rows()[static_cast<std::size_t>(CurrentRow())].ID : -1;
  try {
    // RestoreShippedPlaces returns how many places were added, and 0 gets its own message.
    const int64_t added = FModel.RestoreShippedPlaces(FSeedFolder.toStdString());
    Refill(keep);
    QMessageBox::information(this, QApplication::applicationName(),
                             added == 0 ? tr("Every shipped place is in the list.")
                                        : tr("Shipped places added back: %1.").arg(added));
  } catch (const std::exception& e) {
    ShowError(e);
  }
}

void LocationDatabaseDialog::done(int result) {
  if (result == QDialog::Accepted) {
    // With no current row, the window stays open even on OK.
    if (CurrentRow() < 0) return;  // nothing chosen: OK is off, a double-click missed
    try {
      if (FChanges) FChanges->Commit();
    } catch (const std::exception& e) {
      ShowError(e);
      // If the commit fails, the window stays open. A failed rollback is shown and the window
      // closes anyway.
      return;
    }
  } else {
    try {
      if (FChanges) FChanges->Rollback();
    } catch (const std::exception& e) {
      ShowError(e);
    }
  }
  QDialog::done(result);
}

}  // namespace qv::app
