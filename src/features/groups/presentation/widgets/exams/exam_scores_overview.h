#pragma once

#include "core/database/tables/exam_tables.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QProgressBar;

namespace quorvi {

class StyledText;

/// The live summary over the score fields of an exam's students: how many
/// are recorded (absent, or with a number typed), the running average and
/// the absences. Follows every keystroke in the fields; `refresh()` re-reads
/// the absent flags.
class ExamScoresOverview : public QWidget {
  Q_OBJECT
public:
  using FieldOf = std::function<QLineEdit*(const QString& studentId)>;
  using AbsentOf = std::function<bool(const QString& studentId)>;

  ExamScoresOverview(ExamData exam, QStringList studentIds, FieldOf fieldOf, AbsentOf absentOf,
                     QWidget* parent = nullptr);

  /// A typed score read leniently: Eastern digits, "٫" and "٬" as a point.
  [[nodiscard]] static std::optional<double> parseScore(const QString& text);

  struct Figures {
    int recorded = 0;
    int total = 0;
    int absent = 0;
    std::optional<double> average;
  };
  [[nodiscard]] const Figures& figures() const { return figures_; }
  /// "recorded / total".
  [[nodiscard]] QString recordedText() const;
  [[nodiscard]] QString averageText() const;
  /// True when there are students and all are recorded (drawn in green).
  [[nodiscard]] bool isComplete() const { return figures_.total > 0 && figures_.recorded == figures_.total; }

public Q_SLOTS:
  void refresh();

private:
  ExamData exam_;
  QStringList ids_;
  FieldOf fieldOf_;
  AbsentOf absentOf_;
  Figures figures_;
  StyledText* recorded_ = nullptr;
  StyledText* recordedLabel_ = nullptr;
  QProgressBar* bar_ = nullptr;
  StyledText* average_ = nullptr;
  StyledText* absent_ = nullptr;
};

}  // namespace quorvi
