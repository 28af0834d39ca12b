/*
 * Puts the parent card in a window, alone or inside the guardian tab, and reads its labels, tiles
 * and button back to check them against tables of cases. The card's outward effects are caught on
 * the way: pushes land in the fixture's list and links in a RecordingUrlOpener. In the table tests
 * a card is built, checked and deleted for each case, so card points at a live widget only between
 * make and delete. The tab tests instead keep one card and feed it new data.
 */
#include "features/student_detail/presentation/widgets/guardian/parent_info_card.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "features/student_detail/presentation/widgets/guardian/student_guardian_tab_content.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_action_tile.h"
#include "core/access/workspace_session_service.h"

#include "guardian_test_support.h"
#include "workspace_test_support.h"

#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Missing and empty are kept apart, because the card must treat a null and an empty string alike
// and both are tested.
Student withParent(std::optional<QString> name, std::optional<QString> phone) {
  Student s = testing::guardianStudent();
  s.parentName = std::move(name);
  s.parentPhone = std::move(phone);
  return s;
}

struct RecordedGuardianPush {
  QString to;
  std::any extra;
};

class ParentInfoCardTest : public testing::GuardianFixture {
protected:
  // Replaces the pointer without deleting the earlier card. A session passed in must outlive the
  // card, and null builds the card without one. The third argument of a push is ignored.
  ParentInfoCard* make(const Student& s, const WorkspaceSessionService* session = nullptr) {
    card = place(new ParentInfoCard(s, session, [this](const QString& to, std::any extra, auto) {
      pushes.push_back({to, std::move(extra)});
    }));
    return card;
  }

  ParentInfoCard* card = nullptr;
  std::vector<RecordedGuardianPush> pushes;
};

// Covers missing and empty values for both fields. A phone alone is enough to count as a parent:
// the name then falls back to a fixed Arabic label, even in the English theme used here. The
// number is regrouped, so "010-1234 5678" becomes 010 1234 5678, while ten digits stay in one
// piece; the U+200E in front keeps it left to right inside Arabic text.
TEST_F(ParentInfoCardTest, ShowsTheParentOrTheEmptyState) {
  uikit::useTheme(true, false);
  struct Case {
    const char* what;
    std::optional<QString> name;
    std::optional<QString> phone;
    QString shownName;   // empty: the empty state
    QString shownPhone;  // empty: no number and no actions
  };
  const Case cases[] = {
      {"name and phone", u"Adel Mostafa"_s, u"010-1234 5678"_s, u"Adel Mostafa"_s, u"\u200E010 1234 5678"_s},
      {"phone only, English too", std::nullopt, u"+201012345678"_s, u"ولي الأمر"_s, u"\u200E+20 101 234 5678"_s},
      {"blank name, phone", u""_s, u"0501234567"_s, u"ولي الأمر"_s, u"\u200E0501234567"_s},
      {"name only", u"Adel Mostafa"_s, std::nullopt, u"Adel Mostafa"_s, {}},
      {"name, empty phone", u"Adel Mostafa"_s, u""_s, u"Adel Mostafa"_s, {}},
      {"neither", std::nullopt, std::nullopt, {}, {}},
      {"both empty", u""_s, u""_s, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(withParent(c.name, c.phone));
    // The name column decides this alone, since a case with a phone always expects a name, its own
    // or the fallback.
    const bool hasParent = !c.shownName.isEmpty();
    EXPECT_EQ(ParentInfoCard::hasParentData(card->student()), hasParent);
    EXPECT_EQ(card->emptyState() != nullptr, !hasParent);
    // A label that does not exist reads as an empty string, which is how the table writes "not
    // shown".
    EXPECT_EQ(card->nameText() ? card->nameText()->text() : QString(), c.shownName);
    EXPECT_EQ(card->phoneText() ? card->phoneText()->text() : QString(), c.shownPhone);
    // Both actions depend on the phone only, so a parent with just a name gets neither.
    EXPECT_EQ(card->whatsAppTile() != nullptr, !c.shownPhone.isEmpty());
    EXPECT_EQ(card->callTile() != nullptr, !c.shownPhone.isEmpty());
    if (card->whatsAppTile()) {
      EXPECT_EQ(card->whatsAppTile()->titleText()->text(), u"WhatsApp"_s);
      EXPECT_EQ(card->callTile()->titleText()->text(), u"Call"_s);
    }
    delete card;
  }
}

// The two links follow different rules. The chat link keeps digits only and puts a 2 before eleven
// digits that start with 01, so 01012345678 becomes 201012345678. The call link adds no country
// code and keeps a leading plus. Arabic digits come out as ASCII in both.
TEST_F(ParentInfoCardTest, TheActionsOpenCanonicalLinks) {
  struct Case {
    const char* stored;
    const char* whatsApp;
    const char* call;
  };
  const Case cases[] = {
      {"010-1234 5678", "https://wa.me/201012345678", "tel:01012345678"},
      {"+20 10 1234 5678", "https://wa.me/201012345678", "tel:+201012345678"},
      {"٠١٠١٢٣٤٥٦٧٨", "https://wa.me/201012345678", "tel:01012345678"},
      {"0123456789", "https://wa.me/0123456789", "tel:0123456789"},        // 10 digits: as they are
      {"012345678901", "https://wa.me/012345678901", "tel:012345678901"},  // 12 digits: as they are
      {"(966) 50-123-4567", "https://wa.me/966501234567", "tel:966501234567"},
  };
  testing::RecordingUrlOpener opener;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    opener.opened.clear();
    make(withParent(std::nullopt, QString::fromUtf8(c.stored)));
    card->whatsAppTile()->activate();
    card->callTile()->activate();
    // Comparing the whole list also fixes the order and shows that each tap opened one link.
    EXPECT_EQ(opener.opened, (QStringList{QString::fromUtf8(c.whatsApp), QString::fromUtf8(c.call)}));
    delete card;
  }
  // A number without digits opens nothing; a refused link is only logged.
  make(withParent(std::nullopt, u"n/a"_s));
  // "n/a" is not empty, so the tiles exist and can be activated, but no digits remain to build a
  // link from.
  opener.opened.clear();
  card->whatsAppTile()->activate();
  card->callTile()->activate();
  EXPECT_TRUE(opener.opened.isEmpty());
  delete card;
  // The opener still records both links but now reports failure, which leads to the log lines
  // checked below.
  opener.opens = false;
  testing::LogCapture log;
  make(withParent(std::nullopt, u"01012345678"_s));
  card->whatsAppTile()->activate();
  card->callTile()->activate();
  EXPECT_EQ(opener.opened.size(), 2);
  EXPECT_TRUE(log.contains(u"Could not launch WhatsApp"_s));
  EXPECT_TRUE(log.contains(u"Could not launch Call"_s));
  // The user sees no notice for a refused link.
  EXPECT_EQ(notice(), nullptr);
}

// Permission and member status both count: the paused assistant holds editStudents and still loses
// the button.
TEST_F(ParentInfoCardTest, TheAddButtonFollowsTheEditPermissionAndOpensTheForm) {
  using P = WorkspacePermission;
  struct Case {
    const char* what;
    std::optional<WorkspaceContext> context;
    bool shown;
  };
  const Case cases[] = {
      {"no workspace", std::nullopt, true},
      {"owner", testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active), true},
      {"assistant who may edit",
       testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {P::viewStudents, P::editStudents}),
       true},
      {"assistant who may only view",
       testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {P::viewStudents}), false},
      {"paused assistant",
       testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::disabled, {P::editStudents}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new session has no context, so the button starts visible in each case and only the later
    // setCurrentContext can hide it. The card is deleted before the session goes out of scope.
    WorkspaceSessionService session;
    make(withParent(std::nullopt, std::nullopt), &session);
    ASSERT_NE(card->addParentButton(), nullptr);
    // isVisibleTo asks whether the button would show if the card did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(card->addParentButton()->isVisibleTo(card));
    // The button follows the context when it changes.
    session.setCurrentContext(c.context);
    EXPECT_EQ(card->addParentButton()->isVisibleTo(card), c.shown);
    delete card;
  }

  const Student student = withParent(std::nullopt, std::nullopt);
  make(student);
  QTest::mouseClick(card->addParentButton(), Qt::LeftButton);
  // Nothing was clicked in the loop above, so this is the first push. The check also guards the
  // access to pushes[0].
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_EQ(pushes[0].to, u"/students/add"_s);
  // The pointer form of any_cast gives null for another type instead of throwing; the route must
  // carry a plain Student.
  const Student* extra = std::any_cast<Student>(&pushes[0].extra);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(*extra, student);
}

// Inherits the parent helpers and the link and notice recorders; the tests of the base class do
// not run again here.
class StudentGuardianTabContentTest : public ParentInfoCardTest {};

TEST_F(StudentGuardianTabContentTest, FollowsThePagesDataInOneCard) {
  StudentGuardianTabContent::Dependencies deps;
  auto* tab = place(new StudentGuardianTabContent(std::move(deps)));
  // The card is created by the first setData, not by the constructor.
  EXPECT_EQ(tab->parentInfoCard(), nullptr);
  StudentGroup g1;
  g1.id = u"g1"_s;
  tab->setData(withParent(std::nullopt, std::nullopt), QColor(0x1565C0), {g1});
  ParentInfoCard* first = tab->parentInfoCard();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->emptyState(), nullptr);
  EXPECT_EQ(tab->groups().size(), 1);

  // The parent was added on the form: the same card shows the parent now.
  tab->setData(withParent(u"Adel Mostafa"_s, u"01012345678"_s), QColor(0x1565C0), {});
  // The same pointer proves that the card was updated in place, so first is still valid for the
  // checks below. The empty group list replaces g1 and is not merged with it.
  EXPECT_EQ(tab->parentInfoCard(), first);
  ASSERT_NE(first->nameText(), nullptr);
  EXPECT_EQ(first->nameText()->text(), u"Adel Mostafa"_s);
  EXPECT_EQ(first->emptyState(), nullptr);
  EXPECT_TRUE(tab->groups().isEmpty());
}

// Three parents in two languages and two themes make twelve images. The arrays cases and names go
// together by index.
TEST_F(StudentGuardianTabContentTest, Screenshots) {
  const Student cases[] = {withParent(u"عادل مصطفى"_s, u"01012345678"_s), withParent(std::nullopt, u"+201012345678"_s),
                           withParent(std::nullopt, std::nullopt)};
  const QString names[] = {u"guardian_tab_parent"_s, u"guardian_tab_phone_only"_s, u"guardian_tab_no_parent"_s};
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      for (int i = 0; i < 3; ++i) {
        auto* tab = place(new StudentGuardianTabContent({}));
        tab->setData(cases[i], QColor(0x1565C0), {});
        // The size is set before settle, so the layout is finished at that size when the picture
        // is taken.
        window->resize(420, 480);
        settle();
        ASSERT_TRUE(testing::renderToPng(*window, testing::guardianShot(names[i], english, dark)));
        delete tab;
      }
    }
  }
}

}  // namespace
}  // namespace quorvi
