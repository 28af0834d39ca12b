#pragma once

#include <QObject>

#include <functional>

class QVariantAnimation;

namespace quorvi {

/// The dues page's five-tab controller: the selected index and whether an
/// animated change to it is still running. `changed` is told when a change
/// starts (indexIsChanging true) and when it ends (false); a change without
/// animation is told once, with indexIsChanging false.
class PaymentsDuesTabController final : public QObject {
  Q_OBJECT
public:
  static constexpr int kTabCount = 5;
  static constexpr int kAnimationMs = 220;

  explicit PaymentsDuesTabController(QObject* parent = nullptr);

  [[nodiscard]] int index() const { return index_; }
  [[nodiscard]] bool indexIsChanging() const { return changing_; }
  [[nodiscard]] int length() const { return kTabCount; }

  /// Moves to `index` at once.
  void jumpTo(int index);
  /// Moves to `index` over kAnimationMs (at once while animations are off).
  void animateTo(int index);
  /// Finishes a running change now (tests, reduce-motion).
  void finishAnimation();

  /// When false, animateTo behaves like jumpTo.
  static void setAnimationsEnabled(bool enabled);

Q_SIGNALS:
  void changed();

private:
  int index_ = 0;
  bool changing_ = false;
  QVariantAnimation* animation_ = nullptr;
};

}  // namespace quorvi
