/*
 * Checks how CardContentFactory turns card settings, an optional teacher, a student, a group name
 * and a portal link into the CardContent a card is drawn from. Most tests go through buildFor,
 * whose defaults describe a complete card, so a test names just what it changes and reads the
 * finished content. The rules for initials, barcode data and logo path are asked of the class
 * directly. Settings objects are changed step by step inside a test, so the order of those
 * assignments matters.
 */
#include "features/student_id_card/domain/card_content_factory.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// Name, code and grade carry outer spaces, so an expected "S-17" also proves that the value was
// trimmed. The group enrollment type lets the group name passed to build reach the label.
Student factoryStudent() {
  Student s;
  s.id = QStringLiteral("stu-1");
  s.name = QStringLiteral("  Sara Ahmed  ");
  s.code = QStringLiteral(" S-17 ");
  s.grade = QStringLiteral(" Grade 9 ");
  s.phone = QStringLiteral("01012345678");
  s.enrollmentType = student_values::kGroup;
  return s;
}

TeacherData factoryTeacher() {
  TeacherData t;
  t.id = QStringLiteral("1");
  t.name = QStringLiteral("Mona Adel");
  t.centerName = QStringLiteral("Nour Centre");
  t.specialization = QStringLiteral("Physics");
  t.phone = QStringLiteral("01199998888");
  t.address = QStringLiteral("Giza");
  t.avatarPath = QStringLiteral("/tmp/avatar.png");
  return t;
}

// The two flags are fixed at false and true, so a test can vary hasPhoto here only through the
// settings. To change the group, a caller must also spell out the teacher and the student, since
// default arguments can be left off only from the right.
CardContent buildFor(const CardSettings& settings, const std::optional<TeacherData>& teacher = factoryTeacher(),
                     const Student& student = factoryStudent(), std::optional<QString> group = QStringLiteral(" Sat "),
                     std::optional<QString> portal = QStringLiteral(" https://p.test/p/t ")) {
  return CardContentFactory(settings, teacher).build(group, false, true, portal, student);
}

TEST(CardContentFactoryTest, InitialsRule) {
  // Two Latin words give two capitals and a third word is ignored. An Arabic name gives one
  // letter, and so does "1abc def", although its second word is Latin. U+1D400 takes two UTF-16
  // units in a QString, so cutting after one unit would leave half a character.
  const std::pair<const char*, const char*> cases[] = {
      {"   ", "?"},          {"", "?"},          {"sara ahmed ali", "SA"}, {"sara", "S"},
      {"  omar   khaled ", "OK"}, {"سارة أحمد", "س"}, {"\U0001D400bc", "\U0001D400"}, {"1abc def", "1"},
  };
  for (const auto& [name, initials] : cases) {
    EXPECT_EQ(CardContentFactory::initialsOf(QString::fromUtf8(name)), QString::fromUtf8(initials)) << name;
  }
}

TEST(CardContentFactoryTest, BarcodeFallsBackToTheIdThenZero) {
  struct Case {
    std::optional<QString> code;
    QString id;
    QString expected;
  };
  // The limits are traced from both sides: 80 sevens are kept, 81 fall back to the id. Arabic
  // digits are refused in the code and Arabic letters in the id, and when neither can be used the
  // result is "0", so the barcode data is never empty here.
  const Case cases[] = {
      {QStringLiteral(" S-17 "), QStringLiteral("id-1"), QStringLiteral("S-17")},
      {QString(81, u'7'), QStringLiteral("id-1"), QStringLiteral("id-1")},
      {QString(80, u'7'), QStringLiteral("id-1"), QString(80, u'7')},
      {QStringLiteral("١٢٣"), QStringLiteral("id-1"), QStringLiteral("id-1")},
      {QStringLiteral("   "), QStringLiteral("id-1"), QStringLiteral("id-1")},
      {std::nullopt, QStringLiteral("id-1"), QStringLiteral("id-1")},
      {QStringLiteral("١٢٣"), QStringLiteral("طالب"), QStringLiteral("0")},
      {std::nullopt, QString(), QStringLiteral("0")},
  };
  for (const Case& c : cases) {
    Student s = factoryStudent();
    s.code = c.code;
    s.id = c.id;
    EXPECT_EQ(CardContentFactory::barcodeDataFor(s), c.expected) << c.code.value_or("none").toStdString();
  }
}

TEST(CardContentFactoryTest, StudentFieldsFollowTheShowFlags) {
  CardSettings settings;
  CardContent c = buildFor(settings);
  EXPECT_TRUE(c.rtl);
  EXPECT_EQ(c.labels, CardLabels::arabic());
  EXPECT_EQ(c.name, QStringLiteral("Sara Ahmed"));
  EXPECT_EQ(c.initials, QStringLiteral("SA"));
  EXPECT_EQ(c.grade, QStringLiteral("Grade 9"));
  EXPECT_EQ(c.groupLabel, QStringLiteral("Sat"));
  EXPECT_EQ(c.code, QStringLiteral("S-17"));
  EXPECT_EQ(c.barcodeData, QStringLiteral("S-17"));
  // The number is grouped 3-4-4 behind U+200E, the left-to-right mark, which keeps the groups in
  // reading order inside right-to-left text.
  EXPECT_EQ(c.phone, QStringLiteral("\u200E010 1234 5678"));
  EXPECT_TRUE(c.hasPhoto);
  EXPECT_EQ(c.parentPortalUrl, QStringLiteral("https://p.test/p/t"));

  settings.showCode = false;
  settings.showGroup = false;
  settings.showPhone = false;
  settings.showPhoto = false;
  settings.showParentQr = false;
  c = buildFor(settings);
  EXPECT_FALSE(c.code);
  EXPECT_EQ(c.barcodeData, QStringLiteral("S-17")) << "the barcode carries the code even when it is hidden";
  EXPECT_FALSE(c.groupLabel);
  EXPECT_FALSE(c.phone);
  EXPECT_FALSE(c.hasPhoto);
  EXPECT_FALSE(c.parentPortalUrl);
  // showCode is still false at this point, so only showBarcode decides whether the barcode data is
  // there.
  settings.showBarcode = false;
  EXPECT_FALSE(buildFor(settings).barcodeData);
}

TEST(CardContentFactoryTest, PrivateStudentsShowTheirOwnGroupText) {
  Student s = factoryStudent();
  s.enrollmentType = student_values::kIndividual;
  CardSettings settings;
  // buildFor still passes " Sat " as the group, so this also shows that the enrollment type wins
  // over a group name.
  EXPECT_EQ(buildFor(settings, factoryTeacher(), s).groupLabel, QStringLiteral("طالب برايفت"));
  settings.language = QStringLiteral("en");
  EXPECT_EQ(buildFor(settings, factoryTeacher(), s).groupLabel, QStringLiteral("Private Student"));
  EXPECT_FALSE(buildFor(settings).rtl);
  settings.showGroup = false;
  EXPECT_FALSE(buildFor(settings, factoryTeacher(), s).groupLabel);
  settings.showGroup = true;
  // Back to a group student: there is no private text to use, and a blank group name gives no
  // label instead of an empty one.
  EXPECT_FALSE(buildFor(settings, factoryTeacher(), factoryStudent(), QStringLiteral("  ")).groupLabel);
}

TEST(CardContentFactoryTest, BrandSubjectPhonesAndAddressFallBackToTheTeacher) {
  struct Case {
    std::optional<QString> brandSetting;
    std::optional<TeacherData> teacher;
    QString brand;
  };
  // The two teachers build on each other: noCentre loses the centre name, and blank, copied from
  // it, loses the name as well. Each one pushes the brand a step further down, from centre to
  // teacher name to the fixed "QUORVI".
  TeacherData noCentre = factoryTeacher();
  noCentre.centerName = QStringLiteral(" ");
  TeacherData blank = noCentre;
  blank.name = QStringLiteral("  ");
  const Case cases[] = {
      {QStringLiteral(" My Brand "), factoryTeacher(), QStringLiteral("My Brand")},
      {QStringLiteral("   "), factoryTeacher(), QStringLiteral("Nour Centre")},
      {std::nullopt, noCentre, QStringLiteral("Mona Adel")},
      {std::nullopt, blank, QStringLiteral("QUORVI")},
      {std::nullopt, std::nullopt, QStringLiteral("QUORVI")},
  };
  for (const Case& c : cases) {
    CardSettings settings;
    settings.brandName = c.brandSetting;
    EXPECT_EQ(buildFor(settings, c.teacher).brandName, c.brand);
  }

  CardSettings settings;
  CardContent c = buildFor(settings);
  EXPECT_EQ(c.subject, QStringLiteral("Physics"));
  EXPECT_EQ(c.teacherPhone, QStringLiteral("\u200E011 9999 8888"));
  EXPECT_EQ(c.address, QStringLiteral("Giza"));
  // The second phone comes from the settings alone; the teacher's own number does not fill it.
  EXPECT_FALSE(c.secondaryPhone);
  // A setting that is present but blank clears the value, without falling back.
  settings.subject = QStringLiteral("  ");
  settings.teacherPhone = QString();
  settings.address = QStringLiteral(" Cairo ");
  settings.secondaryPhone = QStringLiteral("+201000000001");
  c = buildFor(settings);
  EXPECT_FALSE(c.subject);
  EXPECT_FALSE(c.teacherPhone);
  EXPECT_EQ(c.address, QStringLiteral("Cairo"));
  // The number is grouped after its country code as 3-3-4. With the first phone cleared, a
  // separator left at the front would show up in this comparison.
  EXPECT_EQ(c.teacherPhones(), QStringLiteral("\u200E+20 100 000 0001")) << "only the second phone, no separators";
  EXPECT_FALSE(buildFor(CardSettings{}, std::nullopt).subject);
}

TEST(CardContentFactoryTest, ContactLinkNoteAndLogo) {
  CardSettings settings;
  settings.contactLink = QStringLiteral("  wa.me/2010  ");
  EXPECT_EQ(buildFor(settings).contactUrl, QStringLiteral("wa.me/2010")) << "used as typed";
  settings.showTeacherQr = false;
  EXPECT_FALSE(buildFor(settings).contactUrl);

  EXPECT_EQ(buildFor(CardSettings{}).note, QStringLiteral("هذا الكارت خاص بالطالب\nيرجى عدم إعارته للآخرين"));
  CardSettings english;
  english.language = QStringLiteral("en");
  EXPECT_EQ(buildFor(english).note, QStringLiteral("This card belongs to the student\nPlease do not lend it to others"));
  english.note = QStringLiteral("  ");
  // QString() compares equal to any empty QString, so this proves that the default note was not
  // put back, not whether the string is null or merely empty.
  EXPECT_EQ(buildFor(english).note, QString()) << "a set note is kept, even empty";

  // With no logo setting the teacher's avatar serves as the logo. The blank setting below stops
  // that fallback, which differs from the brand name, where blank counts as not set.
  EXPECT_EQ(CardContentFactory(CardSettings{}, factoryTeacher()).logoPath(), QStringLiteral("/tmp/avatar.png"));
  CardSettings logo;
  logo.logoPath = QStringLiteral("  ");
  EXPECT_FALSE(CardContentFactory(logo, factoryTeacher()).logoPath()) << "a blank setting wins and gives none";
  logo.logoPath = QStringLiteral(" /x/logo.png ");
  EXPECT_EQ(CardContentFactory(logo, factoryTeacher()).logoPath(), QStringLiteral("/x/logo.png"));
  EXPECT_FALSE(CardContentFactory(CardSettings{}, std::nullopt).logoPath());
}

}  // namespace
}  // namespace quorvi
