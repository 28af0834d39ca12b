#pragma once

#include "features/groups/domain/student_group.h"

#include <QWidget>

#include <any>
#include <functional>

namespace quorvi {

class AppButton;

/// The group page until the group detail screen exists: the route's
/// placeholder with the group's two built pages, its lessons by month and
/// its exams, one press away.
class GroupPageStandIn final : public QWidget {
  Q_OBJECT
public:
  using Push = std::function<void(const QString& to, std::any extra)>;

  GroupPageStandIn(StudentGroup group, QString routePattern, Push push, std::function<void()> onBack,
                   QWidget* parent = nullptr);

  [[nodiscard]] AppButton* sessionsButton() const { return sessions_; }
  [[nodiscard]] AppButton* examsButton() const { return exams_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  StudentGroup group_;
  Push push_;
  AppButton* sessions_ = nullptr;
  AppButton* exams_ = nullptr;
};

}  // namespace quorvi
