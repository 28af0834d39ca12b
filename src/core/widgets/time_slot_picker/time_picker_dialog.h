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
/// A typed hour is the hour meant on either clock (20 is 8 PM on a 12-hour
/// one, shown so at once); an hour or minute no clock has is refused with a
/// message, and the dialog stays open.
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
  /// The refusal of a time no clock has; hidden until one is typed.
  [[nodiscard]] QLabel* messageLabel() const { return message_; }

  /// Opens the dialog over `context`'s window; `onConfirmed` receives the
  /// time when the user confirms it, and nothing runs on a cancel.
  static AppDialogOverlay* open(QWidget* context, QTime initial, bool use24Hour,
                                std::function<void(QTime)> onConfirmed);

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void restyle();
  void retranslate();
  void nameTimeFields();
  void confirm();
  /// False, with the message shown, while a field holds a number its clock
  /// does not have.
  bool checkTyped();
  void showHourAsTaken();
  void setPeriod(bool afternoon);

  bool use24Hour_;
  QLabel* title_ = nullptr;
  QLabel* message_ = nullptr;
  /// A bad number was refused and put back since the last edit.
  bool refused_ = false;
  QLabel* colon_ = nullptr;
  QSpinBox* hour_ = nullptr;
  QSpinBox* minute_ = nullptr;
  QPushButton* am_ = nullptr;
  QPushButton* pm_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace quorvi
