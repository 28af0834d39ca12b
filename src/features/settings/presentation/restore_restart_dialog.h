#pragma once

#include <memory>

class QWidget;

namespace quorvi {

class AppDialogOverlay;
class AppExit;

/// The dialog after a successful restore, local or cloud: the swapped data
/// only takes effect in a new process, so its one action ("Close App") ends
/// this one with exit code 0 through `exit`, which the dialog keeps (it may
/// outlive the card that opened it). A tap outside does not close it.
/// Returns the overlay (null without a context).
AppDialogOverlay* showRestoreRestartDialog(QWidget* context, std::shared_ptr<AppExit> exit);

}  // namespace quorvi
