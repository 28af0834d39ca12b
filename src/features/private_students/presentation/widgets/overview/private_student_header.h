#pragma once

#include "features/students/domain/student.h"

#include <QStringList>
#include <QWidget>

class QAbstractButton;

namespace quorvi {

/// The blue card at the top of the private student's page: the avatar,
/// name, grade, plan price, the chips, and the student's contact buttons
/// (a decorative tile when there is no phone).
class PrivateStudentHeader final : public QWidget {
  Q_OBJECT
public:
  /// `groupCount`: the student's groups that are loaded.
  PrivateStudentHeader(Student student, int groupCount, QWidget* parent = nullptr);

  void setStudent(const Student& student, int groupCount);

  [[nodiscard]] QString nameText() const;
  [[nodiscard]] QString priceText() const;
  [[nodiscard]] const QStringList& chipTexts() const { return chips_; }
  /// Null without a phone.
  [[nodiscard]] QAbstractButton* whatsappButton() const { return whatsapp_; }
  [[nodiscard]] QAbstractButton* callButton() const { return call_; }
  /// Whether the decorative tile stands in for the contact buttons.
  [[nodiscard]] bool showsHeroArt() const { return heroArt_; }

  /// "Private + Group", or "Private + <n> Groups", the count in Western digits.
  [[nodiscard]] static QString groupChipText(bool english, int groupCount);

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  Student student_;
  int groupCount_ = 0;
  QWidget* content_ = nullptr;
  QStringList chips_;
  QWidget* name_ = nullptr;
  QWidget* price_ = nullptr;
  QAbstractButton* whatsapp_ = nullptr;
  QAbstractButton* call_ = nullptr;
  bool heroArt_ = false;
};

}  // namespace quorvi
