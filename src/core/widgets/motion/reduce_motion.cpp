/*
 * Holds one flag object, created on first use; setting the value it already has emits nothing, so
 * listeners hear only real changes.
 */
#include "core/widgets/motion/reduce_motion.h"

namespace quorvi {

ReduceMotion& ReduceMotion::instance() {
  static ReduceMotion* motion = new ReduceMotion();  // lives for the process
  return *motion;
}

bool ReduceMotion::enabled() { return instance().enabled_; }

void ReduceMotion::setEnabled(bool enabled) {
  ReduceMotion& self = instance();
  if (self.enabled_ == enabled) return;
  self.enabled_ = enabled;
  Q_EMIT self.changed(enabled);
}

}  // namespace quorvi
