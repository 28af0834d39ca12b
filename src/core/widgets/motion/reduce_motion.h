#pragma once

#include <QObject>

namespace quorvi {

/// The one process-wide "reduce motion" switch. When set, entrance effects
/// jump to their end, shimmers stand still and sheets appear without sliding.
/// Components read it when a motion would start.
class ReduceMotion final : public QObject {
  Q_OBJECT
public:
  [[nodiscard]] static ReduceMotion& instance();

  [[nodiscard]] static bool enabled();
  static void setEnabled(bool enabled);

Q_SIGNALS:
  void changed(bool enabled);

private:
  ReduceMotion() = default;
  bool enabled_ = false;
};

}  // namespace quorvi
