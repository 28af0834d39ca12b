/*
 * Keeps a report page in step with the finance holder: each published state, and each language or
 * theme change, rebuilds header and body, with the subclass supplying the loaded body. The month
 * navigator and refresh only call the holder; the page changes when the new state comes back. An
 * export runs beside this: the request is filled from the current month, the bytes are built in
 * the background, then saved, and every outcome ends in one `finish` step. `exporting_` admits one
 * run at a time, and the shared `alive_` flag tells a late run that the page is gone.
 */
#include "features/reports/presentation/pages/finance_report_page.h"

#include "core/di/async_support.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/reports/presentation/widgets/common/report_month_navigator.h"
#include "features/reports/presentation/widgets/common/report_page_header.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;

namespace {

// A rebuild may run inside a click of the widget it replaces (the month
// navigator's step): the old widget leaves the page now and goes later.
void discard(QWidget* old) {
  // Hidden before it loses its parent, since a widget without one counts as a window of its own.
  old->hide();
  old->setParent(nullptr);
  old->deleteLater();
}

}  // namespace

// Does not build the page: `rebuild` calls pure virtual methods, so each subclass must call it at
// the end of its own constructor. The focus policy lets the page receive the F5 key.
FinanceReportPage::FinanceReportPage(Texts texts, Dependencies deps, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)), deps_(std::move(deps)) {
  setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  if (deps_.finance) {
    financeChanges_ = deps_.finance->listen([this](const FinanceState&) { rebuild(); });
  }
}

// The flag is shared, so the copies held by a running export stay readable after the page is
// destroyed.
FinanceReportPage::~FinanceReportPage() {
  // A running export sees this and writes nothing.
  *alive_ = false;
}

bool FinanceReportPage::english() const { return report_ui::isEnglish(this); }

QString FinanceReportPage::language() const { return english() ? u"en"_s : u"ar"_s; }

QString FinanceReportPage::periodText(const FinanceLoaded& state, bool english) {
  return AppDateFormatter::monthYear(english ? u"en" : u"ar", state.selectedMonth);
}

QString FinanceReportPage::generatedText(const QDateTime& now, bool english) {
  return AppDateFormatter::weekdayShortMonthDay(english ? u"en" : u"ar", now);
}

// Can run at any time after construction, even during an export. Without a finance holder `state`
// is null: the page shows the loading indicator and the header gets no export action.
void FinanceReportPage::rebuild() {
  const bool en = english();
  const FinanceState* state = deps_.finance ? &deps_.finance->state() : nullptr;
  const FinanceLoaded* loaded = state ? financeLoadedOf(*state) : nullptr;

  ReportPageHeader::Config config;
  config.title = en ? texts_.titleEn : texts_.titleAr;
  config.subtitle = en ? texts_.subtitleEn : texts_.subtitleAr;
  config.onBack = deps_.back;
  // A header made during an export has to show it as running, as the old header's busy state goes
  // with it.
  config.isExporting = exporting_;
  if (loaded) config.onExport = [this] { (void)exportPdf(); };
  auto* header = new ReportPageHeader(std::move(config), this);
  if (header_) {
    // `replaceWidget` returns the old layout item, which the caller owns; the header itself is
    // left to `discard`.
    delete column_->replaceWidget(header_, header);
    discard(header_);
  } else {
    column_->addWidget(header);
  }
  header_ = header;

  // The loaded body keeps its scroll position over reloads of the month.
  const int scrolled = scroll_ ? scroll_->verticalScrollBar()->value() : 0;
  QWidget* next = nullptr;
  QScrollArea* scroll = nullptr;
  // The initial, loading and error states must be handled before the body branches, which
  // dereference `loaded` without a check.
  if (!state || std::holds_alternative<FinanceInitial>(*state) || std::holds_alternative<FinanceLoading>(*state)) {
    next = new AppLoadingIndicator(this);
  } else if (const auto* error = std::get_if<FinanceError>(state)) {
    next = buildError(error->message, this);
  } else if (QWidget* body = buildBody(*loaded, nullptr); body && body->property(kFullPage).toBool()) {
    // A full-page body gets neither the month line nor the scroll area. It was built without a
    // parent, so it is adopted here.
    body->setParent(this);
    next = body;
  } else if (body) {
    scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(16, 8, 16, 24);
    inner->setSpacing(16);
    // The month line sits inside the scrolled content and moves with the body. The stretch below
    // keeps a short body at the top.
    inner->addWidget(monthLine(*loaded, content));
    body->setParent(content);
    inner->addWidget(body);
    inner->addStretch(1);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    next = scroll;
  } else {
    next = new AppLoadingIndicator(this);
  }
  if (body_) {
    delete column_->replaceWidget(body_, next);
    discard(body_);
  } else {
    column_->addWidget(next, 1);
  }
  body_ = next;
  scroll_ = scroll;
  // A scroll bar clamps values to its current range, so the new content is given its size before
  // the old position is set.
  if (scroll_ && scrolled > 0) {
    scroll_->widget()->adjustSize();
    scroll_->verticalScrollBar()->setValue(scrolled);
  }
}

QWidget* FinanceReportPage::buildError(const QString& message, QWidget* parent) {
  return new AppErrorState(message, parent);
}

QWidget* FinanceReportPage::monthLine(const FinanceLoaded& state, QWidget* parent) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // The local `refresh` hides the method of the same name, hence `this->refresh()` in the
  // callback.
  auto* refresh = new AppIconButton(PerformanceIcons::refresh, 22, english() ? u"Refresh"_s : u"تحديث"_s,
                                    [this] { this->refresh(); }, line);
  refresh->setObjectName(u"report-refresh"_s);
  row->addWidget(refresh);
  row->addStretch(1);
  auto* navigator = new ReportMonthNavigator(state.selectedMonth, [this](const QDateTime& month) {
    if (deps_.finance) deps_.finance->changeMonth(month);
  }, line);
  row->addWidget(navigator);
  return line;
}

// Works from a loaded month only, so pressing F5 again while a load is shown does not start
// another.
void FinanceReportPage::refresh() {
  if (deps_.finance && financeLoadedOf(deps_.finance->state())) deps_.finance->loadCurrentMonth();
}

// Updates the current header in place, without a rebuild; the stored flag serves headers made
// later.
void FinanceReportPage::setExporting(bool exporting) {
  exporting_ = exporting;
  if (header_) header_->setExporting(exporting);
}

// Returns a finished future at once if no month is loaded or an export is already running.
// Failures are reported by the snack bar, not by the future.
QFuture<void> FinanceReportPage::exportPdf() {
  const FinanceLoaded* loaded = deps_.finance ? financeLoadedOf(deps_.finance->state()) : nullptr;
  if (!loaded || exporting_) return readyFuture();
  const QString failed = english() ? u"An error occurred during export"_s : u"حدث خطأ أثناء التصدير"_s;
  // Every text in the page's language, from the month shown now: a month
  // changed during the export does not change the document.
  ReportPdfRequest request = exportRequest(*loaded);
  setExporting(true);
  const std::shared_ptr<bool> alive = alive_;
  // The one way out of a started export. `alive` is tested before anything touches `this`. A
  // failure comes as text in `error`, which goes to the log while the user sees the general
  // message; success comes as an empty `error` with the saved path.
  auto finish = [this, alive, failed](const QString& error, const QString& path) {
    if (!*alive) return;
    setExporting(false);
    if (!error.isEmpty()) {
      qWarning().noquote() << "[ReportPage] export failed:" << error;
      AppSnackBar::showError(this, failed);
      return;
    }
    Q_EMIT exported(path);
  };
  const std::shared_ptr<const ReportPdfService> pdf = deps_.pdf;
  if (!pdf) {
    finish(u"no document service"_s, {});
    return readyFuture();
  }
  // Copied, like the service pointer above, because the continuation may run after the page and
  // its members are gone. It checks `alive` itself, as the check in `finish` would come after the
  // file was written.
  const QString fileName = texts_.fileName;
  return thenOnAppThread(pdf->buildReportPdfInBackground(std::move(request)),
                         [alive, pdf, fileName, finish](const QFuture<std::expected<QByteArray, QString>>& done) {
                           // Left meanwhile: nothing is written or shown.
                           if (!*alive) return;
                           // Tested before `result()`, which would throw again an exception stored
                           // in the future.
                           if (futureError(done)) return finish(u"the document could not be built"_s, {});
                           const std::expected<QByteArray, QString> bytes = done.result();
                           if (!bytes) return finish(bytes.error(), {});
                           const auto saved = pdf->printOrShare(*bytes, fileName);
                           if (!saved) return finish(saved.error(), {});
                           finish({}, *saved);
                         });
}

// Events before the first build are ignored, as there is nothing to redo. If palette, style and
// language events arrive together, the first queues the rebuild and the others return early.
void FinanceReportPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  const QEvent::Type type = event->type();
  if (!header_ || (type != QEvent::LanguageChange && type != QEvent::PaletteChange && type != QEvent::StyleChange))
    return;
  // A theme switch sends several of these: one rebuild after them all.
  if (rebuildQueued_) return;
  rebuildQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the rebuild, so a change arriving during it can queue another. With `this` as
    // the timer's context, nothing runs if the page is destroyed first.
    rebuildQueued_ = false;
    rebuild();
  });
}

void FinanceReportPage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    refresh();
    // Accepting F5 keeps it from travelling on to the parent widget; other keys take the default
    // path.
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quorvi
