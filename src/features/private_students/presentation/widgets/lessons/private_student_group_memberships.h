#pragma once

#include "features/groups/domain/student_group.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>

namespace quorvi {

/// The groups a private student also attends, one tappable row each that
/// opens the group's page.
class PrivateStudentGroupMemberships final : public QWidget {
public:
  using Push = std::function<void(const QString& location, std::any extra)>;

  PrivateStudentGroupMemberships(QList<StudentGroup> groups, Push push, QWidget* parent = nullptr);

  /// The rows, in the groups' order.
  [[nodiscard]] const QList<QWidget*>& rows() const { return rows_; }
  /// The name and, when there is one, the grade of each row.
  [[nodiscard]] QList<QStringList> rowTexts() const;

  /// "/groups/<id>" with the id as one path segment.
  [[nodiscard]] static QString groupLocation(const QString& groupId);

private:
  QList<StudentGroup> groups_;
  Push push_;
  QList<QWidget*> rows_;
};

}  // namespace quorvi
