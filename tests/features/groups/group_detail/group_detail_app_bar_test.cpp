// The group page's app bar and header card: the menu follows the WhatsApp
// link, the exports work on the loaded members only and hand the PDF to the
// share sheet, and the header's texts, tags and colours follow the group.
#include "features/groups/presentation/widgets/group_detail/header/group_detail_app_bar.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_header_card.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_header_info.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "l10n/app_localizations.h"

#include "group_detail_test_support.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Builds app bars over the fixture's groups and students holders, while every outside effect
// (push, export, share, preview) goes in through the bar's services. Tests replace just the
// services they watch and then read what their lambdas recorded.
class GroupDetailAppBarTest : public testing::GroupDetailFixture {
protected:
  // Fills in the back callback only when the test gave none, so a test can still supply its own.
  // The tests that build several bars in a loop delete each one before the next case.
  GroupDetailAppBar* bar(StudentGroup group, GroupDetailAppBar::Services services = {}) {
    if (!services.back) services.back = [this] { ++backs; };
    return place(new GroupDetailAppBar(std::move(group), groups, students, nullptr, std::move(services)));
  }
  // Finds the button by object name. A failed ASSERT leaves this helper, not the calling test, so
  // the test goes on without the click. The events are processed after the click so that posted
  // work is done before the caller checks.
  void press(GroupDetailAppBar* b, const QString& name) {
    auto* button = b->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    button->click();
    testing::processEvents();
  }
  // Counts calls of the default back callback; a test that passes its own back leaves it at 0.
  int backs = 0;
};

TEST_F(GroupDetailAppBarTest, TheMenuHoldsTheLinkEntriesOnlyForANonBlankLink) {
  // English texts in the light theme; the labels below are compared as English strings.
  uikit::useTheme(true, false);
  struct Case {
    // No link, an empty link and a link of spaces and tabs are three different values that must
    // give the same menu.
    std::optional<QString> link;
    QStringList values;
    QStringList labels;
  };
  // List equality includes the order, so the two link entries must sit between edit and delete.
  const QStringList plainValues{u"edit"_s, u"delete"_s};
  const QStringList linkValues{u"edit"_s, u"copy_whatsapp"_s, u"share_whatsapp"_s, u"delete"_s};
  const std::vector<Case> cases = {
      {std::nullopt, plainValues, {u"Edit Group Details"_s, u"Delete"_s}},
      {u""_s, plainValues, {u"Edit Group Details"_s, u"Delete"_s}},
      {u"  \t "_s, plainValues, {u"Edit Group Details"_s, u"Delete"_s}},
      {u" https://chat.whatsapp.com/AbC "_s, linkValues,
       {u"Edit Group Details"_s, u"Copy link"_s, u"Share link"_s, u"Delete"_s}},
  };
  for (const Case& c : cases) {
    GroupDetailAppBar* b = bar(testing::detailGroup(u"monthly"_s, c.link));
    EXPECT_EQ(b->menuValues(), c.values);
    EXPECT_EQ(b->menuLabels(), c.labels);
    // The button goes with the longer menu: two plain entries plus two link entries make 4, which
    // only the last case has.
    EXPECT_EQ(b->hasWhatsAppButton(), c.values.size() == 4);
    delete b;
  }
  // The menu shows that a link exists but not its text, so the trimming is checked here on the
  // static helper: the spaces around the address go and the address stays as it is.
  EXPECT_EQ(GroupDetailAppBar::whatsappLink(testing::detailGroup(u"monthly"_s, u" https://x.y/z "_s)),
            std::optional<QString>(u"https://x.y/z"_s));
}

TEST_F(GroupDetailAppBarTest, EditPushesTheFormAndDeleteAsksThenDeletesAndCloses) {
  QStringList pushed;
  GroupDetailAppBar::Services services;
  services.push = [&pushed](const QString& to, std::any extra) {
    // The any_cast throws unless the extra holds a StudentGroup by value, so this checks the type
    // of the extra as well as its id.
    pushed << to + u"|"_s + std::any_cast<StudentGroup>(extra).id;
  };
  GroupDetailAppBar* b = bar(testing::detailGroup(), std::move(services));
  b->selectMenuEntry(u"edit"_s);
  // No events are processed before this check, so the push has to happen inside selectMenuEntry.
  EXPECT_EQ(pushed, QStringList{u"/groups/g1/edit|g1"_s});

  // Drops the calls recorded so far, so that a match below comes from the delete entry.
  groupsEnv.calls.clear();
  b->selectMenuEntry(u"delete"_s);
  testing::processEvents();
  auto* overlay = AppDialogOverlay::topmost(window);
  ASSERT_NE(overlay, nullptr);
  // The cast gives null for any other content, so this also proves that the topmost overlay is the
  // confirmation dialog.
  auto* dialog = qobject_cast<ConfirmationDialog*>(overlay->content());
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isDestructive());
  dialog->confirmButton()->click();
  testing::processEvents();
  EXPECT_TRUE(groupsEnv.calls.contains(u"deleteGroup(g1)"_s));
  // Exactly one call of the default back callback, as the services above carry no back of their
  // own: the page closes once after a delete.
  EXPECT_EQ(backs, 1);
}

TEST_F(GroupDetailAppBarTest, ExportsReportNoStudentsWhileTheStudentsAreLoading) {
  uikit::useTheme(true, false);
  int written = 0;
  int previews = 0;
  GroupDetailAppBar::Services services;
  services.exportPdf = [&written](const std::vector<Student>&, const AppLocalizations&, const QHash<QString, QString>&)
      -> std::expected<QString, QString> {
    // The fake would succeed if it were reached, so a wrong call shows up in the counter and not
    // as an error notice.
    ++written;
    return u"/tmp/x.pdf"_s;
  };
  services.openCardsPreview = [&previews](QWidget*, const std::vector<Student>&, const QString&, std::function<void()>) {
    ++previews;
  };
  // Nothing has called loadStudents, so the holder is still in its initial state and has no list
  // to give. The exports must treat that as no students.
  ASSERT_TRUE(std::holds_alternative<StudentsInitial>(students->state()));
  GroupDetailAppBar* b = bar(testing::detailGroup(), std::move(services));
  // Both exports share the rule and the message, though one writes a file and the other opens a
  // preview.
  for (const QString& button : {u"group-detail-export-pdf"_s, u"group-detail-export-cards"_s}) {
    press(b, button);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->message(), u"No students found"_s);
  }
  EXPECT_EQ(written, 0);
  EXPECT_EQ(previews, 0);
}

TEST_F(GroupDetailAppBarTest, ThePdfOfTheMembersGoesToTheShareSheet) {
  uikit::useTheme(true, false);
  // Loads the list before the bar is made, so that the export has members to work on.
  students->loadStudents();
  struct Case {
    bool writeFails;
    bool shareFails;
    // How many times the share sheet is expected to be asked, whether or not sharing then works.
    int shares;
    QString lastNotice;
  };
  // With success the preparing notice stays the last one. A failed write never reaches the share
  // sheet, hence 0 shares. A failed share has 1 share but ends in the same message as a failed
  // write; the fakes' reasons, "disk full" and "no space", don't show up in it.
  for (const Case& c : std::vector<Case>{{false, false, 1, u"Preparing PDF file..."_s},
                                         {true, false, 0, u"Failed to export PDF file"_s},
                                         {false, true, 1, u"Failed to export PDF file"_s}}) {
    // The service lambdas hold these locals by reference, so the bar is deleted at the end of the
    // body, before they go.
    QStringList exported;
    QHash<QString, QString> names;
    QStringList shared;
    GroupDetailAppBar::Services services;
    services.exportPdf = [&](const std::vector<Student>& list, const AppLocalizations&,
                             const QHash<QString, QString>& groupNames) -> std::expected<QString, QString> {
      for (const Student& s : list) exported << s.id;
      names = groupNames;
      if (c.writeFails) return std::unexpected(u"disk full"_s);
      return u"/docs/students_1.pdf"_s;
    };
    services.share = [&](QWidget*, const QString& file, const QString& text)
        -> std::expected<ShareService::Outcome, QString> {
      shared << file + u"|"_s + text;
      if (c.shareFails) return std::unexpected(u"no space"_s);
      return ShareService::Outcome::saved;
    };
    GroupDetailAppBar* b = bar(testing::detailGroup(), std::move(services));
    press(b, u"group-detail-export-pdf"_s);
    // Two ids in this order: the export gets the group's members in the order of the list.
    EXPECT_EQ(exported, (QStringList{u"s1"_s, u"s2"_s}));
    // The names are keyed by student id, not by group id, so each student can be looked up
    // directly.
    EXPECT_EQ(names.value(u"s2"_s), u"Physics 3"_s);
    EXPECT_EQ(shared.size(), c.shares);
    // The path must be the one the write returned. The guard keeps the index off an empty list in
    // the failed-write case.
    if (c.shares == 1) { EXPECT_EQ(shared[0], u"/docs/students_1.pdf|Students Report"_s); }
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->message(), c.lastNotice);
    delete b;
  }
}

TEST_F(GroupDetailAppBarTest, TheHeaderCardsPriceTextsTagsAndColoursFollowTheGroup) {
  struct PriceCase {
    QString type;
    std::optional<qint64> cycle;
    QString english;
    QString arabic;
  };
  // A specific_sessions group without a cycle reads as "every 0", and the unknown type "weekly"
  // falls back to the per-session text. The price of 1250 is printed without a thousands separator
  // in both languages.
  const std::vector<PriceCase> prices = {
      {u"monthly"_s, std::nullopt, u"1250 EGP / Month"_s, u"1250 EGP / شهر"_s},
      {u"specific_sessions"_s, 8, u"1250 EGP every 8 completed sessions"_s, u"1250 EGP كل 8 حصص مكتملة"_s},
      {u"specific_sessions"_s, std::nullopt, u"1250 EGP every 0 completed sessions"_s, u"1250 EGP كل 0 حصص مكتملة"_s},
      {u"per_session"_s, std::nullopt, u"1250 EGP / Session"_s, u"1250 EGP / حصة"_s},
      {u"weekly"_s, std::nullopt, u"1250 EGP / Session"_s, u"1250 EGP / حصة"_s},
  };
  // Both languages are looked up directly, so these checks don't depend on the language set by a
  // theme call.
  const AppLocalizations& en = **lookupAppLocalizations(QLocale(QLocale::English));
  const AppLocalizations& ar = **lookupAppLocalizations(QLocale(QLocale::Arabic));
  for (const PriceCase& c : prices) {
    StudentGroup g = testing::detailGroup(c.type);
    g.sessionPrice = 1250;
    g.sessionsPerBillingCycle = c.cycle;
    EXPECT_EQ(GroupDetailHeaderCard::priceText(en, g), c.english);
    EXPECT_EQ(GroupDetailHeaderCard::priceText(ar, g), c.arabic);
  }

  // The last row is a type the header doesn't know; it gets the same tag as a center.
  const std::vector<std::tuple<QString, QString, QString>> tags = {
      {u"online"_s, u"Online"_s, u"أونلاين"_s},
      {u"private_group"_s, u"Private group"_s, u"مجموعة برايفت"_s},
      {u"private_student"_s, u"Private"_s, u"برايفت"_s},
      {u"center"_s, u"Center"_s, u"سنتر"_s},
      {u"hybrid"_s, u"Center"_s, u"سنتر"_s},
  };
  for (const auto& [type, english, arabic] : tags) {
    EXPECT_EQ(GroupDetailHeaderInfo::typeTag(en, type), english);
    EXPECT_EQ(GroupDetailHeaderInfo::typeTag(ar, type), arabic);
  }
  StudentGroup noGrade = testing::detailGroup();
  noGrade.grade.reset();
  EXPECT_EQ(GroupDetailHeaderInfo::gradeText(en, noGrade), u"Undefined Grade"_s);
  EXPECT_EQ(GroupDetailHeaderInfo::gradeText(ar, noGrade), u"المرحلة غير محددة"_s);
  noGrade.studentCount = 7;
  EXPECT_EQ(GroupDetailHeaderCard::studentCountText(en, noGrade), u"7 Student(s)"_s);
  EXPECT_EQ(GroupDetailHeaderCard::studentCountText(ar, noGrade), u"7 طلاب"_s);

  const AppColorScheme& scheme = AppTheme::current().scheme;
  // A missing, empty or unreadable colour falls back to the scheme's primary. The eight hex digits
  // are alpha, red, green, blue: "80e53935" gives alpha 0x80 (128) over e5, 39, 35, while
  // "ff1e88e5" is fully opaque, which matches a QColor built without an alpha.
  const std::vector<std::pair<std::optional<QString>, QColor>> colours = {
      {std::nullopt, scheme.primary},
      {u""_s, scheme.primary},
      {u"not-hex"_s, scheme.primary},
      {u"ff1e88e5"_s, QColor(0x1e, 0x88, 0xe5)},
      {u"80e53935"_s, QColor(0xe5, 0x39, 0x35, 0x80)},
  };
  for (const auto& [text, expected] : colours) {
    StudentGroup g = testing::detailGroup();
    g.color = text;
    // Compares the packed 8-bit values, because QColor's own equality also looks at the colour
    // model and the finer stored components.
    EXPECT_EQ(GroupDetailHeaderCard::groupColor(g, scheme).rgba(), expected.rgba()) << text.value_or(u"none"_s).toStdString();
  }
}

}  // namespace
}  // namespace quorvi
