/*
 * Holds what the report settings pages share: their default dependencies, their app bar, and a
 * base page with one column that subclasses fill. A subclass calls rebuild() in its own
 * constructor, takes the emptied column from clearedColumn() and adds its widgets. The base calls
 * rebuild() again on a language change, so it must work any number of times.
 */
#include "features/parent_reports/presentation/pages/parent_report_settings_page_kit.h"

#include "core/di/service_locator.h"
#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/icons/material_icon.h"
#include "features/parent_reports/presentation/bloc/parent_report_center_cubit.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_settings_kit.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_preview_sheet.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

// push and back are left empty for the caller to fill in. center stays null when no holder is
// registered, so users of the result have to check all three.
ParentReportSettingsDependencies ParentReportSettingsDependencies::defaults() {
  ParentReportSettingsDependencies deps;
  if (sl().isRegistered<ParentReportCenterCubit>()) deps.center = sl().getShared<ParentReportCenterCubit>();
  deps.openEditor = [](QWidget* context, ParentReportTemplateEditorSheet::SaveCallback onSave,
                       const ParentReportSettings& settings, const ParentReportPreset& preset) {
    (void)ParentReportTemplateEditorSheet::show(context, std::move(onSave), settings, preset);
  };
  deps.openPreview = [](QWidget* context, bool isCurrent, std::function<void()> onUse,
                        const ParentReportPreset& preset, const ParentReportSettings& settings) {
    (void)ParentReportTemplatePreviewSheet::show(context, isCurrent, std::move(onUse), preset, settings);
  };
  return deps;
}

ParentReportSettingsAppBar::ParentReportSettingsAppBar(const QString& title, std::function<void()> onBack,
                                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ParentReportSettingsAppBar"));
  const AppTheme& theme = AppTheme::current();
  setMinimumHeight(56);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 8, 16, 8);
  row->setSpacing(8);
  // Without a callback there is no button at all and backButton() returns null.
  if (onBack) {
    back_ = new AppBackButton(std::move(onBack), this, 22);
    back_->setObjectName(QStringLiteral("Back"));
    setPageBackButton(back_);
    row->addWidget(back_);
  }
  // The font is read from the theme once, at construction, whereas the background colour is looked
  // up at each paint.
  title_ = prsettings::text(title, theme.textTheme.titleLarge.withWeight(QFont::Bold), &AppColorScheme::onSurface, this);
  title_->setObjectName(QStringLiteral("AppBarTitle"));
  title_->setWordWrap(false);
  row->addWidget(title_, 1);
}

QString ParentReportSettingsAppBar::title() const { return title_->text(); }

void ParentReportSettingsAppBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scheme.surface);
}

ParentReportSettingsPageBase::ParentReportSettingsPageBase(QWidget* parent) : QWidget(parent) {
  // clearedColumn() casts layout() back to QVBoxLayout unchecked, so a subclass must not install
  // another layout. rebuild() is pure virtual and cannot be called from this constructor.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
}

QVBoxLayout* ParentReportSettingsPageBase::clearedColumn() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  // takeAt() hands over the item, which is deleted here, but deleting an item does not delete its
  // widget. Widgets are therefore hidden and deleted later, which also lets one whose event is
  // still being handled finish. Only widgets added directly to the column are covered; those
  // inside a nested layout would be left behind, so wrap them in a widget.
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  return column;
}

void ParentReportSettingsPageBase::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

void ParentReportSettingsPageBase::changeEvent(QEvent* event) {
  // Texts are set when widgets are built, so a new language means building them anew.
  if (event->type() == QEvent::LanguageChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
