/*
 * Frames the router's branch pages with a navigation sidebar and keeps that sidebar in step with
 * the location, the workspace role and the language. A shell is built around a navigator and a set
 * of replaceable hooks; both constructors end in init, which creates the layout and draws the
 * sidebar for the first time. From then on each change signal leads to rebuild, which reads the
 * current state afresh and hands the layout a complete new model. Clicks go the other way, through
 * callbacks into the navigator or a hook, and come back as a change. Showing the shell also starts
 * the update check and reports a failed move of the account file.
 */
#include "app/shell/desktop_shell.h"

#include "core/access/permission_service.h"
#include "core/database/app_database_file.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/layout/desktop_shell_layout.h"
#include "core/layout/shell_navigator.h"
#include "core/router/app_router.h"
#include "core/router/current_workspace_context.h"
#include "core/services/app_link_settings.h"
#include "core/services/critical_update_service.h"
#include "core/services/update_alert.h"
#include "core/utils/shown_path.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/notes/presentation/widgets/calculator_bottom_sheet.h"
#include "features/settings/presentation/logout_button.h"
#include "features/students/presentation/widgets/inquiry/student_inquiry_bottom_sheet.h"
#include "l10n/app_localizations.h"

#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kHomeOutlined{0xe88a, MaterialIconStyle::outlined};

// Chooses by the language in force at the moment of the call, so a stored result goes stale when
// the language changes.
QString pick(QStringView arabic, QStringView english) { return AppLocalizations::current().pick(arabic, english); }

// The labels are functions, not strings, because destinations keep a pointer to them and rebuild
// calls it each time to get the current language.
QString dashboardLabel() { return pick(u"لوحة التحكم", u"Dashboard"); }
QString groupsLabel() { return pick(u"المجموعات", u"Groups"); }
QString studentsLabel() { return pick(u"الطلاب", u"Students"); }
QString scheduleLabel() { return pick(u"الجدول", u"Schedule"); }
QString financeLabel() { return pick(u"المالية", u"Finance"); }

// Used both to open the reports and to recognise them in rebuild, so the highlight cannot drift
// from the target.
const QString kReportsPath = QStringLiteral("/reports");

}  // namespace

// Hooks for the running application. `signOut` is left unset, since `signOutControl` supplies a
// complete button instead. Each hook reads its source when called, not here, so later changes are
// seen.
DesktopShellEnvironment DesktopShellEnvironment::defaults() {
  DesktopShellEnvironment env;
  env.workspaceContext = [] { return currentWorkspaceContext(); };
  env.teacherProfile = SidebarTeacherCard::accountProfileReader();
  env.updateChecker = []() -> StoreVersionChecker* {
    ServiceLocator& locator = sl();
    // Without a registered service the answer is null, and showEvent then tries again the next
    // time the shell is shown.
    if (!locator.isRegistered<CriticalUpdateService>()) return nullptr;
    return &locator.get<CriticalUpdateService>().checker();
  };
  env.communityInviteLink = [] { return AppLinkSettings::current().communityInviteLink; };
  env.openStudentInquiry = [](QWidget* context) { StudentInquiryBottomSheet::show(context); };
  env.openCalculator = [](QWidget* context) { CalculatorBottomSheet::show(context); };
  env.signOutControl = [](QWidget* parent) -> QWidget* {
    return new LogoutButton(true, LogoutServices::defaults(), parent);
  };
  env.watchWorkspace = [](QObject* owner, std::function<void()> onChange) {
    // Raised on every account-scope change and every workspace-context change.
    QObject::connect(&accountScopeRevision(), &RevisionNotifier::changed, owner,
                     [onChange = std::move(onChange)] { onChange(); });
  };
  return env;
}

// The first number of each destination is a branch index and must match the order of the branches
// in appRouteTable.
QList<ShellDestination> DesktopShell::ownerDestinations() {
  return {
      {0, SidebarIcon::of(kHomeOutlined), &dashboardLabel},
      {1, SidebarIcon::of(HugeIcons::userGroup), &groupsLabel},
      {2, SidebarIcon::of(HugeIcons::userMultiple), &studentsLabel},
      {3, SidebarIcon::of(HugeIcons::calendar03), &scheduleLabel},
      {4, SidebarIcon::of(HugeIcons::money03), &financeLabel},
  };
}

// Home is always offered, students just with the permission to view them. The list position then
// differs from the branch index: students are at position 1 but in branch 2. Without the
// permission one destination is left, and rebuild hides the sidebar.
QList<ShellDestination> DesktopShell::assistantDestinations(const WorkspaceContext& context) {
  QList<ShellDestination> destinations{{0, SidebarIcon::of(kHomeOutlined), &dashboardLabel}};
  if (PermissionService().can(context, WorkspacePermission::viewStudents)) {
    destinations.append({2, SidebarIcon::of(HugeIcons::userMultiple), &studentsLabel});
  }
  return destinations;
}

// False without a context, which lets rebuild dereference the context whenever this returns true.
bool DesktopShell::isActiveAssistant(const std::optional<WorkspaceContext>& context) {
  return context && context->status == WorkspaceMemberStatus::active && context->role == WorkspaceRole::assistant;
}

// The navigator is made here and owned by the shell. `navigator_` refers to the owned object, so
// `ownedNavigator_` has to be declared before it in the class: members are initialised in order of
// declaration.
DesktopShell::DesktopShell(AppRouter& router, QWidget* branchStackHost, QWidget* parent)
    : QWidget(parent),
      ownedNavigator_(std::make_unique<AppRouterShellNavigator>(router)),
      navigator_(*ownedNavigator_),
      environment_(DesktopShellEnvironment::defaults()) {
  init(branchStackHost);
}

// Takes a navigator owned elsewhere and held by reference, so it must outlive the shell.
DesktopShell::DesktopShell(ShellNavigator& navigator, QWidget* branchStackHost, DesktopShellEnvironment environment,
                           QWidget* parent)
    : QWidget(parent), navigator_(navigator), environment_(std::move(environment)) {
  init(branchStackHost);
}

DesktopShell::~DesktopShell() = default;

void DesktopShell::init(QWidget* branchStackHost) {
  setObjectName(QStringLiteral("DesktopShell"));
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->setSpacing(0);
  layout_ = new DesktopShellLayout(branchStackHost, this);
  fill->addWidget(layout_);
  // The layout must already exist, as rebuild writes to it without a check.
  rebuild();
  connect(&navigator_, &ShellNavigator::changed, this, &DesktopShell::rebuild);
  if (environment_.watchWorkspace) environment_.watchWorkspace(this, [this] { rebuild(); });
}

// The answer of a tool whose hook is not set.
void DesktopShell::comingLater(QWidget* context) {
  AppSnackBar::showInfo(context, pick(u"هذه الأداة غير متاحة بعد", u"This tool is not available yet"));
}

QList<SidebarTool> DesktopShell::tools(bool onReports) {
  ShellNavigator* nav = &navigator_;
  // Makes a click handler that pushes a fixed path; the handler keeps its own QString. Reports is
  // the exception among the tools: it uses go, and it carries a selected state.
  const auto push = [nav](const char* path) {
    return [nav, where = QString::fromLatin1(path)] { nav->push(where); };
  };
  return {
      {SidebarIcon::of(HugeIcons::analytics01), pick(u"التقارير", u"Reports"), [nav] { nav->go(kReportsPath); },
       onReports},
      {SidebarIcon::of(HugeIcons::taskDone01), pick(u"تقارير أولياء الأمور", u"Parent Reports"),
       push("/reports/parent")},
      {SidebarIcon::of(HugeIcons::clipboardList), pick(u"سجل الحضور والغياب", u"Attendance Log"),
       push("/attendance/log")},
      {SidebarIcon::of(HugeIcons::notification01), pick(u"الإشعارات", u"Notifications"), push("/notifications")},
      {SidebarIcon::of(HugeIcons::cloud), pick(u"البيانات والنسخ الاحتياطي", u"Data and Backup"), push("/data-backup")},
      {SidebarIcon::of(HugeIcons::settings01), pick(u"الإعدادات", u"Settings"), push("/profile")},
  };
}

QList<SidebarSection> DesktopShell::extraSections() {
  ShellNavigator* nav = &navigator_;
  const auto push = [nav](const char* path) {
    return [nav, where = QString::fromLatin1(path)] { nav->push(where); };
  };
  // The handlers that need the shell itself hold it weakly and do nothing once it is gone.
  QPointer<DesktopShell> self(this);
  SidebarSection quick{pick(u"أدوات سريعة", u"Quick Tools"),
                       {
                           {SidebarIcon::of(HugeIcons::aiChat02), pick(u"المساعد الذكي", u"Smart Assistant"),
                            push("/chat")},
                           {SidebarIcon::of(HugeIcons::scan), pick(u"الماسح الضوئي", u"QR Scanner"),
                            [self] {
                              if (!self) return;
                              if (self->environment_.openStudentInquiry) {
                                self->environment_.openStudentInquiry(self);
                              } else {
                                self->comingLater(self);
                              }
                            }},
                           {SidebarIcon::of(HugeIcons::qrCode), pick(u"تسجيل سريع", u"Quick Attendance"),
                            push("/quick-attendance")},
                           {SidebarIcon::of(HugeIcons::calendar01), pick(u"حصص اليوم", u"Today's Sessions"),
                            push("/sessions/today")},
                           {SidebarIcon::of(HugeIcons::note01), pick(u"ملاحظاتي", u"My Notes"), push("/notes")},
                           {SidebarIcon::of(HugeIcons::calculate), pick(u"الآلة الحاسبة", u"Calculator"),
                            [self] {
                              if (!self) return;
                              if (self->environment_.openCalculator) {
                                self->environment_.openCalculator(self);
                              } else {
                                self->comingLater(self);
                              }
                            }},
                           {SidebarIcon::of(HugeIcons::certificate01), pick(u"الشهادات والتكريم", u"Certificates & Awards"),
                            push("/certificates")},
                       }};
  SidebarSection support{pick(u"الدعم والمعلومات", u"Support & Info"),
                         {
                             {SidebarIcon::of(HugeIcons::helpCircle), pick(u"مركز المساعدة", u"Help Center"),
                              push("/help")},
                             {SidebarIcon::of(HugeIcons::whatsapp), pick(u"مجتمع كورفي", u"Quorvi Community"),
                              [self] {
                                if (!self) return;
                                // The link is asked for at the click, so a changed setting takes
                                // effect without a rebuild. An unset hook gives an empty link.
                                const QString link = self->environment_.communityInviteLink
                                                         ? self->environment_.communityInviteLink()
                                                         : QString();
                                WhatsAppHelper::openGroup(self, link);
                              }},
                             {SidebarIcon::of(HugeIcons::shield01), pick(u"عن التطبيق والخصوصية", u"About & Privacy"),
                              push("/about")},
                         }};
  return {quick, support};
}

// Recomputes the whole sidebar from the navigator and the environment. It keeps no difference to
// the last state, so it can be run at any time after init, and repeated runs are harmless to the
// selection.
void DesktopShell::rebuild() {
  std::optional<WorkspaceContext> context;
  if (environment_.workspaceContext) context = environment_.workspaceContext();
  assistant_ = isActiveAssistant(context);
  destinations_ = assistant_ ? assistantDestinations(*context) : ownerDestinations();

  const int branch = navigator_.currentBranchIndex();
  const bool onReports = pathIsWithin(navigator_.currentPath(), kReportsPath);
  // Starts at the first entry, which stays selected when the current branch is not offered. For an
  // assistant with students, branch 2 is found at i = 1 and selects 1; branch 3 is not in the list
  // and leaves 0.
  selected_ = 0;
  for (qsizetype i = 0; i < destinations_.size(); ++i) {
    if (destinations_[i].branchIndex == branch) {
      selected_ = int(i);
      break;
    }
  }
  // Reports live in branch 4, so the loop has just marked Finance for an owner. The selection is
  // cleared and the Reports tool is highlighted instead, through `onReports`.
  if (onReports) selected_.reset();

  // With fewer than two destinations the shell is a plain page.
  layout_->setSidebarShown(destinations_.size() >= 2);
  if (destinations_.size() < 2) {
    // The empty model also drops the callbacks and the footer of an earlier, fuller sidebar.
    layout_->setModel({}, nullptr);
    return;
  }

  DesktopNavigationSidebar::Model model;
  for (const ShellDestination& d : destinations_) {
    model.icons << d.icon;
    model.labels << d.label();
  }
  model.selectedIndex = selected_;
  model.onDestinationSelected = [this](int index) { onDestinationSelected(index); };
  // Stays null for an assistant, who gets neither the tools nor the teacher card.
  QWidget* footer = nullptr;
  if (!assistant_) {
    model.tools = tools(onReports);
    model.sections = extraSections();
    // The card is created at the first rebuild that needs it; later ones refresh it, so its
    // sign-out control is not built anew on every navigation.
    if (!teacherCard_) {
      ShellNavigator* nav = &navigator_;
      QPointer<DesktopShell> self(this);
      teacherCard_ = new SidebarTeacherCard(
          environment_.teacherProfile, [nav] { nav->push(QStringLiteral("/profile")); },
          [self] {
            if (!self) return;
            if (self->environment_.signOut) {
              self->environment_.signOut(self);
            } else {
              AppSnackBar::showInfo(self, pick(u"تسجيل الخروج غير متاح بعد", u"Signing out is not available yet"));
            }
          });
      if (environment_.signOutControl) teacherCard_->setSignOutControl(environment_.signOutControl(teacherCard_));
    } else {
      teacherCard_->refresh();
    }
    footer = teacherCard_;
  }
  layout_->setModel(std::move(model), footer);
}

// `index` is a position in the current destinations, not a branch: an assistant's index 1 leads to
// branch 2. Positions outside the list are ignored.
void DesktopShell::onDestinationSelected(int index) {
  if (index < 0 || index >= destinations_.size()) return;
  const int branch = destinations_[index].branchIndex;
  // The second argument is true when the chosen branch is already open, so the navigator can tell
  // a repeated choice from a switch.
  navigator_.goBranch(branch, branch == navigator_.currentBranchIndex());
}

// Runs at every show, not just the first, so each step here has to cope with being repeated.
void DesktopShell::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (const std::optional<AccountFileMove> failed = takeAccountFileMoveFailure()) {
    // The data is safe where it was; the teacher learns why it is still there.
    const QString where = shownPath(QDir::toNativeSeparators(failed->legacyFile));
    QPointer<DesktopShell> self(this);
    // Queued until control is back in the event loop, after this show has been handled. The path
    // is copied into the handler because `failed` ends with this block.
    QTimer::singleShot(0, this, [self, where] {
      if (!self) return;
      AppSnackBar::showWarning(
          self, pick(u"تعذّر نقل ملف الحساب إلى مجلد التطبيق، وبقي كما هو في %1. بياناتك سليمة وسيُعاد النقل عند التشغيل القادم.",
                     u"The account file could not be moved to the app's folder and stays as it was in %1. Your data is safe; the move is tried again at the next start.")
                    .arg(where));
    });
  }
  // An existing alert means the check was already started, so hiding and showing the shell does
  // not start another.
  if (updateAlert_ || !environment_.updateChecker) return;
  StoreVersionChecker* checker = environment_.updateChecker();
  if (checker == nullptr) return;
  updateAlert_ = new UpdateAlert(this, *checker, this);
  // After the first frame, so the dialog has a window to cover.
  QTimer::singleShot(0, updateAlert_, &UpdateAlert::start);
}

void DesktopShell::changeEvent(QEvent* event) {
  // The model holds finished strings, so a new language needs a new model.
  if (event->type() == QEvent::LanguageChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
