#pragma once

#include <QDate>
#include <QMetaType>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

/// A range of two calendar days, both included.
struct DateRange {
  QDate start;
  QDate end;
  friend bool operator==(const DateRange&, const DateRange&) = default;
};

/// The date range picker: two month calendars one above the other, the
/// first tap picks the start, the second the end (swapped when earlier).
/// Days outside `first` … `last` cannot be picked.
class DateRangePicker final : public QWidget {
  Q_OBJECT
public:
  DateRangePicker(QDate first, QDate last, std::optional<DateRange> initial, QWidget* parent = nullptr);
  ~DateRangePicker() override;

  /// Opens the picker in the app's dialog; `done` gets the confirmed range,
  /// or nothing when dismissed.
  static void pick(QWidget* context, QDate first, QDate last, std::optional<DateRange> initial,
                   std::function<void(std::optional<DateRange>)> done);

  [[nodiscard]] std::optional<DateRange> range() const;
  [[nodiscard]] QDate firstDate() const;
  [[nodiscard]] QDate lastDate() const;
  /// Whether `day` is the start, the end or between them (the start alone
  /// before the end is picked); these days are painted as chosen.
  [[nodiscard]] bool isPicked(QDate day) const;
  /// Taps one day (as the user would).
  void chooseDay(QDate day);
  /// Confirms (closes the enclosing dialog with the range, when complete).
  void confirm();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  struct Impl;
  Impl* impl_ = nullptr;
};

/// Asks for a range between `first` and `last`, starting at `initial`.
using DateRangePickerFn = std::function<void(QWidget* context, QDate first, QDate last,
                                             std::optional<DateRange> initial,
                                             std::function<void(std::optional<DateRange>)> done)>;

}  // namespace quorvi

Q_DECLARE_METATYPE(quorvi::DateRange)
