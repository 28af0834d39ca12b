#pragma once

#include "features/students/domain/student.h"

#include <QStringList>
#include <QWidget>

class QLabel;

namespace quorvi {

class AppLocalizations;
class QuorviAvatar;
class StyledText;

namespace student_detail_header {

/// A fully rounded, translucent white pill with a thin white border, its
/// text in white on one line.
class HeroChip final : public QWidget {
  Q_OBJECT
public:
  explicit HeroChip(QString text, QWidget* parent = nullptr);
  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QFont chipFont() const;
  QString text_;
};

/// A faint decorative white circle behind the banner's content.
struct Ring {
  qreal diameter = 0;
  qreal opacity = 0;
};

/// The banner's decoration: a graduation cap above two stacked books.
class HeroArt final : public QWidget {
  Q_OBJECT
public:
  explicit HeroArt(QWidget* parent = nullptr);
  [[nodiscard]] QSize sizeHint() const override { return {72, 72}; }

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace student_detail_header

/// The hero banner between the student page's top bar and its tabs: the
/// avatar, the name and grade, and chips for the group label, the billing
/// plan and the student's code, on a brand-blue gradient.
class StudentDetailCompactHeader final : public QWidget {
  Q_OBJECT
public:
  StudentDetailCompactHeader(Student student, QString groupLabel, QWidget* parent = nullptr);

  /// The chip texts in order: the group label, the plan, the code when the
  /// student has one; blank entries get no chip.
  [[nodiscard]] static QStringList chipTexts(const Student& student, const QString& groupLabel,
                                             const AppLocalizations& l10n);
  /// The label of a billing plan ("Monthly", "Every N sessions", "Per Session").
  [[nodiscard]] static QString planLabel(const QString& paymentType, const AppLocalizations& l10n);

  [[nodiscard]] QStringList shownChips() const;
  [[nodiscard]] StyledText* nameText() const { return name_; }
  /// Null when the grade is blank.
  [[nodiscard]] StyledText* gradeText() const { return grade_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  Student student_;
  QString groupLabel_;
  StyledText* name_ = nullptr;
  StyledText* grade_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace quorvi
