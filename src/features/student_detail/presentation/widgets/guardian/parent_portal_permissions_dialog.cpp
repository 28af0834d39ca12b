/*
 * Builds the portal permissions dialog from one table of sections and turns the parent-visible
 * choice into a future. The table drives the checkboxes, the public key list and the label lookup,
 * so the three share one order. The constructor hands the finished content and buttons to the base
 * dialog and then picks them up again as members. show() opens the dialog and answers once: with
 * the checked keys after the create button, or with nothing on any other ending.
 */
#include "features/student_detail/presentation/widgets/guardian/parent_portal_permissions_dialog.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QPromise>
#include <QVBoxLayout>

#include <memory>

namespace quorvi {

namespace {

struct PortalPermissionEntry {
  QStringView key;
  QStringView english;
  QStringView arabic;
  bool initiallyChecked;
};

// Row order is the order of the checkboxes and of the returned keys. A new row needs no other
// change here to get a box, a key and a label.
constexpr PortalPermissionEntry kPortalPermissionEntries[] = {
    {u"attendance", u"Attendance", u"الحضور والغياب", true},
    {u"grades", u"Grades and exams", u"الدرجات والامتحانات", true},
    {u"schedule", u"Lesson schedule", u"جدول الحصص", true},
    {u"payments", u"Payments and dues", u"المدفوعات والمستحقات", false},
    {u"notes", u"Teacher notes", u"ملاحظات المعلم", false},
};

constexpr MaterialIcon kPortalPermissionsIcon{0xe897, MaterialIconStyle::rounded};  // lock

QWidget* portalPermissionsContent(const AppLocalizations& l10n) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  for (const PortalPermissionEntry& entry : kPortalPermissionEntries) {
    auto* box = new QCheckBox(parentPortalPermissionLabel(l10n, entry.key), content);
    box->setObjectName(QStringLiteral("portalPermission-") + entry.key.toString());
    // The box text is translated, so the key travels as a property and chosenKeys() reads it back
    // from there.
    box->setProperty("permissionKey", entry.key.toString());
    box->setChecked(entry.initiallyChecked);
    box->setFont(AppTheme::current().textTheme.bodyLarge.font());
    column->addWidget(box);
  }
  return content;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const QStringList& parentPortalPermissionKeys() {
  static const QStringList keys = [] {
    QStringList out;
    for (const PortalPermissionEntry& entry : kPortalPermissionEntries) out << entry.key.toString();
    return out;
  }();
  return keys;
}

QString parentPortalPermissionLabel(const AppLocalizations& l10n, QStringView key) {
  for (const PortalPermissionEntry& entry : kPortalPermissionEntries) {
    if (entry.key == key) return l10n.pick(entry.arabic, entry.english);
  }
  return key.toString();
}

// The base is constructed before any member exists, so the content and both buttons are made
// inside its argument list, each resolving the language from the context itself.
ParentPortalPermissionsDialog::ParentPortalPermissionsDialog(const QWidget* languageContext)
    : AppDialog(kPortalPermissionsIcon, AppTheme::current().scheme.primary,
                AppLocalizations::of(languageContext).pick(u"صلاحيات البوابة", u"Portal permissions"),
                portalPermissionsContent(AppLocalizations::of(languageContext)),
                {new AppButton(AppLocalizations::of(languageContext).pick(u"إلغاء", u"Cancel"),
                                         AppButtonVariant::outlined),
                 new AppButton(AppLocalizations::of(languageContext).pick(u"إنشاء الروابط", u"Create links"))}) {
  setObjectName(QStringLiteral("parentPortalPermissionsDialog"));
  // The base took the parts; members are set only once it is built.
  boxes_ = content()->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly);
  // These casts rely on the order of the list given to the base: cancel at 0, create at 1.
  // Reordering that list would swap their handlers.
  cancel_ = static_cast<AppButton*>(actions().at(0));
  create_ = static_cast<AppButton*>(actions().at(1));
  cancel_->setObjectName(QStringLiteral("portalPermissionsCancel"));
  create_->setObjectName(QStringLiteral("portalPermissionsCreate"));
  // An invalid QVariant marks a cancel. Create sends a QStringList even when no box is checked, so
  // show() can tell the two apart.
  cancel_->setOnPressed([this] { closeWith(this, QVariant()); });
  create_->setOnPressed([this] { closeWith(this, chosenKeys()); });
}

// findChildren gives the boxes in creation order, which is the table's order. An untouched dialog
// gives attendance, grades, schedule.
QStringList ParentPortalPermissionsDialog::chosenKeys() const {
  QStringList keys;
  for (const QCheckBox* box : boxes_) {
    if (box->isChecked()) keys << box->property("permissionKey").toString();
  }
  return keys;
}

QFuture<std::optional<QStringList>> ParentPortalPermissionsDialog::show(QWidget* context) {
  auto promise = std::make_shared<QPromise<std::optional<QStringList>>>();
  promise->start();
  QFuture<std::optional<QStringList>> answer = promise->future();
  // Both connections below can fire for one dialog. The first answer stands and later calls return
  // early.
  auto answerOnce = [promise](std::optional<QStringList> keys) {
    if (promise->future().isFinished()) return;
    promise->addResult(std::move(keys));
    promise->finish();
  };
  AppDialogOverlay* overlay = AppDialog::show(context, new ParentPortalPermissionsDialog(context));
  QObject::connect(overlay, &AppDialogOverlay::finished, overlay, [answerOnce](const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) return answerOnce(value.toStringList());
    answerOnce(std::nullopt);
  });
  // Covers an overlay destroyed without finishing, for example along with its window; the future
  // would otherwise stay pending. The lambda holds the shared promise and touches nothing of the
  // overlay.
  QObject::connect(overlay, &QObject::destroyed, [answerOnce] { answerOnce(std::nullopt); });
  return answer;
}

}  // namespace quorvi
