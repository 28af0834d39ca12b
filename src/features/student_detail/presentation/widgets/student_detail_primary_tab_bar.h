#pragma once

#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"

#include <array>

namespace quorvi {

class AppLocalizations;

/// The tabs of the student page; the order is the tab index.
enum class StudentDetailPrimaryTab { student, lessons, guardian, finance, report };

inline constexpr std::array<StudentDetailPrimaryTab, 5> kStudentDetailPrimaryTabs{
    StudentDetailPrimaryTab::student, StudentDetailPrimaryTab::lessons, StudentDetailPrimaryTab::guardian,
    StudentDetailPrimaryTab::finance, StudentDetailPrimaryTab::report};

/// The page key of a scrolling tab ("student-detail-tab-student", ...);
/// empty for the report.
[[nodiscard]] QString studentDetailTabKey(StudentDetailPrimaryTab tab);

/// The segmented bar of the five tabs, always in its scrolling form; found
/// by its object name "student-detail-primary-tabs".
class StudentDetailPrimaryTabBar final : public QuorviSegmentedTabBar {
  Q_OBJECT
public:
  /// The labels of the student file's five tabs.
  [[nodiscard]] static QStringList tabLabels(const AppLocalizations& l10n);
  explicit StudentDetailPrimaryTabBar(QWidget* parent = nullptr);
};

}  // namespace quorvi
