#pragma once

#include "features/students/domain/student.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace quorvi {

class ExamPercentBadge;
class StyledText;

/// The present/absent pill of a student's exam card. Locked for a lesson's
/// exam: a lock follows the label and a tap does nothing.
class ExamAttendanceToggle final : public QAbstractButton {
  Q_OBJECT
public:
  ExamAttendanceToggle(bool absent, bool locked, QWidget* parent = nullptr);
  void setAbsent(bool absent);
  [[nodiscard]] bool isAbsent() const { return absent_; }
  [[nodiscard]] bool isLocked() const { return locked_; }
  [[nodiscard]] QString label() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool absent_;
  bool locked_;
};

/// One student's card on the exam scores page: the state band, avatar and
/// name, the percentage, the presence pill, the share button, and the score
/// and notes fields. Follows every change of its score field.
class StudentScoreListItem final : public QWidget {
  Q_OBJECT
public:
  StudentScoreListItem(Student student, qint64 total, bool lessonLinked, QString scoreText, QString notesText,
                       bool absent, QWidget* parent = nullptr);

  [[nodiscard]] const Student& student() const { return student_; }
  [[nodiscard]] QLineEdit* scoreField() const { return score_; }
  [[nodiscard]] QLineEdit* notesField() const { return notes_; }
  [[nodiscard]] ExamAttendanceToggle* presence() const { return presence_; }
  [[nodiscard]] QAbstractButton* shareButton() const { return share_; }
  [[nodiscard]] bool isAbsent() const { return absent_; }
  /// Sets the flag and redraws (the host clears the score).
  void setAbsent(bool absent);
  /// Score ÷ total × 100 held in 0..100; none when absent, unreadable or
  /// without a positive total.
  [[nodiscard]] std::optional<double> percent() const;
  [[nodiscard]] QColor bandColor() const;
  [[nodiscard]] const ExamPercentBadge* badge() const { return badge_; }

Q_SIGNALS:
  void presenceTapped();
  void shareTapped();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void refresh();

  Student student_;
  qint64 total_;
  bool linked_;
  bool absent_;
  QLineEdit* score_ = nullptr;
  QLineEdit* notes_ = nullptr;
  StyledText* scoreLabel_ = nullptr;
  StyledText* suffix_ = nullptr;
  ExamAttendanceToggle* presence_ = nullptr;
  QAbstractButton* share_ = nullptr;
  ExamPercentBadge* badge_ = nullptr;
  QWidget* badgeSlot_ = nullptr;
};

}  // namespace quorvi
