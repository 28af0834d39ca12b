#pragma once

class QCoreApplication;

namespace quorvi {

/// Names controls that show no label of their own, for a screen reader: a
/// button without text takes its tooltip as its accessible name and follows
/// it when the tooltip changes; a one-line field without a name takes its
/// placeholder when it is shown.
/// A name set by the button's owner is kept. Installed once per process;
/// later calls do nothing.
void nameControlsByWhatTheyShow(QCoreApplication& app);

}  // namespace quorvi
