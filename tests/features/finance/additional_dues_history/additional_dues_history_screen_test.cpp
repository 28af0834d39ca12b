#include "features/finance/presentation/pages/additional_dues_history_screen.h"

#include "core/widgets/filters/filter_choice_chip.h"
#include "features/finance/domain/usecases/get_all_additional_dues.h"
#include "features/finance/presentation/bloc/additional_dues_history/additional_dues_overview_cubit.h"
#include "features/finance/presentation/widgets/additional_dues_history/additional_dues_history_list.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "../../students/students_list/students_list_test_support.h"
#include "additional_dues_store_fake.h"

#include <QLineEdit>
#include <QAbstractButton>

namespace quorvi {
namespace {

class AdditionalDuesHistoryScreenTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    store.add("a1", "s1", "كتاب الترم", 300);
    store.pay("a1", "p1", 100);
    store.add("a2", "s2", "رحلة المتحف", 150);
    store.add("a3", "s1", "Uniform", 200, "USD");
    store.pay("a3", "p2", 200);
  }
  AdditionalDuesHistoryScreen* open(StudentsCubit* students) {
    auto cubit = std::make_unique<AdditionalDuesOverviewCubit>(std::make_shared<GetAllAdditionalDues>(store, store));
    auto* screen = place(new AdditionalDuesHistoryScreen(
        std::move(cubit), students, [this](QWidget*, const StudentAdditionalDueView& item, const QString& name) {
          opened << item.assignment.id + u'|' + name;
          return QtFuture::makeReadyFuture(detailChanged);
        }));
    settle();
    return screen;
  }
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
  screen->searchField()->setText("hass");
  EXPECT_EQ(shownIds(screen), (QStringList{"a1", "a3"}));
  screen->findChild<QAbstractButton*>("additional-dues-history-filter-toggle")->click();
  settle();
  auto chips = screen->findChildren<FilterChoiceChip*>();
  ASSERT_EQ(chips.size(), 5);
  chips[3]->click();  // paid
  settle();
  EXPECT_EQ(shownIds(screen), QStringList{"a3"});
  screen->searchField()->setText("nothing like it");
  EXPECT_EQ(screen->mode(), u"empty");
}

TEST_F(AdditionalDuesHistoryScreenTest, WithoutStudentsRowsShowIdsAndAPaymentInTheDetailReloadsFromAll) {
  auto* screen = open(nullptr);
  EXPECT_EQ(screen->model()->studentName(1), "s2");
  screen->searchField()->setText("s2");
  EXPECT_EQ(shownIds(screen), QStringList{"a2"});
  screen->cubit().setFilter(AdditionalDuesOverviewFilter::unpaid);
  detailChanged = true;
  const int reads = store.reads;
  screen->openRow(0);
  settle();
  EXPECT_EQ(opened, QStringList{"a2|s2"});
  EXPECT_EQ(store.reads, reads + 1);
  const auto& loaded = std::get<AdditionalDuesOverviewLoaded>(screen->cubit().state());
  EXPECT_EQ(loaded.filter, AdditionalDuesOverviewFilter::all);
  EXPECT_EQ(screen->searchField()->text(), "s2");  // kept, applies at its next change
  store.failReads = true;
  screen->cubit().load();
  EXPECT_EQ(screen->mode(), u"error");
}

TEST_F(AdditionalDuesHistoryScreenTest, LooksInBothLanguages) {
  students.cubit->loadStudents();
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    auto* screen = open(students.cubit.get());
    screen->findChild<QAbstractButton*>("additional-dues-history-filter-toggle")->click();
    settle();
    const QString name = QStringLiteral("additional_dues_history_%1.png").arg(english ? "en" : "ar");
    ASSERT_TRUE(testing::renderToPng(*screen, testing::screenshotPath(name), QSize(460, 520)));
    delete screen;
  }
}

}  // namespace
}  // namespace quorvi
