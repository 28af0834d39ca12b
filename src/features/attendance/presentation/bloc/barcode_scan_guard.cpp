/*
 * Keeps the time of each code's last accepted read; a refused read leaves that time alone, so a
 * card held at the reader passes again after 4000 ms.
 */
#include "features/attendance/presentation/bloc/barcode_scan_guard.h"

namespace quorvi {

bool BarcodeScanGuard::shouldAccept(const QString& code) {
  const QDateTime now = clock_();
  const qint64 windowMs = kWindow.count();
  if (const auto it = lastAccepted_.constFind(code); it != lastAccepted_.constEnd() && it->msecsTo(now) < windowMs)
    return false;
  lastAccepted_.insert(code, now);
  for (auto it = lastAccepted_.begin(); it != lastAccepted_.end();) {
    if (it->msecsTo(now) >= windowMs)
      it = lastAccepted_.erase(it);
    else
      ++it;
  }
  return true;
}

}  // namespace quorvi
