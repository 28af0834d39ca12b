#pragma once

#include "core/database/tables/exam_tables.h"

#include <QDate>
#include <QWidget>

#include <optional>
#include <vector>

namespace quorvi {

class ExamPanelPill;
class StyledText;

/// The banner above a group's exam list: how many exams, how many this
/// month and the date of the latest.
class ExamSummaryCard : public QWidget {
  Q_OBJECT
public:
  /// `today` decides "this month"; the local date by default.
  explicit ExamSummaryCard(std::vector<ExamData> exams, QWidget* parent = nullptr,
                           std::optional<QDate> today = std::nullopt);

  /// Exams dated in the calendar month of `today`.
  [[nodiscard]] static int countInMonth(const std::vector<ExamData>& exams, QDate today);
  /// The latest date; of equal dates the later in the list.
  [[nodiscard]] static const ExamData* latest(const std::vector<ExamData>& exams);

  [[nodiscard]] ExamPanelPill* monthPill() const { return monthPill_; }
  [[nodiscard]] ExamPanelPill* latestPill() const { return latestPill_; }
  [[nodiscard]] QString totalText() const;

private:
  StyledText* total_ = nullptr;
  ExamPanelPill* monthPill_ = nullptr;
  ExamPanelPill* latestPill_ = nullptr;
};

}  // namespace quorvi
