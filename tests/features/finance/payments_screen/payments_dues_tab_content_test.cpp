// A student tab's list ends with room to scroll its last card clear of the
// screen's entry button while its cards reach down into that room, and has
// nothing to scroll to while they end above it.
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_content.h"

#include "features/finance/presentation/bloc/teacher_payment_student.h"
#include "test_support.h"

#include <QListView>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

std::vector<TeacherPaymentStudent> students(int n) {
  std::vector<TeacherPaymentStudent> out;
  for (int i = 0; i < n; ++i) {
    TeacherPaymentStudent s;
    s.student.id = u"s%1"_s.arg(i);
    s.student.name = u"Student %1"_s.arg(i);
    s.currency = u"EGP"_s;
    s.totalDue = 300;
    s.remaining = 300;
    s.status = PaymentStatus::pending;
    out.push_back(s);
  }
  return out;
}

TEST(PaymentsDuesTabContentTest, TheListEndsWithRoomForTheEntryButtonOnlyWhereItsCardsReachIt) {
  for (const int count : {1, 3, 6, 12}) {
    SCOPED_TRACE(count);
    PaymentsDuesTabContent tab(PaymentsDuesTabContent::Tab::all, {}, {});
    tab.setAttribute(Qt::WA_DontShowOnScreen);
    tab.resize(600, 400);
    tab.setStudents(students(count));
    tab.show();
    testing::processEvents();
    QListView* list = tab.listView();
    const int port = list->height();
    const QRect last = list->visualRect(list->model()->index(count - 1, 0));
    const int cardsEnd = last.bottom() + 1 + list->verticalScrollBar()->value();
    QScrollBar* bar = list->verticalScrollBar();
    if (cardsEnd <= port - 120) {
      EXPECT_EQ(bar->maximum(), 0) << "cards that end clear of the button scroll nowhere";
      EXPECT_EQ(list->viewport()->height(), list->height()) << "and have the list's whole height";
    } else {
      bar->setValue(bar->maximum());
      testing::processEvents();
      const QRect end = list->visualRect(list->model()->index(count - 1, 0));
      const int bottom = list->viewport()->mapTo(list, end.bottomLeft()).y() + 1;
      EXPECT_GE(list->height() - bottom, 120) << "scrolled to its end, the last card lies 120 above the foot";
    }
  }
}

// On a short window the room gives way to the first card, whole.
TEST(PaymentsDuesTabContentTest, AShortListKeepsItsFirstCardWholeOverTheRoom) {
  PaymentsDuesTabContent tab(PaymentsDuesTabContent::Tab::all, {}, {});
  tab.setAttribute(Qt::WA_DontShowOnScreen);
  tab.resize(600, 190);
  tab.setStudents(students(4));
  tab.show();
  testing::processEvents();
  QListView* list = tab.listView();
  EXPECT_GE(list->viewport()->height(), list->sizeHintForRow(0));
  EXPECT_GT(list->height() - list->viewport()->height(), 0) << "with what room is left under it";
}

}  // namespace
}  // namespace quorvi
