/*
 * Builds the body of one lesson's follow-up and keeps it in step with the cubit. Each state change
 * runs through `showState`, which picks one page of a stack (spinner, empty or error placeholder,
 * content) and feeds the same student list to the summary card and the rows. Row and bar actions
 * go the other way: they read drafts and the group report from the cubit's current state at the
 * moment of the tap and hand them to the launcher, or push a page through the injected navigation.
 * The summary card keeps counts only and works out its texts and geometry while painting.
 */
#include "features/daily_followup/presentation/widgets/daily_follow_up_session_view.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_cubit.h"
#include "features/daily_followup/presentation/daily_parent_report_launcher.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_locations.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_empty_or_error_state.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_student_row.h"
#include "features/groups/domain/groups_repository.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_roster_list.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kSessionSendIcon{0xe163, MaterialIconStyle::filled, true};
constexpr QRgb kSessionGreen = 0xFF1C9A66;
// Chip order for both `chipTexts` and `paintEvent`. A value left out here would still be counted
// by `setStudents` but would get no chip.
constexpr SessionFollowUpAttendance kSessionAttendanceOrder[] = {
    SessionFollowUpAttendance::attended, SessionFollowUpAttendance::absent, SessionFollowUpAttendance::excused,
    SessionFollowUpAttendance::late, SessionFollowUpAttendance::notRecorded};
// Seven students or more get a search field.
constexpr size_t kSessionSearchFrom = 7;

QString sessionDigits(const QWidget* w, int n) {
  return ArabicNumerals::localize(QString::number(n), AppLocalizations::of(w).localeName());
}

// These fonts are functions so that a text is measured and drawn with the same one; a width taken
// from another font would misplace the total or clip a chip label.
QFont summaryHeadingFont() { return themetext::roleFont(&AppTextTheme::titleSmall, 15, 700); }
QFont summaryFigureFont() { return themetext::roleFont(&AppTextTheme::headlineMedium, 30, 800); }
QFont summaryTotalFont() { return themetext::roleFont(&AppTextTheme::titleMedium, 17, 600); }
QFont summaryChipFont() { return themetext::roleFont(&AppTextTheme::labelMedium, 12.5, 600); }

}  // namespace

// ---- Edit action ---------------------------------------------------------------

void openDailyFollowUpEditor(QWidget* context, const std::shared_ptr<DailyFollowUpCubit>& cubit,
                             const DailyStudentReportData& student, const QString& sessionId,
                             const DailyFollowUpEditorNavigation& navigation) {
  // Without a push function there is nowhere to go, so the group is not read either.
  if (!navigation.push) return;
  QPointer<QWidget> guard(context);
  // Weak, because the callback lives as long as the pushed page and must not keep the cubit alive
  // after its view has gone.
  std::weak_ptr<DailyFollowUpCubit> weak = cubit;
  // Runs when the pushed page closes. It ignores the page's result and loads the lesson again, but
  // only if the context widget still exists and the cubit is neither gone nor closed.
  auto reload = [guard, weak, sessionId](const std::any&) {
    if (!guard) return;
    if (auto c = weak.lock(); c && !c->isClosed()) c->load(sessionId);
  };
  if (!student.groupId) {
    navigation.push(dailyFollowUpStudentLocation(student.studentId), {}, std::move(reload));
    return;
  }
  // Checked only for group lessons, so a private lesson can be edited even when no group lookup
  // was supplied.
  if (!navigation.getGroupById) return;
  Result<StudentGroup> group = navigation.getGroupById(*student.groupId);
  // The context can be destroyed while the group is being read; no page is pushed on behalf of a
  // view that is gone.
  if (!guard) return;
  if (!group) {
    qWarning().noquote() << "[DailyFollowUp] editGroup=failed" << toLogString(group.error());
    return;
  }
  // The group travels as a `StudentGroup` by value inside the `std::any`, so a receiver has to
  // cast to exactly that type.
  navigation.push(dailyFollowUpGroupAttendanceLocation(*student.groupId, sessionId, student.studentId),
                  std::any(*group), std::move(reload));
}

// ---- Summary card ----------------------------------------------------------------

DailyFollowUpSessionSummaryCard::DailyFollowUpSessionSummaryCard(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DailyFollowUpSessionSummaryCard"));
  // Fixed height: the layout gives the card exactly the height of `sizeHint`, which `paintEvent`
  // relies on for its fixed offsets.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Counts are rebuilt from zero on each call. Absent and excused students count as recorded; only
// `notRecorded` is taken off, so 12 students with 7 not recorded give 5 of 12.
void DailyFollowUpSessionSummaryCard::setStudents(const std::vector<DailyStudentReportData>& students) {
  counts_ = {};
  // The enum value is the index, so the values of `SessionFollowUpAttendance` must stay within 0
  // to 4, the size of `counts_`. A new value needs a larger array and a place in
  // `kSessionAttendanceOrder`.
  for (const DailyStudentReportData& s : students) ++counts_[size_t(s.attendance)];
  total_ = int(students.size());
  recorded_ = total_ - counts_[size_t(SessionFollowUpAttendance::notRecorded)];
  updateGeometry();
  update();
}

QString DailyFollowUpSessionSummaryCard::recordedText() const { return sessionDigits(this, recorded_); }
QString DailyFollowUpSessionSummaryCard::totalText() const {
  return QStringLiteral(" / ") + sessionDigits(this, total_);
}

QStringList DailyFollowUpSessionSummaryCard::chipTexts() const {
  const bool english = AppLocalizations::of(this).isEnglish();
  QStringList out;
  for (SessionFollowUpAttendance a : kSessionAttendanceOrder) {
    const int n = counts_[size_t(a)];
    if (n > 0) out << dailyFollowUpAttendanceLabel(a, english) + u' ' + sessionDigits(this, n);
  }
  return out;
}

// Shared by the large figure and the bar, so both turn green together. An empty lesson keeps the
// primary colour, since `allRecorded` asks for at least one student.
QColor DailyFollowUpSessionSummaryCard::figureColor() const {
  return allRecorded() ? QColor::fromRgba(kSessionGreen) : AppTheme::current().scheme.primary;
}

// The height adds up, from top to bottom, padding, heading row, gap, bar, gap, chip row and
// padding: 128 in all. Change it together with the offsets in `paintEvent`.
QSize DailyFollowUpSessionSummaryCard::sizeHint() const { return {360, 16 + 40 + 10 + 8 + 12 + 26 + 16}; }

void DailyFollowUpSessionSummaryCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // With a right-to-left painter, `drawText` mirrors `AlignLeft` and `AlignRight`, so `start` and
  // `end` below follow the reading direction. Rectangles are not mirrored, which is why each one
  // is worked out for `rtl` by hand.
  p.setLayoutDirection(layoutDirection());
  p.setPen(QPen(AppColorScheme::withOpacity(s.outlineVariant, s.isDark() ? 0.5 : 0.7), 1));
  p.setBrush(QuorviSurfaces::card(s));
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  const QRect inner = rect().adjusted(16, 16, -16, -16);
  const Qt::Alignment start = Qt::AlignVCenter | Qt::AlignLeft;
  const Qt::Alignment end = Qt::AlignVCenter | Qt::AlignRight;

  // Heading at the start; the figure and its total at the end.
  const QRect top(inner.left(), inner.top(), inner.width(), 40);
  p.setFont(summaryHeadingFont());
  p.setPen(s.onSurface);
  p.drawText(top, int(start) | Qt::TextSingleLine, l10n.pick(u"جاهز للإرسال", u"Ready to send"));
  const QString total = totalText();
  const QFontMetrics totalMetrics(summaryTotalFont());
  const int totalWidth = totalMetrics.horizontalAdvance(total);
  // The total sits at the end edge and the figure is placed against its inner side. The `+ 1` is
  // there because `QRect::right()` is left + width - 1.
  const QRect totalRect = rtl ? QRect(top.left(), top.top(), totalWidth, top.height())
                              : QRect(top.right() - totalWidth + 1, top.top(), totalWidth, top.height());
  p.setFont(summaryTotalFont());
  p.setPen(s.onSurfaceVariant);
  // Moving only the top edge down by 6 lowers the centred text by 3 pixels, to sit lower beside
  // the larger figure.
  p.drawText(totalRect.adjusted(0, 6, 0, 0), int(Qt::AlignCenter) | Qt::TextSingleLine, total);
  // A fixed 120 pixel box next to the total. The `end` alignment pushes the figure against the
  // total in both directions: right-aligned in left-to-right, mirrored to left-aligned in
  // right-to-left.
  const QRect figureRect = rtl ? QRect(totalRect.right() + 1, top.top(), 120, top.height())
                               : QRect(totalRect.left() - 120, top.top(), 120, top.height());
  p.setFont(summaryFigureFont());
  p.setPen(figureColor());
  p.drawText(figureRect, int(end) | Qt::TextSingleLine, recordedText());

  // The bar, filled from the start edge.
  const QRectF bar(inner.left(), top.bottom() + 10, inner.width(), 8);
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(s.onSurface, 0.08));
  p.drawRoundedRect(bar, 4, 4);
  // Skips the division for an empty lesson and draws no fill at zero. At the hinted width of 360
  // the bar is 328 wide, so 5 of 12 fills about 137 pixels.
  if (total_ > 0 && recorded_ > 0) {
    const qreal width = bar.width() * qreal(recorded_) / qreal(total_);
    const QRectF filled = rtl ? QRectF(bar.right() - width, bar.top(), width, bar.height())
                              : QRectF(bar.left(), bar.top(), width, bar.height());
    p.setBrush(figureColor());
    p.drawRoundedRect(filled, 4, 4);
  }

  // One chip per attendance value present.
  const QFontMetrics chipMetrics(summaryChipFont());
  int used = 0;
  const int chipTop = int(bar.bottom()) + 12;
  const bool english = l10n.isEnglish();
  for (SessionFollowUpAttendance a : kSessionAttendanceOrder) {
    const int n = counts_[size_t(a)];
    if (n <= 0) continue;
    const QString text = dailyFollowUpAttendanceLabel(a, english) + u' ' + sessionDigits(this, n);
    // The extra 34 covers the label insets of 24 on the dot side and 8 on the other, plus 2 pixels
    // of slack.
    const int width = chipMetrics.horizontalAdvance(text) + 34;
    // The chips stay on one row, and the first that does not fit ends it, even if a later one is
    // narrower. With 328 pixels and chips of 110, two fit (`used` reaches 236) and the third would
    // need 346.
    if (used + width > inner.width()) break;
    const QRect logical(inner.left() + used, chipTop, width, 26);
    // Mirrors the chip, counting `used` from the right edge; again `+ 1` makes up for the
    // inclusive `right()`.
    const QRect chip = rtl ? QRect(inner.right() - used - width + 1, chipTop, width, 26) : logical;
    const QColor color = dailyFollowUpAttendanceColor(a);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(color, 0.1));
    p.drawRoundedRect(QRectF(chip), 13, 13);
    const QRectF dot(rtl ? chip.right() - 18 : chip.left() + 10, chip.top() + 9, 8, 8);
    p.setBrush(color);
    p.drawEllipse(dot);
    p.setFont(summaryChipFont());
    p.setPen(s.onSurface);
    const QRect label = rtl ? chip.adjusted(8, 0, -24, 0) : chip.adjusted(24, 0, -8, 0);
    p.drawText(label, int(start) | Qt::TextSingleLine, text);
    used += width + 8;
  }
}

void DailyFollowUpSessionSummaryCard::changeEvent(QEvent* event) {
  // The texts and positions are computed on each paint, so a repaint is enough to pick up a new
  // language or direction.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) update();
  QWidget::changeEvent(event);
}

// ---- View ------------------------------------------------------------------------

DailyFollowUpSessionView::Dependencies DailyFollowUpSessionView::Dependencies::fromContainer(DailyFollowUpPush push) {
  Dependencies deps;
  // Looked up at each call, so a launcher registered after this view was built is still found. The
  // groups repository below is looked up once, here, and the lambda shares its ownership.
  deps.launcher = []() -> DailyParentReportLauncher* {
    ServiceLocator& l = sl();
    return l.isRegistered<DailyParentReportLauncher>() ? &l.get<DailyParentReportLauncher>() : nullptr;
  };
  // When no repository is registered, `getGroupById` stays empty and the edit action of a group
  // lesson does nothing.
  if (sl().isRegistered<GroupsRepository>()) {
    std::shared_ptr<GroupsRepository> groups = sl().getShared<GroupsRepository>();
    deps.navigation.getGroupById = [groups](const QString& id) { return groups->getGroupById(id); };
  }
  deps.navigation.push = std::move(push);
  return deps;
}

DailyFollowUpSessionView::DailyFollowUpSessionView(QString sessionId, std::shared_ptr<DailyFollowUpCubit> cubit,
                                                   Dependencies dependencies, QWidget* parent)
    : QWidget(parent), sessionId_(std::move(sessionId)), cubit_(std::move(cubit)), deps_(std::move(dependencies)) {
  setObjectName(QStringLiteral("DailyFollowUpSessionView"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  pages_ = new QStackedWidget(this);
  column->addWidget(pages_);

  loading_ = dailyFollowUpSpinnerPane(pages_);
  pages_->addWidget(loading_);

  // An empty host that keeps its place in the stack while `showState` swaps the placeholder inside
  // it.
  placeholderHost_ = new QWidget(pages_);
  auto* ph = new QVBoxLayout(placeholderHost_);
  ph->setContentsMargins(0, 0, 0, 0);
  pages_->addWidget(placeholderHost_);

  content_ = new QWidget(pages_);
  auto* outer = new QVBoxLayout(content_);
  outer->setContentsMargins(0, 0, 0, 12);
  outer->setSpacing(12);
  // The summary, the search field and the rows scroll as one list; the
  // group send bar stays under it.
  auto* scrolled = new QWidget;
  auto* c = new QVBoxLayout(scrolled);
  c->setContentsMargins(16, 12, 16, 0);
  c->setSpacing(12);
  summary_ = new DailyFollowUpSessionSummaryCard(scrolled);
  c->addWidget(summary_);
  // `list_` is assigned only further down. The lambda reads it through `this` when it runs, so it
  // must not be called before the constructor gets there.
  search_ = new AppSearchField(QString(), [this](const QString& text) { list_->filterModel()->setQuery(text); },
                               scrolled);
  search_->setObjectName(QStringLiteral("DailyFollowUpSearch"));
  c->addWidget(search_);
  list_ = new DailyFollowUpStudentList(
      {.send = [this](const DailyStudentReportData& s) { sendStudent(s); },
       .noPhone = [this](const DailyStudentReportData& s) { showNoPhone(s); },
       .edit =
           [this](const DailyStudentReportData& s) {
             openDailyFollowUpEditor(this, cubit_, s, sessionId_, deps_.navigation);
           }},
      scrolled);
  c->addWidget(list_);
  c->addStretch(1);
  outer->addWidget(transparentScrollArea(scrolled, content_), 1);
  // Created without a label, like the search field without a hint; `retranslate` fills in both.
  groupSend_ = new AppButton(QString(), AppButtonVariant::primary, AppButtonSize::lg, content_);
  groupSend_->setObjectName(QStringLiteral("DailyFollowUpGroupSend"));
  groupSend_->setButtonIcon(kSessionSendIcon);
  groupSend_->setFullWidth(true);
  groupSend_->setOnPressed([this] { sendGroup(); });
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(16, 0, 16, 0);
  bar->addWidget(groupSend_);
  outer->addLayout(bar);
  pages_->addWidget(content_);

  // The listener and the first `showState` come last because they touch the summary, search, list
  // and send button, which must all exist by then.
  retranslate();
  cubit_->listen(this, [this](const DailyFollowUpState& state) { showState(state); });
  // Shows the state the cubit already holds, without waiting for its next change.
  showState(cubit_->state());
}

DailyFollowUpSessionView::~DailyFollowUpSessionView() = default;

QString DailyFollowUpSessionView::noPhoneText(bool english) {
  return english ? QStringLiteral("No parent WhatsApp number on file")
                 : QStringLiteral("لا يوجد رقم واتساب مسجل لولي الأمر");
}

QString DailyFollowUpSessionView::shownPart() const {
  if (pages_->currentWidget() == loading_) return QStringLiteral("loading");
  if (pages_->currentWidget() == content_) return QStringLiteral("list");
  // What is neither the spinner nor the content is the placeholder host, where the placeholder
  // itself tells error from empty.
  return placeholder_ && placeholder_->isError() ? QStringLiteral("error") : QStringLiteral("empty");
}

// Maps a state to one page. Initial and loading show the spinner even if the state still carries
// students; a failure that has students falls through to the list, and only one without them shows
// the error.
void DailyFollowUpSessionView::showState(const DailyFollowUpState& state) {
  const auto showPlaceholder = [this](bool error) {
    // 1 is the empty placeholder and 2 the error one; the field starts at 0, so the first call
    // builds one. Repeated failures keep the same widget.
    const int kind = error ? 2 : 1;
    if (placeholderKind_ != kind) {
      delete placeholder_;
      std::function<void()> retry;
      // Only the error kind gets a retry; the empty placeholder receives an empty function.
      if (error) retry = [this] { cubit_->load(sessionId_); };
      placeholder_ = new DailyFollowUpEmptyOrErrorState(error, std::move(retry), placeholderHost_);
      placeholderHost_->layout()->addWidget(placeholder_);
      placeholderKind_ = kind;
    }
    pages_->setCurrentWidget(placeholderHost_);
  };
  switch (state.status) {
    case DailyFollowUpStatus::initial:
    case DailyFollowUpStatus::loading: pages_->setCurrentWidget(loading_); return;
    case DailyFollowUpStatus::failure:
      if (state.students.empty()) return showPlaceholder(true);
      break;
    case DailyFollowUpStatus::ready:
      if (state.students.empty()) return showPlaceholder(false);
      break;
  }
  summary_->setStudents(state.students);
  search_->setVisible(state.students.size() >= kSessionSearchFrom);
  // A search field that went away no longer filters.
  list_->filterModel()->setQuery(search_->isVisibleTo(content_) ? search_->text() : QString());
  list_->studentModel()->setEnglish(AppLocalizations::of(this).isEnglish());
  list_->studentModel()->setStudents(state.students);
  groupSend_->setVisible(state.groupReport.has_value());
  // Switched last, when the summary, rows and send bar already hold the new state.
  pages_->setCurrentWidget(content_);
}

void DailyFollowUpSessionView::sendStudent(const DailyStudentReportData& student) {
  DailyParentReportLauncher* launcher = deps_.launcher ? deps_.launcher() : nullptr;
  // `draft` points into the cubit's own drafts, so it is to be used before anything changes the
  // state. A student without a draft gets the same message as a missing launcher.
  const auto draft = cubit_->state().drafts.constFind(student.studentId);
  if (!launcher || draft == cubit_->state().drafts.cend()) {
    AppSnackBar::showError(this, AppLocalizations::of(this).pick(u"تعذر فتح التقرير", u"Could not open the report"));
    return;
  }
  launcher->openStudent(this, *draft, student, {});
}

void DailyFollowUpSessionView::sendGroup() {
  DailyParentReportLauncher* launcher = deps_.launcher ? deps_.launcher() : nullptr;
  const DailyFollowUpState& state = cubit_->state();
  // Checked again although the button is hidden without a group report, since the optional is
  // dereferenced below.
  if (!launcher || !state.groupReport) {
    AppSnackBar::showError(this, AppLocalizations::of(this).pick(u"تعذر فتح التقرير", u"Could not open the report"));
    return;
  }
  // The students come from the state, not from the filtered rows, so a search text does not narrow
  // the group report.
  launcher->openGroup(this, state.drafts, *state.groupReport, state.students, {});
}

void DailyFollowUpSessionView::showNoPhone(const DailyStudentReportData& student) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QPointer<DailyFollowUpSessionView> guard(this);
  AppSnackBar::showInfoWithAction(this, noPhoneText(l10n.isEnglish()), l10n.pick(u"تعديل الرقم", u"Fix number"),
                                  [guard, id = student.studentId] {
                                    if (guard && guard->deps_.navigation.push)
                                      guard->deps_.navigation.push(dailyFollowUpStudentLocation(id), {}, {});
                                  });
}

void DailyFollowUpSessionView::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  search_->setHintText(l10n.pick(u"ابحث باسم الطالب", u"Search by student name"));
  groupSend_->setLabel(l10n.pick(u"إرسال تقرير المجموعة", u"Send group report"));
  // The rows hold their language in the model, so it has to be told; the summary card handles the
  // language change in its own `changeEvent`.
  list_->studentModel()->setEnglish(l10n.isEnglish());
}

void DailyFollowUpSessionView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
