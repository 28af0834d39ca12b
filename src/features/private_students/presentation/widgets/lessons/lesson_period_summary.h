#pragma once

// Offered for reuse by other features.

#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

/// The counts of a set of lessons, each lesson counted once by its status.
struct LessonPeriodCounts {
  int attended = 0;   // attended or late
  int absent = 0;
  int cancelled = 0;  // cancelled or postponed
  int upcoming = 0;   // scheduled and still ahead
  /// attended / (attended + absent); none when both are 0.
  [[nodiscard]] std::optional<double> rate() const;
  /// The rounded percentage (halves away from zero), or "—".
  [[nodiscard]] QString rateText(QStringView languageCode) const;

  [[nodiscard]] static LessonPeriodCounts of(const QList<Session>& lessons, const QDateTime& now);
  friend bool operator==(const LessonPeriodCounts&, const LessonPeriodCounts&) = default;
};

/// The attendance ring of a set of lessons beside its four count tiles.
class LessonPeriodSummary final : public QWidget {
public:
  using Clock = std::function<QDateTime()>;

  explicit LessonPeriodSummary(QList<Session> lessons, Clock now = {}, QWidget* parent = nullptr);

  void setLessons(QList<Session> lessons);
  [[nodiscard]] const LessonPeriodCounts& counts() const { return counts_; }
  [[nodiscard]] QString rateText() const;
  /// The tiles' accessibility labels in their order (Attended, Absent,
  /// Cancelled, Upcoming), and the ring's.
  [[nodiscard]] QStringList tileLabels() const;
  [[nodiscard]] QString ringLabel() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  QList<Session> lessons_;
  Clock now_;
  LessonPeriodCounts counts_;
  QWidget* ring_ = nullptr;
  QList<QWidget*> tiles_;
};

}  // namespace quorvi
