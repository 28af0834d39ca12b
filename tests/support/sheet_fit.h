#pragma once

#include "core/widgets/dialogs/app_bottom_sheet.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSize>

#include <gtest/gtest.h>

namespace quorvi::testing {

// A sheet scrolls only to bring its form into view: where the window holds
// the whole form it opens at the form's height with nothing to scroll, and
// where it scrolls, it fills the window and `last` (the form's last control)
// lies below the viewport until scrolled to.
inline void expectSheetScrollsOnlyWhereTallerThanWindow(const AppBottomSheet& sheet, const QScrollArea& scroll,
                                                        const QWidget& last, QSize window) {
  const int range = scroll.verticalScrollBar()->maximum();
  const int formHeight = scroll.widget()->sizeHint().height();
  if (sheet.height() - scroll.height() + formHeight <= window.height()) {
    EXPECT_EQ(range, 0) << "the window holds the whole form";
  } else {
    EXPECT_EQ(sheet.height(), window.height());
    const int foot = last.mapTo(scroll.widget(), QPoint(0, last.height())).y();
    EXPECT_GT(foot, scroll.viewport()->height()) << "a range of " << range;
  }
}

}  // namespace quorvi::testing
