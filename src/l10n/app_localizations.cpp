/*
 * Turns a text id, or a pair of forms given in place, into the sentence of one language. The app's
 * count texts enter the global registry while the library loads; a later call fetches the entry by
 * id, takes one language's forms through the virtual `forms`, picks a form by count and writes the
 * digits over the placeholder. Forms given in place skip the registry but share the last two
 * steps. `current`, `of` and lookupAppLocalizations hand out the same two instances.
 */
#include "l10n/app_localizations.h"

#include "core/preferences/locale_notifier.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/log.h"
#include "l10n/app_localizations_ar.h"
#include "l10n/app_localizations_en.h"

#include <QWidget>

namespace quorvi {

namespace {

// The count-dependent texts of the app. In the Arabic forms the count sits
// where the sentence wants it; the blanks around it are part of the forms.
constexpr PluralTextId kSessionCycleSessionsLeft{u"sessionCycleSessionsLeft"};
constexpr PluralTextId kPeriodLessonsCount{u"periodLessonsCount"};
constexpr PluralTextId kGroupFormDaysCount{u"groupFormDaysCount"};
constexpr PluralTextId kDateTimeDaysPhrase{u"dateTimeDaysPhrase"};
constexpr PluralTextId kDateTimeHoursPhrase{u"dateTimeHoursPhrase"};
constexpr PluralTextId kDateTimeMinutesPhrase{u"dateTimeMinutesPhrase"};
constexpr PluralTextId kSecretaryHours{u"secretaryHours"};
constexpr PluralTextId kSecretaryDays{u"secretaryDays"};
constexpr PluralTextId kSecretaryUses{u"secretaryUses"};

// Shared by the dateTime and the secretary texts. There is no zero form, so 0 falls through to
// `other` and reads "0 days".
constexpr PluralForms kEnDays{.one = u"1 day", .other = u"{count} days"};
constexpr PluralForms kEnHours{.one = u"1 hour", .other = u"{count} hours"};

// The ids and forms are constexpr, so they are ready before this object is constructed at load.
// The first list, for plain texts, is empty. Arabic keeps `many` and `other` apart because they
// can differ: in secretaryDays 11 takes the first and 100 the second.
const AppTextTable kCountTexts(
    {},
    {
        {kSessionCycleSessionsLeft.id,
         {.zero = u"الدورة اكتملت",
          .one = u"باقي حصة واحدة",
          .two = u"باقي حصتين",
          .few = u"باقي {count} حصص",
          .many = u"باقي {count} حصة",
          .other = u"باقي {count} حصة"},
         {.zero = u"Cycle complete", .one = u"1 lesson left", .other = u"{count} lessons left"}},
        {kPeriodLessonsCount.id,
         {.zero = u"لا حصص",
          .one = u"حصة واحدة",
          .two = u"حصتان",
          .few = u"{count} حصص",
          .many = u"{count} حصة",
          .other = u"{count} حصة"},
         {.zero = u"No lessons", .one = u"1 lesson", .other = u"{count} lessons"}},
        {kGroupFormDaysCount.id,
         {.zero = u"من غير أيام",
          .one = u"يوم واحد",
          .two = u"يومين",
          .few = u"{count} أيام",
          .many = u"{count} يوم",
          .other = u"{count} يوم"},
         {.zero = u"No days", .one = u"1 day", .other = u"{count} days"}},
        {kDateTimeDaysPhrase.id,
         {.zero = u"أقل من يوم",
          .one = u"يوم",
          .two = u"يومين",
          .few = u"{count} أيام",
          .many = u"{count} يومًا",
          .other = u"{count} يومًا"},
         kEnDays},
        {kDateTimeHoursPhrase.id,
         {.zero = u"أقل من ساعة",
          .one = u"ساعة",
          .two = u"ساعتين",
          .few = u"{count} ساعات",
          .many = u"{count} ساعة",
          .other = u"{count} ساعة"},
         kEnHours},
        {kDateTimeMinutesPhrase.id,
         {.zero = u"أقل من دقيقة",
          .one = u"دقيقة",
          .two = u"دقيقتين",
          .few = u"{count} دقائق",
          .many = u"{count} دقيقة",
          .other = u"{count} دقيقة"},
         {.one = u"1 minute", .other = u"{count} minutes"}},
        {kSecretaryHours.id,
         {.one = u"ساعة واحدة",
          .two = u"ساعتين",
          .few = u"{count} ساعات",
          .many = u"{count} ساعة",
          .other = u"{count} ساعة"},
         kEnHours},
        {kSecretaryDays.id,
         {.one = u"يوم واحد",
          .two = u"يومين",
          .few = u"{count} أيام",
          .many = u"{count} يومًا",
          .other = u"{count} يوم"},
         kEnDays},
        {kSecretaryUses.id,
         {.one = u"مرة واحدة",
          .two = u"مرتين",
          .few = u"{count} مرات",
          .many = u"{count} مرة",
          .other = u"{count} مرة"},
         {.one = u"Once", .other = u"{count} times"}},
    });

// Called on each failed lookup, so a missing text shown repeatedly is logged repeatedly.
void logMissing(QStringView id) {
  logEvent(u"AppLocalizations", {{u"event", QStringLiteral("missing_text")}, {u"id", id.toString()}});
}

// 0, 1 and 2 are tested as numbers before the language's rules are asked: English puts 0 and 2 in
// `other`, so "No lessons" could not be reached through the category. For the Arabic lessons text,
// 0 takes zero, 2 takes two, 5 few, 11 many and 100 other.
QStringView chooseForm(const AppLocalizations& l10n, const PluralForms& forms, int count) {
  if (count == 0 && !forms.zero.isEmpty()) return forms.zero;
  if (count == 1) return forms.one;
  if (count == 2 && !forms.two.isEmpty()) return forms.two;
  // The remaining categories end in `other`. Arabic 0 in secretaryUses arrives here, having no
  // zero form, and takes that path.
  switch (l10n.pluralCategory(count)) {
    case PluralCategory::few:
      if (!forms.few.isEmpty()) return forms.few;
      break;
    case PluralCategory::many:
      if (!forms.many.isEmpty()) return forms.many;
      break;
    default:
      break;
  }
  // The registry refuses entries without this form. Forms given in place are not checked, and an
  // empty one here yields an empty text.
  return forms.other;
}

// Built on the first call, once even if several threads arrive together, so no load order matters
// to callers.
const AppLocalizationsAr& arabic() {
  static const AppLocalizationsAr instance;
  return instance;
}

const AppLocalizationsEn& english() {
  static const AppLocalizationsEn instance;
  return instance;
}

}  // namespace

QString AppLocalizations::text(TextId id) const {
  // The registry returns a copy of the entry; the text is turned into a QString before that copy
  // goes out of scope.
  if (const auto entry = AppTextRegistry::global().text(id.id)) return textOf(*entry).toString();
  logMissing(id.id);
  return id.id.toString();
}

QString AppLocalizations::plural(PluralTextId id, int count) const {
  return pluralWithCount(id, count, ArabicNumerals::localize(QString::number(count), localeName_));
}

QString AppLocalizations::pluralWestern(PluralTextId id, int count) const {
  return pluralWithCount(id, count, QString::number(count));
}

// Selection needs the number and display needs its digits, so both are passed: `count` picks the
// form, `written` is what the reader sees.
QString AppLocalizations::pluralWithCount(PluralTextId id, int count, const QString& written) const {
  const auto entry = AppTextRegistry::global().plural(id.id);
  if (!entry) {
    logMissing(id.id);
    return id.id.toString();
  }
  // `forms` returns a reference into the local `entry`, so the sentence must be finished before
  // this function returns.
  return formWithCount(forms(*entry), count, written);
}

QString AppLocalizations::formWithCount(const PluralForms& forms, int count, const QString& written) const {
  QString out = chooseForm(*this, forms, count).toString();
  // Replaces every placeholder. A form without one, such as "1 lesson left", stays as it is,
  // whichever digits were asked for.
  out.replace(kCountPlaceholder.toString(), written);
  return out;
}

// Both sets of forms have the same type, so swapped arguments still compile; Arabic comes first.
QString AppLocalizations::pickPlural(int count, const PluralForms& arabic, const PluralForms& english) const {
  return formWithCount(isEnglish() ? english : arabic, count,
                       ArabicNumerals::localize(QString::number(count), localeName_));
}

QString AppLocalizations::pickPluralWestern(int count, const PluralForms& arabic, const PluralForms& english) const {
  return formWithCount(isEnglish() ? english : arabic, count, QString::number(count));
}

QString AppLocalizations::sessionCycleSessionsLeft(int count) const {
  // Finance and groups screens write their counts in Western digits.
  return pluralWestern(kSessionCycleSessionsLeft, count);
}
QString AppLocalizations::periodLessonsCount(int count) const {
  return plural(kPeriodLessonsCount, count);
}
// Western digits in Arabic too, unlike periodLessonsCount: a count of 3 is written 3 in both
// languages.
QString AppLocalizations::groupFormDaysCount(int count) const {
  return pluralWestern(kGroupFormDaysCount, count);
}
// Only the Arabic forms of the three dateTime phrases have a zero form: 0 reads as "less than a
// day" there and as "0 days" in English.
QString AppLocalizations::dateTimeDaysPhrase(int count) const {
  return plural(kDateTimeDaysPhrase, count);
}
QString AppLocalizations::dateTimeHoursPhrase(int count) const {
  return plural(kDateTimeHoursPhrase, count);
}
QString AppLocalizations::dateTimeMinutesPhrase(int count) const {
  return plural(kDateTimeMinutesPhrase, count);
}
// The secretary texts have no zero form in either language, so 0 is written out as a figure with
// the `other` form.
QString AppLocalizations::secretaryHours(int count) const { return plural(kSecretaryHours, count); }
QString AppLocalizations::secretaryDays(int count) const { return plural(kSecretaryDays, count); }
QString AppLocalizations::secretaryUses(int count) const { return plural(kSecretaryUses, count); }

// Has to accept the same languages as the switch in lookupAppLocalizations; a new language must be
// added to both, and to `current`.
bool AppLocalizations::isSupported(const QLocale& locale) {
  return locale.language() == QLocale::Arabic || locale.language() == QLocale::English;
}

// Reads the notifier at each call. A reference kept across a language switch goes on giving the
// old language, so fetch it again when texts are rebuilt. Any language other than English gives
// Arabic, even an unsupported one.
const AppLocalizations& AppLocalizations::current() {
  const QLocale locale = localeNotifier().value();
  // The cast gives both branches the base type; the two sibling classes have no common type of
  // their own for the conditional.
  return locale.language() == QLocale::English ? static_cast<const AppLocalizations&>(english())
                                               : arabic();
}

// A null widget goes straight to the display language. The climb follows parentWidget past window
// borders, so a dialog takes the scope of the widget it was parented to.
const AppLocalizations& AppLocalizations::of(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    // The attribute marks a locale set on this very widget; an inherited one is skipped, since its
    // source is found further up.
    if (!w->testAttribute(Qt::WA_SetLocale)) continue;
    // A widget may pin its own locale for other reasons (digits of a code
    // field, say); only a supported language makes a scope.
    if (const auto found = lookupAppLocalizations(w->locale())) return **found;
  }
  return current();
}

// Only the language counts: ar_EG and ar_SA give the same instance. The pointer in a successful
// result is not null and is not the caller's to delete.
AppLocalizationsLookup lookupAppLocalizations(const QLocale& locale) {
  switch (locale.language()) {
    case QLocale::Arabic:
      return &arabic();
    case QLocale::English:
      return &english();
    default:
      return std::unexpected(
          QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". "
                         "The supported languages are Arabic (ar) and English (en).")
              .arg(locale.name()));
  }
}

}  // namespace quorvi
