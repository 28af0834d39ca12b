#pragma once

#include "features/groups/domain/student_group.h"

#include <QWidget>

#include <any>
#include <functional>

namespace quorvi {

class AppButton;

/// The group page until the group detail screen exists: the route's
/// placeholder with the group's two built pages, its lessons by month and
/// its exams, one press away, and the bulk add page.
class GroupPageStandIn final : public QWidget {
  Q_OBJECT
public:
  using Push =
      std::function<void(const QString& to, std::any extra, std::function<void(const std::any&)> onResult)>;

  GroupPageStandIn(StudentGroup group, QString routePattern, Push push, std::function<void()> onBack,
                   QWidget* parent = nullptr);

  [[nodiscard]] AppButton* sessionsButton() const { return sessions_; }
  [[nodiscard]] AppButton* examsButton() const { return exams_; }
  [[nodiscard]] AppButton* bulkAddButton() const { return bulkAdd_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void onBulkAddResult(const std::any& result);

  StudentGroup group_;
  Push push_;
  AppButton* sessions_ = nullptr;
  AppButton* exams_ = nullptr;
  AppButton* bulkAdd_ = nullptr;
};

}  // namespace quorvi
