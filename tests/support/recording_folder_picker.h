#pragma once

// A folder picker that answers what the test set and records each ask.
#include "core/platform/folder_picker.h"

#include <QStringList>

namespace quorvi::testing {

class RecordingFolderPicker final : public FolderPicker {
public:
  /// The folder the next asks answer; none stands for a closed picker.
  std::optional<QString> answer;
  /// The title of each ask, in order.
  QStringList titles;

  std::optional<QString> pickFolder(QWidget*, const QString& title) override {
    titles << title;
    return answer;
  }
};

}  // namespace quorvi::testing
