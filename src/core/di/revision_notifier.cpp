/*
 * Stores the raised count before signalling, so a listener calling value() reads the same number.
 */
#include "core/di/revision_notifier.h"

namespace quorvi {

void RevisionNotifier::raise() {
  ++value_;
  Q_EMIT changed(value_);
}

}  // namespace quorvi
