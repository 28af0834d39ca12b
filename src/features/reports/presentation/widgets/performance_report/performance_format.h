#pragma once

#include "features/performance/domain/performance_dashboard.h"
#include "features/performance/domain/performance_report_period.h"

#include <QString>

#include <optional>

class QWidget;

namespace quorvi {

class AppLocalizations;

/// The display texts of the performance report and of its export, in one
/// language: scores as whole percentages, counts grouped, signed changes,
/// period labels, titles, dimensions and follow-up reasons. Fixed phrases are
/// English for the English localisations and Arabic otherwise. Short-lived:
/// made for one build.
class PerformanceFormat final {
public:
  explicit PerformanceFormat(const AppLocalizations& localizations);
  /// Bound to the localisations `widget` shows.
  [[nodiscard]] static PerformanceFormat of(const QWidget* widget);

  [[nodiscard]] const QString& languageCode() const { return languageCode_; }
  [[nodiscard]] bool isEnglish() const { return english_; }

  /// "—" when absent, else a whole percentage ("78%").
  [[nodiscard]] QString score(std::optional<double> value) const;
  [[nodiscard]] QString count(int value) const;
  /// A count with its noun by the language's plural rules: "1 student",
  /// "٣ طلاب", "١١ حصة".
  [[nodiscard]] QString students(int value) const;
  [[nodiscard]] QString lessons(int value) const;
  [[nodiscard]] QString decimal(double value) const;
  /// "+5%", "-3%", "0%": the plus sign only from 1 up.
  [[nodiscard]] QString signedChange(double points) const;
  /// The student's group name as stored, or "Private lessons" when it is blank.
  [[nodiscard]] QString groupOrPrivate(const StudentPeriodPerformance& student) const;

  [[nodiscard]] QString periodLabel(const PerformanceReportPeriod& period) const;
  [[nodiscard]] QString comparedWith(const PerformanceReportPeriod& period) const;
  [[nodiscard]] QString reportTitle(const PerformanceReportPeriod& period) const;
  [[nodiscard]] QString previousPeriodName(const PerformanceReportPeriod& period) const;
  [[nodiscard]] QString dimension(PerformanceDimension dimension) const;
  [[nodiscard]] QString reason(const AttentionReason& reason) const;

private:
  [[nodiscard]] QString pick(const char16_t* arabic, const char16_t* english) const;

  const AppLocalizations* l10n_ = nullptr;  // lives for the process
  QString languageCode_;
  bool english_ = false;
};

}  // namespace quorvi
