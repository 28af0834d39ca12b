#pragma once

#include "core/database/tables/scheduling_tables.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

/// The postponed lessons a make-up may stand for, one card each, the chosen
/// one marked.
class MakeupOriginPickerStep final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    bool isLoading = false;
    std::vector<SessionData> origins;
    QHash<QString, QString> targetNames;
    std::optional<SessionData> selectedOrigin;
    std::function<void(const SessionData&)> onOriginSelected;
  };

  explicit MakeupOriginPickerStep(Inputs inputs, QWidget* parent = nullptr);

  /// The origin cards, each named "makeup-origin-<id>".
  [[nodiscard]] QList<QWidget*> cards() const;
  [[nodiscard]] bool isShowingLoading() const;
  [[nodiscard]] bool isShowingEmpty() const;

  /// "<weekday, day month> • <time>".
  [[nodiscard]] static QString whenOf(const QString& languageCode, const QDateTime& at);
};

/// One line naming the lesson a make-up stands for, shown on the details step.
class MakeupOriginSummary final : public QWidget {
  Q_OBJECT
public:
  explicit MakeupOriginSummary(const SessionData& origin, QWidget* parent = nullptr);
  [[nodiscard]] QString text() const { return text_; }

private:
  QString text_;
};

}  // namespace quorvi
