/*
 * Runs the step-by-step profile form, for first set-up and for later editing. load() fills the
 * working copies (texts, subjects, stages, photo path), and rebuild() then replaces the loading
 * indicator with a header, a scrolling sheet and a footer. Only the current step has widgets, and
 * they work on those copies, so a page can be discarded and built again without losing input.
 * Moving forward checks the steps in between; the last step checks them all before save() writes
 * the teacher row and then the settings. Callbacks given to child widgets hold a QPointer in case
 * the wizard is gone.
 */
#include "features/teacher_profile/presentation/widgets/teacher_profile_wizard.h"

#include "core/utils/phone_number_normalizer.h"

#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/filters/kit_text_block.h"
#include "core/widgets/forms/form_limits.h"
#include "core/widgets/forms/reveal_field.h"
#include "core/database/app_database.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/migration/seed_data.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/platform/identity_service.h"
#include "core/platform/image_picker.h"
#include "core/platform/platform_services.h"
#include "core/platform/settings_store.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/entrance_effect.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/teacher_profile/domain/teacher_profile_catalog.h"
#include "features/teacher_profile/domain/teacher_profile_number.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/avatar_picker.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/count_badge.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/review_row.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/section_card.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/stage_picker.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/subject_picker.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_footer.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_header.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_presets.h"
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace quorvi {

namespace {

using TeacherProfileText = TeacherProfileWizard::Text;

// Icons of the steps, cards and fields (Material icon font).
constexpr MaterialIcon kWizardPersonEdit{0xe853, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardTeacherBoard{0xe80c, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardBriefcase{0xe8f9, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardBadge{0xea67, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardPerson{0xe7fd, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardPhone{0xe0cd, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardEmail{0xe0be, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardBook{0xea19, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardTune{0xe429, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardStar{0xe838, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardNotes{0xe26c, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardCity{0xe7f1, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardStore{0xe8d1, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardPlace{0xe55f, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardEvent{0xe878, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardPayments{0xef63, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardTimer{0xe425, MaterialIconStyle::filled};
constexpr MaterialIcon kWizardFactCheck{0xf0c5, MaterialIconStyle::filled};

// The first candidate that is neither none nor blank, trimmed; "" when none.
QString wizardFirstNonEmpty(std::initializer_list<std::optional<QString>> candidates) {
  for (const std::optional<QString>& candidate : candidates) {
    // The order of the list decides: {none, "  ", " Math "} gives "Math".
    if (candidate && !candidate->trimmed().isEmpty()) return candidate->trimmed();
  }
  return {};
}

// The trimmed text, or none when it is empty.
std::optional<QString> wizardNullIfEmpty(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// The placeholder name that a new account database starts with is no
// name the teacher gave.
std::optional<QString> wizardStoredName(const QString& name) {
  // Returning none lets load() fall through to the name in the settings, then to the signed-in
  // user's.
  if (name.trimmed() == defaultTeacherName()) return std::nullopt;
  return name;
}

// The height a part of the page asks for at `width`.
int wizardPartHeight(const QWidget& part, int width) {
  // A part without a height-for-width rule starts at -1. Any result of 0 or less is replaced by
  // the size hint, and the minimum height is the floor in both cases.
  int h = part.hasHeightForWidth() ? part.heightForWidth(width) : -1;
  if (h <= 0) h = part.sizeHint().height();
  return std::max(h, part.minimumHeight());
}

// The surface sheet under the header, with rounded top corners.
class TeacherProfileSheet final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr qreal radius = 24;
    QPainterPath path;
    const QRectF r = rect();
    // Goes up the left side, round the two top corners and down the right; the bottom corners stay
    // square where the sheet meets the footer. At a width of 400 the left curve ends at x = 24 and
    // the right one starts at x = 376.
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    path.quadTo(r.left(), r.top(), r.left() + radius, r.top());
    path.lineTo(r.right() - radius, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + radius);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    p.fillPath(path, AppTheme::current().scheme.surface);
  }
};

}  // namespace

TeacherProfileWizard::Dependencies TeacherProfileWizard::Dependencies::fromContainer(
    std::function<bool()> canPop, std::function<void(std::any)> pop, std::function<void(const QString&)> go) {
  Dependencies d;
  // Looked up at each call, so load() and save() each get the database registered at that moment,
  // or null when there is none.
  d.database = []() -> AppDatabase* { return sl().isRegistered<AppDatabase>() ? &sl().get<AppDatabase>() : nullptr; };
  d.settings = &settingsStore();
  d.currentUser = [] { return identityService().currentUser(); };
  d.imagePicker = std::make_shared<DesktopImagePicker>();
  d.documentsFolder = [] { return AppDirectories::documentsPath(); };
  d.nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
  d.canPop = std::move(canPop);
  d.pop = std::move(pop);
  d.go = std::move(go);
  return d;
}

TeacherProfileWizard::TeacherProfileWizard(TeacherProfileWizardMode mode, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), mode_(mode), deps_(std::move(dependencies)) {
  setObjectName(QStringLiteral("TeacherProfileWizard"));
  setFocusPolicy(Qt::StrongFocus);
  // load() replaces these two when it succeeds; after a failed load they are what the form shows.
  text(TeacherProfileText::price) = QStringLiteral("0");
  text(TeacherProfileText::duration) = QStringLiteral("60");
  loadingView_ = new AppLoadingIndicator(this);
  // There is no header yet, so this only stretches the loading indicator over the wizard.
  placeParts();
  // Waits for the next event-loop turn, so the owner can connect to loaded() first and the
  // constructor does not read the database.
  QTimer::singleShot(0, this, [this] { load(); });
}

TeacherProfileWizard::~TeacherProfileWizard() = default;

QString TeacherProfileWizard::pick(QStringView arabic, QStringView english) const {
  // The language is resolved at each call, so texts already placed in widgets change only when
  // those widgets are built or configured again.
  return AppLocalizations::of(this).pick(arabic, english);
}

// ---- Load ------------------------------------------------------------------

void TeacherProfileWizard::load() {
  // The database and settings are read before the members are assigned below, so a failed read
  // leaves the initial values whole instead of half replaced.
  try {
    AppDatabase* db = deps_.database ? deps_.database() : nullptr;
    // A missing database takes the same path as a failed read, the catch below.
    if (!db) throw std::runtime_error("No account database is open.");
    const std::optional<TeacherData> row = db->dao<TeacherDao>().getTeacher();
    const std::optional<IdentityUser> user = deps_.currentUser ? deps_.currentUser() : std::nullopt;
    std::optional<QString> settingsName;
    if (deps_.settings && deps_.settings->contains(QStringLiteral("teacher_name"))) {
      settingsName = deps_.settings->value(QStringLiteral("teacher_name")).toString();
    }
    std::optional<QString> fallbackSubjects;
    // Without a stored specialization, one name from the subjects table is offered as the starting
    // choice. It is written to the profile only if the teacher saves.
    if (!row || !row->specialization || row->specialization->trimmed().isEmpty()) {
      if (const auto name = db->connection().scalar("SELECT name FROM subjects LIMIT 1"); name && !name->isNull()) {
        fallbackSubjects = name->toText();
      }
    }

    // Works on a copy, so texts_ changes in one assignment once the values have been gathered.
    std::array<QString, kTextCount> loaded = texts_;
    auto at = [&loaded](Text t) -> QString& { return loaded[static_cast<size_t>(t)]; };
    // The stored name wins, then the one in the settings, then the account's display name. A blank
    // candidate is skipped like a missing one.
    at(TeacherProfileText::name) = wizardFirstNonEmpty({row ? wizardStoredName(row->name) : std::nullopt, settingsName,
                                          user ? std::optional<QString>(user->displayName) : std::nullopt});
    at(TeacherProfileText::phone) = row ? row->phone.value_or(QString()) : QString();
    at(TeacherProfileText::email) = wizardFirstNonEmpty(
        {row ? row->email : std::nullopt, user ? std::optional<QString>(user->email) : std::nullopt});
    // No stored value shows as an empty field, not as 0, so unknown and zero years stay distinct.
    at(TeacherProfileText::years) = row && row->yearsOfExperience ? QString::number(*row->yearsOfExperience) : QString();
    at(TeacherProfileText::bio) = row ? row->bio.value_or(QString()) : QString();
    at(TeacherProfileText::centreName) = row ? row->centerName.value_or(QString()) : QString();
    at(TeacherProfileText::address) = row ? row->address.value_or(QString()) : QString();
    at(TeacherProfileText::price) = row ? QString::number(row->defaultSessionPrice) : QStringLiteral("0");
    at(TeacherProfileText::duration) = row ? QString::number(row->defaultSessionDuration) : QStringLiteral("60");
    const bool hasSpecialization = row && row->specialization && !row->specialization->trimmed().isEmpty();
    // The fallback name goes through split() as well, so both sources lose blanks and repeats in
    // the same way.
    const QStringList subjects = TeacherProfileCatalog::split(hasSpecialization ? row->specialization : fallbackSubjects);
    const QStringList stages = TeacherProfileCatalog::split(row ? row->educationLevel : std::nullopt);

    texts_ = loaded;
    teacherId_ = row ? std::optional<QString>(row->id) : std::nullopt;
    avatarPath_ = row ? row->avatarPath : std::nullopt;
    subjects_.clear();
    subjects_.append(subjects);
    stages_.clear();
    stages_.append(stages);
    // The header lets a tap reach steps up to maxStep_. When editing, the later steps are open
    // from the start, while set-up unlocks them one by one.
    if (isEdit()) maxStep_ = 2;
  } catch (const std::exception&) {
    // Editing starts from the initial values; nothing is said.
  }
  // Cleared after a failure too, or rebuild() would return at once and leave the loading indicator
  // up.
  loading_ = false;
  rebuild();
  Q_EMIT loaded();
}

// ---- Layout ----------------------------------------------------------------

void TeacherProfileWizard::rebuild() {
  if (loading_) return;
  if (loadingView_) {
    delete loadingView_;
    loadingView_ = nullptr;
  }
  // The frame is built once. Later calls only give the header and footer new configs and replace
  // the page inside scroll_.
  if (!header_) {
    header_ = new wizard_blocks::WizardHeader({}, this);
    sheet_ = new TeacherProfileSheet(this);
    auto* sheetColumn = new QVBoxLayout(sheet_);
    sheetColumn->setContentsMargins(0, 8, 0, 0);
    scroll_ = new QScrollArea(sheet_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area and its viewport stay unfilled so that the surface painted by the sheet
    // shows through.
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->viewport()->setAutoFillBackground(false);
    sheetColumn->addWidget(scroll_);
    footer_ = new wizard_blocks::WizardFooter({}, this);
    // The header's height follows its texts: place the parts again when it
    // asks for a new layout (fonts polished, another language).
    header_->installEventFilter(this);
    // Children added to a widget that is already visible stay hidden until they are shown
    // explicitly.
    header_->show();
    sheet_->show();
    footer_->show();
  }
  // The header, footer and page are all derived from step_ and maxStep_, so callers set these
  // before rebuild().
  refreshChrome();
  buildStep();
  placeParts();
}

void TeacherProfileWizard::refreshChrome() {
  if (!header_) return;
  QPointer<TeacherProfileWizard> guard(this);
  wizard_blocks::WizardHeader::Config head;
  head.title = title();
  head.subtitle = subtitle();
  head.steps = {
      {pick(u"البيانات الشخصية", u"Personal info"), kWizardPersonEdit},
      {pick(u"التخصص والمراحل", u"Subjects & stages"), kWizardTeacherBoard},
      {pick(u"العمل والتأكيد", u"Work & review"), kWizardBriefcase},
  };
  head.currentStep = step_;
  head.maxStepReached = maxStep_;
  head.onStepTapped = [guard](int index) {
    // The header can only lead to steps already reached; goTo() still checks the steps in between
    // when the tap leads forward.
    if (guard && index <= guard->maxStep_) guard->goTo(index);
  };
  // On the first step, back means leaving the wizard, so the header gets the action only when the
  // router can pop.
  if (step_ > 0 || (deps_.canPop && deps_.canPop())) {
    head.onBack = [guard] {
      if (guard) guard->onBack();
    };
  }
  header_->setConfig(std::move(head));

  wizard_blocks::WizardFooter::Config foot;
  foot.firstStep = step_ == 0;
  foot.lastStep = step_ == kStepCount - 1;
  foot.busy = saving_;
  foot.primaryLabel = primaryLabel();
  foot.onBack = [guard] {
    // On the first step this asks for -1, which goTo() ignores.
    if (guard) guard->goTo(guard->step_ - 1);
  };
  // While a save is pending the footer gets no primary action; onPrimary() also tests saving_, so
  // a second save cannot start.
  if (!saving_) {
    foot.onPrimary = [guard] {
      if (guard) guard->onPrimary();
    };
  }
  footer_->setConfig(std::move(foot));
  placeParts();
}

void TeacherProfileWizard::placeParts() {
  // While loading, the indicator covers the whole wizard and no other part exists.
  if (loadingView_) {
    loadingView_->setGeometry(rect());
    return;
  }
  if (!header_) return;
  // Polishing applies the final fonts and style first; otherwise the height could be measured with
  // the wrong ones.
  header_->ensurePolished();
  const int headerHeight = wizardPartHeight(*header_, width());
  const int footerHeight = wizardPartHeight(*footer_, width());
  // The sheet overlaps the lower edge of the header.
  constexpr int overlap = 18;
  // A header that asks for 120 gets 138, while the sheet starts at 120. Its rounded corners then
  // have the header's colour behind them, not a gap.
  header_->setGeometry(0, 0, width(), headerHeight + overlap);
  const int sheetTop = headerHeight;
  footer_->setGeometry(0, height() - footerHeight, width(), footerHeight);
  // In a low window the rest can be negative: 300 - 200 - 120 = -20 becomes a height of 0.
  sheet_->setGeometry(0, sheetTop, width(), std::max(0, height() - footerHeight - sheetTop));
  // Stacking decides who covers the overlap: the sheet has to be above the header, and the footer
  // above the sheet.
  sheet_->raise();
  footer_->raise();
}

bool TeacherProfileWizard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == header_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Polish ||
                             event->type() == QEvent::Show)) {
    // Postponed to the next turn because setting the geometry here would happen while the header
    // is still handling the event.
    QTimer::singleShot(0, this, [this] { placeParts(); });
  }
  return QWidget::eventFilter(watched, event);
}

void TeacherProfileWizard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeParts();
}

QString TeacherProfileWizard::title() const {
  return isEdit() ? pick(u"تعديل الملف الشخصي", u"Edit profile") : pick(u"إعداد ملفك الشخصي", u"Set up your profile");
}

QString TeacherProfileWizard::subtitle() const {
  // step_ counts from 0 and the text from 1, so step_ 1 reads as step 2.
  const QString n = QString::number(step_ + 1);
  const QString total = QString::number(kStepCount);
  return pick(u"الخطوة ", u"Step ") + n + pick(u" من ", u" of ") + total;
}

QString TeacherProfileWizard::primaryLabel() const {
  return isEdit() ? pick(u"حفظ التعديلات", u"Save changes") : pick(u"حفظ وابدأ", u"Save and start");
}

// ---- Steps -----------------------------------------------------------------

TeacherProfileField* TeacherProfileWizard::makeField(Text which, TeacherProfileField::Config config, QWidget* parent) {
  // The field gets the address of the text in texts_ and writes each edit there. This is why the
  // input outlives the page and why other steps can read it without the field.
  auto* f = new TeacherProfileField(std::move(config), &text(which), parent);
  fields_[static_cast<size_t>(which)] = f;
  // The limits take a line edit, so these two fields must keep a config with one line.
  if (which == Text::name) form_limits::limitName(f->lineEdit());
  if (which == Text::price) form_limits::limitPrice(f->lineEdit());
  return f;
}

void TeacherProfileWizard::buildStep() {
  // These pointers lead into the page about to be replaced. They are cleared first so that code
  // asking for a field or picker of another step gets null, not a widget waiting to be deleted.
  fields_.fill(nullptr);
  avatar_ = nullptr;
  subjectPicker_ = nullptr;
  stagePicker_ = nullptr;
  subjectCount_ = nullptr;
  stageCount_ = nullptr;
  reviewRows_.clear();
  sectionTitles_.clear();

  auto* holder = new QWidget;
  holder->setAttribute(Qt::WA_TranslucentBackground);
  auto* centre = new QHBoxLayout(holder);
  centre->setContentsMargins(16, 16, 16, 24);
  auto* content = new QWidget(holder);
  content->setMaximumWidth(kMaxBodyWidth);
  content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  QWidget* stepView = nullptr;
  switch (step_) {
    case 0: stepView = buildPersonalStep(content); break;
    case 1: stepView = buildTeachingStep(content); break;
    default: stepView = buildWorkStep(content); break;
  }
  contentColumn->addWidget(stepView);
  contentColumn->addStretch(1);
  // Centred, as wide as the sheet allows up to the maximum.
  centre->addStretch(1);
  // The large stretch gives the content nearly the whole width until it reaches its maximum; what
  // is left over is then shared by the two equal stretches beside it.
  centre->addWidget(content, 1000, Qt::AlignTop);
  centre->addStretch(1);

  // Taken out first because setWidget() deletes the old page at once. The call may come from a
  // button on that very page, such as a review row, so it is deleted only when control is back in
  // the event loop.
  QWidget* previous = scroll_->takeWidget();
  scroll_->setWidget(holder);
  // setWidget turns the fill on; the sheet below paints the surface.
  holder->setAutoFillBackground(false);
  holder->show();
  if (previous) previous->deleteLater();
  body_ = holder;

  EntranceSpec spec;
  spec.fadeMs = 220;
  spec.scaleMs = 220;
  spec.fromScale = 0.97;
  spec.scaleCurve = QEasingCurve::OutCubic;
  EntranceEffect::play(content, spec);

  // Set when the last step found the personal data incomplete while this form was not on screen.
  // It is used up here, so the messages come once and not on each later visit.
  if (step_ == 0 && validatePersonalWhenShown_) {
    validatePersonalWhenShown_ = false;
    QPointer<TeacherProfileWizard> guard(this);
    QTimer::singleShot(0, this, [guard] {
      // The step may have changed again before this turn runs, so the step and the field are
      // tested anew.
      if (guard && guard->step_ == 0 && guard->field(TeacherProfileText::name)) guard->validatePersonalForm();
    });
  }
}

QWidget* TeacherProfileWizard::buildPersonalStep(QWidget* parent) {
  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  QPointer<TeacherProfileWizard> guard(this);
  // Gets the current path at build time; pickAvatar() later updates the picker in place, without
  // rebuilding the page.
  avatar_ = new wizard_blocks::AvatarPicker(avatarPath_, pick(u"اختيار صورة الملف الشخصي", u"Choose a profile photo"),
                                            [guard] {
                                              if (guard) guard->pickAvatar();
                                            },
                                            view);
  column->addWidget(avatar_, 0, Qt::AlignHCenter);

  auto* fields = new QWidget;
  auto* fieldColumn = new QVBoxLayout(fields);
  fieldColumn->setContentsMargins(0, 0, 0, 0);
  fieldColumn->setSpacing(12);
  // The name's label is fixed Arabic text in both languages.
  fieldColumn->addWidget(makeField(TeacherProfileText::name,
                                   {kWizardPerson, QStringLiteral(u"الاسم بالكامل"), {}, {},
                                    TeacherProfileField::Keyboard::text, 1,
                                    [](const QString& t) {
                                      // validateStep() repeats this rule for the time when the
                                      // form is not on screen, so a change to the name or phone
                                      // rule has to be made in both places.
                                      return t.trimmed().isEmpty() ? QStringLiteral(u"الاسم مطلوب") : QString();
                                    }},
                                   fields));
  TeacherProfileField::Config phone{kWizardPhone, QStringLiteral(u"رقم الهاتف (اختياري)"), {}, {},
                                    TeacherProfileField::Keyboard::phone, 1, {}};
  // The phone is optional during set-up and required when editing, with a label to match.
  if (isEdit()) {
    phone.label = pick(u"رقم الهاتف", u"Phone number");
    const QString message = pick(u"رقم الهاتف مطلوب", u"Phone number is required");
    // The message is captured as text in the current language; a language change rebuilds the page
    // and so this check.
    phone.validator = [message](const QString& t) { return t.trimmed().isEmpty() ? message : QString(); };
  }
  fieldColumn->addWidget(makeField(TeacherProfileText::phone, std::move(phone), fields));
  fieldColumn->addWidget(makeField(
      TeacherProfileText::email, {kWizardEmail, pick(u"البريد الإلكتروني", u"Email"), {}, {}, TeacherProfileField::Keyboard::email, 1, {}},
      fields));

  const QString cardTitle = pick(u"عرّفنا بنفسك", u"Tell us about you");
  sectionTitles_ << cardTitle;
  column->addWidget(new wizard_blocks::SectionCard(
      {kWizardBadge, cardTitle,
       pick(u"اسمك ورقمك بيظهروا للطلاب وأولياء الأمور في التقارير والكارنيهات.",
            u"Your name and phone appear to students and parents on reports and ID cards."),
       nullptr, fields},
      view));
  return view;
}

QWidget* TeacherProfileWizard::buildTeachingStep(QWidget* parent) {
  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  QPointer<TeacherProfileWizard> guard(this);

  subjectCount_ = new wizard_blocks::CountBadge(static_cast<int>(subjects_.size()));
  // Works on subjects_ itself, not on a copy, so the choice is kept when the page goes. Passing
  // subjectError_ brings the message back when the page was rebuilt because of it.
  subjectPicker_ = new wizard_blocks::SubjectPicker(&subjects_, subjectError_, [guard] {
    if (guard) guard->onSubjectsChanged();
  });
  const QString subjectsTitle = pick(u"المواد اللي بتدرّسها", u"Subjects you teach");
  sectionTitles_ << subjectsTitle;
  column->addWidget(new wizard_blocks::SectionCard({kWizardBook, subjectsTitle,
                                     pick(u"اختار مادة أو أكتر، وهتظهر في التقارير وكارنيهات الطلاب.",
                                          u"Pick one or more. They appear on reports and student ID cards."),
                                     subjectCount_, subjectPicker_},
                                    view));

  stageCount_ = new wizard_blocks::CountBadge(static_cast<int>(stages_.size()));
  stagePicker_ = new wizard_blocks::StagePicker(&stages_, [guard] {
    // Stages are optional, so a change only updates the badge; subjects also have an error to
    // clear and use onSubjectsChanged().
    if (guard && guard->stageCount_) guard->stageCount_->setCount(static_cast<int>(guard->stages_.size()));
  });
  const QString stagesTitle = pick(u"المراحل الدراسية", u"Education stages");
  sectionTitles_ << stagesTitle;
  column->addWidget(new wizard_blocks::SectionCard({wizard_blocks::kGenericStageIcon, stagesTitle,
                                     pick(u"اختار كل المراحل اللي بتدرّس لها.", u"Pick every stage you teach."),
                                     stageCount_, stagePicker_},
                                    view));

  auto* details = new QWidget;
  auto* detailColumn = new QVBoxLayout(details);
  detailColumn->setContentsMargins(0, 0, 0, 0);
  detailColumn->setSpacing(12);
  // The years have no check of their own: save() stores none when the text is empty or not a whole
  // number.
  detailColumn->addWidget(makeField(TeacherProfileText::years,
                                    {kWizardStar, pick(u"سنوات الخبرة (اختياري)", u"Years of experience (optional)"),
                                     {}, {}, TeacherProfileField::Keyboard::number, 1, {}},
                                    details));
  detailColumn->addWidget(makeField(TeacherProfileText::bio,
                                    {kWizardNotes, pick(u"نبذة تعريفية (اختياري)", u"Short bio (optional)"), {},
                                     pick(u"سطرين عنك وعن طريقتك في التدريس", u"A couple of lines about you and how you teach"),
                                     TeacherProfileField::Keyboard::text, 3, {}},
                                    details));
  const QString detailsTitle = pick(u"تفاصيل إضافية", u"More details");
  sectionTitles_ << detailsTitle;
  column->addWidget(new wizard_blocks::SectionCard({kWizardTune, detailsTitle, {}, nullptr, details}, view));
  return view;
}

QWidget* TeacherProfileWizard::buildWorkStep(QWidget* parent) {
  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  QPointer<TeacherProfileWizard> guard(this);

  auto* place = new QWidget;
  auto* placeColumn = new QVBoxLayout(place);
  placeColumn->setContentsMargins(0, 0, 0, 0);
  placeColumn->setSpacing(12);
  placeColumn->addWidget(makeField(
      TeacherProfileText::centreName,
      {kWizardStore, pick(u"اسم السنتر أو الأكاديمية (اختياري)", u"Centre or academy name (optional)"),
       pick(u"بيظهر على الإيصالات والتقارير", u"Shown on receipts and reports"), {},
       TeacherProfileField::Keyboard::text, 1, {}},
      place));
  placeColumn->addWidget(makeField(TeacherProfileText::address,
                                   {kWizardPlace, pick(u"العنوان أو المنطقة (اختياري)", u"Address or area (optional)"),
                                    {}, {}, TeacherProfileField::Keyboard::text, 1, {}},
                                   place));
  const QString placeTitle = pick(u"مكان التدريس", u"Where you teach");
  sectionTitles_ << placeTitle;
  column->addWidget(new wizard_blocks::SectionCard({kWizardCity, placeTitle, {}, nullptr, place}, view));

  // The session defaults are asked for only during set-up, and save() writes them only then. The
  // two conditions belong together: without the fields, an edit has no new values to store.
  if (!isEdit()) {
    auto* session = new QWidget;
    auto* row = new QHBoxLayout(session);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // These two labels are fixed Arabic text in both languages.
    row->addWidget(makeField(TeacherProfileText::price,
                             {kWizardPayments, QStringLiteral(u"السعر الافتراضي للحصة"), {}, {},
                              TeacherProfileField::Keyboard::number, 1, {}},
                             session),
                   1, Qt::AlignTop);
    row->addWidget(makeField(TeacherProfileText::duration,
                             {kWizardTimer, QStringLiteral(u"مدة الحصة الافتراضية (بالدقائق)"), {}, {},
                              TeacherProfileField::Keyboard::number, 1, {}},
                             session),
                   1, Qt::AlignTop);
    const QString sessionTitle = pick(u"إعدادات الحصة الافتراضية", u"Default session settings");
    sectionTitles_ << sessionTitle;
    column->addWidget(new wizard_blocks::SectionCard({kWizardEvent, sessionTitle,
                                       pick(u"بتتحط تلقائي لما تضيف طالب أو مجموعة، وتقدر تغيرها في أي وقت.",
                                            u"Pre-filled when you add a student or group; change them any time."),
                                       nullptr, session},
                                      view));
  }

  auto* review = new QWidget;
  auto* reviewColumn = new QVBoxLayout(review);
  reviewColumn->setContentsMargins(0, 0, 0, 0);
  reviewColumn->setSpacing(0);
  // Makes one callback for each row with its step fixed: 0 for name and phone, 1 for subjects and
  // stages. Both lie before this step, so goTo() moves there without a check.
  auto editAt = [guard](int index) {
    return [guard, index] {
      if (guard) guard->goTo(index);
    };
  };
  // The rows show the values at build time. That is enough because name, phone, subjects and
  // stages are edited on other steps, and coming back builds this page again.
  const QList<wizard_blocks::ReviewRow::Config> rows = {
      {QStringLiteral(u"الاسم بالكامل"), value(TeacherProfileText::name).trimmed(), std::nullopt, editAt(0), false},
      {pick(u"رقم الهاتف", u"Phone number"), value(TeacherProfileText::phone).trimmed(), std::nullopt, editAt(0), false},
      {pick(u"المواد", u"Subjects"), std::nullopt, subjects_, editAt(1), false},
      {pick(u"المراحل", u"Stages"), std::nullopt, stages_, editAt(1), true},
  };
  for (const auto& config : rows) {
    auto* row = new wizard_blocks::ReviewRow(config, review);
    reviewRows_ << row;
    reviewColumn->addWidget(row);
  }
  const QString reviewTitle = pick(u"راجع بياناتك", u"Review your details");
  sectionTitles_ << reviewTitle;
  column->addWidget(new wizard_blocks::SectionCard({kWizardFactCheck, reviewTitle,
                                     pick(u"اتأكد إن كل حاجة مظبوطة قبل الحفظ، وتقدر تعدّلها بعدين من الإعدادات.",
                                          u"Make sure everything is right before saving. You can change it later in Settings."),
                                     nullptr, review},
                                    view));
  return view;
}

void TeacherProfileWizard::onSubjectsChanged() {
  // Choosing a subject clears the error at once, but removing the last one does not raise it; that
  // waits for the next validateStep(1).
  if (!subjects_.isEmpty()) subjectError_ = false;
  if (subjectCount_) subjectCount_->setCount(static_cast<int>(subjects_.size()));
  if (subjectPicker_) subjectPicker_->setShowError(subjectError_);
}

// ---- Moves -----------------------------------------------------------------

bool TeacherProfileWizard::validatePersonalForm() {
  bool ok = true;
  for (Text t : {TeacherProfileText::name, TeacherProfileText::phone, TeacherProfileText::email}) {
    // validate() stands before `ok` on purpose: the other way round, && would skip the fields
    // after the first failure. With name and phone both empty, both messages appear.
    if (TeacherProfileField* f = field(t)) ok = f->validate() && ok;
  }
  return ok;
}

bool TeacherProfileWizard::validateStep(int index) {
  switch (index) {
    case 0: {
      // With the form on screen its fields do the check and show their messages. From another step
      // only the stored texts can be tested, by the same rules.
      if (step_ == 0 && field(TeacherProfileText::name)) return validatePersonalForm();
      const bool ok = !value(TeacherProfileText::name).trimmed().isEmpty() && (!isEdit() || !value(TeacherProfileText::phone).trimmed().isEmpty());
      // The messages show once the personal form is on screen again.
      if (!ok) validatePersonalWhenShown_ = true;
      return ok;
    }
    case 1: {
      const bool ok = !subjects_.isEmpty();
      // Kept in a member because the picker may not exist now; buildTeachingStep() passes it on
      // when it does. The result is also what revealFirstError() looks for.
      subjectError_ = !ok;
      if (subjectPicker_) subjectPicker_->setShowError(subjectError_);
      return ok;
    }
    default:
      // The last step has no required input, so it passes in both modes.
      return true;
  }
}

void TeacherProfileWizard::revealFirstError() {
  // After the step's messages are shown (they may be set on the next turn).
  QPointer<TeacherProfileWizard> guard(this);
  QTimer::singleShot(0, this, [guard] {
    if (!guard) return;
    // Callers set step_ and rebuild first, so the picker and the fields found here belong to the
    // page with the error.
    if (guard->step_ == 1 && guard->subjectError_ && guard->subjectPicker_) {
      revealFieldInError(guard->subjectPicker_->searchField()->lineEdit(), guard->subjectPicker_->errorLabel());
      return;
    }
    if (guard->step_ != 0) return;
    for (Text t : {TeacherProfileText::name, TeacherProfileText::phone, TeacherProfileText::email}) {
      TeacherProfileField* f = guard->field(t);
      // Fields are tried from top to bottom, and only the first one with a message is revealed.
      if (f == nullptr || f->error().isEmpty()) continue;
      QWidget* edit = f->lineEdit() ? static_cast<QWidget*>(f->lineEdit()) : f->textEdit();
      revealFieldInError(edit ? edit : f, f);
      return;
    }
  });
}

void TeacherProfileWizard::goTo(int target) {
  // Also absorbs a tap on the current step, which would otherwise rebuild the page and replay its
  // entrance.
  if (target < 0 || target >= kStepCount || target == step_) return;
  // Going forward checks each step that is left or skipped; going back checks nothing. From step 0
  // to 2 without a subject, step 0 passes, step 1 fails, and the wizard stops on step 1.
  if (target > step_) {
    for (int i = step_; i < target; ++i) {
      if (!validateStep(i)) {
        // A failing step that was to be skipped has to be brought on screen first. If it is the
        // current one, its page is kept, with the messages just set.
        if (step_ != i) {
          step_ = i;
          rebuild();
        } else {
          // The personal form is judged directly when it is on screen, so no later check is left
          // pending.
          validatePersonalWhenShown_ = false;
          refreshChrome();
        }
        revealFirstError();
        return;
      }
    }
  }
  // The focused editor is on the page about to be replaced, so it gives up focus while it is still
  // in place.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  step_ = target;
  // Only grows: after going back from step 2 to 0, a tap in the header can still lead to step 2,
  // with the checks of goTo().
  maxStep_ = std::max(maxStep_, target);
  // A pending check survives only a move to the personal step; otherwise its messages would come
  // up on some later, unrelated visit.
  validatePersonalWhenShown_ = validatePersonalWhenShown_ && step_ == 0;
  rebuild();
}

void TeacherProfileWizard::onPrimary() {
  if (saving_ || loading_) return;
  if (step_ < kStepCount - 1) {
    goTo(step_ + 1);
    return;
  }
  // The last step checks everything again from the start, because earlier input can have changed
  // or been skipped. When editing, for instance, the header opens all steps at once and a loaded
  // profile may lack a phone.
  for (int i = 0; i < kStepCount; ++i) {
    if (!validateStep(i)) {
      // Takes the user back to the failing step. For step 0, validateStep() has already asked for
      // the messages, and this rebuild schedules them ahead of revealFirstError().
      if (step_ != i) {
        step_ = i;
        rebuild();
      }
      revealFirstError();
      return;
    }
  }
  save();
}

void TeacherProfileWizard::onBack() {
  if (step_ == 0) {
    // Pops with an empty result, while a saved edit pops with true, so the opener can tell the two
    // apart.
    if (deps_.canPop && deps_.canPop() && deps_.pop) deps_.pop(std::any{});
    return;
  }
  goTo(step_ - 1);
}

bool TeacherProfileWizard::handleSystemBack() {
  // False tells the caller that the wizard has no earlier step and that leaving is the caller's
  // decision.
  if (step_ == 0) return false;
  goTo(step_ - 1);
  return true;
}

void TeacherProfileWizard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    // Accepted even when there is nowhere to go, so the key does not travel on to a parent widget.
    event->accept();
    if (!handleSystemBack() && deps_.canPop && deps_.canPop() && deps_.pop) deps_.pop(std::any{});
    return;
  }
  QWidget::keyPressEvent(event);
}

void TeacherProfileWizard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The typed texts survive because they live in texts_, not in the fields. During loading there
  // is nothing to translate, and load() ends with a rebuild anyway.
  if (event->type() == QEvent::LanguageChange && !loading_) rebuild();
}

// ---- Photo -----------------------------------------------------------------

void TeacherProfileWizard::pickAvatar() {
  if (!deps_.imagePicker) return;
  QPointer<TeacherProfileWizard> guard(this);
  try {
    const std::optional<QString> chosen = deps_.imagePicker->pickImage(this, 85, 1200);
    // None means the user chose no file. The wizard is tested as well because it may have been
    // closed while the picker was open.
    if (!chosen || !guard) return;
    const QString folder = QDir(deps_.documentsFolder()).filePath(QStringLiteral("profile_images"));
    if (!QDir().mkpath(folder)) return;
    const QString suffix = QFileInfo(*chosen).suffix();
    // suffix() comes without its dot: "photo.png" gives ".png", and a name without a suffix is
    // given ".jpg".
    const QString extension = suffix.isEmpty() ? QStringLiteral(".jpg") : QStringLiteral(".") + suffix;
    const qint64 now = deps_.nowMs ? deps_.nowMs() : QDateTime::currentMSecsSinceEpoch();
    const QString target = QDir(folder).filePath(QStringLiteral("teacher_") + QString::number(now) + extension);
    // QFile::copy() does not overwrite. If the name is taken or the copy fails, the method returns
    // before avatarPath_ changes.
    if (!QFile::copy(*chosen, target)) return;
    if (!guard) return;
    // The path leads to the copy, not to the chosen file. It is only held here; the teacher row
    // gets it in save().
    avatarPath_ = QFileInfo(target).absoluteFilePath();
    if (avatar_) avatar_->setPath(avatarPath_);
  } catch (const std::exception&) {
    // The photo stays as it was; nothing is said.
  }
}

// ---- Save ------------------------------------------------------------------

void TeacherProfileWizard::save() {
  // Set before refreshChrome(), which reads it to show the busy state and withhold the primary
  // action.
  saving_ = true;
  refreshChrome();
  QPointer<TeacherProfileWizard> guard(this);
  // The busy button shows for a frame before the synchronous write.
  QTimer::singleShot(0, this, [guard] {
    if (!guard) return;
    TeacherProfileWizard& w = *guard;
    bool ok = false;
    try {
      AppDatabase* db = w.deps_.database ? w.deps_.database() : nullptr;
      if (!db) throw std::runtime_error("No account database is open.");
      TeacherDao& dao = db->dao<TeacherDao>();
      // Read again instead of relying on load(), which may have failed or run before the row
      // existed.
      const std::optional<TeacherData> row = dao.getTeacher();
      const QString name = w.value(TeacherProfileText::name).trimmed();

      TeachersCompanion c;
      // An existing row keeps its id. Without one, the id seen at load is used, and "1" is the
      // last resort.
      c.id = row ? row->id : w.teacherId_.value_or(QStringLiteral("1"));
      c.name = name;
      // Stored in one form whatever keyboard typed it, as a student's phone is.
      c.phone = wizardNullIfEmpty(PhoneNumberNormalizer::normalize(w.value(TeacherProfileText::phone)));
      c.email = wizardNullIfEmpty(w.value(TeacherProfileText::email));
      c.avatarPath = w.avatarPath_;
      c.specialization = TeacherProfileCatalog::join(w.subjects_);
      c.educationLevel = TeacherProfileCatalog::join(w.stages_);
      // Text that is no whole number is stored as none and does not stop the save.
      c.yearsOfExperience = parseTeacherProfileNumber(w.value(TeacherProfileText::years));
      c.bio = wizardNullIfEmpty(w.value(TeacherProfileText::bio));
      c.centerName = wizardNullIfEmpty(w.value(TeacherProfileText::centreName));
      c.address = wizardNullIfEmpty(w.value(TeacherProfileText::address));
      if (!w.isEdit()) {
        // An empty or unreadable price counts as 0 and a duration as 60, the same values the form
        // starts with.
        c.defaultSessionPrice = parseTeacherProfileNumber(w.value(TeacherProfileText::price)).value_or(0);
        c.defaultSessionDuration = parseTeacherProfileNumber(w.value(TeacherProfileText::duration)).value_or(60);
        c.currency = QStringLiteral("EGP");
      }
      // An exception here skips the settings below, so a first set-up is not marked as done for a
      // row that could not be stored.
      dao.saveOrUpdateTeacher(c);

      const bool setup = !w.isEdit();
      if (!w.deps_.settings) throw std::runtime_error("The settings store is not available.");
      const bool written = writeSettings(*w.deps_.settings, [&](QSettings& s) {
        s.setValue(QStringLiteral("teacher_name"), name);
        // An edit updates only the name; the two flags belong to the first set-up.
        if (setup) {
          s.setValue(QStringLiteral("has_setup_profile"), true);
          s.setValue(QStringLiteral("is_setup_complete"), true);
        }
      });
      // A failed write joins the path of a database error, so `ok` is true only when both stores
      // were written.
      if (!written) throw std::runtime_error("The settings could not be written.");
      ok = true;
    } catch (const std::exception& e) {
      if (guard) {
        AppSnackBar::showError(guard, guard->isEdit()
                                          ? guard->pick(u"حصلت مشكلة في الحفظ، جرّب تاني", u"Couldn't save, please try again")
                                          : guard->pick(u"حصلت مشكلة في الحفظ: ", u"Could not save: ") +
                                                QString::fromUtf8(e.what()));
      }
    }
    if (!guard) return;
    // Reset after success and failure alike, so the primary button works again for another try.
    guard->saving_ = false;
    guard->refreshChrome();
    Q_EMIT guard->saveFinished(ok);
    // A slot connected to saveFinished() may have deleted the wizard, so the guard is tested again
    // before it is used.
    if (!ok || !guard) return;
    if (guard->isEdit()) {
      // Shown before the pop, while the wizard is still there to show it from.
      AppSnackBar::showSuccess(guard, guard->pick(u"تم حفظ البيانات", u"Your details were saved"));
      if (guard->deps_.pop) guard->deps_.pop(std::any(true));
    } else if (guard->deps_.go) {
      // Set-up moves to the dashboard instead of popping, since as a first-run page it may have
      // nothing beneath it.
      guard->deps_.go(QStringLiteral("/dashboard"));
    }
  });
}

}  // namespace quorvi
