#pragma once

#include <QHash>
#include <QReadWriteLock>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>

namespace quorvi {

/// Names a plain text; declare one as a constant next to the feature that
/// shows it and list its texts in that feature's AppTextTable.
struct TextId {
  QStringView id;
};

/// Names a count-dependent text.
struct PluralTextId {
  QStringView id;
};

/// The forms of one count-dependent text in one language. An empty view is a
/// missing form; `one` and `other` are required. "{count}" in a form stands
/// for the count.
struct PluralForms {
  QStringView zero;
  QStringView one;
  QStringView two;
  QStringView few;
  QStringView many;
  QStringView other;
};

/// A plain text in both languages.
struct TextEntry {
  QStringView id;
  QStringView ar;
  QStringView en;
};

/// A count-dependent text in both languages.
struct PluralTextEntry {
  QStringView id;
  PluralForms ar;
  PluralForms en;
};

/// The placeholder of the count in plural forms.
inline constexpr QStringView kCountPlaceholder = u"{count}";

/// Every text of the application, by id. Features add their own tables (see
/// AppTextTable), so no central file lists every text. The views held must
/// point at storage that outlives the registry (string literals).
class AppTextRegistry final {
public:
  AppTextRegistry() = default;
  AppTextRegistry(const AppTextRegistry&) = delete;
  AppTextRegistry& operator=(const AppTextRegistry&) = delete;

  /// The registry that AppLocalizations reads.
  [[nodiscard]] static AppTextRegistry& global();

  /// False, with a log line, for an empty or already used id, or a text with
  /// an empty language; the first entry of an id stays.
  bool add(const TextEntry& entry);
  /// As above; also false when a language lacks its one or other form.
  bool add(const PluralTextEntry& entry);

  [[nodiscard]] std::optional<TextEntry> text(QStringView id) const;
  [[nodiscard]] std::optional<PluralTextEntry> plural(QStringView id) const;
  [[nodiscard]] qsizetype size() const;

private:
  [[nodiscard]] bool isTaken(const QString& id) const;

  mutable QReadWriteLock lock_;
  QHash<QString, TextEntry> texts_;
  QHash<QString, PluralTextEntry> plurals_;
};

/// Registers a table of texts with the global registry when the library
/// loads. Define one per feature as a namespace-scope object in the feature's
/// texts source file:
///
///   const AppTextTable kStudentsTexts({{u"studentsTitle", u"الطلاب", u"Students"}});
///
/// (The library is shared, so every such object is linked in and constructed.)
class AppTextTable final {
public:
  AppTextTable(std::initializer_list<TextEntry> texts,
               std::initializer_list<PluralTextEntry> plurals = {});
};

}  // namespace quorvi
