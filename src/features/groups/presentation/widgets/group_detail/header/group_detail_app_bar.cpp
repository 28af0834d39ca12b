/*
 * Builds the bar's buttons and menu once, in the constructor, from its own copy of the group. Work
 * that leaves the widget goes through the Services callbacks: an empty one makes its action do
 * nothing, except that sharing has a default and a missing PDF writer counts as a failed export. A
 * menu choice travels from its action through a queued call to selectMenuEntry, which picks the
 * step by a string value. Both exports take the students from the cubit at the moment of the click
 * and stop with a notice when there are none. Callbacks hold a QPointer to the bar, so they do
 * nothing once it is destroyed.
 */
#include "features/groups/presentation/widgets/group_detail/header/group_detail_app_bar.h"

#include "core/router/route_segment.h"
#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/buttons/app_menu_entry_row.h"
#include "core/widgets/cards/elided_label.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/help/page_help_button.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_detail_registered_students.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QDebug>
#include <QEvent>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace quorvi {

namespace {

constexpr MaterialIcon kGroupMenuEditIcon{0xe3c9, MaterialIconStyle::filled};
constexpr MaterialIcon kGroupMenuCopyIcon{0xe14d, MaterialIconStyle::filled};
constexpr MaterialIcon kGroupMenuShareIcon{0xe80d, MaterialIconStyle::filled};
constexpr MaterialIcon kGroupMenuDeleteIcon{0xe872, MaterialIconStyle::filled};
// Lies within the 16-bit range, so a single QChar can hold it when the button text is set.
constexpr char16_t kGroupMenuMoreCodePoint = 0xe5d4;

// An icon button drawn with a brand glyph.
class GroupDetailGlyphButton final : public QAbstractButton {
public:
  // The button shows no text, so the tooltip also serves as the name that assistive tools read.
  GroupDetailGlyphButton(QuorviGlyph glyph, const QString& tooltip, QWidget* parent)
      : QAbstractButton(parent), glyph_(glyph) {
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
  }

protected:
  // QAbstractButton leaves painting to its subclasses. Colours come from the current theme on
  // every paint and are not cached. In the 40-pixel square the 2-pixel inset gives a 36-pixel
  // hover circle, and the 9-pixel inset gives a 22-pixel glyph.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(AppColorScheme::withOpacity(AppTheme::current().scheme.onSurface, 0.08));
      painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    QuorviIcon::paintGlyph(painter, QRectF(rect()).adjusted(9, 9, -9, -9), glyph_, QuorviIcon::defaultTone(glyph_),
                           AppTheme::current().scheme.brightness);
  }
  // The hover circle depends on underMouse(), so entering and leaving must each request a repaint,
  // or the circle would appear or vanish late.
  void enterEvent(QEnterEvent* event) override {
    update();
    QAbstractButton::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    update();
    QAbstractButton::leaveEvent(event);
  }

private:
  QuorviGlyph glyph_;
};

}  // namespace

GroupDetailAppBar::GroupDetailAppBar(StudentGroup group, std::shared_ptr<GroupsCubit> groups,
                                     std::shared_ptr<StudentsCubit> students, QWidget* bottom, Services services,
                                     QWidget* parent)
    : QWidget(parent),
      group_(std::move(group)),
      groups_(std::move(groups)),
      students_(std::move(students)),
      bottom_(bottom),
      services_(std::move(services)) {
  setObjectName(QStringLiteral("GroupDetailAppBar"));
  // exportStudentsPdf calls share without testing it, and calling an empty std::function throws,
  // so the default must be in place before any click.
  if (!services_.share) services_.share = &ShareService::shareFile;
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  const AppTheme& theme = AppTheme::current();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setFixedHeight(60);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 6, 8, 6);
  row->setSpacing(2);
  // Becomes null when the bar is destroyed. The lambdas below capture it instead of a bare this
  // and test it before touching members.
  QPointer<GroupDetailAppBar> self(this);
  // The back arrow follows the reading direction: it points to the start side.
  auto* back = new AppBackButton([self] {
    if (self && self->services_.back) self->services_.back();
  }, bar, 26);
  back->setObjectName(QStringLiteral("group-detail-back"));
  setPageBackButton(back);
  row->addWidget(back);

  auto* title = new ElidedLabel(group_.name, bar);
  // Keeps the full name reachable when the label has to shorten it.
  title->setToolTip(group_.name);
  title->setObjectName(QStringLiteral("group-detail-title"));
  QFont titleFont = theme.textTheme.titleLarge.font();
  titleFont.setWeight(QFont::Bold);
  title->setFont(titleFont);
  title->setAlignment(Qt::AlignCenter);
  title->setMinimumWidth(0);
  // With the Ignored policy the name's own width does not count in the layout. The title takes
  // what the buttons leave over, so a long name is elided and does not widen the bar.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(title, 1);

  row->addWidget(new PageHelpButton(HelpTopic::groupDetail, bar));
  auto* cards = new GroupDetailGlyphButton(QuorviGlyph::idCard, l10n.pick(u"تصدير باركود (PDF)", u"Export barcodes (PDF)"), bar);
  cards->setObjectName(QStringLiteral("group-detail-export-cards"));
  connect(cards, &QAbstractButton::clicked, this, [self] {
    if (self) self->exportCards();
  });
  row->addWidget(cards);
  auto* pdf = new GroupDetailGlyphButton(QuorviGlyph::pdf, l10n.pick(u"تصدير الطلاب PDF", u"Export students to PDF"), bar);
  pdf->setObjectName(QStringLiteral("group-detail-export-pdf"));
  connect(pdf, &QAbstractButton::clicked, this, [self] {
    if (self) self->exportStudentsPdf();
  });
  row->addWidget(pdf);

  // The button exists only for a group with a usable link. Otherwise whatsapp_ stays null, which
  // is what hasWhatsAppButton reports. The lambda keeps its own copy of the link, since the local
  // optional ends with this block.
  if (const std::optional<QString> link = whatsappLink(group_)) {
    auto* whatsapp = new GroupDetailGlyphButton(QuorviGlyph::whatsapp, l10n.pick(u"فتح مجموعة واتساب", u"Open WhatsApp group"), bar);
    whatsapp->setObjectName(QStringLiteral("group-detail-whatsapp"));
    connect(whatsapp, &QAbstractButton::clicked, this, [self, link = *link] {
      if (self) WhatsAppHelper::openGroup(self, link);
    });
    row->addWidget(whatsapp);
    whatsapp_ = whatsapp;
  }

  more_ = new QToolButton(bar);
  more_->setObjectName(QStringLiteral("group-detail-menu"));
  more_->setText(QString(QChar(kGroupMenuMoreCodePoint)));
  more_->setFont(MaterialIconPainter::font(24));
  more_->setAutoRaise(true);
  more_->setPopupMode(QToolButton::InstantPopup);
  more_->setToolTip(l10n.pick(u"المزيد", u"More"));
  more_->setFixedSize(40, 40);
  // Must run after more_ is created, because the menu is made as its child, and before setMenu,
  // which needs the finished pointer. QToolButton::setMenu does not take ownership; the parent
  // link does.
  buildMenu();
  more_->setMenu(menu_);
  row->addWidget(more_);
  column->addWidget(bar);
  // The layout makes the bottom widget a child of this bar. bottom_ is a QPointer, so bottom()
  // returns null if that widget is destroyed first.
  if (bottom) column->addWidget(bottom);
}

// The one test for a usable link, shared by the button, the menu and selectMenuEntry so that they
// agree. A missing link and one of only spaces both give nullopt; otherwise the trimmed text is
// returned.
std::optional<QString> GroupDetailAppBar::whatsappLink(const StudentGroup& group) {
  if (!group.whatsappGroupLink) return std::nullopt;
  const QString link = group.whatsappGroupLink->trimmed();
  if (link.isEmpty()) return std::nullopt;
  return link;
}

std::vector<Student> GroupDetailAppBar::groupStudents(const StudentsState& state, const QString& groupId) {
  const StudentsLoaded* loaded = loadedStudentsOf(state);
  // A state that is not loaded gives the same empty list as a group without members, so callers
  // cannot tell the two apart.
  return loaded ? GroupDetailRegisteredStudents::membersOf(loaded->students, groupId) : std::vector<Student>{};
}

// Reads the cubit's state on every call, so an export sees students loaded after the bar was
// built. Without a cubit the list is empty.
std::vector<Student> GroupDetailAppBar::currentStudents() const {
  return students_ ? groupStudents(students_->state(), group_.id) : std::vector<Student>{};
}

// Fills the menu in display order. With a link the values are edit, copy_whatsapp, share_whatsapp,
// delete; without one they are edit, delete. Each value must match a branch in selectMenuEntry,
// otherwise choosing the entry does nothing.
void GroupDetailAppBar::buildMenu() {
  const AppLocalizations& l10n = AppLocalizations::of(parentWidget() ? parentWidget() : this);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  menu_ = new QMenu(more_);
  menu_->setObjectName(QStringLiteral("group-detail-menu-popup"));
  QPointer<GroupDetailAppBar> self(this);
  const auto add = [&](const QString& value, const MaterialIcon& icon, const QString& label,
                       std::optional<QColor> color) {
    auto* action = new QWidgetAction(menu_);
    // The row widget gets its own label; the action's text and data are set as well because
    // menuLabels and menuValues read them back.
    action->setText(label);
    action->setData(value);
    action->setDefaultWidget(new AppMenuEntryRow(action, icon, label, color, menu_));
    // Queued: the chosen entry may close the page that owns this menu.
    connect(action, &QAction::triggered, this, [self, value] {
      if (self) {
        QMetaObject::invokeMethod(
            self, [self, value] { if (self) self->selectMenuEntry(value); }, Qt::QueuedConnection);
      }
    });
    menu_->addAction(action);
  };
  add(QStringLiteral("edit"), kGroupMenuEditIcon, l10n.pick(u"تعديل بيانات المجموعة", u"Edit Group Details"), {});
  if (whatsappLink(group_)) {
    add(QStringLiteral("copy_whatsapp"), kGroupMenuCopyIcon, l10n.pick(u"نسخ الرابط", u"Copy link"), {});
    add(QStringLiteral("share_whatsapp"), kGroupMenuShareIcon, l10n.pick(u"مشاركة الرابط", u"Share link"), {});
  }
  add(QStringLiteral("delete"), kGroupMenuDeleteIcon, l10n.pick(u"حذف", u"Delete"), scheme.error);
}

QStringList GroupDetailAppBar::menuValues() const {
  QStringList values;
  for (QAction* action : menu_->actions()) values << action->data().toString();
  return values;
}

QStringList GroupDetailAppBar::menuLabels() const {
  QStringList labels;
  for (QAction* action : menu_->actions()) labels << action->text();
  return labels;
}

bool GroupDetailAppBar::hasWhatsAppButton() const { return whatsapp_ != nullptr; }

// Looks the link up again, so a link value passed for a group without one matches no branch and is
// ignored, as is an unknown value.
void GroupDetailAppBar::selectMenuEntry(const QString& value) {
  const std::optional<QString> link = whatsappLink(group_);
  if (value == u"edit") {
    // The group travels along as the route's extra, next to its id in the path.
    if (services_.push) services_.push(QStringLiteral("/groups/") + routeSegment(group_.id) + QStringLiteral("/edit"), group_);
  } else if (value == u"copy_whatsapp" && link) {
    WhatsAppHelper::copyGroupLink(this, *link);
  } else if (value == u"share_whatsapp" && link) {
    WhatsAppHelper::shareGroupLink(this, *link, group_.name);
  } else if (value == u"delete") {
    confirmDelete();
  }
}

// Asks first and deletes only on a yes. Passing this as the context of the continuation ties it to
// the bar, and self is tested again inside.
void GroupDetailAppBar::confirmDelete() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QPointer<GroupDetailAppBar> self(this);
  ConfirmationDialog::show(
      this, l10n.pick(u"حذف المجموعة", u"Delete Group"),
      l10n.pick(u"هيتمسح كل حاجة تخص المجموعة: الحصص والحضور والامتحانات والمستحقات والمدفوعات. الطلاب نفسهم "
                u"هيفضلوا موجودين. مينفعش التراجع عن الحذف.",
                u"Everything in this group will be deleted: sessions, attendance, exams, dues and payments. The "
                u"students themselves are kept. This cannot be undone."),
      l10n.pick(u"إلغاء", u"Cancel"), l10n.pick(u"حذف", u"Delete"), true)
      .then(this, [self](bool yes) {
        if (!yes || !self) return;
        // The groups state holder announces the outcome; the page closes at
        // once so the user lands where they came from.
        std::shared_ptr<GroupsCubit> groups = self->groups_;
        const QString groupId = self->group_.id;
        std::function<void()> back = self->services_.back;
        if (groups) groups->deleteGroup(groupId);
        if (back) back();
      });
}

// Works on a copy of the members taken at the click. The empty last argument means that nothing
// here runs when the preview closes.
void GroupDetailAppBar::exportCards() {
  const std::vector<Student> students = currentStudents();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (students.empty()) {
    AppSnackBar::showInfo(this, l10n.pick(u"لا يوجد طلاب", u"No students found"));
    return;
  }
  if (services_.openCardsPreview) services_.openCardsPreview(this, students, group_.name, {});
}

// Runs in two steps, writing the file and then sharing it. A failure in either ends in the same
// notice to the user, while the error text goes only to the log.
void GroupDetailAppBar::exportStudentsPdf() {
  const std::vector<Student> students = currentStudents();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (students.empty()) {
    AppSnackBar::showInfo(this, l10n.pick(u"لا يوجد طلاب", u"No students found"));
    return;
  }
  AppSnackBar::showInfo(this, l10n.pick(u"جاري تجهيز ملف PDF...", u"Preparing PDF file..."));
  QHash<QString, QString> groupNames;
  // The writer looks names up by student id, so each student gets an entry, here all with this
  // group's name: three students give three entries with one name.
  for (const Student& student : students) groupNames.insert(student.id, group_.name);
  QPointer<GroupDetailAppBar> self(this);
  // A missing writer is turned into an ordinary error value, so it takes the same failure path as
  // a writer that fails.
  std::expected<QString, QString> file =
      services_.exportPdf ? services_.exportPdf(students, l10n, groupNames)
                          : std::expected<QString, QString>(std::unexpected(QStringLiteral("no PDF writer")));
  // The bar may have been destroyed while the writer ran, and the code below uses its members. The
  // same holds after sharing.
  if (!self) return;
  // Starts out as a failure carrying the writer's error. If there is a file, the next line
  // replaces it with the result of sharing; if not, sharing is skipped and the error reaches the
  // log.
  std::expected<ShareService::Outcome, QString> shared = std::unexpected(file ? QString() : file.error());
  if (file) shared = services_.share(this, *file, l10n.pick(u"كشف الطلاب", u"Students Report"));
  if (!self) return;
  // Only the error side counts as a failure; no Outcome value is looked at.
  if (!shared) {
    qWarning().noquote() << "[GroupDetail] pdf export failed:" << shared.error();
    AppSnackBar::showInfo(this, l10n.pick(u"تعذر تصدير ملف PDF", u"Failed to export PDF file"));
  }
}

}  // namespace quorvi
