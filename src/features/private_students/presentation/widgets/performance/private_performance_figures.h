#pragma once

#include "features/sessions/domain/session.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The figures of the private performance tab, from the lessons' own
/// fields (performance score, homework, status).
struct PrivatePerformanceFigures {
  PrivatePerformanceFigures() = delete;

  /// Every lesson of the month but one still "scheduled" with neither a
  /// score nor a homework value.
  [[nodiscard]] static bool counts(const Session& lesson);
  /// The counted lessons, newest first.
  [[nodiscard]] static std::vector<Session> counted(const std::vector<Session>& monthLessons);
  /// The mean of the scores that are there; none without any.
  [[nodiscard]] static std::optional<double> average(const std::vector<Session>& lessons);
  /// The share of "done" among the lessons with a homework value, as a
  /// rounded percentage (halves away from zero); none without any.
  [[nodiscard]] static std::optional<int> homeworkDonePercent(const std::vector<Session>& lessons);
  [[nodiscard]] static int scoredCount(const std::vector<Session>& lessons);

  /// "4.4/5" or "—", digits localised.
  [[nodiscard]] static QString averageText(const std::optional<double>& average, bool english);
  /// "33%" or "—", digits localised ("%" in both languages).
  [[nodiscard]] static QString homeworkText(const std::optional<int>& percent, bool english);

  enum class Trend { up, down, same };
  struct Comparison {
    Trend trend = Trend::same;
    /// The sign ("+", "−" U+2212 or "±"), the difference with one decimal
    /// and " vs last month", digits localised.
    QString text;
    friend bool operator==(const Comparison&, const Comparison&) = default;
  };
  /// None unless both months have an average.
  [[nodiscard]] static std::optional<Comparison> compare(const std::optional<double>& current,
                                                         const std::optional<double>& previous, bool english);

  /// The first day of the month before `month` (December before January).
  [[nodiscard]] static QDate previousMonth(QDate month);
};

}  // namespace quorvi
