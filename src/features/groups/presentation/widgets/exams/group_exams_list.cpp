/*
 * Shows a group's exams as tappable cards under month headers, with a summary above and a name
 * search. New exams and new query text both end in rebuild(), which filters the stored list and
 * creates the header and card widgets afresh; the summary is replaced only when the exams change.
 * The open and delete callbacks given to the list are handed on to each card, which calls them
 * with its own exam. The list itself never opens or removes an exam; it shows a change once
 * setExams() is called again.
 */
#include "features/groups/presentation/widgets/exams/group_exams_list.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/search_text.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "features/groups/presentation/widgets/exams/exam_kit.h"
#include "features/groups/presentation/widgets/exams/exam_summary_card.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// `tint`: the role the pill is tinted in, read in the current theme; none
// for the plain field look.
QWidget* examListMetaPill(const QString& text, QuorviGlyph glyph, QColor AppColorScheme::*tint, QWidget* parent) {
  auto* pill = new QWidget(parent);
  pill->setObjectName(QStringLiteral("exam-meta-pill"));
  pill->setAttribute(Qt::WA_StyledBackground);
  // The colour is worked out inside the callback from the theme passed in, which is why `tint` is
  // a pointer to a scheme member and not a colour. HexArgb keeps the 12% opacity in the style
  // text; the default name format would drop the alpha and give a solid fill.
  ThemeApplier::followStyleSheet(pill, [tint](const AppTheme& t) {
    const QColor fill = tint ? AppColorScheme::withOpacity(t.scheme.*tint, 0.12) : QuorviSurfaces::field(t.scheme);
    return QStringLiteral("#exam-meta-pill{background:%1;border-radius:10px;}").arg(fill.name(QColor::HexArgb));
  });
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(6, 2, 10, 2);
  row->setSpacing(4);
  row->addWidget(new QuorviIcon(glyph, 16, std::nullopt, {}, pill));
  row->addWidget(new StyledText(text, themetext::font(&AppTextTheme::labelSmall, 12, 600),
                                [tint] { return AppTheme::current().scheme.*(tint ? tint : &AppColorScheme::onSurfaceVariant); }, pill));
  // Maximum stops the pill from growing past its size hint when the row has spare width.
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return pill;
}

QWidget* examListDateBlock(const QDateTime& date, QStringView language, QWidget* parent) {
  auto* block = new QWidget(parent);
  block->setObjectName(QStringLiteral("exam-date-block"));
  // 60 px tall at least, and taller where the language's font lays its
  // lines taller (the Arabic day number needs more than half of that).
  block->setFixedWidth(56);
  // The fixed vertical policy holds the block at its own height hint, so a taller card does not
  // stretch it.
  block->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  block->setAttribute(Qt::WA_StyledBackground);
  ThemeApplier::followStyleSheet(block, [](const AppTheme& t) { return QString(QStringLiteral("#exam-date-block{background:%1;border-radius:14px;}")
                           .arg(AppColorScheme::withOpacity(t.scheme.primary, 0.10).name(QColor::HexArgb))); });
  auto* frame = new QHBoxLayout(block);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->setSpacing(0);
  // This zero-width spacer sets the minimum height, since a row is as tall as its tallest item. If
  // the column with its 6 px margins needs 52 px the block is 60 px tall; if it needs 66 px the
  // block is 66 px.
  frame->addSpacerItem(new QSpacerItem(0, 60, QSizePolicy::Fixed, QSizePolicy::Fixed));
  auto* column = new QVBoxLayout;
  column->setContentsMargins(2, 6, 2, 6);
  column->setSpacing(0);
  frame->addLayout(column, 1);
  // Equal stretches above and below centre the two lines when the 60 px minimum leaves room to
  // spare.
  column->addStretch(1);
  auto* day = new StyledText(AppDateFormatter::dayOfMonth(language, date), themetext::font(&AppTextTheme::titleMedium, 20, 800),
                             themetext::color(&AppColorScheme::primary), block);
  day->setObjectName(QStringLiteral("exam-date-day"));
  day->setHorizontalAlignment(Qt::AlignHCenter);
  auto* month = new StyledText(AppDateFormatter::monthShort(language, date), themetext::font(&AppTextTheme::labelSmall, 11, 600),
                               themetext::color(&AppColorScheme::primary), block);
  month->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(day);
  column->addWidget(month);
  column->addStretch(1);
  return block;
}

}  // namespace

// --- ExamListItem

ExamListItem::ExamListItem(ExamData exam, std::function<void(const ExamData&)> onOpen,
                           std::function<void(const ExamData&)> onDelete, QWidget* parent)
    : QWidget(parent), exam_(std::move(exam)), onOpen_(std::move(onOpen)), onDelete_(std::move(onDelete)) {
  setObjectName(QStringLiteral("exam-item-") + exam_.id);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(exam_.name);
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 8, 12);
  row->setSpacing(12);
  row->addWidget(examListDateBlock(exam_.date, l10n.localeName(), this));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  texts->addWidget(new StyledText(exam_.name, themetext::font(&AppTextTheme::titleMedium, std::nullopt, 700),
                                  themetext::color(&AppColorScheme::onSurface), this));
  auto* pills = new QHBoxLayout;
  pills->setSpacing(6);
  const QString total = QString::number(exam_.maxScore);
  // Each text goes into pills_ first and the pill is made from pills_.back(), so pillTexts()
  // matches what is on screen.
  pills_ << (l10n.isEnglish() ? QStringLiteral("out of ") : QStringLiteral("من ")) + total;
  pills->addWidget(examListMetaPill(pills_.back(), QuorviGlyph::grade, nullptr, this));
  if (exam_.sessionId) {
    pills_ << l10n.pick(u"مرتبط بحصة", u"Linked to a session");
    pills->addWidget(examListMetaPill(pills_.back(), QuorviGlyph::link, &AppColorScheme::secondary, this));
  }
  pills->addStretch(1);
  texts->addLayout(pills);
  row->addLayout(texts, 1);
  auto* remove = new AppIconButton(ExamIcons::deleteOutline, 22, l10n.pick(u"حذف الامتحان", u"Delete exam"),
                                   [this] { if (onDelete_) onDelete_(exam_); }, this);
  remove->setObjectName(QStringLiteral("exam-item-delete"));
  row->addWidget(remove);
  row->addWidget(new MaterialIconMark(ExamIcons::chevronForward, 22, [](const AppTheme& t) { return t.scheme.onSurfaceVariant; }, {}, this));
  // Single shot, so one hold asks for deletion once, however long it lasts. The timer is a member
  // and stops when the item is destroyed.
  longPress_.setSingleShot(true);
  longPress_.setInterval(kLongPressMs);
  connect(&longPress_, &QTimer::timeout, this, [this] {
    longPressed_ = true;
    if (onDelete_) onDelete_(exam_);
  });
}

void ExamListItem::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(scheme.outlineVariant, 1));
  p.setBrush(QuorviSurfaces::card(scheme));
  // The half-pixel inset centres the 1 px border on whole pixels inside the widget; without it the
  // outer half of the line would be clipped at the edges.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

// Starts the hold that mouseReleaseEvent() or the timer ends. Clearing longPressed_ here keeps an
// earlier long press from blocking this tap.
void ExamListItem::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  longPressed_ = false;
  longPress_.start();
  event->accept();
}

void ExamListItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  // Read before stop(), which would make it false in every case. A release inside the card after
  // 200 ms finds the timer running and opens the exam; after 700 ms the timer has already fired at
  // 500 ms and asked for deletion, so the release does nothing more.
  const bool wasPending = longPress_.isActive();
  longPress_.stop();
  if (wasPending && !longPressed_ && rect().contains(event->position().toPoint()) && onOpen_) onOpen_(exam_);
  event->accept();
}

// --- GroupExamsListBody

GroupExamsListBody::GroupExamsListBody(std::function<void(const ExamData&)> onOpen,
                                       std::function<void(const ExamData&)> onDelete, QWidget* parent)
    : QWidget(parent), onOpen_(std::move(onOpen)), onDelete_(std::move(onDelete)) {
  setObjectName(QStringLiteral("group-exams-list"));
  setMaximumWidth(kMaxWidth);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 16, 16, 96);
  column_->setSpacing(12);
  search_ = new AppSearchField(AppLocalizations::of(parent ? parent : this).pick(u"ابحث باسم الامتحان", u"Search exams by name"),
                               [this](const QString& text) { setQuery(text); }, this);
  search_->setObjectName(QStringLiteral("group-exams-search"));
  // Hidden until rebuild() has a list to judge by.
  search_->setVisible(false);
  column_->addWidget(search_);
  entries_ = new QWidget(this);
  entriesColumn_ = new QVBoxLayout(entries_);
  entriesColumn_->setContentsMargins(0, 0, 0, 0);
  entriesColumn_->setSpacing(10);
  column_->addWidget(entries_);
  // Takes the spare height, so a short list stays at the top.
  column_->addStretch(1);
}

// exams_ has to be set first, as both rebuilds read it. The summary covers all the exams, the
// entries just those matching the current query.
void GroupExamsListBody::setExams(std::vector<ExamData> exams) {
  exams_ = std::move(exams);
  rebuildSummary();
  rebuild();
}

void GroupExamsListBody::setQuery(const QString& query) {
  if (query_ == query) return;
  // Stored before the field is updated: if setText() reports the text back through the search
  // callback, the check above returns at once and the list is not built twice.
  query_ = query;
  if (search_->lineEdit()->text() != query) search_->lineEdit()->setText(query);
  rebuild();
}

bool GroupExamsListBody::hasSearchField() const { return exams_.size() > 4; }

QLineEdit* GroupExamsListBody::searchField() const { return search_->lineEdit(); }

// The query is normalised once and then tested against each name. A query of spaces alone trims to
// nothing and gives the full list.
std::vector<ExamData> GroupExamsListBody::shownExams() const {
  const QString key = SearchText::normalize(query_.trimmed());
  if (key.isEmpty()) return exams_;
  std::vector<ExamData> out;
  for (const ExamData& e : exams_)
    if (SearchText::matchesNormalized(e.name, key)) out.push_back(e);
  return out;
}

// The card's figures are fixed at construction, so it is replaced whole. Deleting it also takes it
// out of the layout, and index 0 puts the new one back above the search field. A pointer from
// summaryCard() is invalid after the next setExams().
void GroupExamsListBody::rebuildSummary() {
  delete summary_;
  summary_ = new ExamSummaryCard(exams_, this);
  column_->insertWidget(0, summary_);
}

// Read back from the header widgets, so the result follows the query like the list itself.
std::vector<std::pair<QString, QString>> GroupExamsListBody::monthHeaders() const {
  std::vector<std::pair<QString, QString>> out;
  for (const ExamSectionTitle* title : headers_) out.emplace_back(title->title(), title->countText());
  return out;
}

std::vector<ExamListItem*> GroupExamsListBody::items() const {
  return items_;
}

void GroupExamsListBody::rebuild() {
  search_->setVisible(hasSearchField());
  clearLayoutWidgets(entriesColumn_);
  // Both vectors hold plain pointers to the widgets just cleared, so they are emptied in the same
  // step, before the early return below.
  headers_.clear();
  items_.clear();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const std::vector<ExamData> shown = shownExams();
  if (shown.empty()) {
    entriesColumn_->addWidget(new AppEmptyState(EmptyIllustrationType::search,
                                                l10n.pick(u"لا توجد امتحانات مطابقة للبحث", u"No exams match your search"),
                                                AppEmptyState::Options{.compact = true}, entries_));
    return;
  }
  // One number per local calendar month: 14 May 2024 gives 2024 * 100 + 5 = 202405, which differs
  // from May 2023 at 202305.
  auto monthOf = [](const ExamData& e) {
    const QDate d = e.date.toLocalTime().date();
    return d.year() * 100 + d.month();
  };
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const int month = monthOf(shown[i]);
    // A header starts wherever the month differs from the exam before, so the list must arrive
    // sorted by date; a month split in two would get two headers, each with the full count. The
    // count covers the shown exams: with three in May and one matching the query, the header says
    // 1.
    if (i == 0 || month != monthOf(shown[i - 1])) {
      const int count = int(std::count_if(shown.begin(), shown.end(), [&](const ExamData& e) { return monthOf(e) == month; }));
      headers_.push_back(new ExamSectionTitle(AppDateFormatter::monthYear(l10n.localeName(), shown[i].date),
                                              std::nullopt, count, entries_));
      entriesColumn_->addWidget(headers_.back());
    }
    // The item takes its own copies of the exam and callbacks, as `shown` ends with this function.
    items_.push_back(new ExamListItem(shown[i], onOpen_, onDelete_, entries_));
    entriesColumn_->addWidget(items_.back());
  }
}

}  // namespace quorvi
