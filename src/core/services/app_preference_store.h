#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

class AppPreferencesDao;

/// The account's text preferences as the prompt services read and write
/// them. Either call may throw when the store fails.
class AppPreferenceStore {
public:
  virtual ~AppPreferenceStore() = default;
  [[nodiscard]] virtual std::optional<QString> getString(const QString& key) = 0;
  virtual void setString(const QString& key, const QString& value) = 0;
};

/// The account database's app-preferences table.
class DaoAppPreferenceStore final : public AppPreferenceStore {
public:
  explicit DaoAppPreferenceStore(AppPreferencesDao& dao) : dao_(dao) {}
  [[nodiscard]] std::optional<QString> getString(const QString& key) override;
  void setString(const QString& key, const QString& value) override;

private:
  AppPreferencesDao& dao_;
};

namespace prefvalues {

/// A stored decimal count; 0 when missing or not a number.
[[nodiscard]] qint64 count(const std::optional<QString>& text);
/// A stored flag is set only when its text is exactly "true".
[[nodiscard]] bool flag(const std::optional<QString>& text);
/// A stored local date-time (ISO 8601); none when missing or unreadable.
[[nodiscard]] std::optional<QDateTime> dateTime(const std::optional<QString>& text);
/// The form the date-times are stored in: local ISO 8601 without a zone.
[[nodiscard]] QString formatDateTime(const QDateTime& local);

}  // namespace prefvalues

}  // namespace quorvi
