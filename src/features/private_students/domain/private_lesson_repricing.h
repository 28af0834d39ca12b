#pragma once

#include <QString>
#include <QStringList>

namespace quorvi {

/// The private lessons still billed at an old price with nothing paid.
struct PrivateRepricePlan {
  QStringList sessionIds;
  qint64 price = 0;
  QString currency = QStringLiteral("EGP");
  [[nodiscard]] int count() const { return int(sessionIds.size()); }
  friend bool operator==(const PrivateRepricePlan&, const PrivateRepricePlan&) = default;
};

/// The dues engine's re-pricing of a per-lesson student's lessons. Errors
/// reach the caller as exceptions.
class PrivateLessonRepricing {
public:
  virtual ~PrivateLessonRepricing() = default;
  [[nodiscard]] virtual PrivateRepricePlan plan(const QString& studentId) = 0;
  /// Re-prices the lessons of a plan worked out afresh; returns their count.
  virtual int apply(const QString& studentId) = 0;
};

}  // namespace quorvi
