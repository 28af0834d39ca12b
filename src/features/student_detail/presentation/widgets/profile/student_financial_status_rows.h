#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace quorvi {

class StyledText;
class StudentDetailPill;

/// The five labelled summary lines of a student's month, with every text and
/// colour computed by the host. An invalid colour means the normal text
/// colour.
struct StudentFinancialStatusLines {
  QString groupLabel;
  /// Several items joined by "، "; shown as chips.
  QString groupValue;
  QString attendanceLabel;
  QString attendanceValue;
  QColor attendanceColor;
  QString financeLabel;
  QString financeValue;
  QColor financeColor;
  QString totalPaidLabel;
  QString totalPaidValue;
  QString absencesLabel;
  QString absencesValue;
  QColor absencesColor;
};

/// Lays the five lines out one under the other: an icon tile, the label in
/// grey, and the value at the end (the group line as wrapping chips).
class StudentFinancialStatusRows final : public QWidget {
  Q_OBJECT
public:
  enum Line { groups, attendance, finance, totalPaid, absences };

  explicit StudentFinancialStatusRows(StudentFinancialStatusLines lines, QWidget* parent = nullptr);

  /// The group value split at every "، ", each piece trimmed.
  [[nodiscard]] static QStringList groupChipTexts(const QString& value);

  [[nodiscard]] QList<StudentDetailPill*> groupChips() const { return chips_; }
  /// The value text of a line other than the group line.
  [[nodiscard]] StyledText* valueText(Line line) const;
  [[nodiscard]] StyledText* labelText(Line line) const;

private:
  QWidget* buildDetailRow(Line line, const QString& label, const QString& value,
                          std::optional<QColor> customValueColor = std::nullopt, bool isGroupRow = false);

  QList<StudentDetailPill*> chips_;
  StyledText* values_[5] = {};
  StyledText* labels_[5] = {};
};

}  // namespace quorvi
