#pragma once

#include <QString>

#include <optional>

namespace quorvi {

class AppLocalizations;
struct SessionCycleSummary;

/// How a cycle's status badge is coloured.
enum class CycleBadgeTone { paid, due, open, muted };

/// The text and tone of a cycle's status badge.
struct CycleBadgeLook {
  QString text;
  CycleBadgeTone tone = CycleBadgeTone::open;
  friend bool operator==(const CycleBadgeLook&, const CycleBadgeLook&) = default;
};

/// The rules shared by the cycle views: what each state is called and what
/// the pay button says.
class SessionCycleTexts final {
public:
  SessionCycleTexts() = delete;

  /// First matching rule: exempt, no price, cancelled, paid, due, partly
  /// paid early, not due yet.
  [[nodiscard]] static CycleBadgeLook badge(const SessionCycleSummary& summary, const AppLocalizations& l10n);
  /// The pay button's text; none without a pay callback, when nothing is
  /// owed, or when the cycle can be paid neither now nor early.
  [[nodiscard]] static std::optional<QString> actionLabel(const SessionCycleSummary& summary, bool hasPayCallback,
                                                          const AppLocalizations& l10n);
  /// Size − consumed, kept between 0 and the size.
  [[nodiscard]] static qint64 lessonsLeft(const SessionCycleSummary& summary);
  /// "3 lessons left" / "باقي 3 حصص", the zero form once the cycle is used up.
  [[nodiscard]] static QString lessonsLeftText(const SessionCycleSummary& summary, const AppLocalizations& l10n);
  /// "2 unpaid cycles" / "دورتان غير مدفوعتين".
  [[nodiscard]] static QString unpaidCycles(int count, const AppLocalizations& l10n);
  /// The filled share of the progress bar: consumed ÷ size within 0…1, 0
  /// for a cycle without a size.
  [[nodiscard]] static double progress(const SessionCycleSummary& summary);
};

}  // namespace quorvi
