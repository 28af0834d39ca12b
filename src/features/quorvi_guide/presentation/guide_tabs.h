#pragma once

#include "features/quorvi_guide/domain/guide_page.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

class AppLocalizations;

/// A hint for one tab of a page, found by the tab's label as the screen
/// shows it.
struct GuideTabEntry {
  GuidePage page;
  QString labelKey;
  /// The label as the screen shows it (English, then Arabic).
  QString labelEnglish;
  QString labelArabic;
  QString textEnglish;
  QString textArabic;

  [[nodiscard]] QString label(const AppLocalizations& localizations) const;
  [[nodiscard]] QString text(const AppLocalizations& localizations) const;
};

/// The tab hints, in lookup order.
[[nodiscard]] const std::vector<GuideTabEntry>& guideTabEntries();

/// The hint of the tab labelled `label` on `page`: the page's own entry,
/// else the first entry anywhere bearing that label, else none. Labels are
/// compared exactly.
[[nodiscard]] std::optional<GuideTabEntry> guideTabFor(const AppLocalizations& localizations, GuidePage page,
                                                       const QString& label);

}  // namespace quorvi
