#pragma once

class QCoreApplication;

namespace quorvi {

/// Names every button that shows an icon alone by its tooltip, for a screen
/// reader: a button without text and without a name of its own takes its
/// tooltip as its accessible name, and follows it when the tooltip changes.
/// A name set by the button's owner is kept. Installed once per process;
/// later calls do nothing.
void nameIconButtonsByTheirTooltips(QCoreApplication& app);

}  // namespace quorvi
