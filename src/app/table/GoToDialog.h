#pragma once
// "Go To": one field "Year number or date" that shows the current instant as a decimal
// year with 4 decimals and reads a decimal year (-2999..3000) or a date. OK with an
// empty field cancels.
#include <QDialog>
#include <optional>

class QLineEdit;

namespace qv {
class TDate;
}

namespace qv::app {

class GoToDialog : public QDialog {
  Q_OBJECT

 public:
  GoToDialog(const QString& shown, TDate& date, QWidget* parent = nullptr);

  // The instant to go to (set when the dialog was accepted with a value).
  std::optional<double> Instant() const { return FInstant; }
  QLineEdit* Field() const { return FField; }

  void accept() override;

 private:
  QString Read(const QString& text);

  TDate& FDate;
  QLineEdit* FField;
  std::optional<double> FInstant;
};

}  // namespace qv::app
