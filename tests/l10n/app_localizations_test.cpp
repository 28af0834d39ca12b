/*
 * Checks that texts, plural forms, digits and money come out right in Arabic and English, and that
 * the right language is chosen. A table of counts is run through a parameterised test, which calls
 * the same method on both languages and compares each with its expected text. The plain tests
 * build their own localisation objects or look them up by locale, so they do not depend on the
 * current language. The last two tests do: they change the process-wide locale notifier, and their
 * fixture sets it back to Arabic afterwards.
 */
#include "l10n/app_localizations.h"

#include "core/preferences/locale_notifier.h"
#include "core/utils/currency_formatter.h"
#include "l10n/app_localizations_ar.h"
#include "l10n/app_localizations_en.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using Method = QString (AppLocalizations::*)(int) const;

// One row of the table: a text method, the count to give it and the exact text expected in each
// language.
struct PluralCase {
  const char* name;
  // Points to a member of the base class, so one row can be called on both the Arabic and the
  // English object.
  Method method;
  int count;
  QString arabic;
  QString english;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PluralCase. A failing row is then shown as, for example, secretaryUses(3) and not as a dump of
// bytes.
void PrintTo(const PluralCase& c, std::ostream* os) { *os << c.name << "(" << c.count << ")"; }

class AppLocalizationsPluralTest : public ::testing::TestWithParam<PluralCase> {};

// Runs once for each row of the table below; the expectations are non-fatal, so a wrong Arabic
// text does not hide a wrong English one.
TEST_P(AppLocalizationsPluralTest, PicksTheFormOfTheCountInBothLanguages) {
  const PluralCase& c = GetParam();
  const AppLocalizationsAr ar;
  const AppLocalizationsEn en;
  // The parentheses are needed: a call binds tighter than .*, so without them c.method would be
  // called on its own.
  EXPECT_EQ((ar.*c.method)(c.count), c.arabic);
  EXPECT_EQ((en.*c.method)(c.count), c.english);
}

// Expands to two initialisers, the method's name as text and its pointer, and so fills the first
// two fields of a PluralCase. M(secretaryDays) becomes "secretaryDays",
// &AppLocalizations::secretaryDays, which keeps the printed name and the called method from
// drifting apart.
#define M(name) #name, &AppLocalizations::name

// Arabic: 0 and 2 take their own forms when the text has them; 3..10 (mod
// 100) are few, 11..99 many, 100..102 other. English: one for 1, else other.
// Counts are written in the language's digits, except the lesson-cycle and
// group-days texts, whose screens write plain Western numbers.
INSTANTIATE_TEST_SUITE_P(
    AppLocalizationsTest, AppLocalizationsPluralTest,
    ::testing::Values(
        PluralCase{M(sessionCycleSessionsLeft), 0, u"الدورة اكتملت"_s, u"Cycle complete"_s},
        PluralCase{M(sessionCycleSessionsLeft), 1, u"باقي حصة واحدة"_s, u"1 lesson left"_s},
        PluralCase{M(sessionCycleSessionsLeft), 2, u"باقي حصتين"_s, u"2 lessons left"_s},
        PluralCase{M(sessionCycleSessionsLeft), 3, u"باقي 3 حصص"_s, u"3 lessons left"_s},
        PluralCase{M(sessionCycleSessionsLeft), 11, u"باقي 11 حصة"_s, u"11 lessons left"_s},
        PluralCase{M(sessionCycleSessionsLeft), 100, u"باقي 100 حصة"_s, u"100 lessons left"_s},

        PluralCase{M(periodLessonsCount), 0, u"لا حصص"_s, u"No lessons"_s},
        PluralCase{M(periodLessonsCount), 1, u"حصة واحدة"_s, u"1 lesson"_s},
        PluralCase{M(periodLessonsCount), 2, u"حصتان"_s, u"2 lessons"_s},
        PluralCase{M(periodLessonsCount), 3, u"٣ حصص"_s, u"3 lessons"_s},
        PluralCase{M(periodLessonsCount), 10, u"١٠ حصص"_s, u"10 lessons"_s},
        PluralCase{M(periodLessonsCount), 11, u"١١ حصة"_s, u"11 lessons"_s},
        PluralCase{M(periodLessonsCount), 99, u"٩٩ حصة"_s, u"99 lessons"_s},
        PluralCase{M(periodLessonsCount), 100, u"١٠٠ حصة"_s, u"100 lessons"_s},
        PluralCase{M(periodLessonsCount), 101, u"١٠١ حصة"_s, u"101 lessons"_s},
        PluralCase{M(periodLessonsCount), 102, u"١٠٢ حصة"_s, u"102 lessons"_s},
        PluralCase{M(periodLessonsCount), 103, u"١٠٣ حصص"_s, u"103 lessons"_s},
        PluralCase{M(periodLessonsCount), 111, u"١١١ حصة"_s, u"111 lessons"_s},

        PluralCase{M(groupFormDaysCount), 0, u"من غير أيام"_s, u"No days"_s},
        PluralCase{M(groupFormDaysCount), 1, u"يوم واحد"_s, u"1 day"_s},
        PluralCase{M(groupFormDaysCount), 2, u"يومين"_s, u"2 days"_s},
        PluralCase{M(groupFormDaysCount), 3, u"3 أيام"_s, u"3 days"_s},
        PluralCase{M(groupFormDaysCount), 11, u"11 يوم"_s, u"11 days"_s},
        PluralCase{M(groupFormDaysCount), 100, u"100 يوم"_s, u"100 days"_s},

        // English has no zero form here: 0 takes the other form.
        PluralCase{M(dateTimeDaysPhrase), 0, u"أقل من يوم"_s, u"0 days"_s},
        PluralCase{M(dateTimeDaysPhrase), 1, u"يوم"_s, u"1 day"_s},
        PluralCase{M(dateTimeDaysPhrase), 2, u"يومين"_s, u"2 days"_s},
        PluralCase{M(dateTimeDaysPhrase), 3, u"٣ أيام"_s, u"3 days"_s},
        PluralCase{M(dateTimeDaysPhrase), 11, u"١١ يومًا"_s, u"11 days"_s},
        PluralCase{M(dateTimeDaysPhrase), 100, u"١٠٠ يومًا"_s, u"100 days"_s},

        PluralCase{M(dateTimeHoursPhrase), 0, u"أقل من ساعة"_s, u"0 hours"_s},
        PluralCase{M(dateTimeHoursPhrase), 1, u"ساعة"_s, u"1 hour"_s},
        PluralCase{M(dateTimeHoursPhrase), 2, u"ساعتين"_s, u"2 hours"_s},
        PluralCase{M(dateTimeHoursPhrase), 3, u"٣ ساعات"_s, u"3 hours"_s},
        PluralCase{M(dateTimeHoursPhrase), 11, u"١١ ساعة"_s, u"11 hours"_s},
        PluralCase{M(dateTimeHoursPhrase), 100, u"١٠٠ ساعة"_s, u"100 hours"_s},

        PluralCase{M(dateTimeMinutesPhrase), 0, u"أقل من دقيقة"_s, u"0 minutes"_s},
        PluralCase{M(dateTimeMinutesPhrase), 1, u"دقيقة"_s, u"1 minute"_s},
        PluralCase{M(dateTimeMinutesPhrase), 2, u"دقيقتين"_s, u"2 minutes"_s},
        PluralCase{M(dateTimeMinutesPhrase), 3, u"٣ دقائق"_s, u"3 minutes"_s},
        PluralCase{M(dateTimeMinutesPhrase), 11, u"١١ دقيقة"_s, u"11 minutes"_s},
        PluralCase{M(dateTimeMinutesPhrase), 100, u"١٠٠ دقيقة"_s, u"100 minutes"_s},

        // No zero form in Arabic: 0 falls to other (CLDR's zero is not used).
        PluralCase{M(secretaryHours), 0, u"٠ ساعة"_s, u"0 hours"_s},
        PluralCase{M(secretaryHours), 1, u"ساعة واحدة"_s, u"1 hour"_s},
        PluralCase{M(secretaryHours), 2, u"ساعتين"_s, u"2 hours"_s},
        PluralCase{M(secretaryHours), 3, u"٣ ساعات"_s, u"3 hours"_s},
        PluralCase{M(secretaryHours), 11, u"١١ ساعة"_s, u"11 hours"_s},
        PluralCase{M(secretaryHours), 100, u"١٠٠ ساعة"_s, u"100 hours"_s},

        // The one text whose many and other forms differ.
        PluralCase{M(secretaryDays), 0, u"٠ يوم"_s, u"0 days"_s},
        PluralCase{M(secretaryDays), 1, u"يوم واحد"_s, u"1 day"_s},
        PluralCase{M(secretaryDays), 2, u"يومين"_s, u"2 days"_s},
        PluralCase{M(secretaryDays), 3, u"٣ أيام"_s, u"3 days"_s},
        PluralCase{M(secretaryDays), 11, u"١١ يومًا"_s, u"11 days"_s},
        PluralCase{M(secretaryDays), 100, u"١٠٠ يوم"_s, u"100 days"_s},

        PluralCase{M(secretaryUses), 0, u"٠ مرة"_s, u"0 times"_s},
        PluralCase{M(secretaryUses), 1, u"مرة واحدة"_s, u"Once"_s},
        PluralCase{M(secretaryUses), 2, u"مرتين"_s, u"2 times"_s},
        PluralCase{M(secretaryUses), 3, u"٣ مرات"_s, u"3 times"_s},
        PluralCase{M(secretaryUses), 11, u"١١ مرة"_s, u"11 times"_s},
        PluralCase{M(secretaryUses), 100, u"١٠٠ مرة"_s, u"100 times"_s}));

#undef M

// Checks the category apart from any text. Arabic 0 is zero here even though secretaryHours has no
// zero form and shows its other form for it: the fallback belongs to choosing the text, not to the
// category.
TEST(AppLocalizationsTest, PluralCategoriesFollowCldr) {
  const AppLocalizationsAr ar;
  const AppLocalizationsEn en;
  EXPECT_EQ(ar.pluralCategory(0), PluralCategory::zero);
  EXPECT_EQ(ar.pluralCategory(2), PluralCategory::two);
  EXPECT_EQ(ar.pluralCategory(3), PluralCategory::few);
  EXPECT_EQ(ar.pluralCategory(11), PluralCategory::many);
  EXPECT_EQ(ar.pluralCategory(100), PluralCategory::other);
  EXPECT_EQ(en.pluralCategory(1), PluralCategory::one);
  EXPECT_EQ(en.pluralCategory(3), PluralCategory::other);
}

TEST(AppLocalizationsTest, CountsAndMoneyInBothLanguages) {
  const AppLocalizationsAr ar;
  const AppLocalizationsEn en;
  // Forms given in place, as the screens give them.
  const PluralForms studentsAr{.zero = u"لا طلاب",
                               .one = u"طالب واحد",
                               .two = u"طالبان",
                               .few = u"{count} طلاب",
                               .many = u"{count} طالبًا",
                               .other = u"{count} طالب"};
  // Only one and other are given, so 0 and 2 both read with the other form: "0 students", "2
  // students".
  const PluralForms studentsEn{.one = u"1 student", .other = u"{count} students"};
  // Zero and many are left out on purpose of the rows below: 0 and 11 have to fall back to other,
  // giving "٠ حصة" and "١١ حصة".
  const PluralForms lessonsAr{.one = u"حصة واحدة", .two = u"حصتين", .few = u"{count} حصص", .other = u"{count} حصة"};
  const PluralForms lessonsEn{.one = u"1 lesson", .other = u"{count} lessons"};
  // The expected texts for one count. The two Arabic student columns differ only in their digits,
  // and only where the form contains {count}: 3 gives "٣ طلاب" and "3 طلاب", while 2 gives
  // "طالبان" in both.
  struct Row {
    int count;
    QString students;
    QString studentsWestern;
    QString lessons;
    QString studentsEnglish;
    QString lessonsEnglish;
  };
  // One count for each Arabic category, in order: zero, one, two, few, many, other.
  const Row rows[] = {
      {0, u"لا طلاب"_s, u"لا طلاب"_s, u"٠ حصة"_s, u"0 students"_s, u"0 lessons"_s},
      {1, u"طالب واحد"_s, u"طالب واحد"_s, u"حصة واحدة"_s, u"1 student"_s, u"1 lesson"_s},
      {2, u"طالبان"_s, u"طالبان"_s, u"حصتين"_s, u"2 students"_s, u"2 lessons"_s},
      {3, u"٣ طلاب"_s, u"3 طلاب"_s, u"٣ حصص"_s, u"3 students"_s, u"3 lessons"_s},
      {11, u"١١ طالبًا"_s, u"11 طالبًا"_s, u"١١ حصة"_s, u"11 students"_s, u"11 lessons"_s},
      {100, u"١٠٠ طالب"_s, u"100 طالب"_s, u"١٠٠ حصة"_s, u"100 students"_s, u"100 lessons"_s},
  };
  // Both languages' forms go into every call, and the object called decides which set is used. The
  // count is added to each message because the loop would otherwise not show which row failed.
  for (const Row& r : rows) {
    EXPECT_EQ(ar.pickPlural(r.count, studentsAr, studentsEn), r.students) << r.count;
    EXPECT_EQ(ar.pickPluralWestern(r.count, studentsAr, studentsEn), r.studentsWestern) << r.count;
    EXPECT_EQ(ar.pickPlural(r.count, lessonsAr, lessonsEn), r.lessons) << r.count;
    EXPECT_EQ(en.pickPlural(r.count, studentsAr, studentsEn), r.studentsEnglish) << r.count;
    // Compared with the same column as the call before it: English digits are Western already, so
    // the two methods have to agree.
    EXPECT_EQ(en.pickPluralWestern(r.count, studentsAr, studentsEn), r.studentsEnglish) << r.count;
    EXPECT_EQ(en.pickPlural(r.count, lessonsAr, lessonsEn), r.lessonsEnglish) << r.count;
  }

  // Money: one form per language, the sign before the digits, in two currencies.
  struct MoneyRow {
    // Whole currency units, not hundredths: 1500 is written as 1,500.
    qint64 amount;
    const char16_t* currency;
    QString arabic;
    QString english;
  };
  // Covers both signs and both currencies. A negative Arabic amount is wrapped in U+2066 and
  // U+2069, a left-to-right isolate and its end, so that the minus stays before the digits inside
  // right-to-left text. Positive amounts and English ones carry no such marks, and the comparison
  // is exact, so a stray invisible mark fails it. The pound's symbol changes with the language,
  // the dollar's does not.
  const MoneyRow money[] = {
      {1500, u"EGP", u"١,٥٠٠ ج.م"_s, u"1,500 EGP"_s},
      {-400, u"EGP", u"\u2066-٤٠٠\u2069 ج.م"_s, u"-400 EGP"_s},
      {250, u"USD", u"٢٥٠ $"_s, u"250 $"_s},
      {-1234567, u"USD", u"\u2066-١,٢٣٤,٥٦٧\u2069 $"_s, u"-1,234,567 $"_s},
  };
  for (const MoneyRow& m : money) {
    // The formatter is told the language by locale name, so this also ties localeName() to the
    // names the formatter understands.
    EXPECT_EQ(CurrencyFormatter::formatWhole(m.amount, m.currency, ar.localeName()), m.arabic) << m.amount;
    EXPECT_EQ(CurrencyFormatter::formatWhole(m.amount, m.currency, en.localeName()), m.english) << m.amount;
  }
}

// The region must not matter: ar_EG and ar_MA both give the texts named "ar", with no region in
// the name.
TEST(AppLocalizationsTest, LookupLooksOnlyAtTheLanguage) {
  for (const char* name : {"ar", "ar_EG", "ar_SA", "ar_MA"}) {
    const auto l10n = lookupAppLocalizations(QLocale(QString::fromLatin1(name)));
    // Fatal, because the lines after it dereference the result, which is not allowed when it holds
    // an error.
    ASSERT_TRUE(l10n.has_value()) << name;
    EXPECT_EQ((*l10n)->localeName(), u"ar"_s) << name;
    EXPECT_FALSE((*l10n)->isEnglish());
  }
  for (const char* name : {"en", "en_US", "en_GB"}) {
    const auto l10n = lookupAppLocalizations(QLocale(QString::fromLatin1(name)));
    ASSERT_TRUE(l10n.has_value()) << name;
    EXPECT_EQ((*l10n)->localeName(), u"en"_s) << name;
    EXPECT_TRUE((*l10n)->isEnglish());
  }
  // A region that the loops above do not use, to show that support is also decided by language
  // alone.
  EXPECT_TRUE(AppLocalizations::isSupported(QLocale(u"ar_JO"_s)));
  EXPECT_FALSE(AppLocalizations::isSupported(QLocale(u"fr_FR"_s)));
}

// An unsupported language is an error and not a silent fallback to Arabic, unlike the current
// language tested further down. Only the phrase and the locale's name are checked, so the rest of
// the message may change.
TEST(AppLocalizationsTest, LookupOfAnUnsupportedLanguageFailsNamingIt) {
  const auto l10n = lookupAppLocalizations(QLocale(u"fr_FR"_s));
  // Fatal, since error() may be read only when there is no value.
  ASSERT_FALSE(l10n.has_value());
  EXPECT_TRUE(l10n.error().contains(u"unsupported locale"_s)) << l10n.error().toStdString();
  EXPECT_TRUE(l10n.error().contains(u"fr_FR"_s)) << l10n.error().toStdString();
}

// Each object takes its own one of the two texts it is given, and the layout direction follows the
// same language: right to left for Arabic, left to right for English.
TEST(AppLocalizationsTest, PickGivesEnglishOnlyForEnglish) {
  const AppLocalizationsAr ar;
  const AppLocalizationsEn en;
  EXPECT_EQ(ar.pick(u"حفظ", u"Save"), u"حفظ"_s);
  EXPECT_EQ(en.pick(u"حفظ", u"Save"), u"Save"_s);
  EXPECT_EQ(ar.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(en.layoutDirection(), Qt::LeftToRight);
}

// For tests that change the notifier, which is shared by the whole test process.
class AppLocalizationsCurrentTest : public ::testing::Test {
protected:
  // Runs after a failed assertion as well, so a test that stops halfway does not leave English
  // behind for the next one.
  void TearDown() override { localeNotifier().setValue(QLocale(QLocale::Arabic)); }
};

// The order of steps matters: French is set while English is current, so reading Arabic at the end
// shows a real fallback and not just the previous language being kept.
TEST_F(AppLocalizationsCurrentTest, CurrentFollowsTheLocaleNotifierFromArabic) {
  // States the starting point the rest relies on; a test that changed the notifier without
  // restoring it would be caught here.
  EXPECT_EQ(localeNotifier().value().language(), QLocale::Arabic);
  EXPECT_EQ(AppLocalizations::current().localeName(), u"ar"_s);
  localeNotifier().setValue(QLocale(QLocale::English));
  EXPECT_EQ(AppLocalizations::current().localeName(), u"en"_s);
  // A stored language is applied unchecked; what is not English reads Arabic.
  localeNotifier().setValue(QLocale(QLocale::French));
  EXPECT_EQ(AppLocalizations::current().localeName(), u"ar"_s);
}

// Builds page, card and codeField, each the parent of the next, and asks for the language at
// different depths. The page is on the stack and deletes its children.
TEST_F(AppLocalizationsCurrentTest, OfTakesTheNearestSupportedLocaleOfTheWidgetTree) {
  QWidget page;
  auto* card = new QWidget(&page);
  auto* codeField = new QWidget(card);
  // No widget has been given a locale yet, so the answer is Arabic, whatever the language of the
  // machine running the test.
  EXPECT_EQ(AppLocalizations::of(codeField).localeName(), u"ar"_s);

  card->setLocale(QLocale(QLocale::English));
  // Pinned to the C locale for its digits: not a language scope.
  codeField->setLocale(QLocale::c());
  // The field has a locale of its own now, so it no longer simply inherits the card's. The search
  // has to pass over the C locale and go on up to the card to find English.
  EXPECT_EQ(AppLocalizations::of(codeField).localeName(), u"en"_s);
  // A locale set on the card reaches downwards only, so its parent still reads Arabic.
  EXPECT_EQ(AppLocalizations::of(&page).localeName(), u"ar"_s);
  // With no widget there is no tree to search, and the result is the same as for a tree without a
  // language.
  EXPECT_EQ(AppLocalizations::of(nullptr).localeName(), u"ar"_s);
}

}  // namespace
}  // namespace quorvi
