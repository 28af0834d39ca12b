/*
 * Shows one student's payment history by drawing whatever state its cubit holds. The constructor
 * subscribes, draws once and starts the load; from then on each state reaches onState, which
 * either updates the loaded content in place or swaps the single body widget under the page bar.
 * Filter choices and retries go back to the cubit and return as new states. For the router,
 * argumentsFrom turns a route into the page's arguments, and studentPaymentHistoryRoutePage builds
 * the page with its back action.
 */
#include "features/finance/presentation/pages/student_payment_history_screen.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/presentation/bloc/payment_history/student_payment_history_cubit.h"
#include "features/finance/presentation/bloc/teacher_payment_student.h"
#include "features/finance/presentation/widgets/common/finance_state_view.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_content.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_parts.h"
#include "features/finance/presentation/widgets/common/finance_page_bar.h"
#include "l10n/app_localizations.h"
#include "l10n/display_language.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

QString StudentPaymentHistoryScreen::title(bool english) {
  return english ? QStringLiteral("Student payment history") : QStringLiteral("سجل مدفوعات الطالب");
}

// The extra is optional. The pointer form of any_cast yields null for an empty or differently
// typed value instead of throwing, and the page then opens with the id alone, an empty name and
// the default currency.
StudentPaymentHistoryScreen::Arguments StudentPaymentHistoryScreen::argumentsFrom(const QString& studentId,
                                                                                const std::any& extra) {
  Arguments arguments;
  arguments.studentId = studentId;
  if (const auto* line = std::any_cast<TeacherPaymentStudent>(&extra)) {
    arguments.studentName = line->student.name;
    // An empty currency on the line must not overwrite the default in Arguments.
    if (!line->currency.isEmpty()) arguments.currency = line->currency;
    for (const TeacherPaymentGroupInfo& g : line->groups) arguments.groupNames.insert(g.id, g.name);
  }
  return arguments;
}

// Takes ownership of the cubit, which must not be null: it is used below without a check.
StudentPaymentHistoryScreen::StudentPaymentHistoryScreen(Arguments arguments,
                                                         std::unique_ptr<StudentPaymentHistoryCubit> cubit,
                                                         std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), arguments_(std::move(arguments)), cubit_(std::move(cubit)) {
  setObjectName(QStringLiteral("StudentPaymentHistoryScreen"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  followLanguageDirection(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QLabel* heading = payment_history::textLabel(title(l10n.isEnglish()), AppTheme::current().textTheme.titleLarge, this,
                                               true);
  column->addWidget(
      makeFinancePageBar(heading, std::move(onBack), this, QStringLiteral("payment-history-back")));
  // A layout of its own for the body, so that onState can replace the widget without touching the
  // bar above it.
  layout_ = new QVBoxLayout();
  column->addLayout(layout_, 1);

  QPointer<StudentPaymentHistoryScreen> self(this);
  // Subscribed before load, so that a state emitted during the load call itself is not missed.
  cubit_->listen(this, [self](const StudentPaymentHistoryState&) {
    if (self) self->onState();
  });
  // Draws the state the cubit already has, which gives the page a body before the load reports
  // anything.
  onState();
  cubit_->load(arguments_.studentId);
}

// Closed here, while the page's members still exist; the unique_ptr frees the cubit afterwards.
StudentPaymentHistoryScreen::~StudentPaymentHistoryScreen() {
  if (cubit_) cubit_->close();
}

void StudentPaymentHistoryScreen::onState() {
  const StudentPaymentHistoryState& state = cubit_->state();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (const auto* loaded = std::get_if<StudentPaymentHistoryLoaded>(&state)) {
    // Later loaded states, such as after a filter change, reuse the content widget. The cast gives
    // null when there is no body or when it is a spinner or error view, and the content is then
    // built below.
    if (auto* content = qobject_cast<PaymentHistoryContent*>(body_)) {
      content->setState(*loaded);
      return;
    }
    QPointer<StudentPaymentHistoryScreen> self(this);
    const QString name =
        arguments_.studentName.isEmpty() ? l10n.pick(u"الطالب", u"Student") : arguments_.studentName;
    // Name, currency and group names are passed only here; setState later brings just the new
    // state. The fallback name is therefore fixed in the language in use at this moment.
    auto* content = new PaymentHistoryContent(
        name, arguments_.currency, arguments_.groupNames, *loaded,
        [self](StudentPaymentHistoryFilter filter) {
          if (self) self->cubit_->selectFilter(filter);
        },
        this);
    mode_ = QStringLiteral("loaded");
    // Must come before the assignment: dropBody acts on body_ and would otherwise discard the new
    // content.
    dropBody();
    body_ = content;
    layout_->addWidget(body_, 1);
    return;
  }
  QWidget* next = nullptr;
  // Each error builds a new view, even directly after another error, so the message shown belongs
  // to the latest one.
  if (const auto* error = std::get_if<StudentPaymentHistoryError>(&state)) {
    QPointer<StudentPaymentHistoryScreen> self(this);
    mode_ = QStringLiteral("error");
    next = new FinanceStateView(l10n.pick(u"تعذر تحميل البيانات المالية", u"Unable to load financial data"),
                                {.message = error->message,
                                 .actionLabel = l10n.pick(u"إعادة المحاولة", u"Retry"),
                                 .onAction =
                                     [self] {
                                       // Queued: the view that calls it is replaced by the reload.
                                       if (self) QTimer::singleShot(0, self, [self] {
                                         // Checked again because the event loop runs between the
                                         // click and this call, and the page may be gone by then.
                                         if (self) self->cubit_->retry();
                                       });
                                     },
                                 .isError = true},
                                this);
  } else {
    // Any state that is neither loaded nor an error counts as loading. Several in a row, say one
    // drawn by the constructor and one emitted by load, keep the same indicator instead of
    // replacing it. After an error the mode differs, so a retry does bring the indicator back.
    if (mode_ == u"loading" && body_) return;
    mode_ = QStringLiteral("loading");
    next = new AppLoadingIndicator(this);
  }
  dropBody();
  body_ = next;
  layout_->addWidget(body_, 1);
}

// Does nothing while there is no body, as on the first state. Deletion is deferred because the old
// body may still be running the handler that led to this change.
void StudentPaymentHistoryScreen::dropBody() {
  if (!body_) return;
  // Hidden at once: the old body is deleted later and must not be drawn.
  layout_->removeWidget(body_);
  body_->hide();
  body_->deleteLater();
  // Cleared so that a second call cannot touch the widget that is awaiting deletion.
  body_ = nullptr;
}

// The back action is shared by both pages below and holds the router weakly, since it may run long
// after this function returns.
QWidget* studentPaymentHistoryRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  QPointer<AppRouter> guard(&router);
  auto back = [guard] {
    // When pop reports that it did not go back, the finance page is opened instead, so the button
    // still leads somewhere.
    if (guard && !guard->pop()) guard->go(QStringLiteral("/finance"));
  };
  // Without a registered cubit there is nothing to create the page with; the placeholder still
  // gets the working back action.
  if (!sl().isRegistered<StudentPaymentHistoryCubit>()) return new RoutePlaceholderPage(state.pattern, back, parent);
  // The cubit created here is handed to the page, which closes and frees it along with itself.
  return new StudentPaymentHistoryScreen(
      StudentPaymentHistoryScreen::argumentsFrom(state.pathParameter(QStringLiteral("studentId")), state.extra),
      sl().create<StudentPaymentHistoryCubit>(), back, parent);
}

}  // namespace quorvi
