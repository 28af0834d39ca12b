/*
 * Turns a date-time into text by handing its wall-clock fields to ICU as if they were GMT, so no
 * zone conversion takes place. The date and time methods pick a skeleton, or in one case a literal
 * pattern, and go through formatWith(), which finds or builds a formatter in a per-thread cache
 * and then localises the digits. Durations are worded through AppLocalizations instead, and their
 * digits are swapped once the whole phrase is put together. An invalid date-time gives an empty
 * string.
 */
#include "core/utils/app_date_formatter.h"

#include "core/utils/arabic_numerals.h"
#include "l10n/app_localizations.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QHash>

#include <algorithm>
#include <limits>
#include <memory>

namespace quorvi {

namespace {

const QString kSeparator = QStringLiteral(" \u2022 ");

bool isArabic(QStringView languageCode) { return languageCode == u"ar"; }
// Two-language texts: English only for the English localisation.
bool isEnglish(QStringView languageCode) { return languageCode == u"en"; }

QString fromIcu(const icu::UnicodeString& s) {
  // Both libraries store UTF-16, so the buffer is copied unit for unit. The length is passed
  // because getBuffer() does not promise a closing null.
  return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

icu::UnicodeString toIcu(QStringView s) {
  return icu::UnicodeString(reinterpret_cast<const UChar*>(s.utf16()), int32_t(s.size()));
}

// ICU is asked for ASCII digits and the Gregorian calendar in both languages;
// digits are localised afterwards in one place (ArabicNumerals).
icu::Locale icuLocale(bool arabic) {
  return icu::Locale(arabic ? "ar@calendar=gregorian;numbers=latn"
                            : "en@calendar=gregorian;numbers=latn");
}

// Formatters are not thread-safe, so each thread keeps its own cache.
class PatternCache {
public:
  QString format(bool arabic, QStringView skeletonOrPattern, bool isSkeleton, UDate when) {
    // The key holds the language, the kind of text and the text itself: the skeleton "jm" in
    // Arabic is stored under "1sjm". The s or p keeps a skeleton apart from a literal pattern with
    // the same letters.
    QString key = QString::number(int(arabic)) + (isSkeleton ? u's' : u'p');
    key += skeletonOrPattern;
    auto it = formats_.find(key);
    if (it == formats_.end()) {
      // A failed build is stored as a null pointer, so the same request returns an empty string
      // from then on without asking ICU again.
      it = formats_.insert(key, makeFormat(arabic, skeletonOrPattern, isSkeleton));
    }
    if (!*it) return {};
    icu::UnicodeString out;
    (*it)->format(when, out);
    return fromIcu(out);
  }

private:
  static std::shared_ptr<icu::SimpleDateFormat> makeFormat(bool arabic, QStringView text,
                                                           bool isSkeleton) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icuLocale(arabic);
    icu::UnicodeString pattern = toIcu(text);
    if (isSkeleton) {
      std::unique_ptr<icu::DateTimePatternGenerator> generator(
          icu::DateTimePatternGenerator::createInstance(locale, status));
      if (U_FAILURE(status)) return nullptr;
      // A skeleton names the wanted fields only; the generator picks their order and punctuation
      // for the locale. "jm" becomes an hour, minute and day-period pattern in English.
      pattern = generator->getBestPattern(pattern, status);
      if (U_FAILURE(status)) return nullptr;
      // Recent CLDR puts a narrow no-break space before "AM"/"PM"; a plain
      // blank keeps times comparable with typed and exported text.
      pattern.findAndReplace(icu::UnicodeString(u'\u202F'), icu::UnicodeString(u' '));
    }
    auto format = std::make_shared<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) return nullptr;
    // The wall-clock fields are handed over as if they were UTC, so ICU's own
    // idea of the local zone can never shift the day or the hour.
    format->setTimeZone(*icu::TimeZone::getGMT());
    return format;
  }

  QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> formats_;
};

UDate wallClock(const QDateTime& value) {
  // Relabels the fields as UTC without converting them: 10:30 at UTC+3 becomes 10:30 UTC, which
  // the GMT formatter prints as 10:30 again. Using the value's own epoch time here would print
  // 07:30.
  return UDate(QDateTime(value.date(), value.time(), Qt::UTC).toMSecsSinceEpoch());
}

// The shared path of the date and time methods. With localizeDigits false the ICU text is returned
// as it is, which suits results made of words, such as weekday names.
QString formatWith(QStringView languageCode, const QDateTime& value, QStringView skeleton,
                   bool isSkeleton, bool localizeDigits) {
  if (!value.isValid()) return {};
  thread_local PatternCache cache;
  const QString text = cache.format(isArabic(languageCode), skeleton, isSkeleton, wallClock(value));
  return localizeDigits ? ArabicNumerals::localize(text, languageCode) : text;
}

QString skeleton(QStringView languageCode, const QDateTime& value, QStringView s,
                 bool localizeDigits = true) {
  return formatWith(languageCode, value, s, true, localizeDigits);
}

// Whatever is not the English localisation is the Arabic one.
const AppLocalizations& texts(QStringView languageCode) {
  const auto lookup = lookupAppLocalizations(
      QLocale(isEnglish(languageCode) ? QLocale::English : QLocale::Arabic));
  // Falls back to the current localisation when the lookup finds none, so the reference returned
  // is usable either way.
  return lookup ? **lookup : AppLocalizations::current();
}

// Milliseconds in 64 bits can span more days than an int holds, so larger counts stop at the int
// maximum instead of wrapping.
int clampedCount(qint64 count) { return int(std::min<qint64>(count, std::numeric_limits<int>::max())); }

QString durationPhrase(QStringView languageCode, std::chrono::milliseconds duration) {
  using namespace std::chrono;
  if (duration < milliseconds::zero()) duration = milliseconds::zero();
  const qint64 days = duration_cast<hours>(duration).count() / 24;
  const AppLocalizations& l10n = texts(languageCode);
  // From one day on, the rest is dropped: 25 hours 30 minutes reads as one day.
  if (days >= 1) return l10n.dateTimeDaysPhrase(clampedCount(days));
  const qint64 wholeHours = duration_cast<hours>(duration).count();
  const qint64 totalMinutes = duration_cast<minutes>(duration).count();
  // Seconds are cut off, not rounded, so 59 seconds gives the phrase for zero minutes.
  if (wholeHours == 0) return l10n.dateTimeMinutesPhrase(clampedCount(totalMinutes));
  // For 150 minutes, wholeHours is 2 and the rest is 150 - 120 = 30. A rest of zero leaves out the
  // minutes part.
  const qint64 restMinutes = totalMinutes - 60 * wholeHours;
  if (restMinutes == 0) return l10n.dateTimeHoursPhrase(clampedCount(wholeHours));
  // Arabic joins with the letter waw, written against the next word.
  const QString joiner = isEnglish(languageCode) ? QStringLiteral(" ") : QStringLiteral(" و");
  return l10n.dateTimeHoursPhrase(clampedCount(wholeHours)) + joiner +
         l10n.dateTimeMinutesPhrase(int(restMinutes));
}

}  // namespace

QString AppDateFormatter::time(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"jm");
}

QString AppDateFormatter::timeHourMinute(QStringView languageCode, const QDateTime& value) {
  // Passed as a literal pattern, not a skeleton, so the locale cannot reorder it or add a
  // day-period marker: 14:05 gives 02:05.
  return formatWith(languageCode, value, u"hh:mm", false, true);
}

QString AppDateFormatter::timePeriod(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"a", false);
}

QString AppDateFormatter::date(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"yMMMMd");
}

QString AppDateFormatter::shortDate(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"yMd");
}

QString AppDateFormatter::mediumDate(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"yMMMd");
}

QString AppDateFormatter::fullDate(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"yMMMMEEEEd");
}

QString AppDateFormatter::weekdayDate(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"MMMMEEEEd");
}

QString AppDateFormatter::monthYear(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"yMMMM");
}

QString AppDateFormatter::monthShort(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"MMM");
}

QString AppDateFormatter::shortMonthDay(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"MMMd");
}

QString AppDateFormatter::weekdayShortMonthDay(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"MMMEd");
}

QString AppDateFormatter::weekdayMediumDate(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"yMMMEd");
}

QString AppDateFormatter::dayOfMonth(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"d");
}

QString AppDateFormatter::weekday(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"EEEE", false);
}

QString AppDateFormatter::weekdayShort(QStringView languageCode, const QDateTime& value) {
  return skeleton(languageCode, value, u"E", false);
}

QString AppDateFormatter::dateTime(QStringView languageCode, const QDateTime& value) {
  // Without this check an invalid value would come out as a lone separator, since date() and
  // time() both return empty strings for it.
  if (!value.isValid()) return {};
  return date(languageCode, value) + kSeparator + time(languageCode, value);
}

QString AppDateFormatter::relativeDate(QStringView languageCode, const QDateTime& value,
                                       QDate today) {
  if (!value.isValid()) return {};
  const bool english = isEnglish(languageCode);
  // daysTo() is positive for later dates: with today the 9th, a value on the 10th gives 1 and one
  // on the 8th gives -1.
  switch (today.daysTo(value.date())) {
    case 0:
      return english ? QStringLiteral("Today") : QStringLiteral("اليوم");
    case 1:
      return english ? QStringLiteral("Tomorrow") : QStringLiteral("غدًا");
    case -1:
      return english ? QStringLiteral("Yesterday") : QStringLiteral("أمس");
    default:
      return date(languageCode, value);
  }
}

QString AppDateFormatter::relativeDateTime(QStringView languageCode, const QDateTime& value,
                                           QDate today) {
  if (!value.isValid()) return {};
  // Only the date part is relative; the time is added in full, as in "Today • 10:30 AM".
  return relativeDate(languageCode, value, today) + kSeparator + time(languageCode, value);
}

QString AppDateFormatter::durationLabel(QStringView languageCode,
                                        std::chrono::milliseconds duration) {
  return ArabicNumerals::localize(durationPhrase(languageCode, duration), languageCode);
}

QString AppDateFormatter::remainingDuration(QStringView languageCode,
                                            std::chrono::milliseconds duration) {
  // Digits are localised after the words are joined, so one pass covers the whole text.
  const QString phrase = durationPhrase(languageCode, duration);
  const QString text = isEnglish(languageCode) ? phrase + QStringLiteral(" remaining")
                                               : QStringLiteral("متبقي ") + phrase;
  return ArabicNumerals::localize(text, languageCode);
}

}  // namespace quorvi
