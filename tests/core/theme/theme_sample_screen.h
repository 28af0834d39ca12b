#pragma once

#include <QWidget>

class QDialog;

namespace quorvi::testing {

/// A page made only of standard widgets (card, filled and outlined buttons,
/// fields, a list, a tab bar, selection controls), with no styling of its
/// own: what it looks like is the applied theme's doing.
QWidget* makeThemeSampleScreen(bool arabic);

/// A plain QDialog with a title, a message and two buttons.
QDialog* makeThemeSampleDialog(bool arabic);

}  // namespace quorvi::testing
