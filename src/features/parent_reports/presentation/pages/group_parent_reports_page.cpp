/*
 * Shows one group's parent reports as a title bar over a stack holding a spinner, an error with
 * Retry, or the ready pane with period selector, search field and body. The constructor ends in
 * start(), which reads the settings synchronously, so a new page is already on its error or ready
 * pane. After that choosePeriodType() and shiftPeriod() change the period, and showBody() swaps
 * between the daily widget and the period roster. Period type, anchor, week end and search text
 * live on the page, and a newly built roster is filled from them.
 */
#include "features/parent_reports/presentation/pages/group_parent_reports_page.h"

#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/presentation/bloc/parent_report_center_cubit.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_selector.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvi {

GroupParentReportsPage::GroupParentReportsPage(StudentGroup group, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), group_(std::move(group)), deps_(std::move(dependencies)) {
  setObjectName(QStringLiteral("GroupParentReportsPage"));
  // Provisional value: start() replaces it once the settings supply the week end that the default
  // anchor depends on.
  anchor_ = now();
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setMinimumHeight(64);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 6, 16, 6);
  auto* back = new AppBackButton([this] {
    if (deps_.onBack) deps_.onBack();
  }, bar, 24);
  // Without an onBack callback the button is still built but stays hidden.
  back->setVisible(static_cast<bool>(deps_.onBack));
  setPageBackButton(back);
  barRow->addWidget(back);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  // Created empty; retranslate() supplies the text, here and again on a language change.
  title_ = new StyledText(QString(), themetext::font(&AppTextTheme::titleMedium, 19, 700),
                          themetext::color(&AppColorScheme::onSurface), bar);
  title_->setObjectName(QStringLiteral("GroupParentReportsTitle"));
  auto* subtitle = new StyledText(group_.name, themetext::font(&AppTextTheme::bodySmall),
                                  themetext::color(&AppColorScheme::onSurfaceVariant), bar);
  subtitle->setObjectName(QStringLiteral("GroupParentReportsGroupName"));
  subtitle->setMaxLines(1);
  titles->addWidget(title_);
  titles->addWidget(subtitle);
  barRow->addLayout(titles, 1);
  column_->addWidget(bar);

  pages_ = new QStackedWidget(this);
  loadingPane_ = new QWidget(pages_);
  auto* l = new QVBoxLayout(loadingPane_);
  l->addStretch(1);
  l->addWidget(new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, loadingPane_), 0,
               Qt::AlignCenter);
  l->addStretch(1);
  pages_->addWidget(loadingPane_);
  column_->addWidget(pages_, 1);
  // Needs title_, so it runs after the bar is built. searchField_ is still null at this point,
  // which retranslate() allows for.
  retranslate();
  start();
}

QDateTime GroupParentReportsPage::now() const {
  return deps_.clock ? deps_.clock() : QDateTime::currentDateTime();
}

void GroupParentReportsPage::start() {
  loading_ = true;
  // A retry reaches this from the error widget's own callback, so the widget is taken off the
  // stack now and deleted later, when that callback has returned. removeWidget() alone would not
  // delete it.
  if (error_) {
    pages_->removeWidget(error_);
    error_->deleteLater();
  }
  pages_->setCurrentWidget(loadingPane_);
  // A missing repository is turned into an ordinary failure, so both cases end in the same error
  // pane. loading_ stays true there, which makes choosePeriodType() and shiftPeriod() return at
  // once.
  Result<ParentReportSettings> settings =
      deps_.configuration ? deps_.configuration->loadSettings()
                          : Result<ParentReportSettings>(std::unexpected(DatabaseFailure(QStringLiteral("No report settings"))));
  if (!settings) {
    // Without settings the page cannot pick its period: say so and offer
    // another try instead of spinning forever.
    qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] group page settings failed group=%1: %2")
                              .arg(group_.id, settings.error().message());
    AppErrorState::Options options;
    // The callback holds the page weakly, so a retry after the page is gone does nothing.
    QPointer<GroupParentReportsPage> self(this);
    options.onRetry = [self] {
      if (self) self->start();
    };
    auto* error = new AppErrorState(settings.error().message(), options, pages_);
    error->setObjectName(QStringLiteral("GroupParentReportsError"));
    error_ = error;
    pages_->addWidget(error);
    pages_->setCurrentWidget(error);
    return;
  }
  // With no stored type the page opens on the daily period.
  periodType_ = settings->lastReportPeriodType.value_or(ParentReportPeriodType::today);
  weekEndsOn_ = settings->weeklyReportWeekday;
  // weekEndsOn_ must be set first, because the default anchor is computed from it.
  anchor_ = ParentReportCenterCubit::defaultPeriodAnchor(weekEndsOn_, now());
  loading_ = false;
  showReady();
}

void GroupParentReportsPage::showReady() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // The pane is built on the first successful load, so selector_, searchField_ and bodyHost_ are
  // null until then.
  if (!ready_) {
    ready_ = new QWidget(pages_);
    auto* c = new QVBoxLayout(ready_);
    c->setContentsMargins(16, 8, 16, 12);
    c->setSpacing(12);
    selector_ = new ParentReportPeriodSelector(
        periodType_, [this](ParentReportPeriodType type) { choosePeriodType(type); }, true, ready_);
    c->addWidget(selector_);
    searchField_ = new AppSearchField(l10n.pick(u"ابحث عن طالب...", u"Search for a student..."),
                                      [this](const QString& text) {
                                        // The trimmed text is kept on the page even when no roster
                                        // exists, so that a roster built later starts with the
                                        // same filter.
                                        search_ = text.trimmed();
                                        if (roster_) roster_->setSearchQuery(search_);
                                      },
                                      ready_);
    searchField_->setObjectName(QStringLiteral("GroupParentReportsSearch"));
    c->addWidget(searchField_);
    bodyHost_ = new QVBoxLayout;
    bodyHost_->setContentsMargins(0, 0, 0, 0);
    c->addLayout(bodyHost_, 1);
    pages_->addWidget(ready_);
  }
  selector_->setSelected(periodType_);
  pages_->setCurrentWidget(ready_);
  showBody();
}

// At most one of daily_ and roster_ is set when this returns. The outgoing widget is hidden at
// once, since deleteLater() would leave it visible until the event loop runs, and its pointer is
// cleared so that the accessors return null and a later switch builds a new one.
void GroupParentReportsPage::showBody() {
  const bool daily = periodType_ == ParentReportPeriodType::today;
  searchField_->setVisible(!daily);
  if (daily) {
    if (roster_) {
      roster_->hide();
      roster_->deleteLater();
      roster_ = nullptr;
    }
    // Choosing the daily period again keeps the existing widget. Without a factory an empty widget
    // fills the place.
    if (!daily_) {
      daily_ = deps_.dailyBody ? deps_.dailyBody(group_, ready_) : new QWidget(ready_);
      daily_->setObjectName(QStringLiteral("daily"));
      bodyHost_->addWidget(daily_, 1);
    }
    return;
  }
  if (daily_) {
    daily_->hide();
    daily_->deleteLater();
    daily_ = nullptr;
  }
  // Going from one non-daily period to another reuses the roster and just hands it the new period.
  if (roster_) {
    roster_->setPeriod(periodType_, anchor_, weekEndsOn_);
    return;
  }
  ParentReportPeriodStudentsView::Inputs inputs;
  inputs.periodType = periodType_;
  inputs.anchor = anchor_;
  inputs.weekEndsOn = weekEndsOn_;
  // The roster's arrows come back to the page, which moves anchor_ and passes the result down
  // through setPeriod(). The page's anchor is the one that counts.
  inputs.onPrevious = [this] { shiftPeriod(-1); };
  inputs.onNext = [this] { shiftPeriod(1); };
  inputs.group = group_;
  inputs.searchQuery = search_;
  roster_ = new ParentReportPeriodStudentsView(std::move(inputs), deps_.roster, ready_);
  roster_->setObjectName(QStringLiteral("period"));
  bodyHost_->addWidget(roster_, 1);
}

void GroupParentReportsPage::choosePeriodType(ParentReportPeriodType type) {
  if (loading_) return;
  periodType_ = type;
  // Any choice, even of the type already selected, drops earlier shifting and returns to the
  // default anchor for the present time.
  anchor_ = ParentReportCenterCubit::defaultPeriodAnchor(weekEndsOn_, now());
  selector_->setSelected(type);
  showBody();
  // Remembered for the next visit; a failure changes nothing here.
  if (!deps_.configuration) return;
  // The settings are read again just before saving, so that copyWith() changes the period type on
  // top of what is stored now, not on a copy from when the page opened.
  Result<ParentReportSettings> settings = deps_.configuration->loadSettings();
  if (!settings) {
    qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] group page last period not stored: %1")
                              .arg(settings.error().message());
    return;
  }
  const Result<Unit> saved = deps_.configuration->saveSettings(settings->copyWith({.lastReportPeriodType = type}));
  if (!saved) {
    qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] group page last period not stored: %1")
                              .arg(saved.error().message());
  }
}

// Steps add up, since each call starts from the anchor left by the one before: two calls with -1
// shift by -1 twice. While the daily body shows there is no roster to update, and just anchor_
// moves.
void GroupParentReportsPage::shiftPeriod(int steps) {
  if (loading_) return;
  anchor_ = ParentReportCenterCubit::shiftedAnchor(periodType_, anchor_, steps);
  if (roster_) roster_->setPeriod(periodType_, anchor_, weekEndsOn_);
}

void GroupParentReportsPage::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(l10n.pick(u"تقارير أولياء الأمور", u"Parent Reports"));
  if (searchField_) searchField_->setHintText(l10n.pick(u"ابحث عن طالب...", u"Search for a student..."));
  update();
}

void GroupParentReportsPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scheme.surface);
}

void GroupParentReportsPage::changeEvent(QEvent* event) {
  // A palette change takes the same path because retranslate() ends in update(), which repaints
  // the background in the current theme's colour.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
