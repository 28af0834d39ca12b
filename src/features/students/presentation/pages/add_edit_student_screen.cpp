#include "features/students/presentation/pages/add_edit_student_screen.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/di/student_form_services.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/phone_number_normalizer.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/icons/material_icon.h"
#include "features/billing/domain/private_billing_model_timeline.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/schedule/presentation/widgets/recurring_conflict_dialog.h"
#include "features/students/domain/student_schedule_setup_failure.h"
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace quorvi {

namespace {

namespace sv = student_values;

// The "qr_code" glyph of the Material icon font.
constexpr MaterialIcon kStudentFormQrCodeIcon{0xef6b, MaterialIconStyle::filled};

const QStringList& studentFormGrades() {
  static const QStringList grades{
      QStringLiteral("رياض أطفال"),          QStringLiteral("الصف الأول الابتدائي"),
      QStringLiteral("الصف الثاني الابتدائي"), QStringLiteral("الصف الثالث الابتدائي"),
      QStringLiteral("الصف الرابع الابتدائي"), QStringLiteral("الصف الخامس الابتدائي"),
      QStringLiteral("الصف السادس الابتدائي"), QStringLiteral("الصف الأول الإعدادي"),
      QStringLiteral("الصف الثاني الإعدادي"),  QStringLiteral("الصف الثالث الإعدادي"),
      QStringLiteral("الصف الأول الثانوي"),    QStringLiteral("الصف الثاني الثانوي"),
      QStringLiteral("الصف الثالث الثانوي"),   QStringLiteral("جامعي"),
      QStringLiteral("أخرى")};
  return grades;
}

const QStringList& studentFormCurrencies() {
  static const QStringList codes{QStringLiteral("EGP"), QStringLiteral("USD"), QStringLiteral("SAR"),
                                 QStringLiteral("EUR"), QStringLiteral("AED"), QStringLiteral("KWD"),
                                 QStringLiteral("GBP")};
  return codes;
}

/// The billing models the form offers for a stored one.
QString studentFormEditablePaymentType(const QString& stored) {
  if (stored == sv::kSpecificSessions || stored == u"prepaid_session_package" || stored == u"postpaid_session_cycle")
    return sv::kSpecificSessions;
  if (stored == sv::kMonthly) return sv::kMonthly;
  return sv::kPerSession;
}

/// A whole number, or none.
std::optional<qint64> studentFormWholeNumber(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

/// Selects `value` among the box's item data, or no item when it is not one.
void studentFormSelectData(QComboBox* box, const QVariant& value) {
  const QSignalBlocker block(box);
  box->setCurrentIndex(box->findData(value));
}

QLabel* studentFormErrorLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, AppTheme::current().scheme.error);
  label->setPalette(pal);
  label->hide();
  return label;
}

void studentFormShowError(QLabel* label, const QString& message) {
  label->setText(message);
  label->setVisible(!message.isEmpty());
}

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
  deps.close = std::move(close);
  return deps;
}

AddEditStudentScreen::AddEditStudentScreen(Arguments arguments, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), original_(std::move(arguments.student)),
      presetGroupId_(std::move(arguments.groupId)) {
  setObjectName(QStringLiteral("AddEditStudentScreen"));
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
  studentCode_ = original_ && original_->code && !original_->code->isEmpty() ? *original_->code : deps_.newStudentCode();
  if (original_) {
    const Student& s = *original_;
    hasPrivateEnrollment_ = hasPrivateEnrollment(s);
    selectedGroupIds_ = s.groupIds;
    if (presetGroupId_ && !selectedGroupIds_.contains(*presetGroupId_)) selectedGroupIds_ << *presetGroupId_;
    for (auto it = s.groupEnrollments.cbegin(); it != s.groupEnrollments.cend(); ++it)
      groupEnrollments_.insert(it.key(), *it);
    selectedGrade_ = s.grade;
    privateStartDate_ = s.startDate ? s.startDate->toLocalTime().date() : today();
    paymentType_ = studentFormEditablePaymentType(s.paymentType);
    sessionCycleCollectionTiming_ = s.sessionCycleCollectionTiming;
    autoRenewSessionCycle_ = s.autoRenewSessionCycle;
    currency_ = s.currency;
    billingAdjustment_ = s.billingAdjustment;
    discountType_ = s.discountType;
  } else {
    hasPrivateEnrollment_ = !presetGroupId_.has_value();
    if (presetGroupId_) selectedGroupIds_ << *presetGroupId_;
    privateStartDate_ = today();
    paymentType_ = sv::kPerSession;
    currency_ = QStringLiteral("EGP");
    billingAdjustment_ = sv::kStandard;
  }
  hasGroupEnrollment_ = !selectedGroupIds_.isEmpty();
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
  auto* back = new AppIconButton(MaterialIcons::arrowBack, 22, QString(), [self] {
    if (self && !self->leaving_ && self->deps_.close) self->deps_.close({});
  }, bar);
  back->setObjectName(QStringLiteral("AddEditStudentBack"));
  barRow->addWidget(back);
  title_ = new QLabel(original_ ? QStringLiteral("تعديل بيانات الطالب") : QStringLiteral("إضافة طالب جديد"), bar);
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
  heroHolder_ = new QWidget(body);
  auto* heroColumn = new QVBoxLayout(heroHolder_);
  heroColumn->setContentsMargins(0, 0, 0, 0);
  column_->addWidget(heroHolder_);
  column_->addStretch(1);
  scroll_->setWidget(centre);
  outer->addWidget(scroll_, 1);

  saveButton_ = new AppButton(original_ ? QStringLiteral("حفظ التعديلات") : QStringLiteral("إضافة الطالب"),
                              AppButtonVariant::primary);
  saveButton_->setObjectName(QStringLiteral("AddStudentSaveButton"));
  saveButton_->setFullWidth(true);
  saveButton_->setOnPressed([self] {
    if (self) self->saveStudent();
  });
  outer->addWidget(new FormSaveBar(saveButton_, {}, this));

  buildSections();
  rebuildHero();
  rebuildSteps();

  setup_->listen(this, [this](const StudentScheduleSetupState& state) { onSetupState(state); });
  if (deps_.groups) {
    deps_.groups->listen(this, [this](const GroupsState& state) { onGroupsState(state); });
    deps_.groups->loadGroups();
    onGroupsState(deps_.groups->state());
  }
  if (original_) {
    setup_->load(original_->id);
  } else {
    setup_->initializeNew();
  }
  onSetupState(setup_->state());
}

AddEditStudentScreen::~AddEditStudentScreen() { setup_->close(); }

QDate AddEditStudentScreen::today() const { return deps_.clock().toLocalTime().date(); }

bool AddEditStudentScreen::english() const { return AppLocalizations::of(this).isEnglish(); }

QString AddEditStudentScreen::pick(QStringView arabic, QStringView englishText) const {
  return AppLocalizations::of(this).pick(arabic, englishText);
}

QString AddEditStudentScreen::title() const { return title_->text(); }

QString AddEditStudentScreen::generateRandomCode() {
  QString code;
  for (int i = 0; i < 8; ++i) code += QChar(u'0' + int(QRandomGenerator::system()->bounded(10)));
  return code;
}

void AddEditStudentScreen::buildSections() {
  const Student* s = original_ ? &*original_ : nullptr;
  QPointer<AddEditStudentScreen> self(this);

  basic_ = new QWidget(this);
  auto* basicColumn = new QVBoxLayout(basic_);
  basicColumn->setContentsMargins(0, 0, 0, 0);
  basicColumn->addWidget(new FormFieldLabel(pick(u"اسم الطالب بالكامل", u"Full Student Name"), basic_));
  name_ = new QLineEdit(s ? s->name : QString(), basic_);
  name_->setObjectName(QStringLiteral("studentName"));
  basicColumn->addWidget(name_);
  nameError_ = studentFormErrorLabel(basic_);
  basicColumn->addWidget(nameError_);
  basicColumn->addWidget(new FormFieldLabel(pick(u"الصف الدراسي", u"Grade"), basic_));
  grade_ = new QComboBox(basic_);
  grade_->setPlaceholderText(pick(u"اختر الصف الدراسي", u"Select Grade"));
  for (const QString& g : studentFormGrades()) grade_->addItem(g, g);
  basicColumn->addWidget(grade_);
  connect(grade_, &QComboBox::activated, this, [this](int index) {
    selectedGrade_ = grade_->itemData(index).toString();
    rebuildHero();
  });
  connect(name_, &QLineEdit::textChanged, this, [this] {
    if (hero_) hero_->setTitle(name_->text().trimmed().isEmpty() ? pick(u"طالب جديد", u"New student")
                                                                 : name_->text().trimmed());
    rebuildSteps();
  });

  mode_ = new QWidget(this);
  auto* modeRow = new QHBoxLayout(mode_);
  modeRow->setContentsMargins(0, 0, 0, 0);
  privateMode_ = new QCheckBox(pick(u"فردي", u"Individual / Private"), mode_);
  groupMode_ = new QCheckBox(pick(u"مجموعة", u"Group"), mode_);
  modeRow->addWidget(privateMode_);
  modeRow->addWidget(groupMode_);
  connect(privateMode_, &QCheckBox::toggled, this, [this](bool on) { setPrivateEnrollment(on); });
  connect(groupMode_, &QCheckBox::toggled, this, [this](bool on) { setGroupEnrollment(on); });

  groupsBox_ = new QWidget(this);
  new QVBoxLayout(groupsBox_);
  scheduleBox_ = new QWidget(this);
  new QVBoxLayout(scheduleBox_);

  billing_ = new QWidget(this);
  auto* billingColumn = new QVBoxLayout(billing_);
  billingColumn->setContentsMargins(0, 0, 0, 0);
  groupBillingSummary_ = new QLabel(billing_);
  groupBillingSummary_->setWordWrap(true);
  billingColumn->addWidget(groupBillingSummary_);
  privatePlan_ = new QWidget(billing_);
  auto* planColumn = new QVBoxLayout(privatePlan_);
  planColumn->setContentsMargins(0, 0, 0, 0);
  plan_ = new QComboBox(privatePlan_);
  plan_->addItem(pick(u"شهري", u"Monthly"), sv::kMonthly);
  plan_->addItem(pick(u"بالحصة", u"Per Session"), sv::kPerSession);
  plan_->addItem(pick(u"كل عدد حصص", u"Every N sessions"), sv::kSpecificSessions);
  planColumn->addWidget(plan_);
  connect(plan_, &QComboBox::activated, this,
          [this](int index) { setPaymentType(plan_->itemData(index).toString()); });
  sessionsPerCycle_ = new QLineEdit(s && s->sessionsPerBillingCycle ? QString::number(*s->sessionsPerBillingCycle)
                                                                    : QString(),
                                    privatePlan_);
  sessionsPerCycle_->setObjectName(QStringLiteral("private-session-cycle-target-field"));
  sessionsPerCycle_->setPlaceholderText(pick(u"عدد الحصص في دورة الدفع", u"Sessions in billing cycle"));
  planColumn->addWidget(sessionsPerCycle_);
  cycleError_ = studentFormErrorLabel(privatePlan_);
  planColumn->addWidget(cycleError_);
  price_ = new QLineEdit(s ? QString::number(s->sessionPrice) : QStringLiteral("0"), privatePlan_);
  price_->setObjectName(QStringLiteral("studentPrice"));
  planColumn->addWidget(price_);
  priceError_ = studentFormErrorLabel(privatePlan_);
  planColumn->addWidget(priceError_);
  currencyBox_ = new QComboBox(privatePlan_);
  for (const QString& code : studentFormCurrencies()) currencyBox_->addItem(code, code);
  planColumn->addWidget(currencyBox_);
  connect(currencyBox_, &QComboBox::activated, this,
          [this](int index) { currency_ = currencyBox_->itemData(index).toString(); });
  timing_ = new QComboBox(privatePlan_);
  timing_->addItem(pick(u"قبل بداية الدورة", u"Before the cycle starts"), int(SessionCycleCollectionTiming::before));
  timing_->addItem(pick(u"بعد اكتمال عدد الحصص", u"After all sessions are completed"),
                   int(SessionCycleCollectionTiming::after));
  planColumn->addWidget(timing_);
  connect(timing_, &QComboBox::activated, this, [this](int index) {
    sessionCycleCollectionTiming_ = SessionCycleCollectionTiming(timing_->itemData(index).toInt());
  });
  autoRenew_ = new QCheckBox(pick(u"تجديد الدورة تلقائيًا", u"Renew the cycle automatically"), privatePlan_);
  planColumn->addWidget(autoRenew_);
  connect(autoRenew_, &QCheckBox::toggled, this, [this](bool on) { autoRenewSessionCycle_ = on; });
  billingColumn->addWidget(privatePlan_);

  adjustment_ = new QComboBox(billing_);
  adjustment_->addItem(pick(u"عادي", u"Standard"), sv::kStandard);
  adjustment_->addItem(pick(u"خصم", u"Discount"), sv::kDiscount);
  adjustment_->addItem(pick(u"إعفاء", u"Exempt"), sv::kExempt);
  billingColumn->addWidget(adjustment_);
  connect(adjustment_, &QComboBox::activated, this,
          [this](int index) { setBillingAdjustment(adjustment_->itemData(index).toString()); });
  discountTypeBox_ = new QComboBox(billing_);
  discountTypeBox_->addItem(pick(u"نسبة مئوية", u"Percentage"), sv::kPercentage);
  discountTypeBox_->addItem(pick(u"مبلغ ثابت", u"Fixed amount"), sv::kFixed);
  billingColumn->addWidget(discountTypeBox_);
  connect(discountTypeBox_, &QComboBox::activated, this,
          [this](int index) { discountType_ = discountTypeBox_->itemData(index).toString(); });
  discountValue_ = new QLineEdit(s && s->discountValue > 0 ? QString::number(s->discountValue) : QString(), billing_);
  discountValue_->setObjectName(QStringLiteral("discountValue"));
  discountValue_->setPlaceholderText(pick(u"قيمة الخصم", u"Discount value"));
  billingColumn->addWidget(discountValue_);
  discountError_ = studentFormErrorLabel(billing_);
  billingColumn->addWidget(discountError_);
  reason_ = new QLineEdit(s ? s->billingAdjustmentReason.value_or(QString()) : QString(), billing_);
  reason_->setPlaceholderText(pick(u"سبب الخصم أو الإعفاء (اختياري)", u"Discount or exemption reason (optional)"));
  billingColumn->addWidget(reason_);
  privateStart_ = new QWidget(billing_);
  auto* startRow = new QHBoxLayout(privateStart_);
  startRow->setContentsMargins(0, 0, 0, 0);
  startRow->addWidget(new FormFieldLabel(pick(u"بداية الاشتراك", u"Subscription start"), privateStart_));
  privateStartEdit_ = new QDateEdit(privateStartDate_, privateStart_);
  privateStartEdit_->setCalendarPopup(true);
  startRow->addWidget(privateStartEdit_, 1);
  connect(privateStartEdit_, &QDateEdit::dateChanged, this, [this](const QDate& d) { privateStartDate_ = d; });
  billingColumn->addWidget(privateStart_);

  contact_ = new QWidget(this);
  auto* contactColumn = new QVBoxLayout(contact_);
  contactColumn->setContentsMargins(0, 0, 0, 0);
  phone_ = new QLineEdit(s ? s->phone.value_or(QString()) : QString(), contact_);
  phone_->setPlaceholderText(QStringLiteral("رقم هاتف الطالب"));
  parentName_ = new QLineEdit(s ? s->parentName.value_or(QString()) : QString(), contact_);
  parentName_->setPlaceholderText(QStringLiteral("اسم ولي الأمر"));
  parentPhone_ = new QLineEdit(s ? s->parentPhone.value_or(QString()) : QString(), contact_);
  parentPhone_->setPlaceholderText(QStringLiteral("رقم هاتف ولي الأمر"));
  // Phone numbers read left to right in both layouts.
  phone_->setLayoutDirection(Qt::LeftToRight);
  parentPhone_->setLayoutDirection(Qt::LeftToRight);
  contactColumn->addWidget(phone_);
  contactColumn->addWidget(parentName_);
  contactColumn->addWidget(parentPhone_);

  connect(price_, &QLineEdit::textChanged, this, [this] { refreshBillingFields(); });
  refreshBillingFields();
}

void AddEditStudentScreen::refreshBillingFields() {
  {
    const QSignalBlocker a(privateMode_), b(groupMode_), c(autoRenew_);
    privateMode_->setChecked(hasPrivateEnrollment_);
    groupMode_->setChecked(hasGroupEnrollment_);
    autoRenew_->setChecked(autoRenewSessionCycle_);
  }
  // A value outside the items shows as no selection and stays as it is.
  studentFormSelectData(grade_, selectedGrade_ ? QVariant(*selectedGrade_) : QVariant());
  studentFormSelectData(plan_, paymentType_);
  studentFormSelectData(currencyBox_, currency_);
  studentFormSelectData(timing_, int(sessionCycleCollectionTiming_));
  studentFormSelectData(adjustment_, billingAdjustment_);
  studentFormSelectData(discountTypeBox_, discountType_ ? QVariant(*discountType_) : QVariant());
  const bool specific = paymentType_ == sv::kSpecificSessions;
  sessionsPerCycle_->setVisible(specific);
  timing_->setVisible(specific);
  autoRenew_->setVisible(specific);
  if (!specific) studentFormShowError(cycleError_, {});
  price_->setPlaceholderText(paymentType_ == sv::kPerSession       ? pick(u"سعر الحصة", u"Session Price")
                             : specific                             ? pick(u"قيمة الدورة", u"Cycle amount")
                                                                    : pick(u"الاشتراك الشهري", u"Monthly Fee"));
  const bool discount = billingAdjustment_ == sv::kDiscount;
  discountTypeBox_->setVisible(discount);
  discountValue_->setVisible(discount);
  if (!discount) studentFormShowError(discountError_, {});
  reason_->setVisible(billingAdjustment_ != sv::kStandard);
  const std::optional<StudentGroup> group = billingGroup();
  privatePlan_->setVisible(!group);
  if (group) studentFormShowError(priceError_, {});
  groupBillingSummary_->setVisible(group.has_value());
  if (group)
    groupBillingSummary_->setText(pick(u"الحساب من المجموعة: ", u"Billed by the group: ") + group->name + QStringLiteral(" — ") +
                                  QString::number(group->sessionPrice) + u' ' + group->currency);
  privateStart_->setVisible(hasPrivateEnrollment_);
}

std::optional<StudentGroup> AddEditStudentScreen::billingGroup() const {
  if (!groupsLoaded_ || hasPrivateEnrollment_ || selectedGroupIds_.size() != 1) return std::nullopt;
  for (const StudentGroup& g : loadedGroups_)
    if (g.id == selectedGroupIds_.front()) return g;
  return std::nullopt;
}

bool AddEditStudentScreen::billingFromGroup() const {
  return groupsLoaded_ && !hasPrivateEnrollment_ && selectedGroupIds_.size() == 1;
}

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
  auto* code = new FormHeroPill(studentCode_, [] {}, kStudentFormQrCodeIcon);
  code->setObjectName(QStringLiteral("studentCodePill"));
  code->setToolTip(pick(u"الباركود", u"Barcode"));
  config.extraPills << code;
  hero_ = new FormHeroCard(std::move(config), heroHolder_);
  heroHolder_->layout()->addWidget(hero_);
}

void AddEditStudentScreen::rebuildSteps() {
  // The inputs stay; only the cards around them are made again.
  for (QWidget* section : {basic_, mode_, groupsBox_, scheduleBox_, billing_, contact_}) {
    section->hide();
    section->setParent(this);
  }
  qDeleteAll(cards_);
  cards_.clear();
  stepTitles_.clear();
  int step = 0;
  auto add = [&](QuorviGlyph glyph, QString title, QString subtitle, bool done, QWidget* child, QString tag = {}) {
    child->show();
    stepTitles_ << title;
    auto* card = new FormStepCard({.step = ++step, .glyph = glyph, .title = std::move(title),
                                   .subtitle = std::move(subtitle), .tag = std::move(tag), .done = done,
                                   .child = child});
    column_->insertWidget(column_->count() - 1, card);
    cards_ << card;
  };
  add(QuorviGlyph::student, pick(u"المعلومات الأساسية", u"Basic Information"),
      pick(u"الاسم والصف الدراسي", u"Name and grade"), !name_->text().trimmed().isEmpty(), basic_);
  add(QuorviGlyph::students, pick(u"نظام التدريس", u"Teaching mode"),
      pick(u"ممكن تختار الاتنين مع بعض", u"You can pick both"), hasPrivateEnrollment_ || hasGroupEnrollment_, mode_);
  if (hasGroupEnrollment_) {
    rebuildGroupsBox();
    add(QuorviGlyph::groups, pick(u"المجموعات", u"Groups"),
        pick(u"اختار المجموعة وتاريخ البداية فيها", u"Pick the group and the start date in it"),
        !selectedGroupIds_.isEmpty(), groupsBox_);
  }
  if (hasPrivateEnrollment_)
    add(QuorviGlyph::schedule, pick(u"مواعيد الحصص", u"Lesson schedule"),
        pick(u"مواعيد الحصص الفردية كل أسبوع", u"Weekly one-to-one lesson times"), false, scheduleBox_);
  refreshBillingFields();
  add(QuorviGlyph::wallet,
      billingFromGroup() ? pick(u"إعدادات الحساب", u"Billing Settings") : QStringLiteral("نظام الدفع"), {}, false,
      billing_);
  add(QuorviGlyph::parents, pick(u"معلومات التواصل", u"Contact details"),
      pick(u"رقم الطالب وبيانات ولي الأمر", u"Student's phone and guardian details"), false, contact_,
      pick(u"اختياري", u"Optional"));
}

QList<FormStepCard*> AddEditStudentScreen::stepCards() const { return cards_; }

void AddEditStudentScreen::rebuildGroupsBox() {
  QLayout* layout = groupsBox_->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (!groupsLoaded_) {
    layout->addWidget(new QLabel(pick(u"جارٍ تحميل المجموعات…", u"Loading groups…"), groupsBox_));
    return;
  }
  if (loadedGroups_.empty()) {
    layout->addWidget(new QLabel(pick(u"لا توجد مجموعات", u"No groups found"), groupsBox_));
    return;
  }
  for (const StudentGroup& group : loadedGroups_) {
    auto* chip = new QCheckBox(group.name, groupsBox_);
    chip->setObjectName(QStringLiteral("group-chip-") + group.id);
    chip->setChecked(selectedGroupIds_.contains(group.id));
    connect(chip, &QCheckBox::toggled, this, [this, id = group.id](bool on) {
      QList<QString> next = selectedGroupIds_;
      if (on && !next.contains(id)) next << id;
      if (!on) next.removeAll(id);
      // Leave the toggle's own handler before the box is made again.
      QTimer::singleShot(0, this, [this, next] { onGroupSelectionChanged(next); });
    });
    layout->addWidget(chip);
    if (!selectedGroupIds_.contains(group.id)) continue;
    const GroupEnrollment enrollment = groupEnrollments_.value(group.id);
    auto* row = new QWidget(groupsBox_);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(24, 0, 0, 0);
    rowLayout->addWidget(new QLabel(pick(u"تاريخ البداية", u"Start date"), row));
    auto* start = new QDateEdit(enrollment.enrollmentDate.toLocalTime().date(), row);
    start->setCalendarPopup(true);
    start->setObjectName(QStringLiteral("group-start-") + group.id);
    rowLayout->addWidget(start, 1);
    const QDate firstOfMonth(today().year(), today().month(), 1);
    if (enrollment.enrollmentDate.toLocalTime().date() < firstOfMonth) {
      auto* history = new QCheckBox(pick(u"احتساب مستحقات الشهور السابقة", u"Bill the months before"), row);
      history->setObjectName(QStringLiteral("group-history-") + group.id);
      history->setChecked(enrollment.historicalBillingChoice == HistoricalBillingChoice::fromEnrollmentDate);
      connect(history, &QCheckBox::toggled, this, [this, id = group.id](bool on) {
        setGroupEnrollmentStart(id, groupEnrollments_.value(id).enrollmentDate.toLocalTime().date(),
                                on ? HistoricalBillingChoice::fromEnrollmentDate
                                   : HistoricalBillingChoice::reportsOnly);
      });
      rowLayout->addWidget(history);
    }
    connect(start, &QDateEdit::dateChanged, this, [this, id = group.id](const QDate& d) {
      QTimer::singleShot(0, this, [this, id, d] {
        setGroupEnrollmentStart(id, d, groupEnrollments_.value(id).historicalBillingChoice);
        rebuildSteps();
      });
    });
    layout->addWidget(row);
  }
}

void AddEditStudentScreen::rebuildScheduleBox() {
  const StudentScheduleSetupState& state = setup_->state();
  QLayout* layout = scheduleBox_->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (state.isLoading) {
    layout->addWidget(new QLabel(pick(u"جارٍ التحميل…", u"Loading…"), scheduleBox_));
    return;
  }
  if (state.schedules.empty())
    layout->addWidget(new QLabel(pick(u"لا توجد مواعيد ثابتة. يمكنك إضافة المواعيد الآن أو لاحقًا.",
                                      u"No recurring schedule. You can add lesson times now or later."),
                                 scheduleBox_));
  static const QStringView daysAr[] = {u"الأحد", u"الاثنين", u"الثلاثاء", u"الأربعاء", u"الخميس", u"الجمعة", u"السبت"};
  static const QStringView daysEn[] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday",
                                       u"Saturday"};
  for (int i = 0; i < int(state.schedules.size()); ++i) {
    const PrivateScheduleDraft draft = state.schedules[std::size_t(i)];
    auto* row = new QWidget(scheduleBox_);
    row->setObjectName(QStringLiteral("private_schedule_slot_%1").arg(i));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* day = new QComboBox(row);
    for (int d = 0; d < 7; ++d) day->addItem(pick(daysAr[d], daysEn[d]), d);
    studentFormSelectData(day, draft.dayOfWeek);
    auto* time = new QLineEdit(draft.startTime.left(5), row);
    time->setObjectName(QStringLiteral("private_schedule_time_%1").arg(i));
    time->setLayoutDirection(Qt::LeftToRight);
    auto* minutes = new QSpinBox(row);
    minutes->setRange(15, 300);
    minutes->setSingleStep(15);
    minutes->setValue(draft.durationMinutes);
    minutes->setSuffix(pick(u" دقيقة", u" min"));
    auto* remove = new QPushButton(pick(u"حذف", u"Remove"), row);
    rowLayout->addWidget(day);
    rowLayout->addWidget(time);
    rowLayout->addWidget(minutes);
    rowLayout->addWidget(remove);
    connect(day, &QComboBox::activated, this, [this, i, day](int index) {
      setup_->updateSchedule(i, setup_->state().schedules[std::size_t(i)].copyWith(day->itemData(index).toInt()));
    });
    connect(time, &QLineEdit::editingFinished, this, [this, i, time] {
      if (i < int(setup_->state().schedules.size()))
        setup_->updateSchedule(i, setup_->state().schedules[std::size_t(i)].copyWith(std::nullopt,
                                                                                     time->text().trimmed()));
    });
    connect(minutes, &QSpinBox::valueChanged, this, [this, i](int value) {
      if (i < int(setup_->state().schedules.size()))
        setup_->updateSchedule(i, setup_->state().schedules[std::size_t(i)].copyWith(std::nullopt, std::nullopt,
                                                                                     value));
    });
    connect(remove, &QPushButton::clicked, this, [this, i] {
      QTimer::singleShot(0, this, [this, i] { setup_->removeSchedule(i); });
    });
    layout->addWidget(row);
  }
  auto* addButton = new AppButton(pick(u"إضافة موعد آخر", u"Add another time"), AppButtonVariant::outlined,
                                  AppButtonSize::md, scheduleBox_);
  addButton->setObjectName(QStringLiteral("add_private_schedule"));
  addButton->setOnPressed([this] { setup_->addSchedule(); });
  layout->addWidget(addButton);
}

void AddEditStudentScreen::refreshSaveBar() {
  const StudentScheduleSetupState& s = setup_->state();
  const bool busy = s.isSaving || s.isLoading || !s.isReady;
  saveButton_->setLoading(busy);
  saveButton_->setEnabled(!busy);
}

void AddEditStudentScreen::onGroupsState(const GroupsState& state) {
  const auto* loaded = std::get_if<GroupsLoaded>(&state);
  if (!loaded) loaded = std::get_if<GroupOperationSuccess>(&state);
  if (!loaded) return;
  loadedGroups_ = loaded->groups;
  groupsLoaded_ = true;
  if (presetGroupId_ && !groupBillingApplied_) {
    if (const std::optional<StudentGroup> group = billingGroup()) {
      groupBillingApplied_ = true;
      QPointer<AddEditStudentScreen> self(this);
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

void AddEditStudentScreen::applyGroupBilling(const StudentGroup& group) {
  paymentType_ = group.paymentType;
  price_->setText(QString::number(group.sessionPrice));
  currency_ = group.currency;
  sessionsPerCycle_->setText(group.sessionsPerBillingCycle ? QString::number(*group.sessionsPerBillingCycle)
                                                           : QString());
  sessionCycleCollectionTiming_ = group.sessionCycleCollectionTiming;
  if (group.grade && !group.grade->isEmpty()) selectedGrade_ = group.grade;
  refreshBillingFields();
}

void AddEditStudentScreen::onGroupSelectionChanged(const QList<QString>& groupIds) {
  for (const QString& id : groupIds)
    if (!groupEnrollments_.contains(id))
      groupEnrollments_.insert(id, GroupEnrollment{id, today().startOfDay(), HistoricalBillingChoice::reportsOnly});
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

void AddEditStudentScreen::setGroupEnrollment(bool on) {
  hasGroupEnrollment_ = on;
  if (!on) selectedGroupIds_.clear();
  rebuildHero();
  rebuildSteps();
}

void AddEditStudentScreen::setPaymentType(const QString& paymentType) {
  if (paymentType.isEmpty()) return;
  paymentType_ = paymentType;
  refreshBillingFields();
}

void AddEditStudentScreen::setBillingAdjustment(const QString& adjustment) {
  billingAdjustment_ = adjustment;
  if (adjustment == sv::kDiscount) {
    if (!discountType_) discountType_ = sv::kPercentage;
  } else {
    discountType_.reset();
    discountValue_->clear();
  }
  refreshBillingFields();
}

void AddEditStudentScreen::setGroupEnrollmentStart(const QString& groupId, const QDate& start,
                                                   HistoricalBillingChoice choice) {
  groupEnrollments_.insert(groupId, GroupEnrollment{groupId, start.startOfDay(), choice});
}

void AddEditStudentScreen::onSetupState(const StudentScheduleSetupState& state) {
  refreshSaveBar();
  if (int(state.schedules.size()) != shownScheduleCount_ || state.isLoading) {
    shownScheduleCount_ = state.isLoading ? -1 : int(state.schedules.size());
    rebuildScheduleBox();
  }
  if (state.isSuccess) {
    if (leaving_) return;
    leaving_ = true;
    if (deps_.students) deps_.students->loadStudents(false);
    QPointer<AddEditStudentScreen> self(this);
    if (self && deps_.close && !deps_.close(std::any(true))) {
      if (self) self->leaving_ = false;
    }
    return;
  }
  if (!state.failure) return;
  const Failure& failure = *state.failure;
  const StudentScheduleSetupFailureDetail* detail = StudentScheduleSetupFailure::detailOf(failure);
  if (detail && detail->code() == StudentScheduleSetupFailureCode::existingConflict && detail->conflictResult()) {
    QPointer<AddEditStudentScreen> self(this);
    whenFinished(deps_.conflicts(this, *detail->conflictResult()), [self](const QFuture<bool>& answer) {
      if (!self || futureError(answer) || answer.resultCount() == 0 || !answer.result()) return;
      self->setup_->confirmConflictOverride();
    });
    return;
  }
  AppSnackBar::showError(this, detail ? setupFailureMessage(failure, english()) : failure.message());
}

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
  return failure.message();
}

bool AddEditStudentScreen::validateFields() {
  bool valid = true;
  const QString nameMessage = name_->text().isEmpty() ? pick(u"الاسم مطلوب", u"Name is required") : QString();
  studentFormShowError(nameError_, nameMessage);
  valid = valid && nameMessage.isEmpty();
  // Only the fields shown take part: a group's billing is not validated.
  if (!billingGroup()) {
    const std::optional<qint64> price = studentFormWholeNumber(price_->text());
    const bool specific = paymentType_ == sv::kSpecificSessions;
    const bool priceOk = price && *price >= 0 && !(specific && *price == 0);
    studentFormShowError(priceError_, priceOk ? QString()
                                              : pick(u"يجب إدخال سعر صحيح للمجموعة", u"Please enter a valid group price"));
    valid = valid && priceOk;
    if (specific) {
      const std::optional<qint64> cycle = studentFormWholeNumber(sessionsPerCycle_->text());
      const bool cycleOk = cycle && *cycle > 0;
      studentFormShowError(cycleError_, cycleOk ? QString()
                                                : pick(u"أدخل عدد حصص صحيح للدورة (رقم أكبر من صفر)",
                                                       u"Enter the number of sessions per cycle (a whole number "
                                                       u"greater than zero)"));
      valid = valid && cycleOk;
    }
  }
  if (billingAdjustment_ == sv::kDiscount) {
    const std::optional<qint64> value = studentFormWholeNumber(discountValue_->text());
    QString message;
    if (discountType_ == sv::kPercentage) {
      if (!value || *value < 1 || *value > 100)
        message = pick(u"نسبة غير صالحة، يجب أن تكون بين 1 و 100", u"Invalid percentage, must be between 1 and 100");
    } else {
      const qint64 fee = studentFormWholeNumber(price_->text()).value_or(0);
      if (!value || *value <= 0)
        message = pick(u"قيمة الخصم يجب أن تكون أكبر من صفر", u"Discount value must be greater than zero");
      else if (fee > 0 && *value > fee)
        message = pick(u"الخصم لا يمكن أن يتجاوز قيمة الرسوم", u"Discount cannot exceed the fee");
    }
    studentFormShowError(discountError_, message);
    valid = valid && message.isEmpty();
  }
  return valid;
}

bool AddEditStudentScreen::billingPolicyChanged() const {
  if (!original_) return false;
  const qint64 discount = studentFormWholeNumber(discountValue_->text()).value_or(0);
  return !(billingAdjustment_ == original_->billingAdjustment && discountType_ == original_->discountType &&
           discount == original_->discountValue);
}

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
  askModelSwitch();
}

void AddEditStudentScreen::continueIfConfirmed(const QFuture<bool>& answer, void (AddEditStudentScreen::*next)()) {
  QPointer<AddEditStudentScreen> self(this);
  whenFinished(answer, [self, next](const QFuture<bool>& done) {
    // Anything but a confirmation on a screen still open ends the save.
    if (!self || futureError(done) || done.resultCount() == 0 || !done.result()) return;
    (self->*next)();
  });
}

void AddEditStudentScreen::askModelSwitch() {
  if (!hasPrivateEnrollment_ || !original_ ||
      !PrivateBillingModelTimeline::isModelSwitch(original_->paymentType, paymentType_)) {
    askPolicyChange();
    return;
  }
  const QString date = AppDateFormatter::fullDate(AppLocalizations::of(this).localeName(),
                                                  PrivateBillingModelTimeline::effectiveFrom(deps_.clock()));
  continueIfConfirmed(
      deps_.confirm(this, pick(u"تغيير نظام الدفع", u"Change payment system"),
                    english() ? QStringLiteral("The new system starts on ") + date +
                                    QStringLiteral(". This month stays on the current system, and no existing dues "
                                                   "or payments are deleted.")
                              : QStringLiteral("النظام الجديد يبدأ من ") + date +
                                    QStringLiteral(". هذا الشهر يبقى على النظام الحالي، ولن تُحذف أي مستحقات أو "
                                                   "مدفوعات سابقة."),
                    pick(u"إلغاء", u"Cancel"), pick(u"تأكيد التغيير", u"Confirm change")),
      &AddEditStudentScreen::askPolicyChange);
}

void AddEditStudentScreen::askPolicyChange() {
  if (!billingPolicyChanged()) {
    askMovedStarts();
    return;
  }
  continueIfConfirmed(
      deps_.confirm(this, pick(u"تأكيد تغيير سياسة الدفع", u"Confirm billing policy change"),
                    pick(u"تغيير الخصم أو حالة الإعفاء قد يؤدي إلى إعادة احتساب المستحقات الحالية للطالب. هل تريد "
                         u"المتابعة؟",
                         u"Changing the discount or exemption status may recalculate this student's current dues. "
                         u"Do you want to continue?"),
                    {}, {}),
      &AddEditStudentScreen::askMovedStarts);
}

void AddEditStudentScreen::askMovedStarts() {
  QSet<QString> moved;
  if (original_)
    for (const QString& id : selectedGroupIds_) {
      const auto stored = original_->groupEnrollments.constFind(id);
      const auto now = groupEnrollments_.constFind(id);
      if (stored != original_->groupEnrollments.cend() && now != groupEnrollments_.cend() &&
          stored->enrollmentDate.toLocalTime().date() != now->enrollmentDate.toLocalTime().date())
        moved.insert(id);
    }
  if (moved.isEmpty()) {
    handOver();
    return;
  }
  const Result<bool> history = setup_->hasBillingHistoryForMemberships(studentId_, moved);
  if (!history) {
    AppSnackBar::showError(this, history.error().message());
    return;
  }
  if (!*history) {
    handOver();
    return;
  }
  continueIfConfirmed(
      deps_.confirm(this, pick(u"تغيير تاريخ البداية؟", u"Change enrollment date?"),
                    pick(u"تغيير تاريخ بداية الطالب سيعيد حساب المستحق الشهري المتأثر. إذا قلّ المبلغ، سيعود أي جزء "
                         u"زائد من المدفوع إلى رصيد الطالب المتاح.",
                         u"Changing the student's start date will recalculate the affected monthly due. If the "
                         u"amount decreases, any excess payment allocation will return to the student's available "
                         u"credit."),
                    {}, {}),
      &AddEditStudentScreen::handOver);
}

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
  if (s.teacherId.isEmpty()) s.teacherId = QStringLiteral("1");
  s.code = studentCode_;
  s.name = name_->text().trimmed();
  s.phone = PhoneNumberNormalizer::normalize(phone_->text());
  s.parentName = parentName_->text().trimmed();
  s.parentPhone = PhoneNumberNormalizer::normalize(parentPhone_->text());
  s.grade = selectedGrade_.value_or(QString());
  s.sessionPrice = studentFormWholeNumber(price_->text()).value_or(0);
  s.sessionDuration = original_ ? original_->sessionDuration : 60;
  s.educationType = original_ ? original_->educationType : sv::kOnline;
  s.status = original_ ? original_->status : sv::kActive;
  s.paymentType = paymentType_;
  if (paymentType_ == sv::kSpecificSessions)
    if (const std::optional<qint64> n = studentFormWholeNumber(sessionsPerCycle_->text())) s.sessionsPerBillingCycle = int(*n);
  s.sessionCycleCollectionTiming = sessionCycleCollectionTiming_;
  s.autoRenewSessionCycle = autoRenewSessionCycle_;
  s.currency = currency_;
  s.startDate = privateStartDate_.startOfDay();
  if (hasGroupEnrollment_) {
    s.groupIds = selectedGroupIds_;
    for (const QString& id : selectedGroupIds_)
      if (groupEnrollments_.contains(id)) s.groupEnrollments.insert(id, groupEnrollments_.value(id));
  }
  s.enrollmentType = hasPrivateEnrollment_ ? sv::kIndividual : QStringLiteral("group");
  s.billingAdjustment = billingAdjustment_;
  if (billingAdjustment_ == sv::kDiscount) {
    s.discountType = discountType_;
    s.discountValue = studentFormWholeNumber(discountValue_->text()).value_or(0);
  }
  if (!reason_->text().isEmpty()) s.billingAdjustmentReason = reason_->text();
  return s;
}

void AddEditStudentScreen::handOver() { setup_->save(buildStudent(), isEditing()); }

void AddEditStudentScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Shown again over a changed list: refreshed quietly.
  if (deps_.groups && groupsLoaded_) deps_.groups->loadGroups(false);
}

void AddEditStudentScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

void AddEditStudentScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

}  // namespace quorvi
