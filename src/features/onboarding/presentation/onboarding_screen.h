#pragma once

#include <QString>

#include <expected>
#include <functional>
#include "features/onboarding/presentation/onboarding_art.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QVariantAnimation;
class QGraphicsOpacityEffect;

namespace quorvi {

// Stores that onboarding is done; the app wires in the settings-backed writer.
using OnboardingCompletionWriter = std::function<std::expected<void, QString>()>;

struct HugeIcon;

namespace onboarding_detail {
class PageView;
class PageDots;
class NextButton;
}  // namespace onboarding_detail

/// One page of the onboarding, built for the current language.
struct OnboardingPage {
  OnboardingArt art;
  QString title;
  QString body;
  QStringList bullets;
  const HugeIcon* icon;
};

/// The accent and stage colours of a page's tone.
struct OnboardingTone {
  QColor accent;
  QColor onAccent;
  QColor stage;
};

/// The four-page introduction shown until onboarding is completed once on the
/// device. Skip and the last page's button both write the completion and
/// go to the sign-in page.
class OnboardingScreen final : public QWidget {
  Q_OBJECT
public:
  /// Replaces the current location with another one.
  using Navigate = std::function<void(const QString& location)>;

  explicit OnboardingScreen(Navigate navigate, OnboardingCompletionWriter writer,
                            QWidget* parent = nullptr);
  ~OnboardingScreen() override;

  static constexpr int kPageCount = 4;
  static constexpr int kPageMoveMs = 420;
  static constexpr int kMaxContentWidth = 560;
  static constexpr int kTopBarHeight = 64;

  /// The pages in the current language.
  [[nodiscard]] static std::array<OnboardingPage, kPageCount> pages();
  /// The tone of the page at `index` in the current theme.
  [[nodiscard]] static OnboardingTone toneFor(int index);
  /// 420 ms, or 1 ms with reduce motion on.
  [[nodiscard]] static int pageMoveDurationMs();
  /// clamp(half the height, 220, 470).
  [[nodiscard]] static double stageHeightFor(double availableHeight);

  [[nodiscard]] int currentPage() const { return current_; }
  [[nodiscard]] double pagePosition() const { return position_; }
  [[nodiscard]] bool isCompleting() const { return completing_; }
  [[nodiscard]] bool isLastPage() const { return current_ >= kPageCount - 1; }

  /// Moves to a page with the page animation.
  void goToPage(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void next();
  void complete();
  void retranslate();
  void relayout();
  void setPosition(double position);
  void settleOn(int index);
  void refreshControls(bool animate);
  void retone(bool animate);
  [[nodiscard]] QRect columnRect() const;
  [[nodiscard]] bool isRtl() const { return layoutDirection() == Qt::RightToLeft; }

  Navigate navigate_;
  OnboardingCompletionWriter writer_;

  QWidget* topBar_;
  QLabel* logo_;
  QLabel* brand_;
  QPushButton* skip_;
  QGraphicsOpacityEffect* skipOpacity_;
  QWidget* pager_;
  std::array<onboarding_detail::PageView*, kPageCount> pageViews_{};
  onboarding_detail::PageDots* dots_;
  onboarding_detail::NextButton* next_;

  QVariantAnimation* pageAnimation_;
  QVariantAnimation* stageAnimation_;
  QVariantAnimation* skipFade_;
  QVariantAnimation* buttonWidth_;

  int current_ = 0;
  double position_ = 0.0;
  bool completing_ = false;
  QColor stageColor_;
  QColor stageFrom_;
  QColor stageTo_;
  double stageHeight_ = 0.0;

  // Swipe.
  bool dragging_ = false;
  QPointF dragStart_;
  double dragStartPosition_ = 0.0;
};

}  // namespace quorvi
