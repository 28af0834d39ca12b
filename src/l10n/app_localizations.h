#pragma once

#include "l10n/app_text_registry.h"

#include <QLocale>
#include <QString>
#include <QStringView>
#include <Qt>

#include <expected>

class QWidget;

namespace quorvi {

/// The CLDR plural categories.
enum class PluralCategory { zero, one, two, few, many, other };

/// The texts of one language. One instance per supported language
/// (AppLocalizationsAr, AppLocalizationsEn); neither holds state besides its
/// locale name. Features declare their text ids next to their code, register
/// the texts in an AppTextTable, and read them with `text` and `plural`.
class AppLocalizations {
public:
  virtual ~AppLocalizations() = default;
  AppLocalizations(const AppLocalizations&) = delete;
  AppLocalizations& operator=(const AppLocalizations&) = delete;

  /// "ar" or "en".
  [[nodiscard]] const QString& localeName() const { return localeName_; }
  /// Code choosing between two literal texts tests this: whatever is not
  /// English is Arabic.
  [[nodiscard]] bool isEnglish() const { return localeName_ == u"en"; }
  [[nodiscard]] Qt::LayoutDirection layoutDirection() const {
    return isEnglish() ? Qt::LeftToRight : Qt::RightToLeft;
  }
  /// The English text in English, the Arabic one otherwise.
  [[nodiscard]] QString pick(QStringView arabic, QStringView english) const {
    return (isEnglish() ? english : arabic).toString();
  }

  /// A registered plain text; an unknown id is logged and given back as is.
  [[nodiscard]] QString text(TextId id) const;
  /// A registered count-dependent text for `count`: zero form for 0 and two
  /// form for 2 when the text has them, one form for 1, otherwise the plural
  /// category of the language (few or many when present, else other). The
  /// count is written in the language's digits, as the screen's other figures
  /// (Eastern Arabic digits in Arabic). An unknown id is logged and given back
  /// as is.
  [[nodiscard]] QString plural(PluralTextId id, int count) const;
  /// As `plural`, the count in Western digits in both languages: for the
  /// screens whose counts are plain Western numbers.
  [[nodiscard]] QString pluralWestern(PluralTextId id, int count) const;

  /// A count-dependent text given in place, as `pick` is for plain texts:
  /// the form for `count` among this language's forms (chosen as `plural`
  /// does), "{count}" written in the language's digits.
  [[nodiscard]] QString pickPlural(int count, const PluralForms& arabic, const PluralForms& english) const;
  /// As `pickPlural`, the count in Western digits in both languages.
  [[nodiscard]] QString pickPluralWestern(int count, const PluralForms& arabic, const PluralForms& english) const;

  /// The language's CLDR category of `count`.
  [[nodiscard]] virtual PluralCategory pluralCategory(int count) const = 0;
  /// The forms of `entry` in this language.
  [[nodiscard]] virtual const PluralForms& forms(const PluralTextEntry& entry) const = 0;
  /// The text of `entry` in this language.
  [[nodiscard]] virtual QStringView textOf(const TextEntry& entry) const = 0;

  // Count-dependent texts of the app.
  [[nodiscard]] QString sessionCycleSessionsLeft(int count) const;
  [[nodiscard]] QString periodLessonsCount(int count) const;
  [[nodiscard]] QString groupFormDaysCount(int count) const;
  [[nodiscard]] QString dateTimeDaysPhrase(int count) const;
  [[nodiscard]] QString dateTimeHoursPhrase(int count) const;
  [[nodiscard]] QString dateTimeMinutesPhrase(int count) const;
  [[nodiscard]] QString secretaryHours(int count) const;
  [[nodiscard]] QString secretaryDays(int count) const;
  [[nodiscard]] QString secretaryUses(int count) const;

  /// True when the locale's language is Arabic or English (the country is
  /// not looked at).
  [[nodiscard]] static bool isSupported(const QLocale& locale);

  /// The texts of the display language (the locale notifier).
  [[nodiscard]] static const AppLocalizations& current();

  /// The texts for a widget: the language of the nearest widget, from
  /// `widget` up, that was given a supported locale of its own with
  /// setLocale; otherwise the display language.
  [[nodiscard]] static const AppLocalizations& of(const QWidget* widget);

protected:
  explicit AppLocalizations(QString localeName) : localeName_(std::move(localeName)) {}

private:
  [[nodiscard]] QString pluralWithCount(PluralTextId id, int count, const QString& written) const;
  [[nodiscard]] QString formWithCount(const PluralForms& forms, int count, const QString& written) const;

  QString localeName_;
};

/// The texts of a supported locale, or the error text naming the
/// unsupported one.
using AppLocalizationsLookup = std::expected<const AppLocalizations*, QString>;

/// For code outside the view tree, or that needs a language other than the
/// display language. The instances live for the whole process.
[[nodiscard]] AppLocalizationsLookup lookupAppLocalizations(const QLocale& locale);

}  // namespace quorvi
