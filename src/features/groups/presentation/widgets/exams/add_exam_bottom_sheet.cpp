/*
 * Builds the form for a new exam, checks its input and hands the result to ExamsCubit. The
 * constructor lays out the fields and queues loadEligibleSessions, which fills linkable_ and ends
 * the loading state. refreshLinkField then derives the whole link area from loading_, linkable_
 * and linkOn_, so it has to run after any of them changes. submit validates in the order name,
 * total, lesson, stops at the first problem with a message, and otherwise creates the exam and
 * closes. closing_ is set once and makes later submit and close calls do nothing.
 */
#include "features/groups/presentation/widgets/exams/add_exam_bottom_sheet.h"

#include "core/utils/arabic_numerals.h"
#include "core/database/app_database.h"
#include "core/database/daos/exams_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_properties.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/page_loading.h"
#include "features/groups/presentation/bloc/exams_cubit.h"
#include "features/groups/presentation/widgets/exams/exam_kit.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

StyledText* addExamLabel(const QString& text, QWidget* parent) {
  return new StyledText(text, themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 600),
                        themetext::color(&AppColorScheme::onSurface), parent);
}

// Takes over a field made without a parent: the box becomes its owner, and the box belongs to
// parent. Buttons keep their own text as the spoken name, and a name that is already set is kept.
QWidget* addExamLabelled(const QString& label, QWidget* field, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(addExamLabel(label, box));
  // The label is drawn beside the field: a screen reader says it for it.
  if (!qobject_cast<QAbstractButton*>(field) && field->accessibleName().isEmpty()) field->setAccessibleName(label);
  field->setParent(box);
  column->addWidget(field);
  return box;
}

}  // namespace

AddExamBottomSheet::Sources AddExamBottomSheet::Sources::fromContainer() {
  Sources s;
  // Without a registered database both reads stay empty while pickDate and clock keep their
  // defaults. The sheet then still works, but its link area stays in the loading state.
  if (!sl().isRegistered<AppDatabase>()) return s;
  auto database = sl().getShared<AppDatabase>();
  // Both lambdas capture the database handle by value, so they remain usable after this function
  // returns.
  s.lessonsOf = [database](const QString& groupId) { return database->sessionDao().getSessionsByGroup(groupId); };
  s.examsOf = [database](const QString& groupId) { return database->examsDao().getExamsByGroupId(groupId); };
  return s;
}

// Gathers the lesson ids that exams already use, drops those lessons and sorts the rest. With
// lessons A on 1 May, B on 3 May and C on 2 May, and an exam linked to B, the result is C, A.
// Lessons with the same start keep their incoming order.
std::vector<SessionData> AddExamBottomSheet::linkableLessons(std::vector<SessionData> lessons,
                                                             const std::vector<ExamData>& exams) {
  QSet<QString> linked;
  for (const ExamData& e : exams)
    if (e.sessionId) linked.insert(*e.sessionId);
  std::erase_if(lessons, [&](const SessionData& s) { return linked.contains(s.id); });
  std::stable_sort(lessons.begin(), lessons.end(),
                   [](const SessionData& a, const SessionData& b) { return a.scheduledAt > b.scheduledAt; });
  return lessons;
}

QString AddExamBottomSheet::lessonLabel(const SessionData& lesson, QStringView languageCode) {
  return AppDateFormatter::weekdayDate(languageCode, lesson.scheduledAt) + ArabicNumerals::separator(languageCode) +
         AppDateFormatter::time(languageCode, lesson.scheduledAt);
}

AddExamBottomSheet::AddExamBottomSheet(QString groupId, std::shared_ptr<ExamsCubit> exams, Sources sources,
                                       QWidget* parent)
    : QWidget(parent), groupId_(std::move(groupId)), exams_(std::move(exams)), sources_(std::move(sources)) {
  setObjectName(QStringLiteral("add-exam-sheet"));
  // Until a day is picked, the exam carries the current time of day as well as the date, although
  // the button shows only the date.
  date_ = sources_.clock ? sources_.clock() : QDateTime::currentDateTime();
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 20);
  column->setSpacing(14);
  auto* title = new StyledText(l10n.pick(u"إضافة امتحان جديد", u"Add new exam"),
                               themetext::font(&AppTextTheme::titleMedium, 20, 700),
                               themetext::color(&AppColorScheme::onSurface), this);
  column->addWidget(title);

  name_ = new QLineEdit;
  name_->setObjectName(QStringLiteral("add-exam-name"));
  name_->setPlaceholderText(l10n.pick(u"مثال: اختبار الباب الأول", u"e.g. Unit 1 test"));
  column->addWidget(addExamLabelled(l10n.pick(u"اسم الامتحان", u"Exam name"), name_, this));

  auto* pair = new QHBoxLayout;
  pair->setSpacing(12);
  total_ = new QLineEdit;
  total_->setObjectName(QStringLiteral("add-exam-total"));
  total_->setPlaceholderText(l10n.pick(u"مثال: 20", u"e.g. 20"));
  total_->setInputMethodHints(Qt::ImhDigitsOnly);
  pair->addWidget(addExamLabelled(l10n.pick(u"الدرجة النهائية", u"Total score"), total_, this), 1);
  dateBox_ = new QPushButton;
  dateBox_->setObjectName(QStringLiteral("add-exam-date"));
  // Keeps the digits of the date and the icon after them in the same order in a right-to-left
  // layout.
  dateBox_->setLayoutDirection(Qt::LeftToRight);
  dateBox_->setText(date_.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("   \U0001F4C5"));
  dateBox_->setMinimumHeight(44);
  connect(dateBox_, &QPushButton::clicked, this, [this] { pickDate(); });
  pair->addWidget(addExamLabelled(l10n.pick(u"التاريخ", u"Date"), dateBox_, this), 1);
  column->addLayout(pair);
  // Enter in the name field moves on to the total instead of submitting.
  connect(name_, &QLineEdit::returnPressed, total_, [this] { total_->setFocus(); });

  auto* linkBox = new ExamSurface(QMargins(14, 10, 14, 12));
  auto* switchRow = new QHBoxLayout;
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(addExamLabel(l10n.pick(u"ربط الامتحان بحصة", u"Link exam to a session"), linkBox));
  linkSubtitle_ = new StyledText({}, themetext::font(&AppTextTheme::bodySmall),
                                 themetext::color(&AppColorScheme::onSurfaceVariant), linkBox);
  linkSubtitle_->setObjectName(QStringLiteral("add-exam-link-subtitle"));
  linkSubtitle_->setMaxLines(2);
  texts->addWidget(linkSubtitle_);
  switchRow->addLayout(texts, 1);
  link_ = new QCheckBox(linkBox);
  link_->setObjectName(QStringLiteral("add-exam-link"));
  link_->setAccessibleName(l10n.pick(u"ربط الامتحان بحصة", u"Link exam to a session"));
  link_->setProperty(themeprop::kCheckStyle, QString::fromLatin1(themeprop::kSwitch));
  // Runs for the user's toggles only, as refreshLinkField blocks the signal when it sets the box
  // itself. Switching off forgets the chosen lesson, so switching on again asks for a new choice.
  connect(link_, &QCheckBox::toggled, this, [this](bool on) {
    const bool available = !loading_ && !linkable_.empty();
    if (!available) return;
    linkOn_ = on;
    if (!on) chosen_.reset();
    refreshLinkField();
  });
  switchRow->addWidget(link_, 0, Qt::AlignVCenter);
  linkBox->body()->addLayout(switchRow);
  lessons_ = new QComboBox(linkBox);
  lessons_->setObjectName(QStringLiteral("add-exam-lesson"));
  lessons_->setPlaceholderText(l10n.pick(u"اختر الحصة", u"Choose the session"));
  // activated reports the user's choices, not setCurrentIndex calls, so resetting the list never
  // writes chosen_. The index is valid for linkable_ because the entries are added in that order.
  connect(lessons_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < int(linkable_.size())) chosen_ = linkable_[std::size_t(index)].id;
  });
  linkBox->body()->addWidget(lessons_);
  column->addWidget(linkBox);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  auto* cancel = new AppButton(l10n.pick(u"إلغاء", u"Cancel"), AppButtonVariant::outlined, AppButtonSize::lg, this);
  cancel->setObjectName(QStringLiteral("add-exam-cancel"));
  cancel->setOnPressed([this] { close(); });
  auto* save = new AppButton(l10n.pick(u"حفظ الامتحان", u"Save exam"), AppButtonVariant::primary, AppButtonSize::lg, this);
  save->setObjectName(QStringLiteral("add-exam-save"));
  save->setOnPressed([this] { submit(); });
  cancel->setFullWidth(true);
  save->setFullWidth(true);
  buttons->addWidget(cancel, 1);
  buttons->addWidget(save, 2);
  column->addLayout(buttons);
  refreshLinkField();
  // Waiting for the event loop lets the sheet be built and opened before the reads run. With this
  // as the context, the call is dropped if the sheet is destroyed first.
  QTimer::singleShot(0, this, [this] { loadEligibleSessions(); });
}

AddExamBottomSheet::~AddExamBottomSheet() = default;

AppBottomSheet* AddExamBottomSheet::open(QWidget* context, const QString& groupId, std::shared_ptr<ExamsCubit> exams,
                                         Sources sources) {
  auto* sheet = new AddExamBottomSheet(groupId, std::move(exams), std::move(sources), context);
  AppBottomSheet::Options options;
  options.maxHeightFactor = 1.0;
  options.maxWidth = 640;
  options.showDragHandle = true;
  return AppBottomSheet::show(context, sheet, options);
}

// Focus is requested one event loop turn after the show event, once the showing has been dealt
// with. The timer is tied to name_ and cannot outlive it.
void AddExamBottomSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QTimer::singleShot(0, name_, [f = QPointer<QLineEdit>(name_)] {
    if (f) f->setFocus();
  });
}

// After a successful load loading_ is false and further calls return at once, so linkable_ is
// filled only once. After a failure loading_ is still true, and calling again retries.
void AddExamBottomSheet::loadEligibleSessions() {
  if (!loading_) return;
  // A failed read keeps the field loading: the exam can still be saved unlinked.
  try {
    if (!sources_.lessonsOf || !sources_.examsOf) return;
    auto lessons = sources_.lessonsOf(groupId_);
    auto exams = sources_.examsOf(groupId_);
    linkable_ = linkableLessons(std::move(lessons), exams);
  } catch (...) {
    return;
  }
  // Cleared only once linkable_ is complete, since a false loading_ with an empty list is shown as
  // no sessions being available.
  loading_ = false;
  refreshLinkField();
}

QString AddExamBottomSheet::linkSubtitle() const { return linkSubtitle_->text(); }

void AddExamBottomSheet::refreshLinkField() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const bool available = !loading_ && !linkable_.empty();
  setPageLoading(this, loading_);
  if (loading_) {
    linkSubtitle_->setText(l10n.pick(u"جارٍ تحميل الحصص...", u"Loading sessions..."));
  } else if (linkable_.empty()) {
    linkSubtitle_->setText(l10n.pick(u"لا توجد حصص متاحة للربط بها", u"No sessions available to link"));
  } else {
    linkSubtitle_->setText(l10n.pick(u"درجات الطلاب في هذا الامتحان ستتبع حضور هذه الحصة تلقائيًا",
                                     u"Students' presence in this exam will automatically follow that session's attendance"));
  }
  link_->setEnabled(available);
  {
    // Without the blocker, setChecked could fire toggled, whose handler changes linkOn_ and calls
    // this method again.
    const QSignalBlocker block(link_);
    link_->setChecked(linkOn_ && available);
  }
  const bool shown = linkOn_ && available;
  // Fills the list when it is first shown and leaves it alone afterwards, which preserves the
  // user's selection. With 3 lessons, the first switch-on finds 0 entries and adds 3; a later
  // refresh finds 3 and skips this. Comparing counts is enough because linkable_ does not change
  // after loading.
  if (shown && lessons_->count() != int(linkable_.size())) {
    lessons_->clear();
    for (const SessionData& s : linkable_) lessons_->addItem(lessonLabel(s, l10n.localeName()));
    // No entry is current at first, so the placeholder is visible and the list agrees with an
    // empty chosen_.
    lessons_->setCurrentIndex(-1);
  }
  if (!shown) lessons_->setCurrentIndex(-1);
  lessons_->setVisible(shown);
}

// Offers days from 1 January 2020 to 1 January 2030, starting at the current choice. A picked day
// replaces date_ with the start of that day, dropping the time of day set on construction. The
// guarded pointer covers an answer that comes after the sheet is gone.
void AddExamBottomSheet::pickDate() {
  if (!sources_.pickDate) return;
  QPointer<AddExamBottomSheet> self(this);
  sources_.pickDate(this, date_.date(), QDate(2020, 1, 1), QDate(2030, 1, 1), [self](QDate day) {
    if (!self) return;
    self->date_ = day.startOfDay();
    self->dateBox_->setText(self->date_.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("   \U0001F4C5"));
  });
}

void AddExamBottomSheet::submit() {
  // A second tap on Save while the sheet is closing would otherwise create the exam twice.
  if (closing_) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString name = name_->text().trimmed();
  bool whole = false;
  // toInt accepts whole numbers only: "20" gives 20, while "20.5", an empty text or a number too
  // large for int leaves whole false and leads to the message below.
  const int total = sanitizeExamNumberInput(total_->text()).toInt(&whole);
  if (name.isEmpty()) {
    AppSnackBar::showInfo(this, l10n.pick(u"يرجى إدخال اسم الامتحان", u"Please enter the exam name"));
    return;
  }
  if (!whole || total <= 0) {
    AppSnackBar::showInfo(this, l10n.pick(u"يرجى إدخال درجة نهائية صحيحة", u"Please enter a valid total score"));
    return;
  }
  // The switch counts only while there are loaded lessons to choose from; in every other case the
  // exam is saved without a link.
  const bool linked = linkOn_ && !loading_ && !linkable_.empty();
  if (linked && !chosen_) {
    AppSnackBar::showInfo(this, l10n.pick(u"يرجى اختيار الحصة", u"Please choose a session"));
    return;
  }
  // Without a cubit nothing is created, yet the sheet still closes.
  if (exams_) exams_->createExam(date_, groupId_, total, name, linked ? chosen_ : std::nullopt);
  close();
}

// Shared by Cancel and submit. If no enclosing bottom sheet could be closed, as when the widget is
// used on its own, it just hides itself.
void AddExamBottomSheet::close() {
  if (closing_) return;
  closing_ = true;
  if (!AppBottomSheet::closeEnclosing(this)) hide();
}

}  // namespace quorvi
