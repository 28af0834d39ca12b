#pragma once

#include <memory>

namespace quorvi {

/// Shares a state holder that is closed, then deleted, once its last owner
/// lets go: for a holder made for one view or one sheet.
template <class T>
[[nodiscard]] std::shared_ptr<T> closingHolder(std::unique_ptr<T> holder) {
  return std::shared_ptr<T>(holder.release(), [](T* held) {
    if (!held) return;
    held->close();
    delete held;
  });
}

}  // namespace quorvi
