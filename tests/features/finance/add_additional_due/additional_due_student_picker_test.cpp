/*
 * Opens the student picker over a students cubit that is fed by a fixed roster of three, and works
 * it by typing in the search field and clicking rows. Results are read from the picker's model,
 * which shows the rows the search leaves, and from the ids handed to onConfirm. Two further tests
 * render the picker in both languages, one of them also measuring where the search field's clear
 * button sits.
 */
#include "features/finance/presentation/widgets/add_additional_due/additional_due_student_picker.h"

#include "core/theme/app_theme.h"
#include "core/usecases/usecase.h"
#include "core/widgets/buttons/app_button.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "test_support.h"
#include "../../../core/widgets/motion/ui_kit_test_support.h"

#include <QPainterPath>
#include <QToolButton>

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

class PickerRoster final : public UseCase<std::vector<Student>, NoParams> {
public:
  // Must be set before open(), which shows the picker and lets the load run.
  bool fail = false;
  Result<std::vector<Student>> call(const NoParams&) override {
    if (fail) return failed<std::vector<Student>>(DatabaseFailure(u"disk"_s));
    std::vector<Student> out;
    // "Ali" occurs in the first two names and not in the third, so a search for it hides exactly
    // s3.
    for (const auto& [id, name] : {std::pair{u"s1"_s, u"Ali Hassan"_s}, {u"s2"_s, u"Mona Ali"_s}, {u"s3"_s, u"Omar"_s}}) {
      Student s;
      s.id = id;
      s.name = name;
      out.push_back(s);
    }
    return out;
  }
};

class AdditionalDueStudentPickerTest : public ::testing::Test {
protected:
  // The picker points to the cubit stored in the fixture, and a new call replaces that cubit. An
  // earlier picker must therefore be gone by then, which the loops ensure by keeping it local to
  // one round.
  std::unique_ptr<AdditionalDueStudentPicker> open(QStringList initial, bool single) {
    StudentsCubit::Dependencies deps;
    deps.getAllStudents = roster;
    students = std::make_unique<StudentsCubit>(std::move(deps));
    auto picker = std::make_unique<AdditionalDueStudentPicker>(students.get(), initial, single);
    picker->onConfirm = [this](const QStringList& picked) { confirmed = picked; };
    picker->resize(420, 600);
    picker->show();
    testing::processEvents();
    return picker;
  }
  static QStringList keys(const AdditionalDueStudentPicker& p) {
    QStringList out;
    for (int r = 0; r < p.model()->rowCount(); ++r)
      out.append(p.model()->index(r).data(AdditionalDueStudentPickerModel::keyRole).toString());
    return out;
  }
  static void clickRow(AdditionalDueStudentPicker& p, int row) {
    auto* list = p.findChild<QListView*>(u"student-picker-list"_s);
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(p.model()->index(row)).center());
  }
  AppButton* confirm(AdditionalDueStudentPicker& p) { return p.findChild<AppButton*>(u"student-picker-confirm-button"_s); }

  std::shared_ptr<PickerRoster> roster = std::make_shared<PickerRoster>();
  std::unique_ptr<StudentsCubit> students;
  std::optional<QStringList> confirmed;
};

TEST_F(AdditionalDueStudentPickerTest, AFailedLoadShowsOnlyTheProgressMark) {
  roster->fail = true;
  auto picker = open({}, false);
  EXPECT_TRUE(picker->isWaiting());
  EXPECT_EQ(picker->model()->rowCount(), 0);
  EXPECT_FALSE(confirm(*picker)->isEnabled());
}

TEST_F(AdditionalDueStudentPickerTest, PicksHiddenByTheSearchStayPicked) {
  auto picker = open({u"s3"_s}, false);
  ASSERT_FALSE(picker->isWaiting());
  EXPECT_EQ(keys(*picker), (QStringList{u"student-picker-item-s1"_s, u"student-picker-item-s2"_s, u"student-picker-item-s3"_s}));
  // The blanks and capitals show that the search trims the text and ignores case.
  QTest::keyClicks(picker->searchField(), u"  ALI "_s);
  EXPECT_EQ(keys(*picker), (QStringList{u"student-picker-item-s1"_s, u"student-picker-item-s2"_s}));
  // Row 1 counts within the filtered rows, which makes it s2. The initial pick s3 is hidden at
  // this moment and must survive.
  clickRow(*picker, 1);
  EXPECT_EQ(picker->model()->index(1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  picker->searchField()->clear();
  QTest::mouseClick(confirm(*picker), Qt::LeftButton);
  // The ids come in the order they were picked, not in roster order.
  EXPECT_EQ(confirmed, (QStringList{u"s3"_s, u"s2"_s}));
}

TEST_F(AdditionalDueStudentPickerTest, OneStudentModeMovesTheTickAndUntickingIsOnlyForSeveral) {
  // With one student allowed, a click on another row moves the tick, and a second click on the
  // same row leaves it on. With several allowed, clicks add up and a second click removes the
  // tick, which leaves nothing picked and the confirm button off.
  struct Case {
    bool single;
    std::vector<int> clicks;
    QStringList picked;
  } cases[] = {
      {true, {0, 2}, {u"s3"_s}},
      {true, {1, 1}, {u"s2"_s}},
      {false, {0, 2}, {u"s1"_s, u"s3"_s}},
      {false, {1, 1}, {}},
  };
  for (const Case& c : cases) {
    auto picker = open({}, c.single);
    for (int row : c.clicks) clickRow(*picker, row);
    EXPECT_EQ(picker->model()->selected(), c.picked) << c.single;
    EXPECT_EQ(confirm(*picker)->isEnabled(), !c.picked.isEmpty());
  }
}

TEST_F(AdditionalDueStudentPickerTest, TheSearchFieldsClearButtonStaysInsideItsRoundedFrame) {
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    uikit::useTheme(QString::fromLatin1(lang) == u"en"_s, false);
    auto picker = open({}, false);
    picker->searchField()->setText(u"Mo"_s);
    testing::processEvents();
    QLineEdit* field = picker->searchField();
    QToolButton* clear = nullptr;
    // The line edit creates its clear button itself, so it is found as the tool button that is
    // showing once there is text.
    for (QToolButton* b : field->findChildren<QToolButton*>()) {
      if (b->isVisibleTo(field)) clear = b;
    }
    ASSERT_NE(clear, nullptr);
    // The button fades in: its fade has ended.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (const QAbstractAnimation* fade : clear->findChildren<QAbstractAnimation*>())
            if (fade->state() == QAbstractAnimation::Running) return false;
          // A button without an opacity property has nothing left to fade and counts as finished.
          const QVariant opacity = clear->property("opacity");
          return !opacity.isValid() || opacity.toReal() == 1.0;
        },
        10'000))
        << "the clear button's fade in ends";
    const QRectF box = QRectF(clear->geometry());
    // Every corner of the button inside the field's rounded frame, within
    // its border.
    const qreal radius = AppTheme::current().input.radius;
    QPainterPath frame;
    frame.addRoundedRect(QRectF(field->rect()).adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
    // A rounded rectangle is convex, so when all four corners lie inside it the whole button does.
    for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
      EXPECT_TRUE(frame.contains(corner)) << corner.x() << "," << corner.y() << " in " << field->width() << "x"
                                          << field->height();
    }
    // Leaves at least 4 pixels of the field's height free, 2 above and 2 below when the button is
    // centred.
    EXPECT_LE(box.height(), field->height() - 4);
    ASSERT_TRUE(testing::renderToPng(*picker, testing::screenshotPath(u"due_student_picker_search_%1.png"_s.arg(QString::fromLatin1(lang)))));
  }
  uikit::useTheme(true, false);
}

TEST_F(AdditionalDueStudentPickerTest, RendersInBothLanguages) {
  for (const char* lang : {"en", "ar"}) {
    uikit::useTheme(QString::fromLatin1(lang) == u"en"_s, false);
    auto picker = open({u"s2"_s}, false);
    ASSERT_TRUE(testing::renderToPng(*picker, testing::screenshotPath(u"due_student_picker_%1.png"_s.arg(QString::fromLatin1(lang)))));
  }
  // The loop ends on Arabic, so English is put back for whatever runs next.
  uikit::useTheme(true, false);
}

}  // namespace
}  // namespace quorvi
