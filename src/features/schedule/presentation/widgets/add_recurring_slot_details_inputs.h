#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;

namespace quorvi {

/// The day of the week, the duration in minutes and, for a single student,
/// the optional price of a new weekly slot.
class AddRecurringSlotDetailsInputs final : public QWidget {
  Q_OBJECT
public:
  /// `priceField` stays the caller's: it is placed here and read by the
  /// caller. `dayNames` are the seven names, Sunday first.
  AddRecurringSlotDetailsInputs(int dayOfWeek, std::function<void(int)> onDayChosen, int durationMinutes,
                                std::function<void(const QString&)> onDurationChanged, QLineEdit* priceField,
                                const QStringList& dayNames, bool showPrice, QWidget* parent = nullptr);

  void setShowPrice(bool show);
  [[nodiscard]] QComboBox* dayDropdown() const { return day_; }
  [[nodiscard]] QLineEdit* durationField() const { return duration_; }
  [[nodiscard]] QLineEdit* priceField() const { return price_; }

private:
  QComboBox* day_ = nullptr;
  QLineEdit* duration_ = nullptr;
  QLineEdit* price_ = nullptr;
  QWidget* priceBox_ = nullptr;
};

}  // namespace quorvi
