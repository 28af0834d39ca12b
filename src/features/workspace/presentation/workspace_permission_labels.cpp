/*
 * Turns permissions, permission modules and role presets into the Arabic or English text and the
 * glyphs used to show them, and works out which permissions can be offered. Texts of single
 * permissions come from one table searched by permission, while modules and presets are answered
 * by switches; AppLocalizations picks the language in both cases. grantableAssistantPermissions
 * narrows the grantable set, and roleSummary passes that narrowed set to the preset match before
 * it names the result. The table and the sensitive set stay constant once built, so no order of
 * calls is needed.
 */
#include "features/workspace/presentation/workspace_permission_labels.h"

#include "l10n/app_localizations.h"

#include <array>

namespace quorvi {

namespace {

// The pointers refer to string literals, so a row owns nothing. English comes before Arabic in
// each pair, the reverse of the argument order of pick; both have the same type, so a swap would
// still compile and show the wrong language.
struct PermissionTexts {
  WorkspacePermission permission;
  const char16_t* labelEn;
  const char16_t* labelAr;
  const char16_t* descriptionEn;
  const char16_t* descriptionAr;
};

using P = WorkspacePermission;

// A new permission needs a row here and a larger array size: surplus rows do not compile, while
// missing rows leave zeroed ones with null texts. manageFinance and manageParentPortal have rows
// although they are not offered, so a set that holds them can still be named.
const std::array<PermissionTexts, 21> kPermissionTexts{{
    {P::viewStudents, u"View students", u"عرض الطلاب", u"Sees the student list and details",
     u"يرى قائمة الطلاب وبياناتهم"},
    {P::createStudents, u"Create students", u"إضافة الطلاب", u"Adds new students", u"يضيف طلابًا جددًا"},
    {P::editStudents, u"Edit students", u"تعديل الطلاب", u"Edits student details", u"يعدّل بيانات الطلاب"},
    {P::deleteStudents, u"Delete students", u"حذف الطلاب", u"Deletes students for good", u"يحذف الطلاب نهائيًا"},
    {P::viewGroups, u"View groups", u"عرض المجموعات", u"Sees groups and their times", u"يرى المجموعات ومواعيدها"},
    {P::manageGroups, u"Manage groups", u"إدارة المجموعات", u"Creates, edits and deletes groups",
     u"ينشئ المجموعات ويعدّلها ويحذفها"},
    {P::viewSessions, u"View sessions", u"عرض الحصص", u"Sees the lesson schedule", u"يرى جدول الحصص"},
    {P::manageSessions, u"Manage sessions", u"إدارة الحصص", u"Adds, edits and cancels lessons",
     u"يضيف الحصص ويعدّلها ويلغيها"},
    {P::manageAttendance, u"Manage attendance", u"إدارة الحضور", u"Takes and edits attendance",
     u"يسجّل الحضور والغياب ويعدّله"},
    {P::viewExams, u"View exams", u"عرض الامتحانات", u"Sees exams and scores", u"يرى الامتحانات والدرجات"},
    {P::manageExams, u"Manage exams", u"إدارة الامتحانات", u"Creates exams and enters scores",
     u"ينشئ الامتحانات ويرصد الدرجات"},
    {P::viewPayments, u"View payments", u"عرض المدفوعات", u"Sees recorded payments", u"يرى الدفعات المسجلة"},
    {P::addPayments, u"Add payments", u"إضافة المدفوعات", u"Records payments and prints receipts",
     u"يسجّل دفعات جديدة ويطبع الإيصالات"},
    {P::editPayments, u"Edit payments", u"تعديل المدفوعات", u"Edits or voids recorded payments",
     u"يعدّل أو يلغي دفعات مسجلة"},
    {P::viewFinance, u"View finance", u"عرض المالية", u"Sees income summaries and balances",
     u"يرى ملخصات الدخل والأرصدة"},
    {P::manageFinance, u"Manage finance", u"إدارة المالية", u"Records dues, expenses and transfers",
     u"يسجّل المستحقات والمصروفات والتحويلات"},
    {P::viewReports, u"View reports", u"عرض التقارير", u"Opens reports in the app", u"يفتح التقارير داخل التطبيق"},
    {P::exportReports, u"Export reports", u"تصدير التقارير", u"Exports reports as PDF or Excel",
     u"يصدّر التقارير PDF وExcel خارج التطبيق"},
    {P::manageCertificates, u"Manage certificates", u"إدارة الشهادات", u"Creates and prints certificates",
     u"ينشئ الشهادات ويطبعها"},
    {P::manageParentReports, u"Manage parent reports", u"إدارة تقارير أولياء الأمور",
     u"Creates and sends parent reports", u"ينشئ تقارير أولياء الأمور ويرسلها"},
    {P::manageParentPortal, u"Parent portal", u"بوابة ولي الأمر", u"Creates and revokes parent portal links",
     u"ينشئ روابط بوابة ولي الأمر ويلغيها"},
}};

// The first matching row wins, so a second row for the same permission would never be read. The
// pointer leads into the static table and needs no release; it is null when there is no row, which
// label and description test before they read a text.
const PermissionTexts* permissionTextsOf(WorkspacePermission permission) {
  for (const PermissionTexts& texts : kPermissionTexts) {
    if (texts.permission == permission) return &texts;
  }
  return nullptr;
}

}  // namespace

WorkspacePermissionSet grantableAssistantPermissions() {
  // This is a copy, so the removals below do not touch the set it came from.
  WorkspacePermissionSet offered = assistantGrantablePermissions();
  offered.remove(WorkspacePermission::manageFinance);
  offered.remove(WorkspacePermission::manageParentPortal);
  return offered;
}

const WorkspacePermissionSet& sensitivePermissions() {
  // Built on the first call and shared by reference afterwards. manageFinance belongs here
  // although grantableAssistantPermissions removes it, so at most four of these five can turn up
  // among the offered permissions.
  static const WorkspacePermissionSet sensitive{P::deleteStudents, P::editPayments, P::viewFinance, P::manageFinance,
                                                P::exportReports};
  return sensitive;
}

QString WorkspacePermissionLabel::label(WorkspacePermission permission, const AppLocalizations& l10n) {
  const PermissionTexts* texts = permissionTextsOf(permission);
  // The wire name is the same in both languages, so a permission without a row appears as a raw
  // name rather than a blank.
  if (!texts) return toWire(permission);
  return l10n.pick(texts->labelAr, texts->labelEn);
}

QString WorkspacePermissionLabel::description(WorkspacePermission permission, const AppLocalizations& l10n) {
  const PermissionTexts* texts = permissionTextsOf(permission);
  if (!texts) return {};
  return l10n.pick(texts->descriptionAr, texts->descriptionEn);
}

QString WorkspacePermissionModuleLabel::label(WorkspacePermissionModule module, const AppLocalizations& l10n) {
  // There is no default branch, so a compiler that warns about unhandled enumerators can point
  // here when a module is added. The empty text at the end answers a value that no case lists.
  switch (module) {
    case WorkspacePermissionModule::students:
      return l10n.pick(u"الطلاب", u"Students");
    case WorkspacePermissionModule::groups:
      return l10n.pick(u"المجموعات", u"Groups");
    case WorkspacePermissionModule::sessions:
      return l10n.pick(u"الحصص والحضور", u"Lessons & attendance");
    case WorkspacePermissionModule::exams:
      return l10n.pick(u"الامتحانات", u"Exams");
    case WorkspacePermissionModule::payments:
      return l10n.pick(u"المدفوعات", u"Payments");
    case WorkspacePermissionModule::finance:
      return l10n.pick(u"المالية والحسابات", u"Finance");
    case WorkspacePermissionModule::reports:
      return l10n.pick(u"التقارير", u"Reports");
    case WorkspacePermissionModule::parents:
      return l10n.pick(u"أولياء الأمور والشهادات", u"Parents & certificates");
  }
  return {};
}

QuorviGlyph WorkspacePermissionModuleLabel::glyph(WorkspacePermissionModule module) {
  switch (module) {
    case WorkspacePermissionModule::students:
      return QuorviGlyph::students;
    case WorkspacePermissionModule::groups:
      return QuorviGlyph::groups;
    // Lessons and attendance share this module, and its glyph shows the attendance side.
    case WorkspacePermissionModule::sessions:
      return QuorviGlyph::attendance;
    case WorkspacePermissionModule::exams:
      return QuorviGlyph::exams;
    case WorkspacePermissionModule::payments:
      return QuorviGlyph::coins;
    case WorkspacePermissionModule::finance:
      return QuorviGlyph::wallet;
    case WorkspacePermissionModule::reports:
      return QuorviGlyph::reports;
    case WorkspacePermissionModule::parents:
      return QuorviGlyph::parents;
  }
  // A value that no case lists gets the same glyph as the students module, since the return type
  // offers no empty answer as the label does.
  return QuorviGlyph::students;
}

QList<WorkspacePermission> WorkspacePermissionModuleLabel::grantable(WorkspacePermissionModule module,
                                                                     const WorkspacePermissionSet& available) {
  QList<WorkspacePermission> result;
  for (WorkspacePermission permission : WorkspacePermissionCatalog::membersOf(module)) {
    // Checked first, so requirements are looked up only for permissions that are available
    // themselves.
    if (!available.contains(permission)) continue;
    bool reachable = true;
    // One unavailable requirement is enough to leave the permission out: if it needs two others
    // and only one is in the set, it is skipped. The loop does not follow requirements of
    // requirements, so it relies on requirementsOf to list the whole chain.
    for (WorkspacePermission needed : WorkspacePermissionCatalog::requirementsOf(permission)) {
      if (!available.contains(needed)) {
        reachable = false;
        break;
      }
    }
    if (reachable) result.append(permission);
  }
  return result;
}

QString SecretaryRolePresetLabel::label(SecretaryRolePreset preset, const AppLocalizations& l10n) {
  switch (preset) {
    case SecretaryRolePreset::reception:
      return l10n.pick(u"استقبال وتسجيل", u"Front desk");
    case SecretaryRolePreset::classAssistant:
      return l10n.pick(u"مساعد حصص", u"Class assistant");
    case SecretaryRolePreset::cashier:
      return l10n.pick(u"التحصيل", u"Fees");
    case SecretaryRolePreset::fullAccess:
      return l10n.pick(u"صلاحيات كاملة", u"Full access");
  }
  return {};
}

QString roleSummary(const AppLocalizations& l10n, const WorkspacePermissionSet& permissions) {
  // Answered before the match, so an empty set is never compared with a preset.
  if (permissions.isEmpty()) return l10n.pick(u"بدون صلاحيات بعد", u"No permissions yet");
  // The match works against the offered set, not the full grantable one, so changing the removals
  // in grantableAssistantPermissions can also change which sets are named as a preset.
  if (const std::optional<SecretaryRolePreset> preset =
          secretary_role_preset::match(permissions, grantableAssistantPermissions())) {
    return SecretaryRolePresetLabel::label(*preset, l10n);
  }
  return l10n.pick(u"صلاحيات مخصصة", u"Custom permissions");
}

}  // namespace quorvi
