/*
 * Stacks two settings forms under headings in one frameless scroll area and gives both the same
 * settings and saving flag. The constructor builds the column once; later values from the host go
 * through update, which pushes them into the existing forms instead of rebuilding them. Changes
 * travel the other way through the save callback that the two forms share.
 */
#include "features/parent_reports/presentation/widgets/settings/parent_report_settings_panel.h"

#include "features/parent_reports/presentation/widgets/settings/parent_report_branding_form.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_defaults_form.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_settings_kit.h"
#include "l10n/app_localizations.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

ParentReportSettingsPanel::ParentReportSettingsPanel(const ParentReportSettings& settings,
                                                     const std::vector<ParentReportPreset>& presets, bool isSaving,
                                                     OnSave onSave, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ParentReportSettingsPanel"));
  const AppLocalizations& l = AppLocalizations::current();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  auto* inner = new QWidget(scroll);
  inner->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(16);
  column->addWidget(prsettings::sectionHeader(l.pick(u"الهوية والعلامة", u"Identity & branding"), inner));
  // The callback is passed on without a move here because the defaults form below still needs it;
  // only that last user may take it by move.
  branding_ = new ParentReportBrandingForm(settings, isSaving, onSave, inner);
  column->addWidget(branding_);
  column->addWidget(prsettings::divider(inner));
  column->addWidget(prsettings::sectionHeader(l.pick(u"إعدادات التقرير", u"Report defaults"), inner));
  defaults_ = new ParentReportDefaultsForm(settings, presets, isSaving, std::move(onSave), inner);
  column->addWidget(defaults_);
  // Spare height goes to this stretch, so the forms stay at the top of a tall panel.
  column->addStretch(1);
  // QScrollArea needs the layout to be on the widget before setWidget, so this follows the filling
  // of the column.
  scroll->setWidget(inner);
  outer->addWidget(scroll);
}

void ParentReportSettingsPanel::update(const ParentReportSettings& settings,
                                       const std::vector<ParentReportPreset>& presets, bool isSaving) {
  // Both forms exist from construction on, so neither pointer is checked.
  branding_->setSettings(settings);
  branding_->setSaving(isSaving);
  defaults_->setSettings(settings, presets);
  defaults_->setSaving(isSaving);
}

}  // namespace quorvi
