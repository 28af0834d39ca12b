/*
 * Builds a title bar and stacks it over the session view of one lesson. The constructor hands the
 * same state holder to the view and to its own listener, so both follow one state. The static
 * titleFor and subtitleFor derive the two lines from that state, and showTitle writes them into
 * the labels. Loading starts last, once the labels, the view and the listener exist.
 */
#include "features/daily_followup/presentation/pages/daily_follow_up_page.h"

#include "core/router/route_navigation.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvi {

DailyFollowUpAppBar addDailyFollowUpAppBar(QWidget* page, QLayout* column, std::function<void()> onBack) {
  auto* bar = new QWidget(page);
  bar->setMinimumHeight(64);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 6, 12, 6);
  auto* back = new AppBackButton([onBack] {
    if (onBack) onBack();
  }, bar, 24);
  // The button exists even without a callback and is only hidden, so the row is built the same way
  // in both cases. The check inside the lambda keeps an empty function from being called.
  back->setVisible(static_cast<bool>(onBack));
  setPageBackButton(back);
  row->addWidget(back);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  DailyFollowUpAppBar out;
  out.title = new StyledText(QString(), themetext::font(&AppTextTheme::titleLarge, 19, 700),
                             themetext::color(&AppColorScheme::onSurface), bar);
  out.subtitle = new StyledText(QString(), themetext::font(&AppTextTheme::bodySmall, 12.5, 500),
                                themetext::color(&AppColorScheme::onSurfaceVariant), bar);
  // Starts hidden because its text is empty; showTitle reveals it once there is a time to show.
  out.subtitle->hide();
  titles->addWidget(out.title);
  titles->addWidget(out.subtitle);
  row->addLayout(titles, 1);
  column->addWidget(bar);
  return out;
}

DailyFollowUpPage::DailyFollowUpPage(QString sessionId, std::shared_ptr<DailyFollowUpCubit> cubit,
                                     DailyFollowUpSessionView::Dependencies dependencies,
                                     std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)) {
  setObjectName(QStringLiteral("DailyFollowUpPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const DailyFollowUpAppBar bar = addDailyFollowUpAppBar(this, column, std::move(onBack));
  title_ = bar.title;
  title_->setObjectName(QStringLiteral("DailyFollowUpTitle"));
  subtitle_ = bar.subtitle;
  subtitle_->setObjectName(QStringLiteral("DailyFollowUpSubtitle"));
  // Uses the member cubit_, because the parameter was already moved from in the initialiser list.
  // sessionId is copied, not moved, since load() below still needs it.
  view_ = new DailyFollowUpSessionView(sessionId, cubit_, std::move(dependencies), this);
  column->addWidget(view_, 1);

  // Fills the title from the state as it is now, so the bar has its text before any change
  // arrives.
  showTitle(cubit_->state());
  // Rebuilt only when what the title shows changes.
  cubit_->listen(this, [this, last = std::make_shared<std::pair<std::optional<DailyGroupReportData>,
                                                               std::vector<DailyStudentReportData>>>()](
                           const DailyFollowUpState& state) {
    // The last pair starts with no report and no students, so updates that still have neither are
    // skipped. It sits behind a shared pointer, which lets the const call operator update it.
    if (last->first == state.groupReport && last->second == state.students) return;
    *last = {state.groupReport, state.students};
    showTitle(state);
  });
  // Comes after listen() so that the listener is in place for the states the load produces.
  cubit_->load(sessionId);
}

DailyFollowUpPage::~DailyFollowUpPage() = default;

QString DailyFollowUpPage::titleFor(const DailyFollowUpState& state, bool english) {
  if (state.groupReport) return state.groupReport->groupName;
  if (!state.students.empty()) return state.students.front().studentName;
  return english ? QStringLiteral("Session Follow-up") : QStringLiteral("متابعة الحصة");
}

// A group report decides the time alone: if its date is invalid, the students are not tried and
// the result is empty. With neither source, the default QDateTime is invalid and gives the same
// empty string.
QString DailyFollowUpPage::subtitleFor(const DailyFollowUpState& state, const QString& languageCode,
                                       const QDate& today) {
  QDateTime at;
  if (state.groupReport) at = state.groupReport->sessionDate;
  else if (!state.students.empty()) at = state.students.front().sessionDate;
  if (!at.isValid()) return {};
  return AppDateFormatter::relativeDateTime(languageCode, at, today);
}

void DailyFollowUpPage::showTitle(const DailyFollowUpState& state) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(titleFor(state, l10n.isEnglish()));
  const QString subtitle = subtitleFor(state, l10n.localeName());
  subtitle_->setText(subtitle);
  // An empty line is hidden rather than left blank, so it takes no height under the title.
  subtitle_->setVisible(!subtitle.isEmpty());
}

}  // namespace quorvi
