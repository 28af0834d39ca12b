/*
 * Drives the additional dues history screen and its list over a fake store, then checks rows and
 * drawn pixels. The screen tests place a real screen with a cubit built on the shared store,
 * change the search text or filter, and read the rows back from the screen's model. Opening a row
 * runs a callback that records the call and answers from a flag the test sets beforehand. The list
 * test skips screen and cubit: it renders a single row in Arabic and English and measures how far
 * the text lies from the card's edges.
 */
#include "features/finance/presentation/pages/additional_dues_history_screen.h"

#include "core/widgets/filters/filter_choice_chip.h"
#include "features/finance/domain/usecases/get_all_additional_dues.h"
#include "features/finance/presentation/bloc/additional_dues_history/additional_dues_overview_cubit.h"
#include "features/finance/presentation/widgets/additional_dues_history/additional_dues_history_list.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "../../students/students_list/students_list_test_support.h"
#include "additional_dues_store_fake.h"
#include "text_ink.h"

#include <QLineEdit>
#include <QListView>
#include <QAbstractButton>

namespace quorvi {
namespace {

class AdditionalDuesHistoryScreenTest : public uikit::UiKitTest {
protected:
  // Leaves one partly paid due (a1, 100 of 300), one unpaid (a2, 0 of 150) and one fully paid (a3,
  // 200 of 200). s1 holds a1 and a3, so a search by that student's name gives two rows, which a
  // status filter can then split.
  void SetUp() override {
    UiKitTest::SetUp();
    store.add("a1", "s1", "كتاب الترم", 300);
    store.pay("a1", "p1", 100);
    store.add("a2", "s2", "رحلة المتحف", 150);
    store.add("a3", "s1", "Uniform", 200, "USD");
    store.pay("a3", "p2", 200);
  }
  // Builds the screen on the shared store, which fills both repository arguments of the use case,
  // so later changes to the store show up at the next load. A null students cubit is allowed and
  // makes ids stand in for names.
  AdditionalDuesHistoryScreen* open(StudentsCubit* students) {
    auto cubit = std::make_unique<AdditionalDuesOverviewCubit>(std::make_shared<GetAllAdditionalDues>(store, store));
    auto* screen = place(new AdditionalDuesHistoryScreen(
        std::move(cubit), students, [this](QWidget*, const StudentAdditionalDueView& item, const QString& name) {
          // The future is finished before it is returned and carries the flag's value at that
          // moment, so a test has to set detailChanged before it opens a row.
          opened << item.assignment.id + u'|' + name;
          return QtFuture::makeReadyFuture(detailChanged);
        }));
    settle();
    return screen;
  }
  // Reads the ids in row order from the model, so the comparisons check the order as well as the
  // selection.
  QStringList shownIds(AdditionalDuesHistoryScreen* s) {
    QStringList ids;
    for (int r = 0; r < s->model()->rowCount(); ++r) ids << s->model()->at(r).assignment.id;
    return ids;
  }

  testing::AdditionalDuesStoreFake store;
  testing::StudentsListHarness students{{testing::listStudent("s1", "Ali Hassan"), testing::listStudent("s2", "Badr")}};
  QStringList opened;
  bool detailChanged = false;
};

TEST_F(AdditionalDuesHistoryScreenTest, TheSearchFieldAndChipsNarrowTheRowsByName) {
  students.cubit->loadStudents();
  auto* screen = open(students.cubit.get());
  EXPECT_EQ(screen->mode(), u"list");
  EXPECT_EQ(shownIds(screen), (QStringList{"a1", "a2", "a3"}));
  EXPECT_EQ(screen->model()->studentName(0), "Ali Hassan");
  // Matches inside the name and ignores case: "hass" finds "Ali Hassan", who holds a1 and a3, and
  // drops Badr's a2.
  screen->searchField()->setText("hass");
  EXPECT_EQ(shownIds(screen), (QStringList{"a1", "a3"}));
  screen->findChild<QAbstractButton*>("additional-dues-history-filter-toggle")->click();
  settle();
  auto chips = screen->findChildren<FilterChoiceChip*>();
  ASSERT_EQ(chips.size(), 5);
  // The filter works together with the search text still in the field: of a1 and a3, just a3 is
  // fully paid.
  chips[3]->click();  // paid
  settle();
  EXPECT_EQ(shownIds(screen), QStringList{"a3"});
  screen->searchField()->setText("nothing like it");
  EXPECT_EQ(screen->mode(), u"empty");
}

TEST_F(AdditionalDuesHistoryScreenTest, WithoutStudentsRowsShowIdsAndAPaymentInTheDetailReloadsFromAll) {
  auto* screen = open(nullptr);
  // Row 1 is a2, whose student id s2 is shown as the name because there is no students cubit to
  // ask.
  EXPECT_EQ(screen->model()->studentName(1), "s2");
  screen->searchField()->setText("s2");
  EXPECT_EQ(shownIds(screen), QStringList{"a2"});
  // a2 has no payment, so it stays as row 0 under this filter, and the reload below has a filter
  // other than "all" to reset.
  screen->cubit().setFilter(AdditionalDuesOverviewFilter::unpaid);
  detailChanged = true;
  // Taken after the first load, so the difference counts just the reload that the detail's answer
  // sets off.
  const int reads = store.reads;
  screen->openRow(0);
  settle();
  EXPECT_EQ(opened, QStringList{"a2|s2"});
  EXPECT_EQ(store.reads, reads + 1);
  const auto& loaded = std::get<AdditionalDuesOverviewLoaded>(screen->cubit().state());
  EXPECT_EQ(loaded.filter, AdditionalDuesOverviewFilter::all);
  EXPECT_EQ(screen->searchField()->text(), "s2");  // kept, applies at its next change
  store.failReads = true;
  // A failed load replaces the rows on show with the error mode, even though the load before it
  // worked.
  screen->cubit().load();
  EXPECT_EQ(screen->mode(), u"error");
}

TEST_F(AdditionalDuesHistoryScreenTest, LooksInBothLanguages) {
  students.cubit->loadStudents();
  for (const bool english : {false, true}) {
    // The language is set before the screen is built, and the screen is deleted at the end of the
    // pass, so each picture comes from a screen made in its own language.
    uikit::useTheme(english, false);
    auto* screen = open(students.cubit.get());
    screen->findChild<QAbstractButton*>("additional-dues-history-filter-toggle")->click();
    settle();
    const QString name = QStringLiteral("additional_dues_history_%1.png").arg(english ? "en" : "ar");
    ASSERT_TRUE(testing::renderToPng(*screen, testing::screenshotPath(name), QSize(460, 520)));
    delete screen;
  }
}

// A row's name starts at the card's start edge and its amount ends at the
// card's end edge, in both languages (the amount on the left in Arabic).
class AdditionalDuesHistoryListTest : public uikit::UiKitTest {};

TEST_F(AdditionalDuesHistoryListTest, NameAtTheStartEdgeAndAmountAtTheEndEdge) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    // The model is given a raw pointer into this vector, so the vector goes along as the owner and
    // must not grow while the row is in use.
    auto owner = std::make_shared<std::vector<StudentAdditionalDueView>>(1);
    StudentAdditionalDueView& due = owner->front();
    due.assignment.id = QStringLiteral("a1");
    due.assignment.studentId = QStringLiteral("s1");
    due.assignment.issue.nameSnapshot = english ? QStringLiteral("Book") : QStringLiteral("كتاب");
    // A short amount under a wider badge: the amount's own box is wider than it.
    due.assignment.obligation.originalAmount = 5;
    due.balance.status = PaymentStatus::credit;
    AdditionalDuesHistoryModel model(
        [english](const QString&) { return english ? QStringLiteral("Ali Hassan") : QStringLiteral("علي حسن"); });
    model.setRows(owner, {&owner->front()});
    QListView* list = place(makeAdditionalDuesHistoryList(&model, {}, nullptr));
    list->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    settle();
    const QImage image = testing::renderAsOnScreen(*list->viewport());
    image.save(testing::screenshotPath(QStringLiteral("additional_dues_history_row_%1.png").arg(english ? "en" : "ar")));
    // Takes the margins off the row to get the card, in the same viewport coordinates as the
    // image. A row spanning x 0 to 459 gives a card from 16 to 443 with its middle at 229.
    const QRect card = list->visualRect(model.index(0, 0)).adjusted(16, 0, -16, -8);
    const int middle = card.center().x();
    // These one-pixel-high rectangles just carry a horizontal range. With the card at 16 to 443,
    // the left half is 16 to 228 and the right half 229 to 443; the extra 1 is there because
    // right() is the last pixel inside. Arabic swaps the halves.
    const QRect startHalf = english ? QRect(card.left(), 0, middle - card.left(), 1)
                                    : QRect(middle, 0, card.right() - middle + 1, 1);
    const QRect endHalf = english ? QRect(middle, 0, card.right() - middle + 1, 1)
                                  : QRect(card.left(), 0, middle - card.left(), 1);
    const QRect nameBox(startHalf.left(), card.top() + 10, startHalf.width(), 24);
    // Below the badge, which reaches into the amount's line.
    const QRect amountBox(endHalf.left(), card.top() + 44, endHalf.width(), 14);
    const int nameGap = testing::inkGapFromStart(image, nameBox, !english);
    const int amountGap = testing::inkGapFromEnd(image, amountBox, !english);
    const char* language = english ? "en" : "ar";
    EXPECT_GE(nameGap, 0) << language;
    // Up to four pixels are allowed between the edge and the first ink, while the check above
    // rules out a negative gap.
    EXPECT_LE(nameGap, 4) << language << ": the name starts " << nameGap << " px from the start edge";
    EXPECT_GE(amountGap, 0) << language;
    EXPECT_LE(amountGap, 4) << language << ": the amount ends " << amountGap << " px from the end edge";
    // Deleted while the model on the stack is still alive, as the model goes at the end of this
    // pass.
    delete list;
  }
}

}  // namespace
}  // namespace quorvi
