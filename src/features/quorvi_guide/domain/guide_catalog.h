#pragma once

#include "core/widgets/help/help_topic.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "core/widgets/illustrations/quorvi_illustration_scenes.h"
#include "features/quorvi_guide/domain/guide_page.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace quorvi {

class AppLocalizations;

/// The guide's walkthroughs, in order.
enum class GuideHowTo {
  addStudent, addGroup, recordAttendance, quickAttendance, recordPayment, addSession,
  weeklySchedule, parentReport, exportReport, backup,
};

inline constexpr int kGuideHowToCount = 10;
[[nodiscard]] const std::array<GuideHowTo, kGuideHowToCount>& allGuideHowTos();

/// The control a walkthrough step points at on the phone drawing.
enum class GuideHint { bottomTab, addButton, topAction, sideMenu, listItem, form, toggle, saveButton, share, scanner };

/// One step's picture: the control, and for `bottomTab` the tab to mark.
struct GuideHintVisual {
  GuideHint hint = GuideHint::listItem;
  int tab = 0;

  bool operator==(const GuideHintVisual&) const = default;
};

/// One row of the page catalogue.
struct GuidePageInfo {
  QuorviScene scene;
  std::optional<HelpTopic> topic;
  std::vector<GuideHowTo> howTos;
};

/// One row of the walkthrough catalogue.
struct GuideHowToInfo {
  QuorviScene scene;
  QuorviGlyph glyph;
  QString route;
  /// Opens `route` over the current page; otherwise goes there.
  bool push = false;
  std::vector<GuideHintVisual> hints;
  /// Search words in normal form.
  QStringList keywords;
};

struct GuidePageText {
  QString title;
  QString purpose;
  QStringList steps;
};

struct GuideHowToText {
  QString title;
  QString intro;
  QStringList steps;
};

struct GuidePageAnswer {
  GuidePage page;
  bool operator==(const GuidePageAnswer&) const = default;
};
struct GuideHowToAnswer {
  GuideHowTo howTo;
  bool operator==(const GuideHowToAnswer&) const = default;
};
/// One answer of the guide: a page or a walkthrough.
using GuideAnswer = std::variant<GuidePageAnswer, GuideHowToAnswer>;

[[nodiscard]] const GuidePageInfo& guidePageCatalog(GuidePage page);
[[nodiscard]] const GuideHowToInfo& guideHowToCatalog(GuideHowTo howTo);

/// The page's texts in the language of `localizations`; none for `general`.
[[nodiscard]] std::optional<GuidePageText> guidePageText(const AppLocalizations& localizations, GuidePage page);
[[nodiscard]] GuideHowToText guideHowToText(const AppLocalizations& localizations, GuideHowTo howTo);

/// The lines of a steps text, trimmed, without empty ones.
[[nodiscard]] QStringList guideLines(const QString& text);

/// At most six answers to a typed question, best first.
[[nodiscard]] std::vector<GuideAnswer> answerGuideQuestion(const AppLocalizations& localizations,
                                                           const QString& question);

// The texts themselves (guide_texts.cpp): English and Arabic of each row.
struct GuideTextPair {
  QString english;
  QString arabic;
};
struct GuidePageTextRow {
  GuideTextPair title;
  GuideTextPair purpose;
  GuideTextPair steps;
};
struct GuideHowToTextRow {
  GuideTextPair title;
  GuideTextPair intro;
  GuideTextPair steps;
};
/// The written texts of a page without page help; none for the others.
[[nodiscard]] const GuidePageTextRow* guideWrittenPageText(GuidePage page);
[[nodiscard]] const GuideHowToTextRow& guideWrittenHowToText(GuideHowTo howTo);

}  // namespace quorvi
