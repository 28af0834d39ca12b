#pragma once

// An exit that records the codes it was asked for and leaves nothing.
#include "core/platform/app_exit.h"

#include <QList>

namespace quorvi::testing {

class RecordingAppExit final : public AppExit {
public:
  QList<int> codes;

  void exit(int code) override { codes << code; }
};

}  // namespace quorvi::testing
