/*
 * Builds the panes shown in place of the follow-up list: a centred spinner while loading, and a
 * scrollable message for an error or an empty session. Each is centred by equal stretches above
 * and below its content.
 */
#include "features/daily_followup/presentation/widgets/daily_follow_up_empty_or_error_state.h"

#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/transparent_scroll_area.h"
#include "l10n/app_localizations.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

// The layout makes `child` a child of the pane, so the pane owns it from here on; this is why the
// spinner below is created without a parent.
QWidget* dailyFollowUpCentredPane(QWidget* child, QWidget* parent) {
  auto* pane = new QWidget(parent);
  auto* c = new QVBoxLayout(pane);
  c->addStretch(1);
  c->addWidget(child, 0, Qt::AlignCenter);
  c->addStretch(1);
  return pane;
}

QWidget* dailyFollowUpSpinnerPane(QWidget* parent) {
  return dailyFollowUpCentredPane(
      new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, nullptr), parent);
}

QString DailyFollowUpEmptyOrErrorState::errorText(bool english) {
  return english ? QStringLiteral("Could not load follow-up data.") : QStringLiteral("تعذر تحميل بيانات المتابعة.");
}

DailyFollowUpEmptyOrErrorState::DailyFollowUpEmptyOrErrorState(bool isError, std::function<void()> onRetry,
                                                               QWidget* parent)
    : QWidget(parent), isError_(isError) {
  setObjectName(QStringLiteral("DailyFollowUpEmptyOrErrorState"));
  // The parent is preferred for the language lookup, with the widget itself as the fallback when
  // there is none.
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 24, 24, 24);
  column->addStretch(1);
  AppEmptyState::Options options;
  // The button needs both an error and a callable retry. A retry passed along with the empty state
  // is ignored, and an error without one shows the message alone.
  if (isError && onRetry) {
    options.actionLabel = l10n.pick(u"إعادة المحاولة", u"Retry");
    options.onAction = std::move(onRetry);
  }
  empty_ = isError ? new AppEmptyState(EmptyIllustrationType::error, errorText(l10n.isEnglish()), options, content)
                   : new AppEmptyState(EmptyIllustrationType::students,
                                       l10n.pick(u"لا يوجد طلاب في هذه الحصة", u"No students in this session"),
                                       options, content);
  column->addWidget(empty_, 0, Qt::AlignHCenter);
  column->addStretch(1);
  outer->addWidget(transparentScrollArea(content, this));
}

}  // namespace quorvi
