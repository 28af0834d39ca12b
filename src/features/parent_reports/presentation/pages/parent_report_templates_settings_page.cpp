/*
 * Shows the saved presets as one of three bodies in a stacked layout: spinner, error or panel. The
 * centre cubit emits a state, render picks the body for it and passes the presets on. Actions run
 * the other way, from the panel's callbacks into the cubit, and their result comes back through
 * render. Whether an action failed is read from the cubit's state straight after the call. The
 * view and the page build the content first and then ask the cubit to load.
 */
#include "features/parent_reports/presentation/pages/parent_report_templates_settings_page.h"

#include "core/widgets/app_snack_bar.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/parent_reports/presentation/bloc/parent_report_center_cubit.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_presets_panel.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Links a preset's kind to the period type under which the settings keep its default. Weekly gives
// thisWeek and monthly gives thisMonth; any other kind lands on today, so a kind added to the enum
// later would share the daily default until it gets its own case.
ParentReportPeriodType periodTypeFor(ParentReportKind kind) {
  switch (kind) {
    case ParentReportKind::weekly: return ParentReportPeriodType::thisWeek;
    case ParentReportKind::monthly: return ParentReportPeriodType::thisMonth;
    default: return ParentReportPeriodType::today;
  }
}

QWidget* centredSpinner(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("TemplatesLoading"));
  auto* center = new QVBoxLayout(box);
  center->addWidget(new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, box), 0,
                    Qt::AlignCenter);
  return box;
}

// Stores an edited preset through the holder. The holder reports every
// failure as its error state, never as a thrown error, so that state is
// what tells the editor whether to close.
Result<Unit> storeTemplate(ParentReportCenterCubit& center, const ParentReportPreset& preset, const QString& name,
                           ParentReportKind kind, const QString& messageTemplate,
                           const std::vector<ParentReportSection>& sections, bool includeFinance) {
  // The cubit takes these values in another order than this function does, with includeFinance
  // first and the preset last.
  center.saveTemplateBody(includeFinance, kind, messageTemplate, name, sections, preset);
  if (center.state().status == ParentReportCenterStatus::error) {
    const QString message = center.state().errorMessage.value_or(QString());
    qWarning().noquote() << QStringLiteral("[PARENT_REPORTS] template store failed presetId=%1").arg(preset.id);
    // The cubit's error text travels on as the failure's message; when the state carries none, the
    // message is an empty string.
    return std::unexpected(DatabaseFailure(message));
  }
  return Unit{};
}

// The holder answers every change synchronously and turns a failure into its
// error state; an equal error state is not emitted again, so the outcome is
// read right after the call rather than from the change stream.
void tellFailure(const QPointer<ParentReportTemplatesContent>& page, const ParentReportCenterCubit& center) {
  // The page is checked as well because the callbacks that end here hold it weakly: it may be gone
  // by the time the cubit has answered.
  if (!page || center.state().status != ParentReportCenterStatus::error) return;
  AppSnackBar::showError(page, center.state().errorMessage.value_or(QString()));
}

}  // namespace

// ---- Content ----------------------------------------------------------------

ParentReportTemplatesContent::ParentReportTemplatesContent(ParentReportSettingsDependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("ParentReportTemplatesContent"));
  stack_ = new QStackedLayout(this);
  loading_ = centredSpinner(this);
  // The first widget added to a stacked layout becomes the current one, so the spinner shows until
  // render picks another body. Without a centre the constructor stops right after this and the
  // spinner stays.
  stack_->addWidget(loading_);
  if (!deps_.center) return;
  subscription_ = deps_.center->listen([this](const ParentReportCenterState& state) { render(state); });
  // Draws the state the cubit already holds, so a page opened after the settings were loaded shows
  // the panel at once and does not wait for the next change.
  render(deps_.center->state());
}

bool ParentReportTemplatesContent::isDefaultPreset(const ParentReportSettings& settings,
                                                   const ParentReportPreset& preset) {
  // A default is kept per period type, so the id is compared with the one for the preset's own
  // kind. A weekly preset "w1" is the default when defaultPresetIdFor(thisWeek) gives "w1",
  // whatever the daily and monthly defaults are.
  return preset.id == settings.defaultPresetIdFor(periodTypeFor(preset.kind));
}

ParentReportPresetsPanel* ParentReportTemplatesContent::panel() const { return panel_; }

AppErrorState* ParentReportTemplatesContent::errorState() const { return error_; }

QString ParentReportTemplatesContent::shownBody() const {
  QWidget* current = stack_->currentWidget();
  // The null check comes first because panel_ and error_ are null until they are built; a missing
  // current widget would otherwise compare equal to a missing panel.
  if (current != nullptr && current == panel_) return QStringLiteral("panel");
  if (current != nullptr && current == error_) return QStringLiteral("error");
  return QStringLiteral("loading");
}

Result<Unit> ParentReportTemplatesContent::saveTemplate(const ParentReportPreset& preset, const QString& name,
                                                        ParentReportKind kind, const QString& messageTemplate,
                                                        const std::vector<ParentReportSection>& sections,
                                                        bool includeFinance) {
  // Needs a page built with a centre, since the pointer is dereferenced here.
  return storeTemplate(*deps_.center, preset, name, kind, messageTemplate, sections, includeFinance);
}

void ParentReportTemplatesContent::render(const ParentReportCenterState& state) {
  // Missing settings decide between error and spinner. Once settings exist the panel is shown even
  // in the error status, so a failed delete or duplicate leaves the list in place and is told by
  // the snack bar alone.
  if (!state.settings) {
    if (state.status == ParentReportCenterStatus::error) {
      const QString message = state.errorMessage.value_or(QString());
      // The message is given to the error widget when it is built, so a new error needs a new
      // widget. The old one goes through deleteLater because render can be running inside that
      // widget's own Retry handler, where deleting it directly would destroy the caller.
      if (error_) {
        stack_->removeWidget(error_);
        error_->deleteLater();
      }
      // The retry callback holds the cubit weakly, so a widget waiting for its deletion does not
      // keep the cubit alive.
      std::weak_ptr<ParentReportCenterCubit> weak = deps_.center;
      AppErrorState::Options options;
      options.onRetry = [weak] {
        if (auto center = weak.lock()) center->load();
      };
      error_ = new AppErrorState(message, options, this);
      error_->setObjectName(QStringLiteral("TemplatesError"));
      stack_->addWidget(error_);
      stack_->setCurrentWidget(error_);
    } else {
      stack_->setCurrentWidget(loading_);
    }
    return;
  }
  // The panel is built on the first state that has settings. Its callbacks are wired that one
  // time, and later states only hand over the new preset list.
  if (!panel_) {
    ParentReportPresetsPanel::Operations ops;
    std::weak_ptr<ParentReportCenterCubit> weak = deps_.center;
    // Reads the settings at call time and not those of the state that built the panel, so the mark
    // follows a default that was changed afterwards. With the cubit gone or no settings, no preset
    // counts as default.
    ops.isDefault = [weak](const ParentReportPreset& preset) {
      auto center = weak.lock();
      return center && center->state().settings && isDefaultPreset(*center->state().settings, preset);
    };
    // The change calls below reach render before they return, and the page may also be gone by
    // then. The failure notice therefore goes through this guard and not through the plain
    // pointer.
    QPointer<ParentReportTemplatesContent> self(this);
    ops.onSetDefault = [weak, self](const ParentReportPreset& preset) {
      if (auto center = weak.lock()) {
        center->setDefaultPreset(preset);
        tellFailure(self, *center);
      }
    };
    ops.onDelete = [weak, self](const QString& id) {
      if (auto center = weak.lock()) {
        center->deletePreset(id);
        tellFailure(self, *center);
      }
    };
    ops.onDuplicate = [weak, self](const ParentReportPreset& preset, const QString& name) {
      if (auto center = weak.lock()) {
        center->duplicatePreset(preset, name);
        tellFailure(self, *center);
      }
    };
    ops.onPreview = [this, weak, self](const ParentReportPreset& preset) {
      auto center = weak.lock();
      if (!center || !center->state().settings || !deps_.openPreview) return;
      // One copy serves both the default mark and the preview, so the two agree even if the
      // cubit's settings change while the preview is opening.
      const ParentReportSettings current = *center->state().settings;
      deps_.openPreview(
          this, isDefaultPreset(current, preset),
          [weak, self, preset] {
            // Runs when the preview asks for this preset to become the default, which can be long
            // after the preview opened, so the cubit is looked up again.
            if (auto c = weak.lock()) {
              c->setDefaultPreset(preset);
              tellFailure(self, *c);
            }
          },
          preset, current);
    };
    ops.onEditTemplate = [this](const ParentReportPreset& preset) { openEditor(preset); };
    // A new template is an edit of a blank preset, so creating and editing share the same editor
    // and the same store path.
    ops.onCreateTemplate = [this](ParentReportKind kind) { openEditor(ParentReportPresetsPanel::blankPreset(kind)); };
    panel_ = new ParentReportPresetsPanel(state.presets, std::move(ops), this);
    stack_->addWidget(panel_);
  } else {
    // The default marks follow the settings, so both redraw the list.
    panel_->setPresets(state.presets);
  }
  // The panel becomes current before the error widget leaves the layout, so the layout does not
  // have to choose a replacement for a removed current widget.
  stack_->setCurrentWidget(panel_);
  if (error_) {
    stack_->removeWidget(error_);
    error_->deleteLater();
  }

}

void ParentReportTemplatesContent::openEditor(const ParentReportPreset& preset) {
  if (!deps_.center || !deps_.center->state().settings || !deps_.openEditor) return;
  // Held strongly, unlike in the panel's callbacks: the save callback belongs to the editor and
  // keeps the cubit alive until the editor lets go of it, even if this page is destroyed first.
  std::shared_ptr<ParentReportCenterCubit> center = deps_.center;
  deps_.openEditor(
      this,
      [center, preset](const QString& name, ParentReportKind kind, const QString& messageTemplate,
                             const std::vector<ParentReportSection>& sections, bool includeFinance) {
        // The editor tells of a failed store itself and stays open.
        return storeTemplate(*center, preset, name, kind, messageTemplate, sections, includeFinance);
      },
      *deps_.center->state().settings, preset);
}

// ---- View and page ----------------------------------------------------------

ParentReportTemplatesView::ParentReportTemplatesView(ParentReportSettingsDependencies deps, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ParentReportTemplatesView"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Copied before deps is moved into the content, since deps.center is empty after the move and
  // the load request below still needs it.
  std::shared_ptr<ParentReportCenterCubit> center = deps.center;
  content_ = new ParentReportTemplatesContent(std::move(deps), this);
  column->addWidget(content_);
  // Asked for last, when the content is already listening, so the states the load produces reach
  // it.
  if (center) center->ensureLoaded();
}

ParentReportTemplatesSettingsPage::ParentReportTemplatesSettingsPage(ParentReportSettingsDependencies deps,
                                                                     QWidget* parent)
    : ParentReportSettingsPageBase(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("ParentReportTemplatesSettingsPage"));
  // Builds the bar and the content before the load request that follows, for the same reason as in
  // the view.
  rebuild();
  if (deps_.center) deps_.center->ensureLoaded();
}

void ParentReportTemplatesSettingsPage::rebuild() {
  QVBoxLayout* column = clearedColumn();
  const AppLocalizations& l = AppLocalizations::current();
  appBar_ = new ParentReportSettingsAppBar(l.pick(u"القوالب المحفوظة", u"Saved templates"), deps_.back, this);
  // deps_ is copied here and not moved, because rebuild can run again and needs it whole. Each run
  // replaces appBar_ and content_, so a pointer taken from the accessors before a rebuild must not
  // be used after it.
  content_ = new ParentReportTemplatesContent(deps_, this);
  column->addWidget(appBar_);
  column->addWidget(content_, 1);
}

}  // namespace quorvi
