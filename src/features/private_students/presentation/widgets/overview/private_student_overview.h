#pragma once

#include "features/private_students/presentation/widgets/overview/private_overview_blocks.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace quorvi {

class PrivateMetricsStrip;
class PrivateStudentHeader;
class PrivateRecentSessionsList;
class PrivateStudentFixedScheduleSection;

/// The Overview tab of the private student's workspace, one column. In the
/// wide layout it leaves out what the sidebar shows (the next lesson, the
/// billing, the tools and the guardian).
class PrivateStudentOverview final : public QWidget {
  Q_OBJECT
public:
  PrivateStudentOverview(PrivateStudentWorkspaceData data, bool wide, PrivateWorkspaceLinks links,
                         QWidget* parent = nullptr);
  ~PrivateStudentOverview() override;

  void setData(const PrivateStudentWorkspaceData& data);
  void setWide(bool wide);
  [[nodiscard]] bool isWide() const { return wide_; }

  [[nodiscard]] const PrivateOverviewBlocks& blocks() const { return *blocks_; }
  [[nodiscard]] PrivateMetricsStrip* metrics() const { return metrics_; }
  [[nodiscard]] PrivateRecentSessionsList* recent() const { return recent_; }
  [[nodiscard]] PrivateStudentFixedScheduleSection* schedule() const { return schedule_; }
  /// Null without loaded groups or a memberships card.
  [[nodiscard]] QWidget* groupMemberships() const { return memberships_; }

private:
  void rebuild();

  PrivateStudentWorkspaceData data_;
  bool wide_;
  std::unique_ptr<PrivateOverviewBlocks> blocks_;
  QVBoxLayout* column_ = nullptr;
  PrivateMetricsStrip* metrics_ = nullptr;
  PrivateRecentSessionsList* recent_ = nullptr;
  PrivateStudentFixedScheduleSection* schedule_ = nullptr;
  QWidget* memberships_ = nullptr;
  QList<StudentGroup> membershipsOf_;
};

/// The side panel of the wide layout: the header, the next lesson, the
/// billing, the tools and the guardian.
class PrivateStudentOverviewSidebar final : public QWidget {
  Q_OBJECT
public:
  PrivateStudentOverviewSidebar(PrivateStudentWorkspaceData data, PrivateWorkspaceLinks links,
                                QWidget* parent = nullptr);
  ~PrivateStudentOverviewSidebar() override;

  void setData(const PrivateStudentWorkspaceData& data);

  [[nodiscard]] const PrivateOverviewBlocks& blocks() const { return *blocks_; }
  [[nodiscard]] PrivateStudentHeader* header() const { return header_; }

private:
  std::unique_ptr<PrivateOverviewBlocks> blocks_;
  PrivateStudentHeader* header_ = nullptr;
};

}  // namespace quorvi
