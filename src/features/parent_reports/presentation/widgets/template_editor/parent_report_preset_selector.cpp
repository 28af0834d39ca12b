/*
 * Lets the user pick one report preset from a bottom sheet and delivers the answer through a
 * future. The show functions load the settings and presets, find the preset to preselect and put
 * the sheet widget on screen; each exit before that returns an already finished future holding no
 * preset. While the sheet is open, the chosen preset is kept in the widget's own member, not in
 * the drop-down, so rebuilding the list for a new language does not lose it. When the bottom sheet
 * finishes, a handler turns its result into the final answer.
 */
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_preset_selector.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/presentation/widgets/parent_report_labels.h"
#include "l10n/app_localizations.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QPointer>
#include <QPromise>
#include <QVBoxLayout>

#include <memory>

namespace quorvi {

namespace {

// Returned by reference so that show can assign to it. The QPointer becomes null by itself once
// the sheet is destroyed, so lastShown never hands out a dangling pointer.
QPointer<ParentReportPresetSelectorSheet>& presetSelectorLastShown() {
  static QPointer<ParentReportPresetSelectorSheet> sheet;
  return sheet;
}

// Wraps a value in a finished future, so callers handle early exits and real answers alike. An
// empty optional still counts as a result, which keeps reading the future's result valid.
QFuture<std::optional<ParentReportPreset>> presetSelectorAnswer(std::optional<ParentReportPreset> preset) {
  QPromise<std::optional<ParentReportPreset>> promise;
  promise.start();
  promise.addResult(std::move(preset));
  promise.finish();
  return promise.future();
}

}  // namespace

ParentReportPresetSelectorSheet::ParentReportPresetSelectorSheet(std::vector<ParentReportPreset> presets,
                                                                 ParentReportPreset initial, QWidget* parent)
    : QWidget(parent), presets_(std::move(presets)), selected_(std::move(initial)) {
  setObjectName(QStringLiteral("ParentReportPresetSelectorSheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 8, 20, 16);
  column->setSpacing(0);
  label_ = new StyledText({}, themetext::font(&AppTextTheme::labelLarge, std::nullopt, 600),
                          themetext::color(&AppColorScheme::onSurfaceVariant), this);
  column->addWidget(label_);
  column->addSpacing(6);
  dropdown_ = new QComboBox(this);
  dropdown_->setObjectName(QStringLiteral("parentReportPresetSelectorDropdown"));
  column->addWidget(dropdown_);
  column->addSpacing(16);
  use_ = new AppButton({}, AppButtonVariant::primary, AppButtonSize::md, this);
  use_->setFullWidth(true);
  // Use closes with the preset's id as the result, while Cancel passes none. The handler in show
  // only checks that the result is valid and then takes the whole preset from selected().
  use_->setOnPressed([this] { AppBottomSheet::closeEnclosing(this, selected_.id); });
  column->addWidget(use_);
  column->addSpacing(8);
  cancel_ = new AppButton({}, AppButtonVariant::text, AppButtonSize::md, this);
  cancel_->setFullWidth(true);
  cancel_->setOnPressed([this] { AppBottomSheet::closeEnclosing(this); });
  column->addWidget(cancel_);

  retranslate();
  // The activated signal reports choices made by the user, not index changes made in code, so
  // filling the list in retranslate never reaches choose.
  connect(dropdown_, &QComboBox::activated, this, [this](int index) {
    choose(dropdown_->itemData(index).toString());
  });
}

// Finds the preset by id and copies it into selected_. An empty or unknown id leaves the earlier
// choice in place, so selected_ always holds a complete preset.
void ParentReportPresetSelectorSheet::choose(const QString& id) {
  if (id.isEmpty()) return;
  for (const ParentReportPreset& preset : presets_) {
    if (preset.id == id) {
      selected_ = preset;
      return;
    }
  }
}

void ParentReportPresetSelectorSheet::retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  label_->setText(l.pick(u"القالب", u"Template"));
  dropdown_->setAccessibleName(label_->text());
  {
    // Clearing and refilling the list changes the current index several times; the blocker keeps
    // those steps from listeners until the inner scope ends.
    const QSignalBlocker block(dropdown_);
    dropdown_->clear();
    for (const ParentReportPreset& preset : presets_) dropdown_->addItem(parentReportPresetLabel(l, preset), preset.id);
    // Restores the choice by id after the refill: if the second of three presets is selected,
    // findData gives 1. An id that is not in the list gives -1, which shows no entry but leaves
    // selected_ as it was.
    dropdown_->setCurrentIndex(dropdown_->findData(selected_.id));
  }
  use_->setLabel(l.pick(u"استخدام", u"Use"));
  cancel_->setLabel(l.pick(u"إلغاء", u"Cancel"));
}

void ParentReportPresetSelectorSheet::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
  QWidget::changeEvent(event);
}

ParentReportPresetSelectorSheet* ParentReportPresetSelectorSheet::lastShown() { return presetSelectorLastShown(); }

QFuture<std::optional<ParentReportPreset>> ParentReportPresetSelector::show(QWidget* context) {
  ServiceLocator& locator = sl();
  if (!locator.isRegistered<ParentReportConfigurationRepository>()) {
    qWarning().noquote() << QStringLiteral("[PARENT_REPORTS] step=preset_selector error=no_configuration_repository");
    return presetSelectorAnswer(std::nullopt);
  }
  // Held for the sheet's lifetime: the account scope could close meanwhile.
  const std::shared_ptr<ParentReportConfigurationRepository> repository =
      locator.getShared<ParentReportConfigurationRepository>();
  return show(context, *repository);
}

QFuture<std::optional<ParentReportPreset>> ParentReportPresetSelector::show(
    QWidget* context, ParentReportConfigurationRepository& repository) {
  // Loading may outlast the calling widget, so it is watched from before the first repository call
  // and checked again afterwards.
  const QPointer<QWidget> caller(context);
  const Result<ParentReportSettings> settings = repository.loadSettings();
  // A settings failure is carried over into presets, so the one check on presets below covers both
  // loads. Past that check, settings is known to hold a value and can be dereferenced.
  const Result<std::vector<ParentReportPreset>> presets =
      settings ? repository.loadPresets() : Result<std::vector<ParentReportPreset>>(std::unexpected(settings.error()));
  // This test comes before the error branch because the notice needs a living widget to attach to.
  if (!caller) return presetSelectorAnswer(std::nullopt);
  if (!presets) {
    // Reports must not start on a guessed preset; say why nothing opens.
    qWarning().noquote() << QStringLiteral("[PARENT_REPORTS] step=preset_selector error=%1")
                                .arg(presets.error().message());
    AppSnackBar::showError(caller, presets.error().message());
    return presetSelectorAnswer(std::nullopt);
  }
  // The vector must not be empty from here on, since front() is called on it next.
  if (presets->empty()) return presetSelectorAnswer(std::nullopt);

  // Starts from the first preset and replaces it with the one that matches the default id. With
  // presets a, b, c and default b, b is preselected; if the default is no longer among them, a is.
  const ParentReportPreset* initial = &presets->front();
  for (const ParentReportPreset& preset : *presets) {
    if (preset.id == settings->defaultPresetId) {
      initial = &preset;
      break;
    }
  }
  auto* content = new ParentReportPresetSelectorSheet(*presets, *initial);
  presetSelectorLastShown() = content;
  // QPromise can only be moved, so a shared pointer lets the finished handler keep it after this
  // function has returned.
  auto promise = std::make_shared<QPromise<std::optional<ParentReportPreset>>>();
  promise->start();
  QFuture<std::optional<ParentReportPreset>> answer = promise->future();
  AppBottomSheet* sheet = AppBottomSheet::show(caller, content, {.showDragHandle = true});
  const QPointer<ParentReportPresetSelectorSheet> guarded(content);
  // An invalid result means no choice was made, and the guard covers a content widget that is
  // already destroyed. A value is added in either case, so the future never finishes without one.
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [promise, guarded](const QVariant& result) {
    std::optional<ParentReportPreset> chosen;
    if (result.isValid() && guarded) chosen = guarded->selected();
    promise->addResult(std::move(chosen));
    promise->finish();
  });
  return answer;
}

}  // namespace quorvi
