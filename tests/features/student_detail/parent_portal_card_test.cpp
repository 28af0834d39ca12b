/*
 * Clicks through the parent portal card and its permissions dialog while the links live in a real
 * parent_portal_links table. services() connects the card to the fixture's sync object, and the
 * fields address and syncFailure change what those services answer. A card test usually makes a
 * card, creates the link through the dialog, then checks the card, the stored row and any notice.
 * The card does not watch the table, so a test that edits a row with SQL must call loadLink
 * afterwards. The last tests take the dialog alone.
 */
#include "features/student_detail/presentation/widgets/guardian/parent_portal_card.h"

#include "core/database/daos/teacher_dao.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/student_detail/presentation/widgets/guardian/parent_portal_permissions_dialog.h"
#include "features/students/data/services/portal_sync_exception.h"
#include "l10n/app_localizations.h"

#include "portal_card_test_support.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Ends in a slash; a shared link adds p/ and the token to it.
const QUrl kPortalPage(u"https://portal.example.org/"_s);

class ParentPortalCardTest : public testing::PortalAccountTest {
protected:
  // The functions capture the fixture and read its fields when called, so address and syncFailure
  // can be changed after the card is built.
  ParentPortalCardServices services() {
    ParentPortalCardServices s;
    s.loadLink = [this](const QString& id) { return storedLink(id); };
    s.createOrUpdateLink = [this](const QStringList& p, const QString& id) {
      return sync->createOrUpdateLink(p, id);
    };
    s.syncPortalData = [this](const QString& id) {
      // With a failure set, the real upload is skipped and the future fails at once. Only the
      // resync path goes through here; createOrUpdateLink does not, so a failed creation has to be
      // provoked through the database.
      return syncFailure ? QtFuture::makeExceptionalFuture<void>(syncFailure) : sync->syncPortalData(id);
    };
    s.revokeLink = [this](const QString& id) { return sync->revokeLink(id); };
    s.portalAddress = [this] { return address; };
    return s;
  }
  ParentPortalCard* make(const Student& student) {
    card = place(new ParentPortalCard(student, services()));
    return card;
  }
  // The id is always s1, which is the key the tests use to look up the stored row.
  static Student student(std::optional<QString> parentPhone = std::nullopt) {
    Student s;
    s.id = u"s1"_s;
    s.name = u"Student 1"_s;
    s.parentPhone = std::move(parentPhone);
    return s;
  }
  [[nodiscard]] QString pillText() const { return card->statusPill()->text(); }
  /// Creates the link through the dialog, ticking nothing else.
  void createThroughDialog() {
    // Needs a card without an active link, as only then is there a create button. A failed ASSERT
    // leaves this helper but not the test that called it.
    card->createButton()->click();
    auto* dialog = awaitDialog<ParentPortalPermissionsDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->createButton()->click();
    // Both conditions are needed: before the work starts the card is not busy either, and the link
    // may appear before the work has ended.
    ASSERT_TRUE(uikit::waitUntil([&] { return !card->isBusy() && card->link().has_value(); }));
    flush();
  }
  void markSynced() {
    ParentPortalLinkData row = *storedLink(u"s1"_s);
    // Has no WHERE clause, so it marks the whole table; the tests keep a single row for s1.
    db->connection().execute("UPDATE parent_portal_links SET is_synced = 1");
    (void)row;
    card->loadLink();
  }

  ParentPortalCard* card = nullptr;
  // An empty QUrl stands for an address that is not configured.
  QUrl address = kPortalPage;
  // Null lets the upload run; otherwise this is the exception the resync future carries.
  std::exception_ptr syncFailure;
};

// Walks one card through inactive, unsynced and active in each language and expects the same
// Arabic words both times.
TEST_F(ParentPortalCardTest, PillFollowsTheLinkAndStaysArabicInEnglish) {
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    uikit::useTheme(english, false);
    // Removes the link of the earlier round, so the second language starts inactive too.
    db->connection().execute("DELETE FROM parent_portal_links");
    make(student());
    EXPECT_EQ(card->status(), ParentPortalCard::Status::inactive);
    EXPECT_TRUE(pillText().endsWith(u"غير مفعل"_s));
    ASSERT_NE(card->createButton(), nullptr);
    EXPECT_EQ(card->shareButton(), nullptr);

    createThroughDialog();
    // No teacher row: the upload does nothing, so the link stays unsynced.
    EXPECT_EQ(card->status(), ParentPortalCard::Status::unsynced);
    EXPECT_TRUE(pillText().endsWith(u"غير متزامن"_s));
    // The colour is read from a property of the pill, not from its pixels.
    EXPECT_EQ(card->statusPill()->property("pillColor").value<QColor>(), QColor(0xFF'E0'8E'0B));
    ASSERT_NE(card->resyncButton(), nullptr);
    EXPECT_EQ(card->shareButton()->label(), u"مشاركة"_s);
    EXPECT_EQ(card->revokeButton()->label(), u"إلغاء الوصول"_s);
    // Before the first visit the label exists but is empty.
    EXPECT_EQ(card->lastVisitText()->text(), QString());

    markSynced();
    EXPECT_EQ(card->status(), ParentPortalCard::Status::active);
    // The inactive text ends with this word as well, so it is the status check above that tells
    // the two apart.
    EXPECT_TRUE(pillText().endsWith(u"مفعل"_s));
    EXPECT_EQ(card->resyncButton(), nullptr);
    delete card;
  }
}

TEST_F(ParentPortalCardTest, CreateStoresTheChosenPermissionsAndCancelChangesNothing) {
  make(student());
  card->createButton()->click();
  auto* dialog = awaitDialog<ParentPortalPermissionsDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->cancelButton()->click();
  // Lets pending work run first, so that a link stored late would be noticed.
  flush();
  EXPECT_FALSE(storedLink(u"s1"_s).has_value());
  EXPECT_FALSE(card->isBusy());

  card->createButton()->click();
  dialog = awaitDialog<ParentPortalPermissionsDialog>();
  ASSERT_NE(dialog, nullptr);
  // A click toggles: attendance starts ticked and payments does not.
  dialog->checkBoxes().at(0)->click();  // attendance off
  dialog->checkBoxes().at(3)->click();  // payments on
  dialog->createButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return card->link().has_value(); }));
  const auto row = storedLink(u"s1"_s);
  ASSERT_TRUE(row.has_value());
  // The order is that of the dialog's list, not of the clicks, and the stored text is compact
  // JSON.
  EXPECT_EQ(row->permissions, uR"(["grades","schedule","payments"])"_s);
  // Each character carries 6 bits, so 256 / 6 rounds up to 43, with no padding.
  EXPECT_EQ(row->token.size(), 43);  // 256 bits, base64url
  EXPECT_FALSE(row->isSynced);
}

TEST_F(ParentPortalCardTest, FailedCreationShowsTheErrorAndTheNextLoadShowsUnsynced) {
  // A teacher row and no signed-in identity: the upload throws.
  db->connection().execute("INSERT INTO teachers (id, name) VALUES ('t1', 'Teacher')");
  make(student());
  card->createButton()->click();
  auto* dialog = awaitDialog<ParentPortalPermissionsDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->createButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return notice() != nullptr; }));
  EXPECT_EQ(notice()->type(), SnackBarType::error);
  // The row is stored before the upload fails, yet the card keeps showing no link until loadLink
  // reads the table again.
  EXPECT_FALSE(card->link().has_value());
  EXPECT_FALSE(card->isBusy());
  card->loadLink();
  EXPECT_EQ(card->status(), ParentPortalCard::Status::unsynced);
}

TEST_F(ParentPortalCardTest, ResyncReportsSuccessOrTheErrorAndRevokeAsksFirst) {
  make(student());
  createThroughDialog();
  card->resyncButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return notice() != nullptr && !card->isBusy(); }));
  EXPECT_EQ(noticeText(), u"تمت المزامنة بنجاح"_s);
  // Without a teacher row the upload finishes without doing anything, so success is reported while
  // the row stays unsynced.
  EXPECT_EQ(card->status(), ParentPortalCard::Status::unsynced);

  syncFailure = std::make_exception_ptr(std::runtime_error("offline"));
  card->resyncButton()->click();
  // Waits for the error's own prefix, because the success notice may still be up and a plain null
  // check would pass at once.
  ASSERT_TRUE(uikit::waitUntil([&] { return noticeText().startsWith(u"تعذرت المزامنة: "_s) && !card->isBusy(); }));

  // Kept from before the revoke to compare with the new link at the end.
  const QString token = storedLink(u"s1"_s)->token;
  card->revokeButton()->click();
  auto* confirm = awaitDialog<ConfirmationDialog>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->cancelButton()->label(), u"تراجع"_s);
  confirm->cancelButton()->click();
  flush();
  EXPECT_TRUE(storedLink(u"s1"_s)->isActive);

  card->revokeButton()->click();
  confirm = awaitDialog<ConfirmationDialog>();
  ASSERT_NE(confirm, nullptr);
  confirm->confirmButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return !card->link().has_value() && !card->isBusy(); }));
  // Revoking keeps the row and only clears isActive, although the card then reports no link at
  // all.
  EXPECT_FALSE(storedLink(u"s1"_s)->isActive);
  EXPECT_TRUE(pillText().endsWith(u"غير مفعل"_s));

  // Created again after a revoke, the link gets a fresh token.
  createThroughDialog();
  EXPECT_NE(card->link()->token, token);
}

// The phone decides the way out: with digits the chat opens, with none or only blanks the share
// sheet does. In each case exactly one of them may receive the message.
TEST_F(ParentPortalCardTest, ShareOpensTheChatWithThePhoneRuleOrFallsBackToTheShareSheet) {
  struct Case {
    std::optional<QString> phone;
    QString number;  // empty: the share sheet
  };
  const Case cases[] = {
      {u"010 1234-5678"_s, u"201012345678"_s},  // 11 digits from 01: 2 in front
      {u"0101234567"_s, u"0101234567"_s},       // 10 digits: as they are
      {u"201012345678"_s, u"201012345678"_s},   // already with the country code
      {u"  "_s, {}},
      {std::nullopt, {}},
  };
  testing::PortalRecordingPlatform platform;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phone.value_or(u"none"_s).toStdString());
    // Each round needs an inactive card again for createThroughDialog.
    db->connection().execute("DELETE FROM parent_portal_links");
    make(student(c.phone));
    createThroughDialog();
    platform.opened.clear();
    platform.shared.clear();
    card->shareButton()->click();
    // Every created link has its own token, so the expected address is built from the card's
    // current link. This local name hides the fixture's address.
    const QString address = u"https://portal.example.org/p/"_s + card->link()->token;
    if (c.number.isEmpty()) {
      EXPECT_TRUE(platform.opened.isEmpty());
      EXPECT_EQ(platform.shared, QStringList{u"لمتابعة أداء الطالب Student 1:\n"_s + address});
    } else {
      ASSERT_EQ(platform.opened.size(), 1);
      const QUrl url = platform.opened.first();
      EXPECT_EQ(url.path(), u"/"_s + c.number);
      // Full decoding turns the percent codes back into the Arabic text and the line break, so the
      // message can be compared as written.
      EXPECT_EQ(QUrlQuery(url).queryItemValue(u"text"_s, QUrl::FullyDecoded),
                u"لمتابعة أداء الطالب Student 1 عبر بوابة ولي الأمر (Quorvi):\n"_s + address);
      EXPECT_TRUE(platform.shared.isEmpty());
    }
    delete card;
  }
  // WhatsApp failing to open: the same message goes to the share sheet.
  platform.throwsOnOpen = true;
  db->connection().execute("DELETE FROM parent_portal_links");
  make(student(u"01012345678"_s));
  createThroughDialog();
  platform.shared.clear();
  card->shareButton()->click();
  ASSERT_EQ(platform.shared.size(), 1);
  EXPECT_TRUE(platform.shared.first().contains(u"عبر بوابة ولي الأمر"_s));
}

TEST_F(ParentPortalCardTest, ShareWithoutAConfiguredAddressSaysSoAndSharesNothing) {
  testing::PortalRecordingPlatform platform;
  // Creating the link does not need the address; only sharing does.
  address = QUrl();
  // English is chosen because the notice text is compared below.
  uikit::useTheme(true, false);
  make(student(u"01012345678"_s));
  createThroughDialog();
  card->shareButton()->click();
  // The phone is valid, so without the address check the chat would have opened.
  EXPECT_TRUE(platform.opened.isEmpty());
  EXPECT_TRUE(platform.shared.isEmpty());
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->type(), SnackBarType::error);
  EXPECT_EQ(noticeText(), u"The parent portal address is not configured"_s);
}

// Each round takes the card in three states, none, unsynced and active, each built on the one
// before. With two languages and two themes that makes twelve images.
TEST_F(ParentPortalCardTest, Screenshots) {
  // QPixmap::save does not create missing directories.
  QDir().mkpath(u"/tmp/shots/t-card"_s);
  for (bool english : {false, true}) {
    for (bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      db->connection().execute("DELETE FROM parent_portal_links");
      make(student(u"01012345678"_s));
      layout->addStretch(1);  // the card at its own height, as in the tab
      window->resize(460, 640);
      flush();
      card->grab().save(testing::portalShot(u"card_none"_s, english, dark));
      createThroughDialog();
      card->grab().save(testing::portalShot(u"card_unsynced"_s, english, dark));
      // Sets the visit time along with the synced flag, so the active picture also has a last
      // visit to show.
      db->connection().execute("UPDATE parent_portal_links SET is_synced = 1, last_visited_at = 1765800000");
      card->loadLink();
      flush();
      card->grab().save(testing::portalShot(u"card_active"_s, english, dark));
      delete card;
    }
  }
}

class ParentPortalPermissionsDialogTest : public testing::PortalAccountTest {};

// Row i fixes the key, both labels and the initial tick of box i; the card tests rely on these
// positions when they click by index.
TEST_F(ParentPortalPermissionsDialogTest, ListsTheKeysInOrderWithTheirLabelsAndInitialChoice) {
  struct Row {
    QString key, english, arabic;
    bool checked;
  };
  const Row rows[] = {{u"attendance"_s, u"Attendance"_s, u"الحضور والغياب"_s, true},
                      {u"grades"_s, u"Grades and exams"_s, u"الدرجات والامتحانات"_s, true},
                      {u"schedule"_s, u"Lesson schedule"_s, u"جدول الحصص"_s, true},
                      {u"payments"_s, u"Payments and dues"_s, u"المدفوعات والمستحقات"_s, false},
                      {u"notes"_s, u"Teacher notes"_s, u"ملاحظات المعلم"_s, false}};
  for (bool english : {false, true}) {
    uikit::useTheme(english, false);
    // Built anew after the theme is set, so its labels are made in the language of the round.
    ParentPortalPermissionsDialog dialog;
    ASSERT_EQ(dialog.checkBoxes().size(), 5);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(parentPortalPermissionKeys().at(i), rows[i].key);
      EXPECT_EQ(dialog.checkBoxes().at(i)->text(), english ? rows[i].english : rows[i].arabic);
      EXPECT_EQ(dialog.checkBoxes().at(i)->isChecked(), rows[i].checked);
    }
    EXPECT_EQ(dialog.chosenKeys(), (QStringList{u"attendance"_s, u"grades"_s, u"schedule"_s}));
    EXPECT_EQ(dialog.titleText()->text(), english ? u"Portal permissions"_s : u"صلاحيات البوابة"_s);
    // An unknown key is its own label.
    EXPECT_EQ(parentPortalPermissionLabel(AppLocalizations::current(), u"other"), u"other"_s);
  }
}

// Confirming with nothing ticked and cancelling are different answers: the first gives a list that
// is empty, the second gives no list.
TEST_F(ParentPortalPermissionsDialogTest, AnswersTheCheckedKeysOrNothing) {
  QFuture<std::optional<QStringList>> answer = ParentPortalPermissionsDialog::show(window);
  auto* dialog = awaitDialog<ParentPortalPermissionsDialog>();
  ASSERT_NE(dialog, nullptr);
  // The first three boxes start ticked, so these clicks clear the whole choice.
  for (int i = 0; i < 3; ++i) dialog->checkBoxes().at(i)->click();
  dialog->createButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
  ASSERT_TRUE(answer.result().has_value());
  EXPECT_TRUE(answer.result()->isEmpty());
  flush();

  answer = ParentPortalPermissionsDialog::show(window);
  dialog = awaitDialog<ParentPortalPermissionsDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->chosenKeys().size(), 3);  // each opening starts afresh
  dialog->cancelButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return answer.isFinished(); }));
  EXPECT_FALSE(answer.result().has_value());
}

}  // namespace
}  // namespace quorvi
