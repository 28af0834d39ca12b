/*
 * Shows one group's follow-up as a stack of four panes: loading, failure, empty, or the chosen
 * lesson with its selector. loadSessions reads the lessons, chooses the first and hands over to
 * showSelected, which settles the pane and the body for selected_. A pick in the bottom sheet
 * comes back as a row index and goes through selectSession to that same showSelected. The body and
 * its cubit are replaced together when the chosen lesson id changes, so neither outlives its
 * lesson as the current one.
 */
#include "features/daily_followup/presentation/pages/daily_follow_up_group_session_panel.h"

#include "core/bloc/closing_holder.h"
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/icons/material_icon.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_cubit.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_empty_or_error_state.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kPanelCalendarIcon{0xe935, MaterialIconStyle::rounded};
constexpr MaterialIcon kPanelChevronIcon{0xe5cf, MaterialIconStyle::rounded};

// The lesson selector: a card with a calendar icon, "Session" and the
// chosen lesson's label; with more than one lesson, a chevron and a tap.
class PanelSessionSelector final : public QWidget {
public:
  PanelSessionSelector(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("DailyFollowUpSessionSelector"));
    // The paint code relies on this height: the icon fills 16 to 48, and the two text rows fill 10
    // to 28 and 28 to 52.
    setFixedHeight(64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  // The openable flag decides the cursor, the chevron, the width left for text and whether a click
  // counts. The label is painted by hand, so update() is needed for a new one to appear, and the
  // accessible name carries it to screen readers.
  void set(QString label, bool openable) {
    label_ = std::move(label);
    setAccessibleName(label_);
    openable_ = openable;
    setCursor(openable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }

protected:
  // Positions are written for left to right and passed through mirror, so one set of numbers
  // serves both directions.
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    const Qt::LayoutDirection direction = layoutDirection();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setLayoutDirection(direction);
    p.setPen(QPen(AppColorScheme::withOpacity(s.outlineVariant, s.isDark() ? 0.5 : 0.7), 1));
    p.setBrush(QuorviSurfaces::card(s));
    // The half pixel inset puts the 1 pixel outline on pixel centres; without it the line would
    // blur and be cut at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    // With a width of 400, the icon at x 14 and 32 wide moves to x 354 in right to left, which
    // keeps its 14 pixel margin on the other side.
    const auto mirror = [&](const QRect& r) { return QStyle::visualRect(direction, rect(), r); };
    const QRect icon = mirror(QRect(14, 16, 32, 32));
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(s.primary, 0.1));
    p.drawRoundedRect(QRectF(icon), 9, 9);
    MaterialIconPainter::paint(p, QRectF(icon).adjusted(6, 6, -6, -6), kPanelCalendarIcon, s.primary, direction);
    const int textLeft = 58;
    // The 44 keeps the text off the chevron. At a width of 400 the text spans 58 to 356 and the
    // chevron starts at 362; without a chevron the text may run on to 386.
    const int textWidth = width() - textLeft - (openable_ ? 44 : 14);
    // AlignLeft means the leading edge here: QPainter flips it when its layout direction is right
    // to left, so Arabic text sits at the right of its mirrored box.
    const Qt::Alignment start = Qt::AlignVCenter | Qt::AlignLeft;
    const AppLocalizations& l10n = AppLocalizations::of(this);
    p.setFont(themetext::roleFont(&AppTextTheme::labelSmall, 11.5, 600));
    p.setPen(s.onSurfaceVariant);
    p.drawText(mirror(QRect(textLeft, 10, textWidth, 18)), int(start) | Qt::TextSingleLine,
               l10n.pick(u"الحصة", u"Session"));
    const QFont labelFont = themetext::roleFont(&AppTextTheme::titleSmall, 15, 700);
    p.setFont(labelFont);
    p.setPen(s.onSurface);
    p.drawText(mirror(QRect(textLeft, 28, textWidth, 24)), int(start) | Qt::TextSingleLine,
               QFontMetrics(labelFont).elidedText(label_, Qt::ElideRight, textWidth));
    if (openable_) {
      MaterialIconPainter::paint(p, QRectF(mirror(QRect(width() - 38, 20, 24, 24))), kPanelChevronIcon,
                                 s.onSurfaceVariant, direction);
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acting on release lets the user cancel by dragging off the card before letting go.
    if (event->button() == Qt::LeftButton && openable_ && rect().contains(event->position().toPoint()) && onTap_)
      onTap_();
  }

private:
  std::function<void()> onTap_;
  QString label_;
  bool openable_ = false;
};


}  // namespace

// Builds the four panes once; later changes only switch between them. The callbacks may hold a
// bare this because the widgets that own them are descendants of the panel.
DailyFollowUpGroupSessionPanel::DailyFollowUpGroupSessionPanel(QString groupId, Dependencies dependencies,
                                                               QWidget* parent)
    : QWidget(parent), groupId_(std::move(groupId)), deps_(std::move(dependencies)) {
  setObjectName(QStringLiteral("DailyFollowUpGroupSessionPanel"));
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  pages_ = new QStackedWidget(this);
  column->addWidget(pages_);

  loadingPane_ = dailyFollowUpSpinnerPane(pages_);
  pages_->addWidget(loadingPane_);

  auto* failure = new QWidget(pages_);
  auto* f = new QVBoxLayout(failure);
  f->setContentsMargins(0, 0, 0, 0);
  f->setSpacing(12);
  auto* failureText = new StyledText(DailyFollowUpEmptyOrErrorState::errorText(l10n.isEnglish()),
                                     themetext::font(&AppTextTheme::bodyLarge, 15, 600),
                                     themetext::color(&AppColorScheme::onSurface), failure);
  failureText->setObjectName(QStringLiteral("DailyFollowUpPanelFailureText"));
  failureText->setHorizontalAlignment(Qt::AlignHCenter);
  f->addWidget(failureText);
  auto* retry = new AppButton(l10n.pick(u"إعادة المحاولة", u"Retry"), AppButtonVariant::outlined, AppButtonSize::md,
                              failure);
  retry->setObjectName(QStringLiteral("DailyFollowUpPanelRetry"));
  retry->setOnPressed([this] { reload(); });
  retry_ = retry;
  f->addWidget(retry, 0, Qt::AlignHCenter);
  failurePane_ = dailyFollowUpCentredPane(failure, pages_);
  pages_->addWidget(failurePane_);

  auto* empty = new StyledText(l10n.pick(u"لا توجد حصص في هذه الفترة", u"No sessions in this period"),
                               themetext::font(&AppTextTheme::bodyLarge, 15, 600),
                               themetext::color(&AppColorScheme::onSurfaceVariant), nullptr);
  empty->setObjectName(QStringLiteral("DailyFollowUpPanelEmpty"));
  empty->setHorizontalAlignment(Qt::AlignHCenter);
  emptyPane_ = dailyFollowUpCentredPane(empty, pages_);
  pages_->addWidget(emptyPane_);

  sessionPane_ = new QWidget(pages_);
  auto* s = new QVBoxLayout(sessionPane_);
  s->setContentsMargins(0, 0, 0, 0);
  s->setSpacing(4);
  selector_ = new PanelSessionSelector([this] { pickSession(); }, sessionPane_);
  auto* selectorRow = new QVBoxLayout;
  selectorRow->setContentsMargins(16, 8, 16, 0);
  selectorRow->addWidget(selector_);
  s->addLayout(selectorRow);
  bodyHost_ = new QWidget(sessionPane_);
  auto* b = new QVBoxLayout(bodyHost_);
  b->setContentsMargins(0, 0, 0, 0);
  s->addWidget(bodyHost_, 1);
  pages_->addWidget(sessionPane_);

  // Has to come last, since it switches between the panes and may put a body into bodyHost_.
  loadSessions();
}

DailyFollowUpGroupSessionPanel::~DailyFollowUpGroupSessionPanel() = default;

// Read from the visible pane itself, so the answer cannot drift from what is on screen. Whatever
// is not one of the three compared panes counts as "session".
QString DailyFollowUpGroupSessionPanel::shownPart() const {
  QWidget* current = pages_->currentWidget();
  if (current == loadingPane_) return QStringLiteral("loading");
  if (current == failurePane_) return QStringLiteral("failure");
  if (current == emptyPane_) return QStringLiteral("empty");
  return QStringLiteral("session");
}

QString DailyFollowUpGroupSessionPanel::sessionLabel(const DailyFollowUpSessionSummary& session,
                                                     const QString& languageCode, const QDate& today) {
  return AppDateFormatter::relativeDate(languageCode, session.sessionDate, today) + u' ' +
         AppDateFormatter::time(languageCode, session.sessionDate);
}

// Goes through the first load's path, so a successful reload drops an earlier choice and returns
// to the first lesson.
void DailyFollowUpGroupSessionPanel::reload() { loadSessions(); }

// The read finishes inside this call, and one of the other three panes is current when it returns.
void DailyFollowUpGroupSessionPanel::loadSessions() {
  loading_ = true;
  failed_ = false;
  pages_->setCurrentWidget(loadingPane_);
  // A missing loader becomes a failure value, so it takes the same route as a failed read and does
  // not call an empty std::function, which would throw.
  Result<std::vector<DailyFollowUpSessionSummary>> read =
      deps_.loadSessions ? deps_.loadSessions(groupId_)
                         : Result<std::vector<DailyFollowUpSessionSummary>>(
                               std::unexpected(DatabaseFailure(QStringLiteral("no follow-up home service"))));
  loading_ = false;
  if (!read) {
    // A failed read is said so, never shown as a group without lessons.
    qWarning().noquote() << "[DailyFollowUpPanel] sessions=failed" << toLogString(read.error());
    // This path returns before sessions_ and selected_ are assigned, so both keep what the last
    // successful read gave them.
    failed_ = true;
    pages_->setCurrentWidget(failurePane_);
    return;
  }
  sessions_ = std::move(*read);
  // The loader delivers newest first, so front() is the newest lesson. The check for empty comes
  // first because front() on an empty vector is undefined.
  selected_ = sessions_.empty() ? std::nullopt : std::optional<QString>(sessions_.front().sessionId);
  showSelected();
}

// Brings selector, body and pane in line with sessions_ and selected_. Call it after either of
// them changes.
void DailyFollowUpGroupSessionPanel::showSelected() {
  if (sessions_.empty()) {
    pages_->setCurrentWidget(emptyPane_);
    return;
  }
  // Starting from the first lesson gives a fallback when selected_ is unset or matches no id in
  // the list, so chosen is never null below this point.
  const DailyFollowUpSessionSummary* chosen = &sessions_.front();
  for (const DailyFollowUpSessionSummary& s : sessions_)
    if (selected_ && s.sessionId == *selected_) chosen = &s;
  // selector_ is a plain QWidget in the header because PanelSessionSelector is local to this file;
  // the constructor stores no other type in it, which the cast depends on.
  static_cast<PanelSessionSelector*>(selector_)->set(selectorLabel(), selectorOpensSheet());
  // Choosing the lesson already on show keeps its body and cubit, so the load further down does
  // not run again.
  if (!view_ || view_->sessionId() != chosen->sessionId) {
    // Keyed by the lesson: another lesson gets a new body and state holder.
    if (view_) {
      // deleteLater leaves the old body in the layout until the event loop runs. Hiding it makes
      // the layout skip it, so the two bodies do not share the space meanwhile.
      view_->hide();
      view_->deleteLater();
      view_ = nullptr;
    }
    // Lets go of the panel's hold on the old cubit before the next one is made.
    cubit_.reset();
    cubit_ = closingHolder(deps_.makeCubit());
    view_ = new DailyFollowUpSessionView(chosen->sessionId, cubit_, deps_.session, bodyHost_);
    bodyHost_->layout()->addWidget(view_);
    cubit_->load(chosen->sessionId);
  }
  pages_->setCurrentWidget(sessionPane_);
}

// Finds the lesson by the same rule as showSelected, fallback included, so the label names the
// lesson whose body is shown. The two loops must change together.
QString DailyFollowUpGroupSessionPanel::selectorLabel() const {
  if (sessions_.empty()) return {};
  const DailyFollowUpSessionSummary* chosen = &sessions_.front();
  for (const DailyFollowUpSessionSummary& s : sessions_)
    if (selected_ && s.sessionId == *selected_) chosen = &s;
  return sessionLabel(*chosen, AppLocalizations::of(this).localeName());
}

// Only the id is kept. An id that is not in sessions_ leads showSelected to the first lesson.
void DailyFollowUpGroupSessionPanel::selectSession(const DailyFollowUpSessionSummary& session) {
  selected_ = session.sessionId;
  showSelected();
}

void DailyFollowUpGroupSessionPanel::pickSession() {
  // A sheet that is still open blocks a second one; sheet_ is cleared when it finishes.
  if (!selectorOpensSheet() || sheet_) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("DailyFollowUpSessionSheet"));
  content->setLayoutDirection(l10n.layoutDirection());
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(6);
  column->addWidget(new StyledText(l10n.pick(u"الحصة", u"Session"), themetext::font(&AppTextTheme::titleMedium, 17, 700),
                                   themetext::color(&AppColorScheme::onSurface), content));
  const QString chosen = selected_.value_or(QString());
  for (int i = 0; i < int(sessions_.size()); ++i) {
    const DailyFollowUpSessionSummary& s = sessions_[size_t(i)];
    // Each row closes the sheet with its index, captured by value, and the finished handler turns
    // that index back into a lesson.
    auto* tile = new FilterOptionTile(
        {.label = sessionLabel(s, l10n.localeName()),
         .selected = s.sessionId == chosen,
         .onTap = [content, i] { AppBottomSheet::closeEnclosing(content, i); }},
        content);
    tile->setObjectName(QStringLiteral("DailyFollowUpSessionRow"));
    column->addWidget(tile);
  }
  column->addStretch(1);
  sheet_ = AppBottomSheet::show(this, content, {.showDragHandle = true, .maxWidth = 560});
  QPointer<DailyFollowUpGroupSessionPanel> guard(this);
  connect(sheet_, &AppBottomSheet::finished, this, [guard](const QVariant& result) {
    if (!guard) return;
    // Cleared before the result is examined, so the selector can open a sheet again even after one
    // closed without a pick.
    guard->sheet_ = nullptr;
    bool ok = false;
    const int index = result.toInt(&ok);
    // A sheet closed without a value yields no valid number. The range check matters because the
    // list may be reloaded while the sheet is open: row 4 of five lessons is ignored if only three
    // remain.
    if (!result.isValid() || !ok || index < 0 || index >= int(guard->sessions_.size())) return;
    // Copied out of the vector, so the lesson passed on does not depend on sessions_ staying
    // unchanged.
    const DailyFollowUpSessionSummary picked = guard->sessions_[size_t(index)];
    guard->selectSession(picked);
  });
}

}  // namespace quorvi
