#pragma once

#include "features/parent_reports/presentation/pages/parent_report_settings_page_kit.h"

#include "core/widgets/icons/material_icon.h"

#include <QAbstractButton>

namespace quorvi {

class QuorviSegmentedTabBar;
class ParentReportTemplatesView;

/// One row of the hub's settings list: the icon in the primary colour, the
/// title, and a chevron pointing in the reading direction. The whole row
/// runs its action.
class ParentReportSettingsRow final : public QAbstractButton {
  Q_OBJECT
public:
  ParentReportSettingsRow(const MaterialIcon& icon, const QString& title, std::function<void()> onTap,
                          QWidget* parent = nullptr);

  /// True when the chevron points to the left (right-to-left text).
  [[nodiscard]] bool chevronPointsLeft() const;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kMinHeight = 64;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  MaterialIcon icon_;
  bool hovered_ = false;
};

/// "/reports/parent/settings": the report settings hub, with a tab of
/// settings pages ("Visible fields and order", "Teacher details") and a tab
/// of the saved templates over the account's shared centre holder.
class ParentReportSettingsHubPage final : public ParentReportSettingsPageBase {
  Q_OBJECT
public:
  explicit ParentReportSettingsHubPage(ParentReportSettingsDependencies deps, QWidget* parent = nullptr);

  [[nodiscard]] QuorviSegmentedTabBar* tabBar() const { return tabs_; }
  [[nodiscard]] ParentReportSettingsAppBar* appBar() const { return appBar_; }
  [[nodiscard]] ParentReportSettingsRow* fieldsRow() const { return fieldsRow_; }
  [[nodiscard]] ParentReportSettingsRow* teacherRow() const { return teacherRow_; }
  [[nodiscard]] ParentReportTemplatesView* templatesView() const { return templates_; }

protected:
  void rebuild() override;

private:
  ParentReportSettingsDependencies deps_;
  ParentReportSettingsAppBar* appBar_ = nullptr;
  QuorviSegmentedTabBar* tabs_ = nullptr;
  ParentReportSettingsRow* fieldsRow_ = nullptr;
  ParentReportSettingsRow* teacherRow_ = nullptr;
  ParentReportTemplatesView* templates_ = nullptr;
};

}  // namespace quorvi
