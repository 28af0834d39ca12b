#pragma once

#include "features/groups/domain/student_group.h"

#include <QColor>
#include <QWidget>

class QVBoxLayout;

namespace quorvi {

class AppLocalizations;
class QuorviIdentityHeader;

/// The group's identity: a tile of the group colour with a people icon, the
/// name, the grade, and the group type as a tag, on the group colour.
class GroupDetailHeaderInfo final : public QWidget {
  Q_OBJECT
public:
  GroupDetailHeaderInfo(StudentGroup group, QColor color, QWidget* parent = nullptr);

  [[nodiscard]] QuorviIdentityHeader* identity() const { return identity_; }
  [[nodiscard]] QColor color() const { return color_; }

  /// The grade, or "Undefined Grade".
  [[nodiscard]] static QString gradeText(const AppLocalizations& l10n, const StudentGroup& group);
  /// The tag of a group type; any type not listed is a centre.
  [[nodiscard]] static QString typeTag(const AppLocalizations& l10n, const QString& groupType);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  StudentGroup group_;
  QColor color_;
  QVBoxLayout* layout_ = nullptr;
  QuorviIdentityHeader* identity_ = nullptr;
};

}  // namespace quorvi
