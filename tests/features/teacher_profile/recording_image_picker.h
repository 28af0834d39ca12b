#pragma once

#include "core/platform/image_picker.h"

#include <QList>

#include <optional>

namespace quorvi::testing {

/// An image picker that answers with a scripted path (none: cancelled) and
/// records what it was asked for.
class RecordingImagePicker final : public ImagePicker {
public:
  struct Ask {
    int quality = 0;
    int maxWidth = 0;
  };

  std::optional<QString> answer;
  QList<Ask> asks;

  std::optional<QString> pickImage(QWidget*, int quality, int maxWidth) override {
    asks.append({quality, maxWidth});
    return answer;
  }
};

}  // namespace quorvi::testing
