/*
 * Builds the card that picks one join date for the whole list, and decides which preset that date
 * matches and whether earlier dues are in question. Data runs in a loop: a chip, the date box or a
 * billing tile calls emitChange, which hands a new enrolment to the owner's callback and leaves
 * the card as it was. The card shows the change once the owner passes the enrolment back through
 * setEnrollment, which calls refresh. Selection and visibility are worked out anew from the
 * enrolment, the group and the clock at each refresh.
 */
#include "features/groups/presentation/widgets/bulk_add/join_date_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>

namespace quorvi::bulk_add {

namespace {

// The tappable box that shows the join date between two calendar icons.
class JoinDateBox final : public QAbstractButton {
public:
  // Strong focus makes the box reachable by Tab as well as by click; paintEvent then shows the
  // focus through the border colour.
  explicit JoinDateBox(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("bulk-join-date-box"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  [[nodiscard]] QSize sizeHint() const override { return {280, 48}; }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& scheme = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hasFocus() ? scheme.primary : scheme.outlineVariant, 1));
    p.setBrush(QuorviSurfaces::field(scheme));
    // The half-pixel inset keeps the one-pixel border inside the widget and centred on whole
    // pixels, so it stays sharp.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    // The box paints itself, so it has to mirror its icons by hand. At a width of 280 the calendar
    // icon starts at x = 14 and the edit icon at 246 from left to right; from right to left the
    // two places swap.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF start(rtl ? width() - 14 - 20 : 14, (height() - 20) / 2.0, 20, 20);
    const QRectF end(rtl ? 14 : width() - 14 - 20, (height() - 20) / 2.0, 20, 20);
    MaterialIconPainter::paint(p, start, MaterialIcons::todayRounded, scheme.primary, layoutDirection());
    MaterialIconPainter::paint(p, end, bulk_icons::editCalendar, scheme.onSurfaceVariant, layoutDirection());
    p.setFont(themetext::roleFont(&AppTextTheme::bodyLarge, 15, 600));
    p.setPen(scheme.onSurface);
    // The inset of 44 is the 14 margin, the 20 icon and a gap of 10. It is the same on both sides,
    // so the text clears the icons in either direction.
    p.drawText(QRectF(rect()).adjusted(44, 0, -44, 0), Qt::AlignVCenter | startSide(rtl),
               text());
  }
};

}  // namespace

// With today 10 March and a group start of 1 March, a join date of 1 March gives groupStart, 10
// March gives today and 5 March gives custom. If the group starts today, the first test already
// answers today.
JoinPreset joinPresetFor(const QDate& joinDate, const QDate& today, const QDate& groupStart) {
  if (joinDate == today) return JoinPreset::today;
  // An invalid QDate sorts before any valid one, so without the validity test a group with no
  // start date would count as already started.
  const bool startedBefore = groupStart.isValid() && groupStart < today;
  if (startedBefore && joinDate == groupStart) return JoinPreset::groupStart;
  return JoinPreset::custom;
}

// The limit is the first day of the current month, not a number of days: on 15 May, 30 April asks
// the question and 1 May does not.
bool asksPreviousDues(const QDate& joinDate, const QDate& today) {
  return joinDate < QDate(today.year(), today.month(), 1);
}

JoinDateCard::JoinDateCard(StudentGroup group, GroupEnrollment enrollment, StudentFormClock clock,
                           StudentFormDatePicker pickDate, OnChanged onChanged, QWidget* parent)
    : Panel(parent),
      group_(std::move(group)),
      enrollment_(std::move(enrollment)),
      clock_(std::move(clock)),
      pickDate_(std::move(pickDate)),
      onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("bulk-join-date-card"));
  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  header->addWidget(new IconTile(MaterialIcons::calendarMonthRounded,
                                 [](const AppColorScheme& s) { return s.primary; }, this),
                    0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = new StyledText({}, themetext::font(&AppTextTheme::titleSmall, 15, 700),
                          themetext::color(&AppColorScheme::onSurface), this);
  subtitle_ = new StyledText({}, themetext::font(&AppTextTheme::bodySmall),
                             themetext::color(&AppColorScheme::onSurfaceVariant), this);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  header->addLayout(texts, 1);
  body()->addLayout(header);

  auto* chips = new QWidget(this);
  auto* flow = new KitFlowLayout(8, 8, chips);
  flow->setContentsMargins(0, 0, 0, 0);
  // The chips are created without labels, since retranslate fills them in. Their callbacks read
  // the clock and the group when tapped, so a card left open past midnight still reports the right
  // day.
  today_ = new PresetChip({}, std::nullopt, [this] { emitChange(today()); }, chips);
  today_->setObjectName(QStringLiteral("bulk-join-today"));
  groupStart_ = new PresetChip({}, std::nullopt, [this] { emitChange(group_.groupStartDate.date()); }, chips);
  groupStart_->setObjectName(QStringLiteral("bulk-join-group-start"));
  custom_ = new PresetChip({}, MaterialIcons::calendarMonthRounded, [this] { pickCustom(); }, chips);
  custom_->setObjectName(QStringLiteral("bulk-join-custom"));
  flow->addWidget(today_);
  flow->addWidget(groupStart_);
  flow->addWidget(custom_);
  body()->addWidget(chips);

  dateBox_ = new JoinDateBox(this);
  connect(dateBox_, &QAbstractButton::clicked, this, [this] { pickCustom(); });
  body()->addWidget(dateBox_);

  // Text and tiles share one container, so that refresh can show or hide the whole question with a
  // single call.
  question_ = new QWidget(this);
  question_->setObjectName(QStringLiteral("bulk-join-question"));
  auto* questionColumn = new QVBoxLayout(question_);
  questionColumn->setContentsMargins(0, 4, 0, 0);
  questionColumn->setSpacing(8);
  questionText_ = new StyledText({}, themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 600),
                                 themetext::color(&AppColorScheme::onSurface), question_);
  questionText_->setMaxLines(0);
  questionColumn->addWidget(questionText_);
  // Both tiles send the current join date again and change only the billing choice.
  reportsOnly_ = new BillingChoiceTile({}, false, [this] {
    emitChange(joinDate(), HistoricalBillingChoice::reportsOnly);
  }, question_);
  reportsOnly_->setObjectName(QStringLiteral("bulk-join-reports-only"));
  fromEnrollment_ = new BillingChoiceTile({}, false, [this] {
    emitChange(joinDate(), HistoricalBillingChoice::fromEnrollmentDate);
  }, question_);
  fromEnrollment_->setObjectName(QStringLiteral("bulk-join-from-enrollment"));
  questionColumn->addWidget(reportsOnly_);
  questionColumn->addWidget(fromEnrollment_);
  body()->addWidget(question_);
  // Must stay last: retranslate and the refresh it ends with use the widgets created above.
  retranslate();
}

QDate JoinDateCard::today() const { return clock_().date(); }
QDate JoinDateCard::joinDate() const { return enrollment_.enrollmentDate.date(); }

void JoinDateCard::setEnrollment(const GroupEnrollment& enrollment) {
  // An unchanged enrolment ends here, which spares the repaint when the owner hands back what is
  // already shown.
  if (enrollment == enrollment_) return;
  enrollment_ = enrollment;
  refresh();
}

JoinPreset JoinDateCard::selectedPreset() const {
  return joinPresetFor(joinDate(), today(), group_.groupStartDate.date());
}

PresetChip* JoinDateCard::chip(JoinPreset preset) const {
  switch (preset) {
    case JoinPreset::today:
      return today_;
    case JoinPreset::groupStart:
      // isHidden tells whether the chip itself was hidden by refresh, so the answer holds even
      // while the card is not yet on screen; isVisible would be false then.
      return groupStart_->isHidden() ? nullptr : groupStart_;
    case JoinPreset::custom:
      return custom_;
  }
  return nullptr;
}

QString JoinDateCard::dateText() const { return dateBox_->text(); }

QWidget* JoinDateCard::question() const { return question_->isHidden() ? nullptr : question_; }

BillingChoiceTile* JoinDateCard::choiceTile(HistoricalBillingChoice choice) const {
  return choice == HistoricalBillingChoice::reportsOnly ? reportsOnly_ : fromEnrollment_;
}

// Leaves enrollment_ untouched. Without a given choice the current billing choice is carried over,
// so picking another date does not reset it. The time of day is dropped, as the new enrolment
// starts at the beginning of the date.
void JoinDateCard::emitChange(const QDate& date, std::optional<HistoricalBillingChoice> choice) {
  if (!onChanged_) return;
  onChanged_(GroupEnrollment{group_.id, date.startOfDay(), choice.value_or(enrollment_.historicalBillingChoice)});
}

void JoinDateCard::pickCustom() {
  if (!pickDate_) return;
  const QDate now = today();
  const QDate join = joinDate();
  // The picker is bounded by today, so a missing or future join date opens it at today. On 10 May,
  // a join date of 20 May opens at 10 May, while 3 April opens at 3 April.
  const QDate initial = !join.isValid() || join > now ? now : join;
  // The picker may answer after the card has been destroyed; the guarded pointer is then null and
  // the answer is dropped. An empty or invalid pick changes nothing either.
  QPointer<JoinDateCard> self(this);
  pickDate_(this, initial, QDate(1900, 1, 1), now, [self](std::optional<QDate> picked) {
    if (self && picked && picked->isValid()) self->emitChange(*picked);
  });
}

void JoinDateCard::refresh() {
  const QDate now = today();
  const QDate groupStart = group_.groupStartDate.date();
  const JoinPreset preset = selectedPreset();
  today_->setSelected(preset == JoinPreset::today);
  // The same condition as in joinPresetFor, so the group start chip is never the selected one
  // while hidden. Change both together.
  groupStart_->setVisible(groupStart.isValid() && groupStart < now);
  groupStart_->setSelected(preset == JoinPreset::groupStart);
  custom_->setSelected(preset == JoinPreset::custom);
  dateBox_->setText(AppDateFormatter::fullDate(AppLocalizations::of(this).localeName(), enrollment_.enrollmentDate));
  dateBox_->update();
  question_->setVisible(asksPreviousDues(joinDate(), now));
  // The tiles are updated even while the question is hidden, so they are right as soon as it
  // appears.
  reportsOnly_->setSelected(enrollment_.historicalBillingChoice == HistoricalBillingChoice::reportsOnly);
  fromEnrollment_->setSelected(enrollment_.historicalBillingChoice == HistoricalBillingChoice::fromEnrollmentDate);
}

void JoinDateCard::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(l10n.text(bulk_add_texts::joinTitle));
  subtitle_->setText(l10n.text(bulk_add_texts::joinSubtitle));
  today_->setText(l10n.text(bulk_add_texts::fromToday));
  groupStart_->setText(l10n.text(bulk_add_texts::fromGroupStart));
  custom_->setText(l10n.text(bulk_add_texts::chooseDate));
  questionText_->setText(l10n.text(bulk_add_texts::historicalQuestion));
  reportsOnly_->setText(l10n.text(bulk_add_texts::reportsOnly));
  fromEnrollment_->setText(l10n.text(bulk_add_texts::fromEnrollmentDate));
  for (QWidget* w : {static_cast<QWidget*>(today_), static_cast<QWidget*>(groupStart_), static_cast<QWidget*>(custom_)})
    w->updateGeometry();
  // The date text depends on the locale too, so a language change has to rebuild it along with the
  // labels.
  refresh();
}

void JoinDateCard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  Panel::changeEvent(event);
}

}  // namespace quorvi::bulk_add
