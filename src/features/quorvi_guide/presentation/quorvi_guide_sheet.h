#pragma once

#include "features/quorvi_guide/domain/guide_catalog.h"
#include "features/quorvi_guide/presentation/guide_timer.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_mascot.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLineEdit;
class QVBoxLayout;
class QScrollArea;

namespace quorvi {

class AppBottomSheet;
class AppLocalizations;
class AppRouter;
class GuideHeader;
class QuorviGuidePreferences;

/// The step count of a walkthrough ("4 steps", "خطوتين", ...) by the
/// language's plural rules, in Western digits.
[[nodiscard]] QString guideStepCountText(const AppLocalizations& localizations, int count);

/// The walkthroughs of the How do I tab for `page`: the page's own first,
/// then the others in catalogue order.
[[nodiscard]] std::vector<GuideHowTo> guideHowToList(GuidePage page);

/// The guide sheet: the header with the owl's sentence, the This page, How
/// do I and Ask me tabs, and the walkthroughs. Every way out closes the sheet
/// first and then navigates on `router`.
class QuorviGuideSheet final : public QWidget {
  Q_OBJECT
public:
  enum class Tab { page, howTo, ask };

  struct Options {
    /// The preferences the hide action switches off (the process's by default).
    QuorviGuidePreferences* preferences = nullptr;
    /// The question's typing pause.
    GuideTimerFactory timers;
  };

  QuorviGuideSheet(GuidePage page, AppRouter* router, QStringList tabs, Options options, QWidget* parent = nullptr);
  ~QuorviGuideSheet() override;

  [[nodiscard]] GuidePage page() const { return page_; }
  [[nodiscard]] const QStringList& openTabs() const { return tabs_; }
  [[nodiscard]] Tab tab() const { return tab_; }
  [[nodiscard]] bool hasPageHelp() const { return page_ != GuidePage::general; }
  [[nodiscard]] std::optional<GuideHowTo> howTo() const { return howTo_; }
  [[nodiscard]] int step() const { return step_; }
  /// The step shown: `step` clamped to the walkthrough's steps.
  [[nodiscard]] int shownStep() const;
  [[nodiscard]] bool isFinished() const { return finished_; }
  [[nodiscard]] const QString& query() const { return query_; }
  [[nodiscard]] bool isSearching() const { return searching_; }
  [[nodiscard]] QLineEdit* questionField() const { return question_; }
  [[nodiscard]] GuideHeader* header() const { return header_; }
  /// The body shown now (its object name is its key).
  [[nodiscard]] QWidget* body() const { return body_; }

  /// A body or step change is still fading in.
  [[nodiscard]] bool isTransitioning() const;

  /// The header's sentence and mood for the current state.
  [[nodiscard]] std::pair<QString, GuideMood> speech() const;

  void selectTab(Tab tab);
  void openHowTo(GuideHowTo howTo);
  void closeHowTo();
  void setStep(int step);
  void finishWalkthrough();
  void walkAgain();
  void goTo(const GuideHowToInfo& info);
  void onQuery(const QString& text);
  void askAi();
  void openHelpCenter();
  void hideGuide();
  void closeSheet();

  static constexpr int kQuestionPauseMs = 350;
  /// A new body cross-fades in over this; a new step's card over the other.
  static constexpr int kBodyTransitionMs = 260;
  static constexpr int kStepTransitionMs = 280;

  /// As tall as the header, the tab bar and the whole body (the bottom
  /// sheet caps it at 90 % of the window, and the body then scrolls).
  [[nodiscard]] QSize sizeHint() const override;

private:
  void rebuild();
  void refreshHeader();
  QWidget* buildPageTab();
  QWidget* buildHowToTab();
  QWidget* buildAskTab();
  QWidget* buildWalkthrough();
  QWidget* buildOpenTabCard();
  QWidget* buildHowToCard(GuideHowTo howTo);
  QWidget* buildHideButton();
  QWidget* buildPageAnswerCard(GuidePage page);
  QWidget* buildTimelineItem(int index, const QString& text, bool last);
  QWidget* buildSectionLabel(const QString& text);
  void refreshTabBar();
  [[nodiscard]] const AppLocalizations& l10n() const;
  /// Closes the sheet, then runs `navigate` with the router.
  void leave(const std::function<void(AppRouter&)>& navigate);

  GuidePage page_;
  QPointer<AppRouter> router_;
  QStringList tabs_;
  Options options_;
  Tab tab_;
  std::optional<GuideHowTo> howTo_;
  int step_ = 0;
  bool finished_ = false;
  QString query_;
  bool searching_ = false;
  std::unique_ptr<GuideTimer> debounce_;
  bool closed_ = false;
  int lastShown_ = -1;    // the walkthrough step shown last, -1 without one
  int shownBefore_ = -1;  // the step shown before this build of the same walkthrough

  GuideHeader* header_ = nullptr;
  QWidget* tabBar_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* body_ = nullptr;
  QLineEdit* question_ = nullptr;
};

/// Opens the guide sheet over the whole window of `context`: at most 640
/// pixels wide and 90 % of the window's height, dismissible.
AppBottomSheet* showQuorviGuide(QWidget* context, GuidePage page, AppRouter* router, const QStringList& tabs,
                                QuorviGuideSheet::Options options);
AppBottomSheet* showQuorviGuide(QWidget* context, GuidePage page, AppRouter* router, const QStringList& tabs = {});

}  // namespace quorvi
