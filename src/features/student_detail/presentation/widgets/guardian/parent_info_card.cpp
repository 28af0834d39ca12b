/*
 * Builds the parent section of a student's page from one stored student: either a panel with
 * avatar, name and number plus contact tiles, or an empty state with a button for adding the
 * details. rebuild() clears the contents and builds them again from student_; the constructor,
 * setStudent() and a language change lead to it. The static functions turn the stored optional
 * texts into a name or a link, and the tap handlers call the link functions again when pressed. A
 * change of workspace or account touches just the add button's visibility, without a rebuild.
 */
#include "features/student_detail/presentation/widgets/guardian/parent_info_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/log.h"
#include "core/utils/phone_number_normalizer.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_action_tile.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_header.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_surface.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_text.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_tile_pair.h"
#include "core/access/permission_service.h"
#include "core/access/workspace_session_service.h"
#include "core/di/injection_container.h"
#include "core/di/revision_notifier.h"
#include "features/workspace/presentation/widgets/workspace_permission_builder.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr int kParentAvatarSize = 48;
constexpr int kParentIllustrationWidth = 150;

// Folds absent into empty, so one isEmpty() test covers both cases in the checks below.
QString storedText(const std::optional<QString>& value) { return value.value_or(QString()); }

/// The rounded field-surface panel behind the parent's avatar, name and number.
class ParentInfoPanel final : public QWidget {
public:
  explicit ParentInfoPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("parentInfoPanel"));
  }

protected:
  // The field colour is read from the current theme at paint time rather than kept in a member, so
  // a repaint is enough to pick up a new scheme.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 14, 14);
    p.fillPath(shape, QuorviSurfaces::field(AppTheme::current().scheme));
  }
};

}  // namespace

// content_ must get its QVBoxLayout before the first rebuild(), which casts content_->layout() to
// that type without a check. The layout is made once here and refilled by later rebuilds.
ParentInfoCard::ParentInfoCard(Student student, const WorkspaceSessionService* session, Push push, QWidget* parent)
    : QWidget(parent), student_(std::move(student)), session_(session), push_(std::move(push)) {
  setObjectName(QStringLiteral("ParentInfoCard"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  content_ = new QWidget;
  new QVBoxLayout(content_);
  outer->addWidget(new StudentDetailSectionSurface(content_, StudentDetailSectionSurface::kDefaultPadding, this));
  if (session_) {
    connect(session_, &WorkspaceSessionService::contextChanged, this, [this] { refreshAddButton(); });
  }
  // Connected with or without a session, so a change of account scope also re-evaluates the
  // button. Both connections use this card as their context object, so Qt drops them when the card
  // is destroyed.
  connect(&accountScopeRevision(), &RevisionNotifier::changed, this, [this] { refreshAddButton(); });
  rebuild();
}

// Either value is enough. A student with a phone but no name still gets the panel, headed by the
// fallback of displayName(); one with a name but no phone gets the panel without contact tiles.
bool ParentInfoCard::hasParentData(const Student& student) {
  return !storedText(student.parentName).isEmpty() || !storedText(student.parentPhone).isEmpty();
}

QString ParentInfoCard::displayName(const Student& student) {
  const QString name = storedText(student.parentName);
  return name.isEmpty() ? QStringLiteral("ولي الأمر") : name;
}

QUrl ParentInfoCard::callUrl(const Student& student) {
  // The canonical number, never the stored text: stored spaces, dashes or
  // Eastern digits make a link some dialers refuse.
  const QString number = PhoneNumberNormalizer::normalize(storedText(student.parentPhone));
  // An empty QUrl stands for "nothing to dial"; call() tests for it and returns before opening
  // anything.
  if (number.isEmpty()) return {};
  return QUrl(QStringLiteral("tel:") + number);
}

// The chat number is computed first purely as a test, so a phone that yields none gives an empty
// URL. The link itself is then built from the stored text, not from the tested number.
QUrl ParentInfoCard::whatsAppUrl(const Student& student) {
  const QString phone = storedText(student.parentPhone);
  if (WhatsAppHelper::chatNumberOf(phone).isEmpty()) return {};
  return WhatsAppHelper::phoneChatUrl(phone);
}

// An equal student leaves the existing widgets in place, so repeated updates from the page cost no
// rebuild.
void ParentInfoCard::setStudent(const Student& student) {
  if (student == student_) return;
  student_ = student;
  rebuild();
}

// The member pointers are nulled before anything is built because each state creates just some of
// the widgets. With a name but no phone, for example, name_ is set while phone_, whatsApp_, call_,
// empty_ and addParent_ stay null, which is what the getters promise for parts not shown.
void ParentInfoCard::rebuild() {
  name_ = nullptr;
  phone_ = nullptr;
  whatsApp_ = nullptr;
  call_ = nullptr;
  empty_ = nullptr;
  addParent_ = nullptr;
  auto* column = static_cast<QVBoxLayout*>(content_->layout());
  clearLayoutWidgets(column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  column->addWidget(new StudentDetailSectionHeader(QuorviGlyph::parents, l10n.pick(u"بيانات ولي الأمر", u"Parent details"),
                                                   {}, nullptr, content_));
  if (!hasParentData(student_)) {
    column->addWidget(buildEmptyState());
    // The button was just created, so its visibility has to be decided again; the permission
    // signals may not fire after this point.
    refreshAddButton();
    return;
  }
  column->addWidget(buildParentPanel());
  // Both tiles act on the phone, so the card ends with the panel when none is stored.
  if (storedText(student_.parentPhone).isEmpty()) return;
  // The tile callbacks hold a guarded pointer, so a tap delivered after the card is gone does
  // nothing.
  QPointer<ParentInfoCard> self(this);
  whatsApp_ = new StudentDetailActionTile(QuorviGlyph::whatsapp, l10n.pick(u"واتساب", u"WhatsApp"), {}, [self] {
    if (self) self->openWhatsApp();
  });
  whatsApp_->setObjectName(QStringLiteral("parentWhatsAppTile"));
  call_ = new StudentDetailActionTile(QuorviGlyph::phone, l10n.pick(u"اتصال", u"Call"), {}, [self] {
    if (self) self->call();
  });
  call_->setObjectName(QStringLiteral("parentCallTile"));
  column->addWidget(new StudentDetailTilePair(whatsApp_, call_, content_));
}

QWidget* ParentInfoCard::buildParentPanel() {
  auto* panel = new ParentInfoPanel(content_);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);
  const QString name = displayName(student_);
  row->addWidget(new QuorviAvatar(name, kParentAvatarSize, panel), 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  name_ = StudentDetailText::make(name, StudentDetailText::value(), 1, panel);
  name_->setObjectName(QStringLiteral("parentName"));
  texts->addWidget(name_);
  // The number is formatted for reading here, while callUrl() and whatsAppUrl() start again from
  // the stored text. Changing the display format therefore does not alter the links.
  if (const QString stored = storedText(student_.parentPhone); !stored.isEmpty()) {
    phone_ = StudentDetailText::make(PhoneNumberNormalizer::formatForDisplay(stored), StudentDetailText::label(), 1,
                                     panel);
    phone_->setObjectName(QStringLiteral("parentPhone"));
    // A phone number reads left to right in both languages.
    phone_->setForceLeftToRight(true);
    texts->addWidget(phone_);
  }
  row->addLayout(texts, 1);
  return panel;
}

QWidget* ParentInfoCard::buildEmptyState() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  empty_ = new QWidget(content_);
  empty_->setObjectName(QStringLiteral("parentInfoEmptyState"));
  auto* column = new QVBoxLayout(empty_);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(8);
  column->addWidget(new QuorviIllustration(QuorviScene::guardian, kParentIllustrationWidth, empty_), 0,
                    Qt::AlignHCenter);
  StyledText* title = StudentDetailText::make(l10n.pick(u"لسه مفيش بيانات لولي الأمر", u"No parent details yet"),
                                              StudentDetailText::value(), 2, empty_);
  title->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(title);
  StyledText* hint = StudentDetailText::make(
      l10n.pick(u"أضف اسم ولي الأمر ورقمه علشان توصله التقارير والتنبيهات.",
                u"Add the parent's name and number so reports and alerts reach them."),
      StudentDetailText::caption(), 3, empty_);
  hint->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(hint);
  addParent_ = new AppButton(l10n.pick(u"إضافة بيانات ولي الأمر", u"Add parent details"), AppButtonVariant::outlined,
                             AppButtonSize::md, empty_);
  addParent_->setObjectName(QStringLiteral("parentInfoAddButton"));
  addParent_->setButtonIcon(HugeIcons::userAdd01);
  QPointer<ParentInfoCard> self(this);
  addParent_->setOnPressed([self] {
    if (self) self->addParentDetails();
  });
  column->addSpacing(4);
  column->addWidget(addParent_, 0, Qt::AlignHCenter);
  return empty_;
}

// addParent_ exists just in the empty state, so a permission signal that arrives while parent
// details are shown ends here.
void ParentInfoCard::refreshAddButton() {
  if (!addParent_) return;
  // Fails closed: an assistant's cached rights count only once confirmed.
  addParent_->setVisible(WorkspacePermissionBuilder::isAllowed(session_, WorkspacePermission::editStudents));
}

// The URL is derived from student_ at the time of the tap. A failed launch is logged and leaves
// the card unchanged.
void ParentInfoCard::openWhatsApp() {
  const QUrl url = whatsAppUrl(student_);
  if (url.isEmpty()) return;
  if (!WhatsAppHelper::openExternal(url)) {
    logEvent(u"ParentInfoCard", {{u"error", QStringLiteral("Could not launch WhatsApp")}});
  }
}

void ParentInfoCard::call() {
  const QUrl url = callUrl(student_);
  if (url.isEmpty()) return;
  if (!WhatsAppHelper::openExternal(url)) {
    logEvent(u"ParentInfoCard", {{u"error", QStringLiteral("Could not launch Call")}});
  }
}

// The student form edits this student; the page follows the students state
// holder, which the form's save reloads.
void ParentInfoCard::addParentDetails() {
  // push_ may be an empty std::function, in which case the button does nothing. The student
  // travels as the std::any argument, and the result callback is left empty because the edited
  // student comes back through setStudent().
  if (push_) push_(QStringLiteral("/students/add"), student_, {});
}

void ParentInfoCard::changeEvent(QEvent* event) {
  // The texts are picked for one language while the widgets are built, so a language change needs
  // new widgets.
  if (event->type() == QEvent::LanguageChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
