#pragma once

#include "features/notifications/presentation/bloc/notification_settings_cubit.h"

#include <QTime>
#include "features/notifications/presentation/pages/notification_page_parts.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QVBoxLayout;

namespace quorvi {

/// What the settings page shows of a weekly setting: the day (1 Monday .. 7
/// Sunday) and the time text.
struct NotificationWeeklyValue {
  int day = 5;
  QString time;
  friend bool operator==(const NotificationWeeklyValue&, const NotificationWeeklyValue&) = default;
};

/// The weekly value of a stored text ("D:HH:MM"), else of the default
/// `defaultDay` at "20:00".
[[nodiscard]] NotificationWeeklyValue notificationWeeklyValueOf(const QString& stored, int defaultDay);
/// Where the daily picker starts for a time text (08:00 when unreadable).
[[nodiscard]] QTime notificationDailyPickerStart(const QString& text);
/// Where the weekly dialog's clock starts for a time text (20:00 when
/// unreadable).
[[nodiscard]] QTime notificationWeeklyPickerStart(const QString& time);
/// The day's name; empty outside 1..7.
[[nodiscard]] QString notificationWeekdayName(int day, bool english);
/// "HH:MM".
[[nodiscard]] QString notificationTimeText(QTime time);

/// The body of the notification settings page over its state holder.
class NotificationSettingsView final : public NotificationPageBase {
  Q_OBJECT
public:
  /// Opens a time picker at a time; the callback gets the confirmed time
  /// (nothing on a cancel). Tests replace the platform's picker.
  using TimePicker = std::function<void(QWidget* context, QTime initial, std::function<void(QTime)> onPicked)>;

  NotificationSettingsView(NotificationSettingsCubit& cubit, std::function<void()> onBack = {},
                           QWidget* parent = nullptr);

  void setTimePicker(TimePicker picker) { picker_ = std::move(picker); }

  /// The switch of a setting key (the global one for "global"); null when not shown.
  [[nodiscard]] QCheckBox* switchOf(const QString& key) const;
  /// The value text of a key's extra line; none when the line is not shown.
  [[nodiscard]] std::optional<QString> extraValueOf(const QString& key) const;
  [[nodiscard]] QCheckBox* soundBox() const;
  [[nodiscard]] QCheckBox* vibrationBox() const;
  [[nodiscard]] QComboBox* offsetBox() const;
  [[nodiscard]] bool showsLoader() const;

  /// What a tap on a key's extra line does: the daily picker or the weekly
  /// dialog.
  void pickTimeFor(const QString& key);

private:
  void rebuild() override;
  QWidget* buildList();
  QWidget* switchRow(const QString& key, QWidget* parent);
  QWidget* timeLine(const QString& key, QWidget* parent);
  void openWeeklyDialog(const QString& key, NotificationWeeklyValue value);

  NotificationSettingsCubit& cubit_;
  std::function<void()> onBack_;
  TimePicker picker_;
  QVBoxLayout* column_ = nullptr;
  QWidget* body_ = nullptr;
};

/// The page of "/notification-settings": owns a new state holder per visit
/// and closes it when the page goes.
class NotificationSettingsScreen final : public QWidget {
  Q_OBJECT
public:
  NotificationSettingsScreen(std::unique_ptr<NotificationSettingsCubit> cubit, std::function<void()> onBack = {},
                             QWidget* parent = nullptr);
  ~NotificationSettingsScreen() override;

  [[nodiscard]] NotificationSettingsView* view() const { return view_; }
  [[nodiscard]] NotificationSettingsCubit& cubit() const { return *cubit_; }

private:
  std::unique_ptr<NotificationSettingsCubit> cubit_;
  NotificationSettingsView* view_ = nullptr;
};

}  // namespace quorvi
