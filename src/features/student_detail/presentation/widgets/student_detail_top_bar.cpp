/*
 * Lays out the back arrow, the help button and, when the rights allow it, the edit and delete
 * menu. The rights are resolved once in the constructor and decide which actions buildMenu adds;
 * those actions are then the single record of what may be chosen. A selection is queued, checked
 * against them in selectMenuEntry, and ends in a route push or in the confirmation that removes
 * the student and closes the page.
 */
#include "features/student_detail/presentation/widgets/student_detail_top_bar.h"

#include "core/router/route_navigation.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/buttons/app_menu_entry_row.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/help/page_help_button.h"
#include "core/widgets/icons/material_icon.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "core/access/permission_service.h"
#include "core/access/workspace_session_service.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

#include <exception>

namespace quorvi {

namespace {

constexpr MaterialIcon kStudentMenuEditIcon{0xe3c9, MaterialIconStyle::filled};
constexpr MaterialIcon kStudentMenuDeleteIcon{0xe872, MaterialIconStyle::filled};
// A bare code point rather than a MaterialIcon, because the tool button shows it as its text, in
// the icon font set on the button.
constexpr char16_t kStudentMenuMoreCodePoint = 0xe5d4;

}  // namespace

// Keeps two outcomes apart: a reader that returns no context gives both rights, while one that
// throws gives neither. A context that grants editing but not deleting gives {true, false}, and
// the menu then holds the single value "edit".
StudentDetailTopBar::MenuPermissions StudentDetailTopBar::menuPermissions(const WorkspaceContextReader& read) {
  std::optional<WorkspaceContext> context;
  try {
    // An empty reader is the normal way to ask for the account's own context, not an error.
    context = read ? read() : accountWorkspaceContext();
  } catch (const std::exception& e) {
    qWarning().noquote() << "[StudentDetail] workspace context unreadable:" << e.what();
    return {};
  } catch (...) {
    qWarning().noquote() << "[StudentDetail] workspace context unreadable";
    return {};
  }
  if (!context) return {true, true};
  const PermissionService permissions;
  return {permissions.can(*context, WorkspacePermission::editStudents),
          permissions.can(*context, WorkspacePermission::deleteStudents)};
}

std::optional<WorkspaceContext> StudentDetailTopBar::accountWorkspaceContext() {
  // Returning none counts as full rights in menuPermissions, so it is kept for having no live
  // account or no registered session service. A failure to build the service has to leave as an
  // exception, which menuPermissions turns into no rights.
  if (!liveAccountUid()) return std::nullopt;
  ServiceLocator& locator = sl();
  if (!locator.isRegistered<WorkspaceSessionService>()) return std::nullopt;
  return locator.get<WorkspaceSessionService>().currentContext();
}

StudentDetailTopBar::StudentDetailTopBar(Student student, Services services, QWidget* parent)
    : QWidget(parent), student_(std::move(student)), services_(std::move(services)) {
  setObjectName(QStringLiteral("StudentDetailTopBar"));
  setFixedHeight(kPreferredHeight);
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* row = new QHBoxLayout(this);
  // The margins leave 56 - 4 - 4 = 48 pixels of height for the buttons, enough for the 40 pixel
  // menu button.
  row->setContentsMargins(8, 4, 8, 4);
  row->setSpacing(2);
  QPointer<StudentDetailTopBar> self(this);
  // The back arrow follows the reading direction: it points to the start side.
  auto* back = new AppBackButton([self] {
    if (self && self->services_.back) self->services_.back();
  }, this, 26);
  back->setObjectName(QStringLiteral("student-detail-back"));
  setPageBackButton(back);
  row->addWidget(back);
  row->addStretch(1);
  row->addWidget(new PageHelpButton(HelpTopic::studentDetail, this));

  // Read on every build: the member's rights may have changed meanwhile.
  const MenuPermissions allowed = menuPermissions(services_.workspaceContext);
  if (allowed.edit || allowed.remove) {
    more_ = new QToolButton(this);
    more_->setObjectName(QStringLiteral("student-detail-menu"));
    more_->setText(QString(QChar(kStudentMenuMoreCodePoint)));
    more_->setFont(MaterialIconPainter::font(24));
    more_->setAutoRaise(true);
    more_->setPopupMode(QToolButton::InstantPopup);
    more_->setToolTip(l10n.pick(u"المزيد", u"More"));
    more_->setFixedSize(40, 40);
    // The order matters: buildMenu makes more_ the parent of the menu, so the button must exist
    // first, and setMenu needs the finished menu. QToolButton does not take ownership of a menu
    // set on it; the parent link is what deletes it.
    buildMenu(allowed);
    more_->setMenu(menu_);
    row->addWidget(more_);
  }
}

// The width comes from the row layout; the height is the constant, matching the fixed height set
// in the constructor.
QSize StudentDetailTopBar::sizeHint() const { return {QWidget::sizeHint().width(), kPreferredHeight}; }

void StudentDetailTopBar::buildMenu(const MenuPermissions& allowed) {
  const AppLocalizations& l10n = AppLocalizations::of(parentWidget() ? parentWidget() : this);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  menu_ = new QMenu(more_);
  menu_->setObjectName(QStringLiteral("student-detail-menu-popup"));
  QPointer<StudentDetailTopBar> self(this);
  // This helper captures by reference because it runs only while buildMenu does. The handler it
  // connects outlives the call, so that one copies the value and the guarded pointer.
  const auto add = [&](const QString& value, const MaterialIcon& icon, const QString& label,
                       std::optional<QColor> textColor, QColor iconColor) {
    auto* action = new QWidgetAction(menu_);
    // The row widget does the drawing; the text and data on the action are what menuLabels and
    // menuValues read back.
    action->setText(label);
    action->setData(value);
    auto* entry = new AppMenuEntryRow(action, icon, label, textColor, menu_);
    entry->setIconColor(iconColor);
    entry->setFixedHeight(48);
    action->setDefaultWidget(entry);
    // Queued: deleting closes the page that owns this menu.
    connect(action, &QAction::triggered, this, [self, value] {
      if (self) {
        QMetaObject::invokeMethod(
            self, [self, value] { if (self) self->selectMenuEntry(value); }, Qt::QueuedConnection);
      }
    });
    menu_->addAction(action);
  };
  if (allowed.edit) {
    add(QStringLiteral("edit"), kStudentMenuEditIcon, l10n.pick(u"تعديل بيانات الطالب", u"Edit student details"),
        std::nullopt, scheme.primary);
  }
  if (allowed.remove) {
    add(QStringLiteral("delete"), kStudentMenuDeleteIcon, l10n.pick(u"حذف الطالب", u"Delete Student"), scheme.error,
        scheme.error);
  }
}

// Reads the actions themselves, so the list cannot drift from what buildMenu added. With both
// rights it is "edit", "delete"; without a menu it is empty.
QStringList StudentDetailTopBar::menuValues() const {
  QStringList values;
  if (menu_) {
    for (QAction* action : menu_->actions()) values << action->data().toString();
  }
  return values;
}

QStringList StudentDetailTopBar::menuLabels() const {
  QStringList labels;
  if (menu_) {
    for (QAction* action : menu_->actions()) labels << action->text();
  }
  return labels;
}

void StudentDetailTopBar::selectMenuEntry(const QString& value) {
  // A value that is not in the menu is ignored, so "delete" does nothing for a member who may only
  // edit, and nothing runs when there is no menu.
  if (!menuValues().contains(value)) return;
  if (value == u"edit") {
    if (services_.push) services_.push(QStringLiteral("/students/add"), student_);
  } else if (value == u"delete") {
    confirmDelete();
  }
}

// Returns as soon as the dialog is requested; the deletion happens in the continuation, and only
// after a yes.
void StudentDetailTopBar::confirmDelete() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QPointer<StudentDetailTopBar> self(this);
  ConfirmationDialog::show(
      this, l10n.pick(u"حذف الطالب", u"Delete Student"),
      l10n.pick(u"هيتمسح كل حاجة تخص الطالب: الحصص والحضور والمدفوعات والمستحقات والامتحانات والملاحظات "
                u"والتقارير. مينفعش التراجع عن الحذف.",
                u"Everything about this student will be deleted: sessions, attendance, payments, dues, exams, "
                u"notes and reports. This cannot be undone."),
      l10n.pick(u"إلغاء", u"Cancel"), l10n.pick(u"حذف", u"Delete"), true)
      .then(this, [self](bool yes) {
        if (!yes || !self) return;
        // The students state holder announces the outcome; the page closes
        // at once, so the user lands back where they came from.
        std::shared_ptr<StudentsCubit> students = self->services_.students;
        // The holder, the id and the back function are copied out first, because removing the
        // student or closing the page may destroy this bar. After these copies the bar is not
        // touched again.
        const QString studentId = self->student_.id;
        std::function<void()> back = self->services_.back;
        if (students) students->removeStudent(studentId);
        if (back) back();
      });
}

}  // namespace quorvi
