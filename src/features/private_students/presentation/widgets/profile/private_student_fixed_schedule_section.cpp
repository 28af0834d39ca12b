/*
 * Lists a private student's fixed weekly lesson times, read from the state of setup_. Each state
 * it reports leads to rebuild(), which replaces the whole content with one of four views: loading,
 * failed, empty or the slots. The edit button opens the student form, and a save asks setup_ to
 * load again, so new times come back by the same listener instead of being written into the view
 * here. setup_ and actions_ may both be null: the section then builds from a default state, or the
 * button does nothing.
 */
#include "features/private_students/presentation/widgets/profile/private_student_fixed_schedule_section.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/clear_layout.h"
#include "features/private_students/presentation/actions/private_student_actions.h"
#include "features/private_students/presentation/widgets/private_student_kit.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_glyph_tile.h"
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QTimeZone>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// "<minutes> Min" on a fully rounded high surface.
class PrivateSchedulePill final : public QWidget {
public:
  PrivateSchedulePill(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    // Fixed in both directions, so the row cannot stretch the pill beyond its text.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics m(AppTheme::current().textTheme.labelSmall.font());
    // Measured with the font paintEvent() uses, plus 10 at each side and 4 above and below.
    return {m.horizontalAdvance(text_) + 20, m.height() + 8};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    p.setPen(Qt::NoPen);
    p.setBrush(scheme.surfaceContainerHigh);
    const QRectF r(rect());
    // A radius of half the height makes the ends half circles: 11 for a pill 22 high.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setFont(AppTheme::current().textTheme.labelSmall.font());
    p.setPen(scheme.onSurfaceVariant);
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

private:
  QString text_;
};

class PrivateScheduleDivider final : public QWidget {
public:
  // Only the height is set; the width comes from the layout.
  explicit PrivateScheduleDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), AppTheme::current().scheme.outlineVariant); }
};

}  // namespace

PrivateStudentFixedScheduleSection::PrivateStudentFixedScheduleSection(
    Student student, StudentScheduleSetupCubit* setup, std::shared_ptr<const PrivateStudentActions> actions,
    QWidget* parent)
    : QWidget(parent), student_(std::move(student)), setup_(setup), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("private-fixed-schedule"));
  // The column has to exist before the listener or the first rebuild, since rebuild() casts
  // layout() without a check.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  // The listener holds a guarded pointer, so a state that arrives after the section is gone is
  // ignored.
  QPointer<PrivateStudentFixedScheduleSection> self(this);
  if (setup_) setup_->listen(this, [self](const StudentScheduleSetupState&) {
    if (self) self->rebuild();
  });
  rebuild();
}

// Nothing is rebuilt, because what is shown comes from setup_'s state. The stored student serves
// openForm(), as the one to edit and as the id to load after a save.
void PrivateStudentFixedScheduleSection::setStudent(const Student& student) { student_ = student; }

// Days count from 0 for Sunday to 6 for Saturday, so 5 gives Friday. A number outside that range,
// such as 7, gives an empty text instead of reading past the tables.
QString PrivateStudentFixedScheduleSection::weekdayName(int dayOfWeek, bool english) {
  static const char16_t* const kEnglish[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                             u"Thursday", u"Friday", u"Saturday"};
  static const char16_t* const kArabic[] = {u"الأحد", u"الاثنين", u"الثلاثاء", u"الأربعاء",
                                            u"الخميس", u"الجمعة",  u"السبت"};
  if (dayOfWeek < 0 || dayOfWeek > 6) return {};
  return QString::fromUtf16(english ? kEnglish[dayOfWeek] : kArabic[dayOfWeek]);
}

// Reads the hour and minute and ignores further parts, so "16:30" and "16:30:00" give the same
// time. A part that is missing or not a number counts as 0: "16" becomes 16:00 and "ab:15" becomes
// 0:15. Numbers that form no valid time, as in "25:10", fall back to midnight as a whole.
QString PrivateStudentFixedScheduleSection::startTimeText(const QString& startTime, QStringView languageCode) {
  const QStringList parts = startTime.split(u':');
  bool ok = false;
  // value() gives an empty text for a part that is not there, where an index would be out of
  // range; toInt() then reports failure through ok.
  int hour = parts.value(0).trimmed().toInt(&ok);
  if (!ok) hour = 0;
  int minute = parts.value(1).trimmed().toInt(&ok);
  if (!ok) minute = 0;
  const QTime time(hour, minute);
  const QTime shown = time.isValid() ? time : QTime(0, 0);
  // A fixed offset has no clock changes, and the formatter shows a value's
  // own fields unconverted.
  return AppDateFormatter::time(languageCode, QDateTime(QDate(2000, 1, 1), shown, QTimeZone::utc()));
}

void PrivateStudentFixedScheduleSection::openForm() {
  if (!actions_) return;
  QPointer<PrivateStudentFixedScheduleSection> self(this);
  actions_->editStudent(this, student_, [self](bool saved) {
    // Both the section and setup_ are checked when the form answers, not when it opens. The id is
    // also read at that moment, so the load is for the student held then.
    if (saved && self && self->setup_) self->setup_->load(self->student_.id);
  });
}

void PrivateStudentFixedScheduleSection::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  clearLayoutWidgets(column);
  // rows_ and edit_ describe the content just cleared. The loading and failed views set neither,
  // so both must be reset here.
  rows_.clear();
  edit_ = nullptr;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString language = l10n.localeName();
  // A copy, so the whole pass, from the title's button to the last row, works from one and the
  // same state.
  const StudentScheduleSetupState state = setup_ ? setup_->state() : StudentScheduleSetupState{};
  // Runs at most once per rebuild: in the title when there are slots, or in the body when there
  // are none. One object name and one edit_ pointer are therefore enough for both buttons.
  const auto makeEdit = [this](const QString& label, AppButtonVariant variant) {
    auto* button = new AppButton(label, variant, AppButtonSize::sm);
    button->setObjectName(QStringLiteral("private_student_add_fixed_schedule"));
    button->setOnPressed([this] { openForm(); });
    edit_ = button;
    return button;
  };
  // Slots still held during a reload do not count, so the title offers no editing until the load
  // has ended.
  const bool hasSlots = !state.isLoading && !state.schedules.empty();
  column->addWidget(new PrivateSectionTitle(l10n.pick(u"مواعيد الحصص", u"Lesson schedule"),
                                            hasSlots ? makeEdit(l10n.pick(u"تعديل الجدول", u"Edit schedule"),
                                                                AppButtonVariant::text)
                                                     : nullptr,
                                            QuorviGlyph::schedule, this));
  auto* body = new QWidget;
  auto* list = new QVBoxLayout(body);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  // The order of the checks matters. Loading comes first and hides slots already held. A failure
  // is shown only when there are no slots, so a failed reload that keeps the earlier ones still
  // lists them. The empty view is left for a read that ended without failure and without slots.
  if (state.isLoading) {
    shows_ = Shows::loading;
    auto* bar = new QProgressBar(body);
    // Equal minimum and maximum of 0 turn the bar into a busy indicator, as the progress is not
    // known.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    list->addWidget(bar);
  } else if (state.schedules.empty() && state.failure) {
    // A failed read is not an empty schedule: say so, offer nothing to add.
    shows_ = Shows::failed;
    auto* text = PrivateText::make(l10n.pick(u"تعذّر تحميل مواعيد الحصص.", u"Couldn't load the lesson times."),
                                   PrivateText::caption(), body);
    text->setObjectName(QStringLiteral("private-fixed-schedule-failed"));
    text->setMaxLines(2);
    list->addWidget(text);
  } else if (state.schedules.empty()) {
    shows_ = Shows::empty;
    list->setSpacing(8);
    list->addWidget(new StudentDetailGlyphTile(QuorviGlyph::schedule, 40, body), 0, Qt::AlignHCenter);
    auto* title = PrivateText::make(l10n.pick(u"لا يوجد جدول ثابت", u"No fixed schedule"), PrivateText::value(), body);
    title->setHorizontalAlignment(Qt::AlignHCenter);
    list->addWidget(title);
    auto* note = PrivateText::make(l10n.pick(u"لا توجد مواعيد ثابتة. يمكنك إضافة المواعيد الآن أو لاحقًا.",
                                             u"No recurring schedule. You can add lesson times now or later."),
                                   PrivateText::caption(), body);
    note->setMaxLines(3);
    note->setHorizontalAlignment(Qt::AlignHCenter);
    list->addWidget(note);
    list->addWidget(makeEdit(l10n.pick(u"إضافة جدول", u"Add schedule"), AppButtonVariant::outlined), 0,
                    Qt::AlignHCenter);
  } else {
    shows_ = Shows::slots;
    bool first = true;
    for (const PrivateScheduleDraft& slot : state.schedules) {
      // The line goes before each row but the first, so three slots get two dividers and none
      // trails at the end.
      if (!first) list->addWidget(new PrivateScheduleDivider(body));
      first = false;
      auto* row = new QWidget(body);
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(0, 8, 0, 8);
      line->setSpacing(12);
      line->addWidget(new StudentDetailGlyphTile(QuorviGlyph::timeLog, 36, row));
      const QString day = weekdayName(slot.dayOfWeek, l10n.isEnglish());
      // The day takes the spare width, which moves the time and the pill to the end of the row.
      line->addWidget(PrivateText::make(day, PrivateText::value(), row), 1);
      const QString time = startTimeText(slot.startTime, language);
      line->addWidget(new StyledText(time, themetext::font(&AppTextTheme::titleSmall, std::nullopt, 700),
                                     themetext::color(&AppColorScheme::onSurface), row));
      // Number and unit are joined first and then localized as one text, so the pill measures and
      // draws the final form.
      const QString pill = ArabicNumerals::localize(
          QString::number(slot.durationMinutes) + (l10n.isEnglish() ? QStringLiteral(" Min") : QStringLiteral(" دقيقة")), language);
      line->addWidget(new PrivateSchedulePill(pill, row));
      list->addWidget(row);
      // Keeps the row's shown texts in plain form, in the order day, time, duration, one entry per
      // slot.
      rows_ << day + QStringLiteral(" | ") + time + QStringLiteral(" | ") + pill;
    }
  }
  column->addWidget(new PrivateSurface(body, {}, QMargins(16, 14, 16, 14), this));
}

void PrivateStudentFixedScheduleSection::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Day names, times and labels are fixed while building. The rebuild uses the state setup_
  // already holds and starts no new load.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) rebuild();
}

}  // namespace quorvi
