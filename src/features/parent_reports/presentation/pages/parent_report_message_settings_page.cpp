/*
 * Shows the message settings on one of three stacked bodies: spinner, error or settings panel. The
 * constructor builds the widgets and then asks the shared holder to load; from then on the
 * holder's states arrive through subscription_ and render() picks the body. Edits go the other
 * way, from the panel's callback to the holder's saveSettings(), and their outcome returns as a
 * new state. A language change rebuilds everything and renders the holder's current state again.
 */
#include "features/parent_reports/presentation/pages/parent_report_message_settings_page.h"

#include "core/widgets/app_snack_bar.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/parent_reports/presentation/bloc/parent_report_center_cubit.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_settings_panel.h"
#include "l10n/app_localizations.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace quorvi {

ParentReportMessageSettingsPage::ParentReportMessageSettingsPage(ParentReportSettingsDependencies deps,
                                                                 QWidget* parent)
    : ParentReportSettingsPageBase(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("ParentReportMessageSettingsPage"));
  rebuild();
  // Comes after rebuild() has subscribed, so the states this load produces reach render().
  if (deps_.center) deps_.center->ensureLoaded();
}

void ParentReportMessageSettingsPage::rebuild() {
  // Cancelled first, so that no state is rendered into widgets that are being torn down.
  subscription_.cancel();
  QVBoxLayout* column = clearedColumn();
  // The old widgets are deleted later, so these pointers would not be null yet. Clearing them
  // makes render() create new ones inside the new body_ and not touch the outgoing ones.
  panel_ = nullptr;
  error_ = nullptr;
  shownError_.reset();
  const AppLocalizations& l = AppLocalizations::current();
  appBar_ = new ParentReportSettingsAppBar(
      l.pick(u"المقدمة والخاتمة وبيانات المعلم", u"Intro, closing, and teacher details"), deps_.back, this);
  column->addWidget(appBar_);
  body_ = new QWidget(this);
  stack_ = new QStackedLayout(body_);
  loading_ = new QWidget(body_);
  loading_->setObjectName(QStringLiteral("MessageSettingsLoading"));
  auto* center = new QVBoxLayout(loading_);
  center->addWidget(new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, loading_), 0,
                    Qt::AlignCenter);
  stack_->addWidget(loading_);
  column->addWidget(body_, 1);
  // With no holder the page stays on the spinner, the first and so far sole widget in the stack.
  if (!deps_.center) return;
  subscription_ = deps_.center->listen([this](const ParentReportCenterState& state) { render(state); });
  // Draws the state the holder already has, without waiting for its next change.
  render(deps_.center->state());
}

ParentReportSettingsPanel* ParentReportMessageSettingsPage::panel() const { return panel_; }

AppErrorState* ParentReportMessageSettingsPage::errorState() const { return error_; }

QString ParentReportMessageSettingsPage::shownBody() const {
  QWidget* current = stack_->currentWidget();
  // The null test matters: with an empty stack and no panel both pointers would be null and
  // compare equal.
  if (current != nullptr && current == panel_) return QStringLiteral("panel");
  if (current != nullptr && current == error_) return QStringLiteral("error");
  return QStringLiteral("loading");
}

void ParentReportMessageSettingsPage::render(const ParentReportCenterState& state) {
  // Callbacks given to child widgets hold the holder weakly, so they do not extend its life and do
  // nothing once it is gone.
  std::weak_ptr<ParentReportCenterCubit> weak = deps_.center;
  if (!state.settings) {
    if (state.status == ParentReportCenterStatus::error) {
      // Each error state gets a new widget, as the message may differ. The old one is deleted
      // later because its own Retry callback may still be running.
      if (error_) {
        stack_->removeWidget(error_);
        error_->deleteLater();
      }
      AppErrorState::Options options;
      options.onRetry = [weak] {
        if (auto c = weak.lock()) c->load();
      };
      error_ = new AppErrorState(state.errorMessage.value_or(QString()), options, body_);
      error_->setObjectName(QStringLiteral("MessageSettingsError"));
      stack_->addWidget(error_);
      stack_->setCurrentWidget(error_);
    } else {
      stack_->setCurrentWidget(loading_);
    }
    return;
  }
  const bool saving = state.status == ParentReportCenterStatus::saving;
  // Once built, the panel stays and is updated in place, also while a save is running.
  if (!panel_) {
    panel_ = new ParentReportSettingsPanel(*state.settings, state.presets, saving,
                                           [weak](const ParentReportSettings& settings) {
                                             if (auto c = weak.lock()) c->saveSettings(settings);
                                           },
                                           body_);
    stack_->addWidget(panel_);
  } else {
    panel_->update(*state.settings, state.presets, saving);
  }
  stack_->setCurrentWidget(panel_);
  if (error_) {
    stack_->removeWidget(error_);
    error_->deleteLater();
  }
  // A save that failed: the holder keeps the old settings and says why.
  if (state.status == ParentReportCenterStatus::error) {
    // One snack bar per failure, however often the state is rendered. If a save fails with "X", it
    // is shown and remembered, and a second render with "X" stays silent. The next save moves the
    // status away from error, which clears the memory, so a new failure with "X" shows again.
    if (state.errorMessage && shownError_ != state.errorMessage) AppSnackBar::showError(this, *state.errorMessage);
    shownError_ = state.errorMessage;
  } else {
    shownError_.reset();
  }
}

}  // namespace quorvi
