// The student page's top bar and quick actions: the menu holds what the
// member may do, delete asks first, and every chat and call link follows
// one rule.
#include "core/utils/phone_number_normalizer.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_action_tile.h"
#include "features/student_detail/presentation/widgets/student_detail_quick_actions.h"
#include "features/student_detail/presentation/widgets/student_detail_top_bar.h"

#include "student_detail_test_support.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// The ids are the same for every caller, so two contexts made here differ in role, status and
// granted permissions alone. That lets the menu cases below blame a difference in the menu on one
// of those three.
WorkspaceContext memberContext(WorkspaceRole role, WorkspaceMemberStatus status, WorkspacePermissionSet granted) {
  WorkspaceContext c;
  c.workspaceId = u"w1"_s;
  c.membershipId = u"m1"_s;
  c.role = role;
  c.status = status;
  c.permissions = std::move(granted);
  return c;
}

class StudentDetailTopBarTest : public testing::StudentDetailFixture {
protected:
  // Builds the bar for roster[0], the student whose id the delete test expects as "s1". The push
  // and back services write to the fixture's records instead of navigating, so a test reads its
  // result from pushes and backs.
  StudentDetailTopBar* bar(StudentDetailTopBar::WorkspaceContextReader reader) {
    StudentDetailTopBar::Services services;
    services.students = students;
    // The extra keeps its exact type inside std::any. A test must cast it back to that very type:
    // any_cast<Student> throws if the bar pushed a pointer or another class.
    services.push = [this](const QString& to, std::any extra) { pushes.push_back({to, std::move(extra), {}}); };
    services.back = [this] { ++backs; };
    services.workspaceContext = std::move(reader);
    return place(new StudentDetailTopBar(roster[0], std::move(services)));
  }
};

TEST_F(StudentDetailTopBarTest, TheMenuHoldsWhatTheMemberMayDo) {
  using P = WorkspacePermission;
  using Reader = StudentDetailTopBar::WorkspaceContextReader;
  // The lambda captures the context by copy, because the reader is called long after the temporary
  // from memberContext is gone.
  const auto as = [](WorkspaceContext c) -> Reader { return [c] { return std::optional<WorkspaceContext>(c); }; };
  struct Case {
    const char* what;
    Reader reader;
    QStringList values;
  };
  // An owner gets both entries with an empty permission set, so the role alone is enough there. An
  // assistant gets one entry for each matching permission, and a disabled status takes both away
  // even when both are granted.
  const std::vector<Case> cases = {
      {"no workspace", [] { return std::optional<WorkspaceContext>(); }, {u"edit"_s, u"delete"_s}},
      {"owner", as(memberContext(WorkspaceRole::owner, WorkspaceMemberStatus::active, {})), {u"edit"_s, u"delete"_s}},
      {"edit only", as(memberContext(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {P::editStudents})),
       {u"edit"_s}},
      {"delete only",
       as(memberContext(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {P::deleteStudents})),
       {u"delete"_s}},
      {"neither", as(memberContext(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {P::viewStudents})), {}},
      {"paused member",
       as(memberContext(WorkspaceRole::assistant, WorkspaceMemberStatus::disabled,
                        {P::editStudents, P::deleteStudents})),
       {}},
      // Fail-closed: an unreadable membership grants nothing.
      {"unreadable", [] () -> std::optional<WorkspaceContext> { throw std::runtime_error("no scope"); }, {}},
      // No reader reads the account's session: none signed in, a teacher alone.
      {"no reader, no account", Reader{}, {u"edit"_s, u"delete"_s}},
  };
  // The first argument selects English, which the label comparison below needs.
  uikit::useTheme(true, false);
  for (const Case& c : cases) {
    StudentDetailTopBar* b = bar(c.reader);
    EXPECT_EQ(b->menuValues(), c.values) << c.what;
    // With no entries there is no menu button at all, rather than a button over an empty menu. The
    // help button stays in either case.
    EXPECT_EQ(b->menuButton() != nullptr, !c.values.isEmpty()) << c.what;
    EXPECT_NE(b->findChild<QWidget*>(u"page-help-studentDetail"_s), nullptr) << c.what;
    if (c.values.size() == 2) {
      EXPECT_EQ(b->menuLabels(), (QStringList{u"Edit student details"_s, u"Delete Student"_s}));
    }
    // Each bar goes before the next is placed, so the window does not gather bars from earlier
    // cases.
    delete b;
  }
}

TEST_F(StudentDetailTopBarTest, EditPushesTheFormAndDeleteAsksRemovesAndPops) {
  students->loadStudents();
  StudentDetailTopBar* b = bar([] { return std::optional<WorkspaceContext>(); });
  b->selectMenuEntry(u"edit"_s);
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_EQ(pushes[0].to, u"/students/add"_s);
  EXPECT_EQ(std::any_cast<Student>(pushes[0].extra).id, u"s1"_s);

  // Cancel has to come first. Its round expects no deletion and no step back, and the confirm
  // round then expects exactly one of each; in the reverse order the cancel round would see the
  // records left by the confirm.
  for (const bool confirm : {false, true}) {
    b->selectMenuEntry(u"delete"_s);
    testing::processEvents();
    auto* overlay = AppDialogOverlay::topmost(window);
    ASSERT_NE(overlay, nullptr);
    auto* dialog = qobject_cast<ConfirmationDialog*>(overlay->content());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isDestructive());
    (confirm ? dialog->confirmButton() : dialog->cancelButton())->click();
    testing::processEvents();
    EXPECT_EQ(deleted, confirm ? QStringList{u"s1"_s} : QStringList{}) << confirm;
    EXPECT_EQ(backs, confirm ? 1 : 0) << confirm;
  }
}

TEST_F(StudentDetailTopBarTest, EveryChatAndCallLinkFollowsOneRule) {
  struct Case {
    const char* what;
    QString phone;
    QString chat;
    QString tel;
  };
  // In the chat form an 11-digit local number gains a leading 2, so 01012345678 becomes
  // 201012345678, while the 10 and 12 digit ones pass unchanged. The tel form adds no prefix and
  // keeps a typed plus.
  const std::vector<Case> cases = {
      {"spaces", u"010 1234 5678"_s, u"201012345678"_s, u"tel:01012345678"_s},
      {"dashes", u"010-1234-5678"_s, u"201012345678"_s, u"tel:01012345678"_s},
      {"+20", u"+20 101 234 5678"_s, u"201012345678"_s, u"tel:+201012345678"_s},
      {"10 digits", u"0101234567"_s, u"0101234567"_s, u"tel:0101234567"_s},
      {"12 digits", u"010123456789"_s, u"010123456789"_s, u"tel:010123456789"_s},
      {"eastern digits", u"٠١٠١٢٣٤٥٦٧٨"_s, u"201012345678"_s, u"tel:01012345678"_s},
  };
  WhatsAppSettings settings;
  settings.clickToChatHost = u"wa.example"_s;
  for (const Case& c : cases) {
    EXPECT_EQ(WhatsAppHelper::chatNumberOf(c.phone), c.chat) << c.what;
    EXPECT_EQ(WhatsAppHelper::phoneChatUrl(c.phone, {}, settings).toString(), u"https://wa.example/"_s + c.chat)
        << c.what;
    EXPECT_EQ(PhoneNumberNormalizer::telUrl(c.phone).toString(), c.tel) << c.what;
  }
  // Compared in encoded form, because the ampersand must leave as %26. A bare one would end the
  // text parameter and cut the message to "Hi ".
  EXPECT_EQ(WhatsAppHelper::phoneChatUrl(u"01012345678"_s, u"Hi & bye"_s, settings).toEncoded(),
            QByteArray("https://wa.example/201012345678?text=Hi%20%26%20bye"));
  EXPECT_TRUE(PhoneNumberNormalizer::telUrl(u" - "_s).isEmpty());

  // The tiles open those links; without a phone they show no subtitle and
  // open nothing.
  QList<QUrl> opened;
  const auto previous = WhatsAppHelper::setUrlOpener([&opened](const QUrl& url, WhatsAppHelper::LaunchMode) {
    opened << url;
    return false;
  });
  uikit::useTheme(true, false);
  auto* actions = place(new StudentDetailQuickActions(roster[0]));
  ASSERT_NE(actions->whatsAppTile()->subtitleText(), nullptr);
  EXPECT_EQ(actions->whatsAppTile()->subtitleText()->text(), PhoneNumberNormalizer::formatForDisplay(*roster[0].phone));
  // U+200E is the left-to-right mark, which keeps the digits of a phone number in order inside
  // right-to-left text.
  EXPECT_TRUE(actions->callTile()->subtitleText()->text().startsWith(QChar(0x200E)));
  actions->whatsAppTile()->activate();
  actions->callTile()->activate();
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0], WhatsAppHelper::phoneChatUrl(*roster[0].phone));
  EXPECT_EQ(opened[1], PhoneNumberNormalizer::telUrl(*roster[0].phone));
  auto* bare = place(new StudentDetailQuickActions(roster[2]));
  EXPECT_EQ(bare->whatsAppTile()->subtitleText(), nullptr);
  EXPECT_EQ(bare->callTile()->subtitleText(), nullptr);
  bare->whatsAppTile()->activate();
  bare->callTile()->activate();
  // Still the two links of the first student, so neither tile without a phone reached the opener.
  EXPECT_EQ(opened.size(), 2);
  WhatsAppHelper::setUrlOpener(previous);
}

}  // namespace
}  // namespace quorvi
