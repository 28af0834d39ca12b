#pragma once

// moc cannot read the database headers; the compiler needs them.
#ifndef Q_MOC_RUN
#include "core/database/tables/exam_tables.h"
#endif
#include "core/widgets/dialogs/app_dialog.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace quorvi {

class AppButton;

/// Edits one student's score of one exam: the score (out of the exam's
/// maximum), absent, and a note. "Save" checks the score and closes with
/// the row to write; a refused score keeps the dialog and what was typed.
class StudentExamScoreDialog final : public AppDialog {
  Q_OBJECT
public:
  using Clock = std::function<QDateTime()>;

  StudentExamScoreDialog(ExamData exam, ExamScoreData score, QString studentId, Clock clock,
                         QWidget* parent = nullptr);

  /// Opens the dialog over `context`'s window; the row to write, or none
  /// when it was cancelled or dismissed.
  static QFuture<std::optional<ExamScoresCompanion>> open(QWidget* context, const ExamData& exam,
                                                          const ExamScoreData& score, const QString& studentId,
                                                          Clock clock);

  /// The typed score read as a mark: none for "not recorded" (absent or
  /// empty); false when the text is no number within 0 and `maxScore`.
  struct ScoreReading {
    bool valid = true;
    std::optional<double> score;
  };
  [[nodiscard]] static ScoreReading readScore(const QString& typed, bool absent, qint64 maxScore);

  [[nodiscard]] QLineEdit* scoreField() const { return score_; }
  [[nodiscard]] QCheckBox* absentBox() const { return absent_; }
  [[nodiscard]] QPlainTextEdit* notesField() const { return notes_; }
  [[nodiscard]] AppButton* cancelButton() const { return cancel_; }
  [[nodiscard]] AppButton* saveButton() const { return save_; }
  /// The refusal shown under the fields; empty when none.
  [[nodiscard]] QString errorText() const;

  /// "Save": closes with the row, or shows the refusal.
  void save();

private:
  void setAbsent(bool absent);

  ExamData exam_;
  ExamScoreData scoreRow_;
  QString studentId_;
  Clock clock_;
  QLineEdit* score_ = nullptr;
  QCheckBox* absent_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  QLabel* error_ = nullptr;
  AppButton* cancel_ = nullptr;
  AppButton* save_ = nullptr;
  std::shared_ptr<std::optional<ExamScoresCompanion>> result_;
};

}  // namespace quorvi
