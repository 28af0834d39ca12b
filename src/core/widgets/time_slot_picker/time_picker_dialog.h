#pragma once

#include <QTime>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;

namespace quorvi {

class AppDialogOverlay;

/// The time picker dialog: hour and minute fields (and the day period on a
/// 12-hour clock) with OK and Cancel, shown as a modal dialog over the
/// window. Enter confirms; Escape, Cancel or a tap outside cancels. The
/// fields read left to right in both languages, with the language's digits.
class TimePickerDialog final : public QWidget {
  Q_OBJECT
public:
  TimePickerDialog(QTime initial, bool use24Hour, QWidget* parent = nullptr);

  [[nodiscard]] QTime time() const;
  void setTime(QTime time);
  [[nodiscard]] QSpinBox* hourField() const { return hour_; }
  [[nodiscard]] QSpinBox* minuteField() const { return minute_; }
  /// Null on a 24-hour clock.
  [[nodiscard]] QPushButton* amButton() const { return am_; }
  [[nodiscard]] QPushButton* pmButton() const { return pm_; }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }
  [[nodiscard]] QLabel* titleLabel() const { return title_; }

  /// Opens the dialog over `context`'s window; `onConfirmed` receives the
  /// time when the user confirms it, and nothing runs on a cancel.
  static AppDialogOverlay* open(QWidget* context, QTime initial, bool use24Hour,
                                std::function<void(QTime)> onConfirmed);

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void restyle();
  void retranslate();

  bool use24Hour_;
  QLabel* title_ = nullptr;
  QLabel* colon_ = nullptr;
  QSpinBox* hour_ = nullptr;
  QSpinBox* minute_ = nullptr;
  QPushButton* am_ = nullptr;
  QPushButton* pm_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace quorvi
