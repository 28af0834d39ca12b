#pragma once

#include "features/parent_reports/domain/parent_report_preset.h"
#include "features/parent_reports/domain/parent_report_settings.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_editor_sheet.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

class QVBoxLayout;

namespace quorvi {

class AppIconButton;
class ParentReportCenterCubit;

/// What the report settings pages work with. The centre holder is the
/// account's shared one: the pages hold it without owning it and never
/// close it.
struct ParentReportSettingsDependencies {
  std::shared_ptr<ParentReportCenterCubit> center;
  std::function<void(const QString& location)> push;
  std::function<void()> back;
  /// Opens the template editor on a preset.
  std::function<void(QWidget* context, ParentReportTemplateEditorSheet::SaveCallback onSave,
                     const ParentReportSettings& settings, const ParentReportPreset& preset)>
      openEditor;
  /// Opens the preview of a preset; `onUse` makes it the default.
  std::function<void(QWidget* context, bool isCurrent, std::function<void()> onUse, const ParentReportPreset& preset,
                     const ParentReportSettings& settings)>
      openPreview;

  /// The account's centre holder and the real sheets; null `center` when no
  /// account scope is open.
  [[nodiscard]] static ParentReportSettingsDependencies defaults();
};

/// The app bar of the report settings pages: a back button at the start and
/// the bold title.
class ParentReportSettingsAppBar final : public QWidget {
  Q_OBJECT
public:
  ParentReportSettingsAppBar(const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);

  [[nodiscard]] QString title() const;
  [[nodiscard]] AppIconButton* backButton() const { return back_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QLabel* title_ = nullptr;
  AppIconButton* back_ = nullptr;
};

/// A page of the report settings: the scaffold background and a new build
/// of its texts on a language change.
class ParentReportSettingsPageBase : public QWidget {
  Q_OBJECT
public:
  /// Gives the page its one column, filled by `rebuild`.
  explicit ParentReportSettingsPageBase(QWidget* parent = nullptr);

protected:
  virtual void rebuild() = 0;
  /// The page's column, emptied: a rebuild starts from nothing (the old
  /// widgets are hidden and deleted once their events are done).
  QVBoxLayout* clearedColumn();
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
};

}  // namespace quorvi
