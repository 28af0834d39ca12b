// The groups card of a private student: name over grade, and a tap that
// opens the group's page with the id kept to one path segment.
#include "features/private_students/presentation/widgets/lessons/private_student_group_memberships.h"

#include "private_screens_test_support.h"
#include "test_support.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// A grade of nullopt and a blank grade stay distinct here, so a test can feed the card both kinds
// of missing grade.
StudentGroup membershipGroup(const QString& id, const QString& name, std::optional<QString> grade) {
  StudentGroup g;
  g.id = id;
  g.name = name;
  g.grade = std::move(grade);
  return g;
}

TEST(PrivateStudentGroupMembershipsTest, RowsShowNameAndGradeAndOpenTheEncodedGroupRoute) {
  testing::usePrivateScreenLook({true, false});
  QStringList pushed;
  std::vector<StudentGroup> extras;
  // The three groups cover a real grade, a grade of two spaces and no grade at all. The last two
  // must both give a row with the name alone, so blank text counts as no grade.
  PrivateStudentGroupMemberships card(
      {membershipGroup(u"g1"_s, u"Physics A"_s, u"Grade 10"_s), membershipGroup(u"g/2?x#y"_s, u"Chess"_s, u"  "_s),
       membershipGroup(u"g3"_s, u"Art"_s, std::nullopt)},
      [&](const QString& location, std::any extra) {
        pushed << location;
        // The pointer form of any_cast yields null on another type instead of throwing, so a wrong
        // extra leaves the list short and the size check below reports it.
        if (const auto* g = std::any_cast<StudentGroup>(&extra)) extras.push_back(*g);
      });
  EXPECT_EQ(card.rowTexts(), (QList<QStringList>{{u"Physics A"_s, u"Grade 10"_s}, {u"Chess"_s}, {u"Art"_s}}));
  card.resize(480, 400);
  card.show();
  // The second row is clicked before the first, so the recorded order shows that each row opens
  // its own group.
  QTest::mouseClick(card.rows()[1], Qt::LeftButton);
  QTest::mouseClick(card.rows()[0], Qt::LeftButton);
  // The id is one percent-encoded segment: "/", "?" and "#" cannot steer the route.
  EXPECT_EQ(pushed, (QStringList{u"/groups/g%2F2%3Fx%23y"_s, u"/groups/g1"_s}));
  ASSERT_EQ(extras.size(), 2u);
  // Only the path is encoded; the group handed over as the extra keeps its raw id.
  EXPECT_EQ(extras[0].id, u"g/2?x#y"_s);
  // Letters outside ASCII are encoded byte by byte from UTF-8: the first letter becomes %D9%85,
  // and the space becomes %20 rather than a plus sign.
  EXPECT_EQ(PrivateStudentGroupMemberships::groupLocation(u"مجموعة 1"_s),
            u"/groups/%D9%85%D8%AC%D9%85%D9%88%D8%B9%D8%A9%201"_s);
  testing::usePrivateScreenLook({});
}

TEST(PrivateStudentGroupMembershipsTest, Screenshots) {
  testing::forEachPrivateScreenLook([](const testing::PrivateScreenLook& look) {
    PrivateStudentGroupMemberships card({membershipGroup(u"g1"_s, look.english ? u"Physics A"_s : u"فيزياء أ"_s,
                                                         look.english ? u"Grade 10"_s : u"الصف العاشر"_s),
                                         membershipGroup(u"g2"_s, look.english ? u"Chess club"_s : u"نادي الشطرنج"_s,
                                                         std::nullopt)},
                                        {});
    look.dress(card);
    card.setAutoFillBackground(true);
    EXPECT_TRUE(testing::renderToPng(
        card, testing::screenshotPath(u"private_group_memberships_"_s + look.suffix() + u".png"_s), QSize(480, 230)));
  });
}

}  // namespace
}  // namespace quorvi
