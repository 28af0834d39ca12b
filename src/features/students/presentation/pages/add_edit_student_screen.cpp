/*
 * Runs the form that adds or edits a student. The constructor copies the stored student, or the
 * defaults for a new one, into members; the sections report changes through signals, the handlers
 * update the members, and syncSections pushes them back, while rebuildHero and rebuildSteps redraw
 * the frame around them. Weekly lesson times live in the setup cubit instead and come back through
 * onSetupState. A save passes validation and a chain of questions that ends in handOver; its
 * outcome also arrives in onSetupState, which closes the page, asks about a conflict or shows the
 * failure.
 */
#include "features/students/presentation/pages/add_edit_student_screen.h"

#include "core/widgets/forms/form_limits.h"
#include "core/router/route_navigation.h"
#include "core/widgets/forms/reveal_field.h"
#include "features/students/presentation/widgets/form/add_student_text_field.h"
#include "core/database/app_database.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/database_connection.h"
#include "core/di/async_support.h"
#include "core/access/workspace_session_service.h"
#include "core/di/service_locator.h"
#include "features/students/student_form_services.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/phone_number_normalizer.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/icons/material_icon.h"
#include "features/billing/domain/private_billing_model_timeline.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/schedule/presentation/widgets/recurring_conflict_dialog.h"
#include "features/students/domain/student_schedule_setup_failure.h"
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/widgets/form/add_student_barcode_section.h"
#include "features/students/presentation/widgets/form/add_student_basic_info_section.h"
#include "features/students/presentation/widgets/form/add_student_contact_section.h"
#include "features/students/presentation/widgets/form/add_student_form_texts.h"
#include "features/students/presentation/widgets/form/add_student_group_section.h"
#include "features/students/presentation/widgets/form/add_student_payment_section.h"
#include "features/students/presentation/widgets/form/add_student_save_button.h"
#include "features/students/presentation/widgets/form/private_billing_start_editor.h"
#include "features/students/presentation/widgets/form/private_student_schedule_section.h"
#include "features/students/presentation/widgets/form/student_teaching_mode_section.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSettings>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace quorvi {

namespace {


// The "qr_code" glyph of the Material icon font.
constexpr MaterialIcon kStudentFormQrCodeIcon{0xef6b, MaterialIconStyle::filled};

/// The billing models the form offers for a stored one.
QString studentFormEditablePaymentType(const QString& stored) {
  // Three stored values share one choice in the form, so a student stored with either of the two
  // literal names is shown, and saved again, as kSpecificSessions. A value matched by neither test
  // ends up as per session.
  if (stored == student_values::kSpecificSessions || stored == u"prepaid_session_package" || stored == u"postpaid_session_cycle")
    return student_values::kSpecificSessions;
  if (stored == student_values::kMonthly) return student_values::kMonthly;
  return student_values::kPerSession;
}

/// A whole number, or none.
std::optional<qint64> studentFormWholeNumber(const QString& text) {
  // The whole trimmed text must be a number: " 150 " gives 150, while "12.5", "12a" and an empty
  // field give none. Callers choose what none means, mostly 0.
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

/// The hero's avatar sits in a white ring.
class StudentFormAvatarRing final : public QWidget {
public:
  StudentFormAvatarRing() {
    auto* box = new QHBoxLayout(this);
    // The margins keep the child 3 pixels away from the edge, which is the part of the painted
    // ellipse that stays visible as a ring.
    box->setContentsMargins(3, 3, 3, 3);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, int(0.92 * 255)));
    p.drawEllipse(rect());
  }
};

QFuture<bool> studentFormDefaultConfirm(QWidget* context, const QString& title, const QString& message,
                                        const QString& cancelLabel, const QString& confirmLabel) {
  return ConfirmationDialog::show(context, title, message, cancelLabel, confirmLabel);
}

}  // namespace

AddEditStudentScreen::Dependencies AddEditStudentScreen::Dependencies::fromContainer(
    std::function<bool(std::any)> close) {
  ServiceLocator& locator = sl();
  Dependencies deps;
  deps.students = &locator.get<StudentsCubit>();
  deps.groups = &locator.get<GroupsCubit>();
  deps.setup = createStudentScheduleSetupCubit();
  deps.settings = &locator.get<QSettings>();
  if (locator.isRegistered<AppDatabase>()) {
    // The price is read when the callback is called, not here; buildSections calls it for a new
    // student and skips it for an edited one. The capture keeps its own handle on the database for
    // that later call.
    deps.defaultSessionPrice = [database = locator.getShared<AppDatabase>()]() -> qint64 {
      try {
        return database->connection().dao<TeacherDao>().defaultSessionPrice();
      } catch (const std::exception& e) {
        // The form still opens; its price starts at 0 as with no profile.
        qWarning().noquote() << "[StudentForm] defaultPriceRead=failed error=" << e.what();
        return 0;
      }
    };
  }
  deps.close = std::move(close);
  // This may be null: lacksSessionsRight then skips its check and leaves any refusal to the save
  // itself.
  deps.session = registeredScopeService<WorkspaceSessionService>();
  return deps;
}

// The order matters here: defaults for the dependencies come first, then the members, then the
// sections built from them, and the listeners and loads last, since their states call methods that
// touch the sections and the save button.
AddEditStudentScreen::AddEditStudentScreen(Arguments arguments, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), original_(std::move(arguments.student)),
      presetGroupId_(std::move(arguments.groupId)) {
  setObjectName(QStringLiteral("AddEditStudentScreen"));
  // The cubit moves out of deps_, so from here on it is reached through setup_ alone; deps_.setup
  // no longer holds it.
  setup_ = std::move(deps_.setup);
  if (!deps_.confirm) deps_.confirm = studentFormDefaultConfirm;
  if (!deps_.conflicts) deps_.conflicts = [](QWidget* context, const RecurringConflictCheckResult& result) {
    return RecurringConflictDialog::show(context, result);
  };
  if (!deps_.newStudentId)
    deps_.newStudentId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
  if (!deps_.newStudentCode) deps_.newStudentCode = &AddEditStudentScreen::generateRandomCode;

  // The id is made once per opening, so a save tried again never makes a
  // second student.
  studentId_ = original_ ? original_->id : deps_.newStudentId();
  // A stored code is kept as it is. A new student, or a stored one whose code is missing or empty,
  // gets a fresh code that buildStudent later writes.
  studentCode_ = original_ && original_->code && !original_->code->isEmpty() ? *original_->code : deps_.newStudentCode();
  if (original_) {
    const Student& s = *original_;
    hasPrivateEnrollment_ = hasPrivateEnrollment(s);
    selectedGroupIds_ = s.groupIds;
    // A student who is edited from a group's page gets that group added to the existing ones,
    // without a duplicate if already a member.
    if (presetGroupId_ && !selectedGroupIds_.contains(*presetGroupId_)) selectedGroupIds_ << *presetGroupId_;
    for (auto it = s.groupEnrollments.cbegin(); it != s.groupEnrollments.cend(); ++it)
      groupEnrollments_.insert(it.key(), *it);
    selectedGrade_ = s.grade;
    // The stored moment is turned into a local calendar day, because the start editor and the
    // preview work with dates. With no stored start the form proposes today.
    privateStartDate_ = s.startDate ? s.startDate->toLocalTime().date() : today();
    paymentType_ = studentFormEditablePaymentType(s.paymentType);
    sessionCycleCollectionTiming_ = s.sessionCycleCollectionTiming;
    autoRenewSessionCycle_ = s.autoRenewSessionCycle;
    currency_ = s.currency;
    billingAdjustment_ = s.billingAdjustment;
    discountType_ = s.discountType;
  } else {
    // Opened from a group, a new student starts as a group member without private lessons; opened
    // without one, the student starts with private lessons and no group.
    hasPrivateEnrollment_ = !presetGroupId_.has_value();
    if (presetGroupId_) selectedGroupIds_ << *presetGroupId_;
    privateStartDate_ = today();
    paymentType_ = student_values::kPerSession;
    currency_ = QStringLiteral("EGP");
    billingAdjustment_ = student_values::kStandard;
  }
  hasGroupEnrollment_ = !selectedGroupIds_.isEmpty();
  // Keeps the rule that each selected group has an enrollment entry. Groups without a stored one
  // start today with reportsOnly; existing entries are left alone, so stored start dates survive.
  for (const QString& id : selectedGroupIds_)
    if (!groupEnrollments_.contains(id))
      groupEnrollments_.insert(id, GroupEnrollment{id, today().startOfDay(), HistoricalBillingChoice::reportsOnly});

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* bar = new QWidget(this);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(12, 10, 16, 6);
  QPointer<AddEditStudentScreen> self(this);
  auto* back = new AppBackButton([self] {
    // Closing with an empty std::any tells the opener that nothing was saved, in contrast to the
    // true sent after a save. While leaving_ is set the page is already closing, so the press is
    // ignored.
    if (self && !self->leaving_ && self->deps_.close) self->deps_.close({});
  }, bar, 22);
  back->setObjectName(QStringLiteral("AddEditStudentBack"));
  setPageBackButton(back);
  barRow->addWidget(back);
  title_ = new QLabel(original_ ? pick(u"تعديل بيانات الطالب", u"Edit student details")
                                : pick(u"إضافة طالب جديد", u"Add new student"),
                      bar);
  title_->setAlignment(Qt::AlignCenter);
  title_->setFont(AppTheme::current().textTheme.titleLarge.withWeight(QFont::Bold).font());
  barRow->addWidget(title_, 1);
  barRow->addSpacing(34);
  outer->addWidget(bar);

  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll_);
  body->setMaximumWidth(FormSaveBar::kMaxContentWidth);
  auto* centre = new QWidget(scroll_);
  auto* centreRow = new QHBoxLayout(centre);
  centreRow->setContentsMargins(0, 0, 0, 0);
  centreRow->addWidget(body);
  column_ = new QVBoxLayout(body);
  column_->setContentsMargins(16, 8, 16, 24);
  column_->setSpacing(14);
  // The holder keeps the hero's place at the top of the column while rebuildHero swaps the card
  // inside it.
  heroHolder_ = new QWidget(body);
  auto* heroColumn = new QVBoxLayout(heroHolder_);
  heroColumn->setContentsMargins(0, 0, 0, 0);
  column_->addWidget(heroHolder_);
  // This stretch has to stay the last item of the column: rebuildSteps inserts its cards just
  // before it.
  column_->addStretch(1);
  scroll_->setWidget(centre);
  outer->addWidget(scroll_, 1);

  saveButton_ = new AddStudentSaveButton(original_.has_value(), true, deps_.students);
  connect(saveButton_, &AddStudentSaveButton::saveRequested, this, [this] { saveStudent(); });
  outer->addWidget(new FormSaveBar(saveButton_, {}, this));

  // The sections come first: rebuildHero reads the name field made there, and rebuildSteps wraps
  // the sections in cards.
  buildSections();
  rebuildHero();
  rebuildSteps();

  // Listening starts before load or initializeNew below, so the states they produce reach the form
  // and can release the save button.
  setup_->listen(this, [this](const StudentScheduleSetupState& state) { onSetupState(state); });
  if (deps_.groups) {
    deps_.groups->listen(this, [this](const GroupsState& state) { onGroupsState(state); });
    deps_.groups->loadGroups();
    // Groups may already be loaded from earlier use of the shared cubit, so its present state is
    // applied by hand rather than waiting for the next change.
    onGroupsState(deps_.groups->state());
  }
  if (original_) {
    setup_->load(original_->id);
  } else {
    setup_->initializeNew();
  }
}

// The setup cubit was handed to this screen and is closed with it; the students and groups cubits
// come from the locator and are left running.
AddEditStudentScreen::~AddEditStudentScreen() { setup_->close(); }

// The day is taken in local time. With a clock at 22:30 UTC and a local offset of three hours,
// today is already the next date.
QDate AddEditStudentScreen::today() const { return deps_.clock().toLocalTime().date(); }

bool AddEditStudentScreen::english() const { return AppLocalizations::of(this).isEnglish(); }

QString AddEditStudentScreen::pick(QStringView arabic, QStringView englishText) const {
  return AppLocalizations::of(this).pick(arabic, englishText);
}

QString AddEditStudentScreen::title() const { return title_->text(); }

// Draws eight digits, each from 0 to 9, and joins them as text, so leading zeros are part of the
// code: 0, 0, 4, 7, 1, 9, 3, 2 gives "00471932".
QString AddEditStudentScreen::generateRandomCode() {
  QString code;
  for (int i = 0; i < 8; ++i) code += QChar(u'0' + int(QRandomGenerator::system()->bounded(10)));
  return code;
}

// Makes the line edits first, because several sections are built around them, then the sections
// and their signals. It runs once; later changes of layout reuse the same sections, which keeps
// typed text. The members set by the constructor and setup_ must be ready before it is called.
void AddEditStudentScreen::buildSections() {
  const Student* s = original_ ? &*original_ : nullptr;
  auto field = [this](const QString& text, const char* objectName) {
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(QLatin1String(objectName));
    return edit;
  };
  name_ = field(s ? s->name : QString(), "studentName");
  phone_ = field(s ? s->phone.value_or(QString()) : QString(), "studentPhone");
  parentName_ = field(s ? s->parentName.value_or(QString()) : QString(), "studentParentName");
  parentPhone_ = field(s ? s->parentPhone.value_or(QString()) : QString(), "studentParentPhone");
  // A new student starts with the teacher's default lesson price.
  const qint64 defaultPrice = !s && deps_.defaultSessionPrice ? deps_.defaultSessionPrice() : 0;
  price_ = field(QString::number(s ? s->sessionPrice : defaultPrice), "studentPrice");
  // A missing session count shows as an empty field rather than 0, and billingConfigWarning
  // compares against the same empty text.
  sessionsPerCycle_ = field(s && s->sessionsPerBillingCycle ? QString::number(*s->sessionsPerBillingCycle) : QString(),
                            "private-session-cycle-target-field");
  // A stored discount of 0 shows as an empty field. billingPolicyChanged reads empty as 0 again,
  // so opening and saving unchanged does not count as a new policy.
  discountValue_ = field(s && s->discountValue > 0 ? QString::number(s->discountValue) : QString(), "discountValue");
  reason_ = field(s ? s->billingAdjustmentReason.value_or(QString()) : QString(), "discountReason");
  form_limits::limitName(name_);
  form_limits::limitName(parentName_);
  form_limits::limitPrice(price_);

  basic_ = new AddStudentBasicInfoSection(name_, selectedGrade_, this);
  connect(basic_, &AddStudentBasicInfoSection::gradeChosen, this, [this](const QString& grade) {
    selectedGrade_ = grade;
    rebuildHero();
    syncSections();
  });
  connect(name_, &QLineEdit::textChanged, this, [this] {
    const QString name = name_->text().trimmed();
    // The hero is made again only when the name changes between empty and not empty, since that
    // adds or removes the avatar. Typing "Al" after "A" just updates the title and the avatar in
    // place; clearing the field rebuilds the card.
    if (name.isEmpty() != (heroAvatar_ == nullptr)) {
      rebuildHero();
    } else {
      hero_->setTitle(name.isEmpty() ? pick(u"طالب جديد", u"New student") : name);
      if (heroAvatar_) heroAvatar_->setName(name);
    }
    // The name also decides the check mark of the first step. The titles stay the same here, so
    // rebuildSteps keeps the cards and the field keeps its focus.
    rebuildSteps();
  });

  mode_ = new StudentTeachingModeSection(hasPrivateEnrollment_, hasGroupEnrollment_, this);
  connect(mode_, &StudentTeachingModeSection::privateSwitched, this, [this](bool on) { setPrivateEnrollment(on); });
  connect(mode_, &StudentTeachingModeSection::groupSwitched, this, [this](bool on) { setGroupEnrollment(on); });

  // The section starts with empty values; the syncSections call at the end of this method gives it
  // the grade, the selected groups and their enrollments.
  groupSection_ = new AddStudentGroupSection(deps_.groups, {}, deps_.clock, defaultStudentFormDatePicker(), this);
  connect(groupSection_, &AddStudentGroupSection::selectionChanged, this,
          [this](const QList<QString>& ids) { onGroupSelectionChanged(ids); });
  connect(groupSection_, &AddStudentGroupSection::enrollmentChanged, this, [this](const GroupEnrollment& e) {
    groupEnrollments_.insert(e.groupId, e);
    syncSections();
  });

  schedule_ = new PrivateStudentScheduleSection(setup_->state().schedules, setup_->state().isLoading,
                                                defaultStudentFormTimePicker(), this);
  // Edits of lesson times go to the setup cubit and are not kept in this screen. The cubit's next
  // state carries the new list back, and onSetupState hands it to the section.
  connect(schedule_, &PrivateStudentScheduleSection::addRequested, this, [this] { setup_->addSchedule(); });
  connect(schedule_, &PrivateStudentScheduleSection::updateRequested, this,
          [this](int index, const PrivateScheduleDraft& draft) { setup_->updateSchedule(index, draft); });
  connect(schedule_, &PrivateStudentScheduleSection::removeRequested, this, [this](int index) {
    // Leave the card's own handler before the list is made again.
    QTimer::singleShot(0, this, [this, index] { setup_->removeSchedule(index); });
  });

  billing_ = new QWidget(this);
  auto* billingColumn = new QVBoxLayout(billing_);
  billingColumn->setContentsMargins(0, 0, 0, 0);
  billingColumn->setSpacing(12);
  // The section shows these four line edits but the screen goes on reading them directly, in
  // syncSections, the change checks and buildStudent.
  payment_ = new AddStudentPaymentSection({}, {price_, sessionsPerCycle_, discountValue_, reason_}, billing_);
  billingColumn->addWidget(payment_);
  connect(payment_, &AddStudentPaymentSection::planChosen, this, [this](const QString& plan) { setPaymentType(plan); });
  connect(payment_, &AddStudentPaymentSection::timingChosen, this, [this](SessionCycleCollectionTiming timing) {
    sessionCycleCollectionTiming_ = timing;
    syncSections();
  });
  connect(payment_, &AddStudentPaymentSection::autoRenewChanged, this, [this](bool on) {
    autoRenewSessionCycle_ = on;
    syncSections();
  });
  connect(payment_, &AddStudentPaymentSection::currencyChosen, this, [this](const QString& currency) {
    // An empty choice keeps the current currency, so currency_ is not blanked by a picker closed
    // without a pick.
    if (currency.isEmpty()) return;
    currency_ = currency;
    syncSections();
  });
  connect(payment_, &AddStudentPaymentSection::adjustmentChosen, this,
          [this](const QString& adjustment) { setBillingAdjustment(adjustment); });
  connect(payment_, &AddStudentPaymentSection::discountTypeChosen, this, [this](const QString& type) {
    discountType_ = type;
    syncSections();
  });
  privateStart_ = new QWidget(billing_);
  auto* startColumn = new QVBoxLayout(privateStart_);
  startColumn->setContentsMargins(0, 0, 0, 0);
  privateStartEditor_ = new PrivateBillingStartEditor(privateStartDate_, deps_.clock, defaultStudentFormDatePicker(),
                                                      privateStart_);
  startColumn->addWidget(privateStartEditor_);
  privateStartPreview_ = new PrivateBillingStartPreview({}, privateStart_);
  startColumn->addWidget(privateStartPreview_);
  billingColumn->addWidget(privateStart_);
  connect(privateStartEditor_, &PrivateBillingStartEditor::startChosen, this, [this](const QDate& start) {
    privateStartDate_ = start;
    syncSections();
  });

  contact_ = new AddStudentContactSection({phone_, parentName_, parentPhone_}, {}, this);

  // These are connected after the fields got their first text, so filling them does not trigger a
  // sync of sections that do not exist yet. Afterwards each edit refreshes the start preview and
  // the configuration warning.
  connect(price_, &QLineEdit::textChanged, this, [this] { syncSections(); });
  connect(sessionsPerCycle_, &QLineEdit::textChanged, this, [this] { syncSections(); });
  syncSections();
}

// Tells whether the terms of a stored session cycle differ from what the form now holds. With 8
// sessions stored, typing 12 turns the warning on and typing 8 again turns it off, if nothing else
// changed. A stored cycle without a session count warns from the start, and a new student does not
// warn.
bool AddEditStudentScreen::billingConfigWarning() const {
  if (!original_ || original_->paymentType != student_values::kSpecificSessions) return false;
  const QString storedCycle =
      original_->sessionsPerBillingCycle ? QString::number(*original_->sessionsPerBillingCycle) : QString();
  return price_->text() != QString::number(original_->sessionPrice) || !original_->sessionsPerBillingCycle ||
         sessionsPerCycle_->text() != storedCycle ||
         sessionCycleCollectionTiming_ != original_->sessionCycleCollectionTiming ||
         paymentType_ != original_->paymentType;
}

// Pushes the members into the sections, in that one direction. A handler that changes a member the
// sections show has to reach this method, directly or through rebuildSteps, or they go on showing
// the old value.
void AddEditStudentScreen::syncSections() {
  basic_->setSelectedGrade(selectedGrade_);
  mode_->setValues(hasPrivateEnrollment_, hasGroupEnrollment_);
  groupSection_->setValues({selectedGrade_, selectedGroupIds_, groupEnrollments_});
  AddStudentPaymentSection::Values values;
  values.billingGroup = billingGroup();
  values.plan = {.plan = paymentType_,
                 .timing = sessionCycleCollectionTiming_,
                 .billingConfigWarning = billingConfigWarning(),
                 .autoRenew = autoRenewSessionCycle_,
                 .currency = currency_};
  values.adjustment = {.adjustment = billingAdjustment_, .discountType = discountType_, .currency = currency_};
  payment_->setValues(values);
  privateStart_->setVisible(hasPrivateEnrollment_);
  privateStartEditor_->setStart(privateStartDate_);
  // A price that is not a whole number is previewed as 0, the same reading that buildStudent uses
  // when it saves.
  privateStartPreview_->setValues({.start = privateStartDate_,
                                   .plan = paymentType_,
                                   .price = studentFormWholeNumber(price_->text()).value_or(0),
                                   .currency = currency_});
}

// Finds the group whose terms apply. The first check guarantees exactly one selected id, so
// front() is never called on an empty list. A selected group absent from the loaded list gives
// none.
std::optional<StudentGroup> AddEditStudentScreen::billingGroup() const {
  if (!billingFromGroup()) return std::nullopt;
  for (const StudentGroup& g : loadedGroups_)
    if (g.id == selectedGroupIds_.front()) return g;
  return std::nullopt;
}

// A group sets the terms only for a student with one group and no private lessons. With two
// groups, with private lessons, or before the groups have loaded, the student's own payment
// settings are shown.
bool AddEditStudentScreen::billingFromGroup() const {
  return groupsLoaded_ && !hasPrivateEnrollment_ && selectedGroupIds_.size() == 1;
}

// Replaces the whole hero card, for changes that alter its pills, avatar or language. It reads the
// name field and the members, so callers update those first. The code pill opens the barcode sheet
// through a guarded pointer.
void AddEditStudentScreen::rebuildHero() {
  delete hero_;
  FormHeroCard::Config config;
  config.glyph = QuorviGlyph::addStudent;
  const QString name = name_->text().trimmed();
  config.title = name.isEmpty() ? pick(u"طالب جديد", u"New student") : name;
  config.subtitle = original_ ? pick(u"عدّل اللي محتاجه وبعدين احفظ", u"Change what you need, then save")
                              : pick(u"ابدأ بالأساسيات، والباقي تقدر تكمّله بعدين",
                                     u"Start with the basics, fill in the rest later");
  if (selectedGrade_ && !selectedGrade_->isEmpty()) config.pills << *selectedGrade_;
  if (hasPrivateEnrollment_) config.pills << pick(u"فردي", u"Individual / Private");
  if (hasGroupEnrollment_) config.pills << pick(u"مجموعة", u"Group");
  QPointer<AddEditStudentScreen> self(this);
  auto* code = new FormHeroPill(studentCode_, [self] {
    if (self) AddStudentBarcodeSection::showSheet(self, self->studentCode_);
  }, kStudentFormQrCodeIcon);
  code->setObjectName(QStringLiteral("studentCodePill"));
  code->setToolTip(pick(u"الباركود", u"Barcode"));
  config.extraPills << code;
  // Cleared before the branch, because an empty name gives a card without an avatar. The name
  // handler takes null to mean just that and would otherwise use the deleted card's avatar.
  heroAvatar_ = nullptr;
  if (!name.isEmpty()) {
    auto* ring = new StudentFormAvatarRing;
    heroAvatar_ = new QuorviAvatar(name, 44, ring);
    ring->layout()->addWidget(heroAvatar_);
    config.trailing = ring;
  }
  hero_ = new FormHeroCard(std::move(config), heroHolder_);
  heroHolder_->layout()->addWidget(hero_);
}

// Lists the steps that apply now and either updates the existing cards or makes them all again.
// Four steps are always present; the group and schedule steps come with their modes, so private
// lessons alone give five cards with the schedule as number 3, and both modes give six.
void AddEditStudentScreen::rebuildSteps() {
  struct Step {
    QuorviGlyph glyph;
    QString title;
    QString subtitle;
    bool done;
    QWidget* child;
    QString tag;
  };
  std::vector<Step> steps;
  steps.push_back({QuorviGlyph::student, pick(u"المعلومات الأساسية", u"Basic Information"),
                   pick(u"الاسم والصف الدراسي", u"Name and grade"), !name_->text().trimmed().isEmpty(), basic_, {}});
  steps.push_back({QuorviGlyph::students, pick(u"نظام التدريس", u"Teaching mode"),
                   pick(u"ممكن تختار الاتنين مع بعض", u"You can pick both"),
                   hasPrivateEnrollment_ || hasGroupEnrollment_, mode_, {}});
  if (hasGroupEnrollment_)
    steps.push_back({QuorviGlyph::groups, pick(u"المجموعات", u"Groups"),
                     pick(u"اختار المجموعة وتاريخ البداية فيها", u"Pick the group and the start date in it"),
                     !selectedGroupIds_.isEmpty(), groupSection_, {}});
  if (hasPrivateEnrollment_)
    steps.push_back({QuorviGlyph::schedule, pick(u"مواعيد الحصص", u"Lesson schedule"),
                     pick(u"مواعيد الحصص الفردية كل أسبوع", u"Weekly one-to-one lesson times"), false, schedule_, {}});
  // The title depends on who sets the terms, so a change of billing source alone also changes the
  // title list and leads to new cards.
  steps.push_back({QuorviGlyph::wallet,
                   billingFromGroup() ? pick(u"إعدادات الحساب", u"Billing Settings") : pick(u"نظام الدفع", u"Payment system"),
                   {}, false, billing_, {}});
  steps.push_back({QuorviGlyph::parents, pick(u"معلومات التواصل", u"Contact details"),
                   pick(u"رقم الطالب وبيانات ولي الأمر", u"Student's phone and guardian details"), false, contact_,
                   pick(u"اختياري", u"Optional")});
  // Synced before the comparison below, so the sections get current values even when the method
  // returns early with the cards unchanged.
  syncSections();

  QStringList titles;
  for (const Step& step : steps) titles << step.title;
  // The titles stand for the layout: a step added or removed, a new billing source or another
  // language changes the list. The test for empty cards covers the first call.
  if (titles == stepTitles_ && !cards_.isEmpty()) {
    // Same cards: only the check marks move, and the inputs keep the focus.
    for (std::size_t i = 0; i < steps.size(); ++i) cards_[qsizetype(i)]->setDone(steps[i].done);
    return;
  }
  // The sections stay; only the cards around them are made again.
  for (QWidget* section : std::initializer_list<QWidget*>{basic_, mode_, groupSection_, schedule_, billing_, contact_}) {
    section->hide();
    // The sections move back to the screen before the cards are deleted. A QWidget deletes its
    // children, so a section left inside a card would be destroyed with it, along with its signals
    // and inputs.
    section->setParent(this);
  }
  qDeleteAll(cards_);
  cards_.clear();
  stepTitles_ = titles;
  int number = 0;
  for (Step& step : steps) {
    // All sections were hidden above and only those with a step are shown again, so the section of
    // a switched-off mode stays alive but out of sight.
    step.child->show();
    auto* card = new FormStepCard({.step = ++number, .glyph = step.glyph, .title = std::move(step.title),
                                   .subtitle = std::move(step.subtitle), .tag = std::move(step.tag),
                                   .done = step.done, .child = step.child});
    // The last index belongs to the stretch. With the hero and the stretch in the column the count
    // is 2, so the first card goes in at 1, the next at 2, and the stretch stays at the end.
    column_->insertWidget(column_->count() - 1, card);
    cards_ << card;
  }
}

QList<FormStepCard*> AddEditStudentScreen::stepCards() const { return cards_; }

// Saving is blocked while the setup cubit saves or loads, and also until it reports ready, so a
// student cannot be saved before the stored lesson times are known.
void AddEditStudentScreen::refreshSaveBar() {
  const StudentScheduleSetupState& s = setup_->state();
  const bool busy = s.isSaving || s.isLoading || !s.isReady;
  saveButton_->setBusy(busy);
}

// Takes the group list from a load or from a finished group operation, which carries the same
// data. Other states return early and leave the last list in place, so a reload or an error does
// not empty the form.
void AddEditStudentScreen::onGroupsState(const GroupsState& state) {
  const auto* loaded = std::get_if<GroupsLoaded>(&state);
  if (!loaded) loaded = std::get_if<GroupOperationSuccess>(&state);
  if (!loaded) return;
  loadedGroups_ = loaded->groups;
  groupsLoaded_ = true;
  if (presetGroupId_ && !groupBillingApplied_) {
    if (const std::optional<StudentGroup> group = billingGroup()) {
      // Set before the timer fires, so a second state arriving in between does not queue the terms
      // twice, and later reloads do not overwrite what the user has changed since. If the group
      // was not found, the flag stays off and the next state tries again.
      groupBillingApplied_ = true;
      QPointer<AddEditStudentScreen> self(this);
      // The work waits for the event loop and takes its own copy of the group, because the loaded
      // list may be replaced before it runs.
      QTimer::singleShot(0, this, [self, group = *group] {
        if (!self) return;
        self->applyGroupBilling(group);
        self->rebuildHero();
        self->rebuildSteps();
      });
    }
  }
  rebuildSteps();
}

// Copies the group's terms into the form, replacing what was entered; the student is then saved
// with these values. Setting the price and session texts may sync the sections halfway through,
// when the members are still mixed, and does nothing if the text is unchanged, so the call at the
// end is needed in both cases.
void AddEditStudentScreen::applyGroupBilling(const StudentGroup& group) {
  paymentType_ = group.paymentType;
  price_->setText(QString::number(group.sessionPrice));
  currency_ = group.currency;
  sessionsPerCycle_->setText(group.sessionsPerBillingCycle ? QString::number(*group.sessionsPerBillingCycle)
                                                           : QString());
  sessionCycleCollectionTiming_ = group.sessionCycleCollectionTiming;
  // A group without a grade leaves the chosen one alone.
  if (group.grade && !group.grade->isEmpty()) selectedGrade_ = group.grade;
  syncSections();
}

// Takes the new selection and fills in missing enrollments. Entries of groups no longer selected
// stay in the map, so selecting a group again brings back its start date; buildStudent copies only
// the selected ones.
void AddEditStudentScreen::onGroupSelectionChanged(const QList<QString>& groupIds) {
  for (const QString& id : groupIds)
    if (!groupEnrollments_.contains(id))
      groupEnrollments_.insert(id, GroupEnrollment{id, today().startOfDay(), HistoricalBillingChoice::reportsOnly});
  // This has to come before billingGroup, which looks at the stored selection. Going from no group
  // to one takes over that group's terms; adding a second one leaves the current terms as they
  // are.
  selectedGroupIds_ = groupIds;
  if (groupsLoaded_ && groupIds.size() == 1 && !hasPrivateEnrollment_)
    if (const std::optional<StudentGroup> group = billingGroup()) applyGroupBilling(*group);
  rebuildHero();
  rebuildSteps();
}

void AddEditStudentScreen::setPrivateEnrollment(bool on) {
  hasPrivateEnrollment_ = on;
  rebuildHero();
  rebuildSteps();
}

// Switching off drops the selection but keeps the enrollment entries. Switching on again begins
// with no group selected, and saveStudent refuses until one is picked.
void AddEditStudentScreen::setGroupEnrollment(bool on) {
  hasGroupEnrollment_ = on;
  if (!on) selectedGroupIds_.clear();
  rebuildHero();
  rebuildSteps();
}

void AddEditStudentScreen::setPaymentType(const QString& paymentType) {
  if (paymentType.isEmpty()) return;
  paymentType_ = paymentType;
  syncSections();
}

// Keeps the discount type and amount tied to the discount choice. Choosing a discount without a
// type starts at a percentage; leaving it clears both, so 20 percent does not come back after a
// switch to standard and back. The reason text is kept either way.
void AddEditStudentScreen::setBillingAdjustment(const QString& adjustment) {
  billingAdjustment_ = adjustment;
  if (adjustment == student_values::kDiscount) {
    if (!discountType_) discountType_ = student_values::kPercentage;
  } else {
    discountType_.reset();
    discountValue_->clear();
  }
  syncSections();
}

// Stores the start as local midnight of the given day, replacing any earlier entry for the group.
// It does not refresh the sections.
void AddEditStudentScreen::setGroupEnrollmentStart(const QString& groupId, const QDate& start,
                                                   HistoricalBillingChoice choice) {
  groupEnrollments_.insert(groupId, GroupEnrollment{groupId, start.startOfDay(), choice});
}

// Handles each state of the setup cubit in a fixed order: the save button and the lesson times
// first, then success, then the kinds of failure. A state with neither success nor failure ends
// after the refresh.
void AddEditStudentScreen::onSetupState(const StudentScheduleSetupState& state) {
  refreshSaveBar();
  schedule_->setSchedules(state.schedules, state.isLoading);
  if (state.isSuccess) {
    if (leaving_) return;
    // Set before the calls below, so a repeated success state, another save or the back button
    // cannot close the page a second time.
    leaving_ = true;
    if (deps_.students) deps_.students->loadStudents(false);
    QPointer<AddEditStudentScreen> self(this);
    // The close callback may destroy this screen, which is why the guard is tested again before a
    // member is touched. When the callback answers false the page is still open, and resetting the
    // flag makes saving and going back work again.
    if (self && deps_.close && !deps_.close(std::any(true))) {
      if (self) self->leaving_ = false;
    }
    return;
  }
  if (!state.failure) return;
  const Failure& failure = *state.failure;
  const StudentScheduleSetupFailureDetail* detail = StudentScheduleSetupFailure::detailOf(failure);
  // Only a clash with existing lessons that brings its details can be overridden by the user. The
  // same code without details goes on to the plain message below.
  if (detail && detail->code() == StudentScheduleSetupFailureCode::existingConflict && detail->conflictResult()) {
    QPointer<AddEditStudentScreen> self(this);
    whenFinished(deps_.conflicts(this, *detail->conflictResult()), [self](const QFuture<bool>& answer) {
      // The override needs a clear yes. A screen closed meanwhile, a failed or cancelled future or
      // a no leaves the form open with its entries and nothing more is sent.
      if (!self || futureError(answer) || answer.resultCount() == 0 || !answer.result()) return;
      self->setup_->confirmConflictOverride();
    });
    return;
  }
  if (failure.is<WorkspacePermissionFailure>()) {
    AppSnackBar::showError(this, AppLocalizations::of(this).text(add_student_form_texts::permissionRefused));
    return;
  }
  // Failures from the schedule setup have a translated text; others show the message they carry.
  AppSnackBar::showError(this, detail ? setupFailureMessage(failure, english()) : failure.message());
}

// Picks the text for a setup failure from its code. A clash with an entity named "Group A" reads
// "This lesson time conflicts with Group A."
QString AddEditStudentScreen::setupFailureMessage(const Failure& failure, bool inEnglish) {
  const StudentScheduleSetupFailureDetail* detail = StudentScheduleSetupFailure::detailOf(failure);
  if (!detail) return failure.message();
  auto t = [inEnglish](const QString& ar, const QString& en) { return inEnglish ? en : ar; };
  switch (detail->code()) {
    case StudentScheduleSetupFailureCode::invalidSchedule:
      return t(QStringLiteral("راجع اليوم ووقت البداية ومدة كل موعد."),
               QStringLiteral("Check the day, start time, and duration for every lesson time."));
    case StudentScheduleSetupFailureCode::duplicateSchedule:
      return t(QStringLiteral("يوجد موعدان متطابقان. احذف الموعد المكرر."),
               QStringLiteral("Two lesson times are identical. Remove the duplicate."));
    case StudentScheduleSetupFailureCode::internalConflict:
      return t(QStringLiteral("يوجد تداخل بين موعدي حصص تم إدخالهما."),
               QStringLiteral("Two entered lesson times overlap."));
    case StudentScheduleSetupFailureCode::existingConflict: {
      const QString name = detail->conflictingEntityName().value_or(QString());
      return t(QStringLiteral("يتعارض هذا الموعد مع ") + name + u'.',
               QStringLiteral("This lesson time conflicts with ") + name + u'.');
    }
  }
  // Reached for a code outside the cases above, which then shows the failure's own message.
  return failure.message();
}

bool AddEditStudentScreen::validateFields() {
  // Each section checks only the fields it shows: a group's billing is not
  // validated.
  const bool nameOk = basic_->validate();
  // Both checks run before they are combined. Joined in one condition, a missing name would skip
  // the second, and the payment errors would appear only on the next attempt.
  const bool billingOk = payment_->validate();
  if (nameOk && billingOk) return true;
  // The first message from the top may sit below the fold: bring its field
  // into view with the keyboard on it.
  AddStudentTextField* first = nullptr;
  int firstY = 0;
  for (AddStudentTextField* field : scroll_->widget()->findChildren<AddStudentTextField*>()) {
    // Visibility is asked relative to the scrolled content, so a field scrolled out of view still
    // counts while one in a hidden section does not.
    if (field->error().isEmpty() || !field->isVisibleTo(scroll_->widget())) continue;
    // Positions are compared because findChildren follows the widget tree, not the order on
    // screen. With errors at 640 and 120, the field at 120 is chosen.
    const int y = field->mapTo(scroll_->widget(), QPoint()).y();
    if (first == nullptr || y < firstY) {
      first = field;
      firstY = y;
    }
  }
  if (first != nullptr) revealFieldInError(first->edit(), first);
  return false;
}

// Compares the adjustment, the discount type and the amount with the stored ones. A stored 10
// against a typed 15 is a change; an empty field against a stored 0 is not. A new student has no
// dues to recalculate and gives false. The reason does not count.
bool AddEditStudentScreen::billingPolicyChanged() const {
  if (!original_) return false;
  const qint64 discount = studentFormWholeNumber(discountValue_->text()).value_or(0);
  return !(billingAdjustment_ == original_->billingAdjustment && discountType_ == original_->discountType &&
           discount == original_->discountValue);
}

// Starts a save. After the checks here the questions follow in turn: askModelSwitch,
// askPolicyChange, askMovedStarts, then handOver. Each step passes straight on when its question
// does not apply, and a declined question ends the chain with nothing written.
void AddEditStudentScreen::saveStudent() {
  if (leaving_) return;
  if (!validateFields()) return;
  if (!hasPrivateEnrollment_ && !hasGroupEnrollment_) {
    AppSnackBar::showError(this, pick(u"فعّل الحصص البرايفت أو عضوية المجموعات أو كليهما.",
                                      u"Enable private lessons, group membership, or both."));
    return;
  }
  if (hasGroupEnrollment_ && selectedGroupIds_.isEmpty()) {
    AppSnackBar::showError(this, pick(u"اختر مجموعة عند استخدام نظام تدريس المجموعة.",
                                      u"Select a group for group teaching mode."));
    return;
  }
  if (lacksSessionsRight()) {
    AppSnackBar::showError(this, AppLocalizations::of(this).text(add_student_form_texts::schedulesNeedManageSessions));
    return;
  }
  askModelSwitch();
}

// True when the save would change lesson times that the user may not manage, though the user may
// add or edit the student. Told here, the user learns the exact reason before answering the
// confirmations.
bool AddEditStudentScreen::lacksSessionsRight() const {
  if (!deps_.session || !setup_->changesSchedules(hasPrivateEnrollment_)) return false;
  // Without the student right itself the save's own refusal says so.
  const WorkspacePermission studentRight =
      isEditing() ? WorkspacePermission::editStudents : WorkspacePermission::createStudents;
  return deps_.session->writeRefusal(WorkspacePermission::manageSessions).has_value() &&
         !deps_.session->writeRefusal(studentRight).has_value();
}

// Shows a question and calls the given method after a yes. It returns at once and the rest of the
// save runs from the answer, so callers must do nothing after it. The step is passed as a member
// pointer and called through the guarded screen.
void AddEditStudentScreen::confirmThen(const QString& title, const QString& message,
                                       void (AddEditStudentScreen::*next)(), const QString& cancelLabel,
                                       const QString& confirmLabel) {
  QPointer<AddEditStudentScreen> self(this);
  whenFinished(deps_.confirm(this, title, message, cancelLabel, confirmLabel), [self, next](const QFuture<bool>& done) {
    // Anything but a confirmation on a screen still open ends the save.
    if (!self || futureError(done) || done.resultCount() == 0 || !done.result()) return;
    (self->*next)();
  });
}

// Asks only about a stored student with private lessons whose payment model really switches. The
// date shown comes from the same clock as the rest of the form.
void AddEditStudentScreen::askModelSwitch() {
  if (!hasPrivateEnrollment_ || !original_ ||
      !PrivateBillingModelTimeline::isModelSwitch(original_->paymentType, paymentType_)) {
    askPolicyChange();
    return;
  }
  const QString date = AppDateFormatter::fullDate(AppLocalizations::of(this).localeName(),
                                                  PrivateBillingModelTimeline::effectiveFrom(deps_.clock()));
  const QString message =
      english() ? QStringLiteral("The new system starts on ") + date +
                      QStringLiteral(". This month stays on the current system, and no existing dues or payments are "
                                     "deleted.")
                : QStringLiteral("النظام الجديد يبدأ من ") + date +
                      QStringLiteral(". هذا الشهر يبقى على النظام الحالي، ولن تُحذف أي مستحقات أو مدفوعات سابقة.");
  confirmThen(pick(u"تغيير نظام الدفع", u"Change payment system"), message, &AddEditStudentScreen::askPolicyChange,
              pick(u"إلغاء", u"Cancel"), pick(u"تأكيد التغيير", u"Confirm change"));
}

// Comes after the model question, since both may apply to one save and each needs its own yes.
void AddEditStudentScreen::askPolicyChange() {
  if (!billingPolicyChanged()) {
    askMovedStarts();
    return;
  }
  confirmThen(pick(u"تأكيد تغيير سياسة الدفع", u"Confirm billing policy change"),
              pick(u"تغيير الخصم أو حالة الإعفاء قد يؤدي إلى إعادة احتساب المستحقات الحالية للطالب. هل تريد "
                   u"المتابعة؟",
                   u"Changing the discount or exemption status may recalculate this student's current dues. Do you "
                   u"want to continue?"),
              &AddEditStudentScreen::askMovedStarts);
}

// Asks when the start date in a group moved and that membership already has billing behind it. A
// group just added has no stored date to move from, and one just removed is not in the selection,
// so neither counts.
void AddEditStudentScreen::askMovedStarts() {
  QSet<QString> moved;
  if (original_)
    for (const QString& id : selectedGroupIds_) {
      const auto stored = original_->groupEnrollments.constFind(id);
      const auto now = groupEnrollments_.constFind(id);
      // Local days are compared, not moments: a stored 09:00 and the form's midnight on the same
      // date are equal, while moving from the 1st to the 5th is a change.
      if (stored != original_->groupEnrollments.cend() && now != groupEnrollments_.cend() &&
          stored->enrollmentDate.toLocalTime().date() != now->enrollmentDate.toLocalTime().date())
        moved.insert(id);
    }
  if (moved.isEmpty()) {
    handOver();
    return;
  }
  // If the history cannot be read the save stops with the error, rather than going on without the
  // warning.
  const Result<bool> history = setup_->hasBillingHistoryForMemberships(studentId_, moved);
  if (!history) {
    AppSnackBar::showError(this, history.error().message());
    return;
  }
  // The star reads the answer itself; the test above only asked whether there is one. Without
  // billing history no due changes, so no question is needed.
  if (!*history) {
    handOver();
    return;
  }
  confirmThen(pick(u"تغيير تاريخ البداية؟", u"Change enrollment date?"),
              pick(u"تغيير تاريخ بداية الطالب سيعيد حساب المستحق الشهري المتأثر. إذا قلّ المبلغ، سيعود أي جزء زائد من "
                   u"المدفوع إلى رصيد الطالب المتاح.",
                   u"Changing the student's start date will recalculate the affected monthly due. If the amount "
                   u"decreases, any excess payment allocation will return to the student's available credit."),
              &AddEditStudentScreen::handOver);
}

// Builds a new student from the form instead of changing a copy of the stored one. Stored fields
// without an input here must be carried over by name, as in the first block; a field left out
// falls back to its default when an edited student is saved.
Student AddEditStudentScreen::buildStudent() const {
  Student s;
  if (original_) {
    s.subjectId = original_->subjectId;
    s.platform = original_->platform;
    s.address = original_->address;
    s.avatarPath = original_->avatarPath;
    s.notes = original_->notes;
  }
  s.id = studentId_;
  s.teacherId = original_ ? original_->teacherId
                          : (deps_.settings ? deps_.settings->value(QStringLiteral("teacher_id")).toString() : QString());
  // Used when the student or the settings give no teacher id, so the record is never saved with an
  // empty one.
  if (s.teacherId.isEmpty()) s.teacherId = QStringLiteral("1");
  s.code = studentCode_;
  s.name = name_->text().trimmed();
  s.phone = PhoneNumberNormalizer::normalize(phone_->text());
  s.parentName = parentName_->text().trimmed();
  s.parentPhone = PhoneNumberNormalizer::normalize(parentPhone_->text());
  s.grade = selectedGrade_.value_or(QString());
  s.sessionPrice = studentFormWholeNumber(price_->text()).value_or(0);
  // Duration, education type and status have no input in this form: an edited student keeps the
  // stored values and a new one gets 60, online and active.
  s.sessionDuration = original_ ? original_->sessionDuration : 60;
  s.educationType = original_ ? original_->educationType : student_values::kOnline;
  s.status = original_ ? original_->status : student_values::kActive;
  s.paymentType = paymentType_;
  // The session count is written for this plan alone. Text left in the field from an earlier
  // choice is not saved with a monthly or per-session plan, and an unreadable count stays unset.
  if (paymentType_ == student_values::kSpecificSessions)
    if (const std::optional<qint64> n = studentFormWholeNumber(sessionsPerCycle_->text())) s.sessionsPerBillingCycle = int(*n);
  s.sessionCycleCollectionTiming = sessionCycleCollectionTiming_;
  s.autoRenewSessionCycle = autoRenewSessionCycle_;
  s.currency = currency_;
  s.startDate = privateStartDate_.startOfDay();
  // Groups are written only while the group mode is on, and enrollments only for selected groups,
  // which leaves out entries the map keeps for groups that were deselected.
  if (hasGroupEnrollment_) {
    s.groupIds = selectedGroupIds_;
    for (const QString& id : selectedGroupIds_)
      if (groupEnrollments_.contains(id)) s.groupEnrollments.insert(id, groupEnrollments_.value(id));
  }
  // A student with both modes is stored as individual; the membership still shows in the group ids
  // filled in above.
  s.enrollmentType = hasPrivateEnrollment_ ? student_values::kIndividual : QStringLiteral("group");
  s.billingAdjustment = billingAdjustment_;
  // Type and amount are saved only with a discount, so other adjustments do not carry a leftover
  // value.
  if (billingAdjustment_ == student_values::kDiscount) {
    s.discountType = discountType_;
    s.discountValue = studentFormWholeNumber(discountValue_->text()).value_or(0);
  }
  if (!reason_->text().isEmpty()) s.billingAdjustmentReason = reason_->text();
  return s;
}

// The student is built here, after the last answer, so it holds the form as it is at that moment.
// The call returns no result; success, conflict or failure comes to onSetupState.
void AddEditStudentScreen::handOver() { setup_->save(buildStudent(), isEditing()); }

// On the first showing the groups are often still loading from the constructor, and the flag then
// prevents a second request.
void AddEditStudentScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Shown again over a changed list: refreshed quietly.
  if (deps_.groups && groupsLoaded_) deps_.groups->loadGroups(false);
}

// Hero and step texts are fixed when they are built, so a language change builds them again; the
// new titles differ from the stored ones, which makes rebuildSteps replace the cards. The hero
// test skips events that arrive before the form exists.
void AddEditStudentScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && hero_) {
    rebuildHero();
    rebuildSteps();
  }
  // A repaint is enough here, as paintEvent asks the theme for its colour each time it runs.
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

void AddEditStudentScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

}  // namespace quorvi
