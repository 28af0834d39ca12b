/*
 * Runs the step-by-step form that adds a lesson or edits one. The answers live in the form's own
 * members; rebuild() discards the page on show and builds the current step anew from them, and the
 * callbacks of a page write back into the same members. A blank form asks for type, then
 * beneficiary or postponed lesson, then time and details, while a form opened for a known lesson,
 * student or make-up origin has just the last two steps. saveSession() checks the answers and
 * sends an event to the bloc, and onBlocState() turns the bloc's reply into a message, a conflict
 * question or the closing of the form.
 */
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_form.h"

#include "core/database/daos/session_dao.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/sessions/domain/sessions_repository.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/sessions/presentation/widgets/add_edit_session/makeup_origin_picker_step.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_details_step.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_stepper.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_target_selection_step.h"
#include "features/sessions/presentation/widgets/session_type_badge.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_type_selection_step.h"
#include "features/sessions/presentation/widgets/session_conflict_dialog.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace quorvi {

namespace {

constexpr int kSessionFormMaxWidth = 800;

// The price as typed: a whole number of 0 or more, in Western or either set
// of Arabic digits; none for anything else (blank, decimals, signs, letters).
std::optional<qint64> sessionFormWholePrice(const QString& text) {
  // Digits are converted first, so the range check below has to know Western digits alone: " ٢٥٠ "
  // becomes "250" and passes, while "-5" and "1.5" stop at their first foreign character.
  const QString digits = ArabicNumerals::toAsciiDigits(text.trimmed());
  for (const QChar c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  // An empty text has no character for the loop to reject, so it needs its own check.
  if (digits.isEmpty()) return std::nullopt;
  bool ok = false;
  const qint64 value = digits.toLongLong(&ok);
  // A row of digits too long for qint64 clears ok and is refused like any other bad input.
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The price text read as a decimal number, 0 when it is not one.
double sessionFormDecimalPrice(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

}  // namespace

QString AddEditSessionForm::stepLabel(const AppLocalizations& t, Step step) {
  switch (step) {
    case Step::type: return t.pick(u"نوع الحصة", u"Session type");
    case Step::target: return t.pick(u"المستفيد", u"Beneficiary");
    case Step::makeupOrigin: return t.pick(u"تعويض عن", u"Makeup for");
    case Step::dateTime: return t.pick(u"الوقت والمدة", u"Time and Duration");
    case Step::details: return t.pick(u"الرسوم والملاحظات", u"Fees and Notes");
  }
  return {};
}

// Builds the widgets first, then fills the members from the inputs, then subscribes and shows the
// first page. The inputs are applied from weak to strong: defaults, initial date, edited lesson,
// preset student, make-up origin. A later one overwrites what an earlier one set, so the order of
// these blocks decides which price, date and type win.
AddEditSessionForm::AddEditSessionForm(AddEditSessionInputs inputs, Dependencies deps, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("AddEditSessionForm"));
  // One id per opening: every resend of this form's new lesson is the same lesson.
  newSessionId_ = deps_.newSessionId ? deps_.newSessionId() : QUuid::createUuid().toString(QUuid::WithoutBraces);
  // A starting value for a new lesson; initialDate and then the edited lesson's own date may
  // replace it below.
  selectedDate_ = deps_.clock();

  price_ = new QLineEdit(this);
  price_->setObjectName(QStringLiteral("sessionPriceField"));
  // The three text fields are children of the form but sit in none of its layouts, so they stay
  // hidden until a details page takes them in.
  price_->hide();
  notes_ = new QPlainTextEdit(this);
  notes_->setObjectName(QStringLiteral("sessionNotesField"));
  notes_->hide();
  homework_ = new QPlainTextEdit(this);
  homework_->setObjectName(QStringLiteral("sessionHomeworkField"));
  homework_->hide();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  stepper_ = new SessionStepper(0, {}, {}, [this](int index) {
    // The stepper leads backwards only. A jump ahead would pass over steps whose answers the later
    // ones build on.
    if (index >= 0 && index < currentStep_) {
      currentStep_ = index;
      rebuild();
    }
  }, this);
  column->addWidget(stepper_);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("AddEditSessionScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // Lets the page follow the width of the scroll area, which matters because the horizontal scroll
  // bar is switched off.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget();
  auto* centre = new QHBoxLayout(inner);
  centre->setContentsMargins(16, 12, 16, 24);
  auto* holder = new QWidget(inner);
  // On a wide window the step column stops growing at this width.
  holder->setMaximumWidth(kSessionFormMaxWidth);
  stepColumn_ = new QVBoxLayout(holder);
  stepColumn_->setContentsMargins(0, 0, 0, 0);
  centre->addWidget(holder, 1);
  scroll_->setWidget(inner);
  column->addWidget(scroll_, 1);

  // Start, in this order.
  const Session* edited = inputs_.session ? &*inputs_.session : nullptr;
  price_->setText(edited && edited->sessionPrice ? QString::number(*edited->sessionPrice) : QStringLiteral("0"));
  notes_->setPlainText(edited ? edited->notes.value_or(QString()) : QString());
  homework_->setPlainText(edited ? edited->homework.value_or(QString()) : QString());
  if (inputs_.initialDate) selectedDate_ = *inputs_.initialDate;
  if (edited) {
    currentStep_ = 0;
    sessionType_ = SessionType::parse(edited->sessionType);
    selectedDate_ = edited->scheduledAt;
    const QTime at = edited->scheduledAt.time();
    // Seconds are dropped, so a lesson stored at 17:30:45 is offered, and saved again, as 17:30.
    selectedTime_ = QTime(at.hour(), at.minute());
    durationMinutes_ = edited->durationMinutes.value_or(60);
    if (sessionType_ == SessionType::makeup && edited->originSessionId && !edited->originSessionId->isEmpty()) {
      // False keeps the duration and price of the make-up itself, which were read from the edited
      // lesson just above; the origin is loaded for display.
      loadOriginForShortcut(*edited->originSessionId, false);
    }
  }
  if (inputs_.student) {
    currentStep_ = 0;
    isGroupSession_ = false;
    selectedStudent_ = inputs_.student;
    // The student's usual price replaces the text set above.
    price_->setText(QString::number(inputs_.student->sessionPrice));
  }
  if (inputs_.makeupForSessionId) {
    sessionType_ = SessionType::makeup;
    currentStep_ = 0;
    // If the origin can't be read, makeupOrigin_ stays empty and saveSession() refuses to save the
    // make-up.
    loadOriginForShortcut(*inputs_.makeupForSessionId, true);
  }

  // The bloc may be null: the form then opens as usual, is never busy, and send() does nothing.
  if (deps_.bloc != nullptr) deps_.bloc->listen(this, [this](const SessionsState&) { onBlocState(); });
  // Names of owners come from the lists once they load.
  auto refreshNames = [this] {
    // The target step is handed both cubits itself. Rebuilding it on each list change would
    // replace the page, with its search field, while it is in use.
    if (currentStep() != Step::target) rebuild();
  };
  if (deps_.groups != nullptr) deps_.groups->listen(this, [refreshNames](const GroupsState&) { refreshNames(); });
  if (deps_.students != nullptr) {
    deps_.students->listen(this, [refreshNames](const StudentsState&) { refreshNames(); });
  }
  // Must follow the input blocks above, since it reads the lessons of the final selectedDate_, and
  // must precede rebuild(), which passes that list to the time step.
  loadSessionsForDate();
  rebuild();
}

AddEditSessionForm::~AddEditSessionForm() = default;

// True when nothing fixes whom the lesson is for. An initial date alone doesn't shorten the form.
bool AddEditSessionForm::showsTypeAndTargetSteps() const {
  return !inputs_.session && !inputs_.student && !inputs_.makeupForSessionId;
}

// currentStep_ is an index into this list, so its meaning depends on the form. In both four-step
// lists the time step is 2 and details is 3; in the short list they are 0 and 1. Callbacks of the
// type, target and origin pages rely on this when they write 1 or 2 directly, so a step inserted
// here means changing those numbers too.
QList<AddEditSessionForm::Step> AddEditSessionForm::visibleSteps() const {
  if (!showsTypeAndTargetSteps()) return {Step::dateTime, Step::details};
  if (sessionType_ == SessionType::makeup) return {Step::type, Step::makeupOrigin, Step::dateTime, Step::details};
  return {Step::type, Step::target, Step::dateTime, Step::details};
}

AddEditSessionForm::Step AddEditSessionForm::currentStep() const {
  const QList<Step> steps = visibleSteps();
  // The index is clamped because the list can be shorter than the one it was set for: index 3 in a
  // two-step form gives details.
  return steps.at(std::clamp(currentStep_, 0, int(steps.size()) - 1));
}

// Gives -1 for a step the form doesn't show; moveTo() turns that into the first step.
int AddEditSessionForm::indexOf(Step step) const { return int(visibleSteps().indexOf(step)); }

void AddEditSessionForm::moveTo(Step step) {
  currentStep_ = std::max(0, indexOf(step));
  rebuild();
}

bool AddEditSessionForm::isBusy() const {
  return deps_.bloc != nullptr && std::holds_alternative<SessionsLoading>(deps_.bloc->state());
}

void AddEditSessionForm::goBack() {
  if (showsTypeAndTargetSteps() && currentStep_ > 0) {
    // The index is brought into range before stepping back, so from the last of four steps (3)
    // this leads to 2.
    currentStep_ = std::min(currentStep_, int(visibleSteps().size()) - 1) - 1;
    rebuild();
    return;
  }
  // False tells the owner that nothing was saved; onBlocState() passes true after a successful
  // write.
  if (deps_.close) deps_.close(false);
}

// The short answer shown in the stepper under a step, or nothing while the step is unanswered.
// Details have no summary.
std::optional<QString> AddEditSessionForm::stepSelection(Step step) const {
  const AppLocalizations& t = AppLocalizations::of(this);
  switch (step) {
    case Step::type: return SessionTypeBadge::label(this, sessionType_);
    case Step::target:
      if (selectedGroup_) return selectedGroup_->name;
      if (selectedStudent_) return selectedStudent_->name;
      return std::nullopt;
    case Step::makeupOrigin:
      if (makeupOrigin_) return AppDateFormatter::shortDate(t.localeName(), makeupOrigin_->scheduledAt);
      return std::nullopt;
    case Step::dateTime: {
      if (!selectedTime_) return std::nullopt;
      // selectedDate_ carries a time of day of its own, so just its date is joined with the chosen
      // time. saveSession() does the same.
      const QDateTime at(selectedDate_.date(), *selectedTime_);
      return AppDateFormatter::weekdayDate(t.localeName(), at) + ArabicNumerals::separator(t.localeName()) +
             AppDateFormatter::time(t.localeName(), at);
    }
    case Step::details: return std::nullopt;
  }
  return std::nullopt;
}

// Has to run before the old page is deleted: Qt deletes children with their parent, and the typed
// price, notes and homework would go with it. Taking the fields back also hides them until the
// next details page shows them.
void AddEditSessionForm::detachControllers() {
  // The text fields belong to the form and outlive each details page.
  for (QWidget* field : {static_cast<QWidget*>(price_), static_cast<QWidget*>(notes_),
                         static_cast<QWidget*>(homework_)}) {
    if (field->parentWidget() != this) {
      field->hide();
      field->setParent(this);
    }
  }
}

// Shows the current step from the members. The order matters: remember the focus, rescue the text
// fields, retire the old page, build the new one, give the focus back.
void AddEditSessionForm::rebuild() {
  const AppLocalizations& t = AppLocalizations::of(this);
  const QList<Step> steps = visibleSteps();
  // Choosing another type can change the list of steps, so the index is checked against the
  // present one before it is used with at().
  currentStep_ = std::clamp(currentStep_, 0, int(steps.size()) - 1);
  stepper_->setVisible(showsTypeAndTargetSteps());
  if (showsTypeAndTargetSteps()) {
    QStringList labels;
    QList<std::optional<QString>> selections;
    for (const Step s : steps) {
      labels << stepLabel(t, s);
      selections << stepSelection(s);
    }
    stepper_->setSteps(currentStep_, labels, selections);
  }
  // Read before detachControllers(), because hiding or reparenting a field takes its focus away.
  QWidget* focused = QApplication::focusWidget();
  detachControllers();
  if (stepView_) {
    stepView_->hide();
    // Deletion waits for the event loop, as rebuild() is often called from a callback of the very
    // page being replaced. Hiding it at once keeps the two pages from showing together.
    stepView_->deleteLater();
  }
  stepView_ = buildStepView(steps.at(currentStep_));
  stepColumn_->addWidget(stepView_);
  stepView_->show();
  if (focused == price_ || focused == notes_ || focused == homework_) {
    // Keeps the cursor in place when a loaded list of names rebuilds the details page while
    // someone is typing. On other pages the fields are hidden and get no focus.
    if (focused->isVisible()) focused->setFocus();
  }
}

// The owner's name when it comes from an existing lesson: the origin of a make-up first, else the
// edited lesson. For other new lessons it is empty, and the pages get the selected group or
// student instead.
std::optional<QString> AddEditSessionForm::targetName() const {
  if (makeupOrigin_) return resolveTargetName(makeupOrigin_->studentId, makeupOrigin_->groupId);
  if (inputs_.session) return resolveTargetName(inputs_.session->studentId, inputs_.session->groupId);
  return std::nullopt;
}

// A student id goes before a group id, and an empty id counts as none. If the list isn't loaded or
// lacks the id, the plain word "Student" or "Group" stands in, and the constructor's listeners
// rebuild the page when the lists change.
QString AddEditSessionForm::resolveTargetName(const std::optional<QString>& studentId,
                                              const std::optional<QString>& groupId) const {
  const AppLocalizations& t = AppLocalizations::of(this);
  if (studentId && !studentId->isEmpty()) {
    if (deps_.students != nullptr) {
      if (const StudentsLoaded* loaded = loadedStudentsOf(deps_.students->state())) {
        for (const Student& s : loaded->students) {
          if (s.id == *studentId) return s.name;
        }
      }
    }
    return t.pick(u"طالب", u"Student");
  }
  if (groupId && !groupId->isEmpty()) {
    if (deps_.groups != nullptr) {
      if (const GroupsLoaded* loaded = loadedGroupsOf(deps_.groups->state())) {
        for (const StudentGroup& g : loaded->groups) {
          if (g.id == *groupId) return g.name;
        }
      }
    }
    return t.pick(u"المجموعة", u"Group");
  }
  return {};
}

// Makes the page of a step from copies of the present answers. A page doesn't see later changes of
// the members, so its callbacks first store the answer and then call rebuild() or moveTo().
QWidget* AddEditSessionForm::buildStepView(Step step) {
  QWidget* host = stepColumn_->parentWidget();
  switch (step) {
    case Step::type:
      return new SessionTypeSelectionStep(sessionType_, [this](const QString& type) {
        sessionType_ = type;
        currentStep_ = 1;
        // Has to come before rebuild(), which hands the list of originals to the new page.
        if (type == SessionType::makeup) loadEligibleOriginals();
        rebuild();
      }, host);
    case Step::target: {
      SessionTargetSelectionStep::Inputs in;
      in.isGroupSession = isGroupSession_;
      in.searchQuery = searchQuery_;
      in.onTypeChanged = [this](bool isGroup) {
        isGroupSession_ = isGroup;
        // A choice made for one kind of target is dropped on switching to the other, so a student
        // can't linger behind a group lesson, and the search starts afresh.
        selectedStudent_.reset();
        selectedGroup_.reset();
        searchQuery_.clear();
        rebuild();
      };
      in.onSearchChanged = [this](const QString& text) {
        searchQuery_ = text;
        // Updates the page in place; a rebuild here would replace the search field at every key
        // press. The cast guards against another step being on show.
        if (auto* target = qobject_cast<SessionTargetSelectionStep*>(stepView_.data())) target->setSearchQuery(text);
      };
      in.onGroupSelected = [this](const StudentGroup& group) {
        selectedGroup_ = group;
        // Selecting an owner overwrites the price text with that owner's usual price, even if it
        // was changed by hand before.
        price_->setText(QString::number(group.sessionPrice));
        currentStep_ = 2;
        rebuild();
      };
      in.onStudentSelected = [this](const Student& student) {
        selectedStudent_ = student;
        price_->setText(QString::number(student.sessionPrice));
        currentStep_ = 2;
        rebuild();
      };
      // This step dereferences both cubits, so a form that shows it must be given them.
      return new SessionTargetSelectionStep(*deps_.groups, *deps_.students, std::move(in), host);
    }
    case Step::makeupOrigin: {
      MakeupOriginPickerStep::Inputs in;
      in.isLoading = isLoadingOriginals_;
      in.origins = eligibleOriginals_;
      for (const SessionData& row : eligibleOriginals_) {
        // Names are looked up in advance and keyed by lesson id, so the page itself needs no
        // access to the student and group lists.
        in.targetNames.insert(row.id, resolveTargetName(row.studentId, row.groupId));
      }
      in.selectedOrigin = makeupOrigin_;
      in.onOriginSelected = [this](const SessionData& row) {
        makeupOrigin_ = row;
        // A make-up takes the length of the lesson it replaces, 60 minutes when none is recorded,
        // and starts at price 0. Both can still be changed on the following pages.
        durationMinutes_ = row.durationMinutes ? int(*row.durationMinutes) : 60;
        price_->setText(QStringLiteral("0"));
        currentStep_ = 2;
        loadSessionsForDate();
        rebuild();
      };
      return new MakeupOriginPickerStep(std::move(in), host);
    }
    case Step::dateTime: {
      SessionDateTimeStep::Inputs in;
      in.isGroupSession = isGroupSession_;
      in.selectedGroup = selectedGroup_;
      in.selectedStudent = selectedStudent_;
      in.selectedDate = selectedDate_;
      in.durationMinutes = durationMinutes_;
      in.selectedTime = selectedTime_;
      in.isLoadingDaySessions = isLoadingDaySessions_;
      in.daySessions = daySessions_;
      in.editingSession = inputs_.session;
      in.targetName = targetName();
      in.onDateChanged = [this](const QDateTime& date) {
        selectedDate_ = date;
        // The day's lessons are read before the rebuild, so that the page shows the new date
        // together with its own list.
        loadSessionsForDate();
        rebuild();
      };
      in.onDurationChanged = [this](int minutes) {
        durationMinutes_ = minutes;
        loadSessionsForDate();
        rebuild();
      };
      in.onTimeSelected = [this](QTime time) {
        // Picking a time leads straight to details; onContinue serves a time that was chosen
        // earlier.
        selectedTime_ = QTime(time.hour(), time.minute());
        moveTo(Step::details);
      };
      in.onContinue = [this] {
        if (!selectedTime_) {
          const AppLocalizations& t = AppLocalizations::of(this);
          AppSnackBar::showWarning(this, t.pick(u"الرجاء اختيار وقت الحصة", u"Select the session time"));
          return;
        }
        moveTo(Step::details);
      };
      in.pickDate = deps_.pickDate;
      in.clock = deps_.clock;
      return new SessionDateTimeStep(std::move(in), host);
    }
    case Step::details: {
      SessionDetailsStep::Inputs in;
      in.isGroupSession = isGroupSession_;
      in.selectedGroup = selectedGroup_;
      in.selectedStudent = selectedStudent_;
      in.selectedDate = selectedDate_;
      in.selectedTime = selectedTime_;
      in.durationMinutes = durationMinutes_;
      // The details page works on the form's own fields, so typed text survives going back and
      // forth between steps.
      in.priceController = price_;
      in.notesController = notes_;
      in.homeworkController = homework_;
      in.onAdjustPrice = [this](int delta) { adjustPrice(delta); };
      in.onSave = [this] { saveSession(); };
      in.isEditing = inputs_.session.has_value();
      in.targetName = targetName();
      // A page built while a write is running starts with saving disabled.
      in.saveEnabled = !isBusy();
      // The origin summary above the type badge of an edited non-regular lesson.
      QWidget* summary = makeupOrigin_ ? new MakeupOriginSummary(*makeupOrigin_, host) : nullptr;
      QWidget* badge = inputs_.session && SessionType::parse(inputs_.session->sessionType) != SessionType::regular
                           ? new SessionTypeBadge(inputs_.session->sessionType, host)
                           : nullptr;
      // Four cases follow. An edited make-up whose origin was read shows summary and badge, an
      // edited emergency lesson the badge alone, a new make-up the summary alone, and a regular
      // lesson nothing, as summary is then null.
      if (summary != nullptr && badge != nullptr) {
        auto* both = new QWidget(host);
        auto* column = new QVBoxLayout(both);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        summary->setParent(both);
        badge->setParent(both);
        column->addWidget(summary);
        column->addWidget(badge, 0, Qt::AlignLeading);
        in.extraContent = both;
      } else if (badge != nullptr) {
        auto* row = new QWidget(host);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        badge->setParent(row);
        line->addWidget(badge);
        // The stretch keeps the badge at its natural width at the start of the row.
        line->addStretch(1);
        in.extraContent = row;
      } else {
        in.extraContent = summary;
      }
      return new SessionDetailsStep(std::move(in), host);
    }
  }
  return new QWidget(host);
}

// The read finishes within this call, so a rebuild() placed after it works with the new list.
void AddEditSessionForm::loadSessionsForDate() {
  isLoadingDaySessions_ = true;
  if (deps_.sessions != nullptr) {
    const Result<std::vector<Session>> day = deps_.sessions->getSessionsByDate(selectedDate_);
    // A failed read keeps the list shown before.
    if (day) daySessions_ = *day;
  }
  isLoadingDaySessions_ = false;
}

// Offers the postponed lessons that can still be made up. Without a DAO the list is empty; a
// failed read is logged and shown to the user.
void AddEditSessionForm::loadEligibleOriginals() {
  isLoadingOriginals_ = true;
  try {
    eligibleOriginals_ = deps_.sessionDao != nullptr ? deps_.sessionDao->getEligibleMakeupOriginals()
                                                     : std::vector<SessionData>{};
  } catch (const std::exception& e) {
    qWarning().noquote() << "[AddEditSession] postponed lessons not read:" << e.what();
    // A list left from an earlier visit to this step is not offered after a failed read.
    eligibleOriginals_.clear();
    const AppLocalizations& t = AppLocalizations::of(this);
    AppSnackBar::showError(this, t.pick(u"تعذر تحميل الحصص المؤجلة", u"Could not load the postponed sessions"));
  }
  isLoadingOriginals_ = false;
}

// Fetches the origin of a make-up whose id is already known, bypassing the picker. With resetPrice
// it also takes over the origin's duration and sets the price to 0, as picking it by hand would.
// When nothing is found the members stay as they were, and a failed read is just logged.
void AddEditSessionForm::loadOriginForShortcut(const QString& id, bool resetPrice) {
  std::optional<SessionData> row;
  try {
    if (deps_.sessionDao != nullptr) row = deps_.sessionDao->getSessionById(id);
  } catch (const std::exception& e) {
    qWarning().noquote() << "[AddEditSession] make-up origin not read:" << e.what();
  }
  if (!row) return;
  makeupOrigin_ = row;
  if (resetPrice) {
    durationMinutes_ = row->durationMinutes ? int(*row->durationMinutes) : 60;
    price_->setText(QStringLiteral("0"));
  }
}

// The delta has two special values: -999 sets the price to 0, and 0 restores the owner's usual
// price. Any other value is added to the typed price.
void AddEditSessionForm::adjustPrice(int delta) {
  if (delta == -999) {
    price_->setText(QStringLiteral("0"));
    return;
  }
  if (delta == 0) {
    // A make-up has no usual price to return to, so its reset gives 0.
    qint64 base = 0;
    if (sessionType_ != SessionType::makeup) {
      if (isGroupSession_ && selectedGroup_) base = selectedGroup_->sessionPrice;
      if (!isGroupSession_ && selectedStudent_) base = selectedStudent_->sessionPrice;
    }
    price_->setText(QString::number(base));
    return;
  }
  // The sum is held between 0 and 9999 and rounded to a whole number, which
  // sessionFormWholePrice() requires on saving: "20" with -50 gives 0, "9990" with 50 gives 9999,
  // and "12.5" with 10 gives 23.
  const double next = std::clamp(sessionFormDecimalPrice(price_->text()) + delta, 0.0, 9999.0);
  price_->setText(QString::number(qRound64(next)));
}

// Checks the answers in turn and stops at the first that fails, with a message. The code after the
// checks relies on them: it dereferences the time, the price and, for a make-up, the origin.
void AddEditSessionForm::saveSession() {
  const AppLocalizations& t = AppLocalizations::of(this);
  // One write at a time: a second press while the first runs sends nothing.
  if (isBusy()) return;
  if (!selectedTime_) {
    AppSnackBar::showWarning(this, t.pick(u"الرجاء اختيار وقت الحصة", u"Select the session time"));
    return;
  }
  if (sessionType_ == SessionType::makeup && !makeupOrigin_) {
    AppSnackBar::showWarning(this, t.pick(u"اختر الحصة التي تريد تعويضها", u"Select the session you want to make up for"));
    return;
  }
  const std::optional<qint64> price = sessionFormWholePrice(price_->text());
  if (!price) {
    AppSnackBar::showWarning(this, t.pick(u"اكتب سعر الحصة رقماً صحيحاً (صفر أو أكثر)",
                                          u"Enter the session price as a whole number (0 or more)"));
    return;
  }
  const bool editing = inputs_.session.has_value();
  // Asked for new make-ups alone; an edited one would find itself as the existing make-up of its
  // origin.
  if (!editing && sessionType_ == SessionType::makeup) {
    std::optional<SessionData> existing;
    try {
      if (deps_.sessionDao != nullptr) existing = deps_.sessionDao->getActiveMakeupForOrigin(makeupOrigin_->id);
    } catch (const std::exception& e) {
      // More than one make-up already stands for this lesson.
      AppSnackBar::showError(this, QString::fromUtf8(e.what()));
      return;
    }
    if (existing) {
      showDuplicateMakeupDialog(*existing);
      return;
    }
  }
  const QDateTime start(selectedDate_.date(), *selectedTime_);
  if (editing) {
    // An edit names these five fields and leaves the rest to the lesson it copies. The form offers
    // no way to change type or owner here, as its first two steps are hidden.
    Session::Changes changes;
    changes.scheduledAt = start;
    changes.durationMinutes = durationMinutes_;
    changes.sessionPrice = *price;
    changes.notes = notes_->toPlainText();
    changes.homework = homework_->toPlainText();
    send(inputs_.session->copyWith(changes), false, true);
    return;
  }
  Session session;
  session.id = newSessionId_;
  session.scheduledAt = start;
  session.durationMinutes = durationMinutes_;
  session.status = SessionStatus::kScheduled;
  session.sessionPrice = *price;
  session.homework = homework_->toPlainText();
  session.notes = notes_->toPlainText();
  session.isRecurring = false;
  if (sessionType_ == SessionType::makeup) {
    // Owner, subject, currency and billing come from the lesson being made up for, so the make-up
    // is billed like it, whatever was chosen on the target step before.
    session.studentId = makeupOrigin_->studentId;
    session.groupId = makeupOrigin_->groupId;
    session.subjectId = makeupOrigin_->subjectId;
    session.currency = makeupOrigin_->currency;
    session.billingType = makeupOrigin_->billingType;
    session.sessionType = SessionType::makeup;
    session.originSessionId = makeupOrigin_->id;
  } else {
    // The lesson is billed in its owner's currency.
    if (isGroupSession_) {
      session.groupId = selectedGroup_ ? std::optional<QString>(selectedGroup_->id) : std::nullopt;
      session.billingType = selectedGroup_ ? std::optional<QString>(selectedGroup_->paymentType) : std::nullopt;
      session.currency = selectedGroup_ ? selectedGroup_->currency : QStringLiteral("EGP");
    } else {
      session.studentId = selectedStudent_ ? std::optional<QString>(selectedStudent_->id) : std::nullopt;
      session.billingType = selectedStudent_ ? std::optional<QString>(selectedStudent_->paymentType) : std::nullopt;
      session.currency = selectedStudent_ ? selectedStudent_->currency : QStringLiteral("EGP");
    }
    session.sessionType = sessionType_;
  }
  send(session, false, false);
}

// The first attempt asks for the conflict check. It is skipped when the user has agreed to the
// conflicts and the same lesson is sent again.
void AddEditSessionForm::send(const Session& session, bool skipConflictCheck, bool isUpdate) {
  if (deps_.bloc == nullptr) return;
  if (isUpdate) {
    deps_.bloc->add(UpdateSessionEvent{session, skipConflictCheck});
  } else {
    deps_.bloc->add(AddNewSession{session, skipConflictCheck});
  }
}

void AddEditSessionForm::onBlocState() {
  // The save button exists on the details page alone; on other steps the cast gives null and there
  // is no spinner to switch.
  if (auto* details = qobject_cast<SessionDetailsStep*>(stepView_.data())) {
    details->saveButton()->setLoading(isBusy());
  }
  const SessionsState& state = deps_.bloc->state();
  QPointer<AddEditSessionForm> self(this);
  if (const auto* success = std::get_if<SessionActionSuccess>(&state)) {
    // Copied because the call below runs later, when the bloc may have moved on to another state.
    const QString message = success->message;
    // Leave after the state holder has finished its own work.
    QMetaObject::invokeMethod(
        this,
        [self, message] {
          if (!self) return;
          // Both callbacks are copied out first: close may destroy the form, and its members could
          // not be read for the success message afterwards.
          auto close = self->deps_.close;
          auto show = self->deps_.showSuccess;
          if (close) close(true);
          if (show) show(message);
        },
        Qt::QueuedConnection);
  } else if (const auto* error = std::get_if<SessionsError>(&state)) {
    AppSnackBar::showError(this, error->message);
  } else if (const auto* warning = std::get_if<SessionConflictWarning>(&state)) {
    // A copy, as the answer to the dialog comes later. The lesson sent again is the one asked
    // about, not whatever the form holds by then.
    const SessionConflictWarning asked = *warning;
    SessionConflictDialog::show(this, asked.conflicts, asked.session).then(this, [self, asked](bool yes) {
      if (!yes || !self) return;
      self->send(asked.session, true, asked.isUpdate);
    });
  }
}

// Tells that the origin already has a make-up and offers to open it. The lesson is read again by
// id on agreement, since the row at hand is a database record and openForEdit gets a Session.
void AddEditSessionForm::showDuplicateMakeupDialog(const SessionData& existing) {
  const AppLocalizations& t = AppLocalizations::of(this);
  QPointer<AddEditSessionForm> self(this);
  const QString id = existing.id;
  ConfirmationDialog::show(this, t.pick(u"توجد حصة تعويضية بالفعل", u"A makeup session already exists"),
                           t.pick(u"تم بالفعل إنشاء حصة تعويضية لهذه الحصة.",
                                  u"A makeup session was already created for this session."),
                           {}, t.pick(u"عرض الحصة", u"View session"))
      .then(this, [self, id](bool view) {
        if (!view || !self || self->deps_.sessions == nullptr) return;
        const Result<std::optional<Session>> found = self->deps_.sessions->getSessionById(id);
        // The result has two layers: a failed read is reported, while a successful read that finds
        // no lesson ends quietly.
        if (!found || !*found) {
          if (!found) AppSnackBar::showError(self, found.error().message());
          return;
        }
        if (self->deps_.openForEdit) self->deps_.openForEdit(**found);
      });
}

}  // namespace quorvi
