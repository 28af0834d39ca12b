#pragma once

#include "features/private_students/presentation/widgets/overview/private_workspace_links.h"

#include <QWidget>

class QVBoxLayout;

namespace quorvi {

class PrivateBillingPlanCard;
class PrivateRepriceBanner;
class PrivateStudentBillingCard;
class StudentFinanceSection;

/// The Payments tab: the scope note of a student who also attends groups,
/// the re-price banner, the plan card, the session-cycle card and the
/// finance section of the private lessons.
class PrivateStudentPaymentsTab final : public QWidget {
  Q_OBJECT
public:
  PrivateStudentPaymentsTab(PrivateStudentWorkspaceData data, PrivateWorkspaceLinks links, QWidget* parent = nullptr);

  void setData(const PrivateStudentWorkspaceData& data);

  /// Null unless the student also attends groups.
  [[nodiscard]] QWidget* scopeNote() const { return note_; }

private:
  void placeNote();
  void placeSection();

  PrivateStudentWorkspaceData data_;
  PrivateWorkspaceLinks links_;
  QVBoxLayout* column_ = nullptr;
  QWidget* note_ = nullptr;
  PrivateRepriceBanner* banner_ = nullptr;
  PrivateBillingPlanCard* plan_ = nullptr;
  PrivateStudentBillingCard* cycles_ = nullptr;
  StudentFinanceSection* section_ = nullptr;
  QString sectionKey_;
};

}  // namespace quorvi
