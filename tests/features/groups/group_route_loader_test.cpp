/*
 * Checks how a group's route becomes a page: from a group handed over, from a read by id, or as a
 * not-found page when the read fails. Most tests inject a probe that records reads and builds a
 * plain label, so the phase, the reads and the label's text tell which path was taken. The load
 * runs from the event loop, so a test sees the loading phase before processEvents and the result
 * after it. Two tests call the default load directly, without and with a registered repository.
 */
#include "features/groups/presentation/group_route_loader.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "test_support.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"

#include "groups_cubit_test_support.h"
#include "core/di/service_locator.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// A loader with a recorded read and a builder that names the group it got.
struct LoaderProbe {
  // Ids in the order they were read; the loader writes here through a captured this, so the probe
  // must outlive its loader.
  QStringList reads;
  // The one group a read can find. Left empty, or with another id, the read fails and leads to the
  // not-found page.
  std::optional<StudentGroup> stored;

  std::unique_ptr<GroupRouteLoader> make(const QString& id, std::optional<StudentGroup> given) {
    return std::make_unique<GroupRouteLoader>(
        id, std::move(given),
        [](const StudentGroup& g, QWidget* parent) {
          auto* page = new QLabel(g.name, parent);
          page->setObjectName(QStringLiteral("group-page"));
          return page;
        },
        nullptr,
        [this](const QString& groupId) -> Result<StudentGroup> {
          reads << groupId;
          if (stored && stored->id == groupId) return *stored;
          return failed<StudentGroup>(DatabaseFailure(QStringLiteral("Failed to fetch group: none")));
        });
  }
};

class GroupRouteLoaderTest : public ::testing::Test {
protected:
  // Fonts and theme belong to the whole application, so each test starts again from the Arabic
  // light theme.
  void SetUp() override {
    AppFonts::registerBundledFonts();
    ThemeApplier::apply(*qApp, AppTheme::lightFor(QLocale(QLocale::Arabic)));
  }
};

TEST_F(GroupRouteLoaderTest, AGroupHandedOverForTheSameIdBuildsThePageWithoutARead) {
  LoaderProbe probe;
  // The id handed over equals the route's id, 7, so the group is used as it is. Nothing is stored,
  // so a read would have ended in not found.
  auto loader = probe.make(QStringLiteral("7"), StudentGroup{.id = QStringLiteral("7"), .name = QStringLiteral("Given")});
  testing::processEvents();
  EXPECT_EQ(loader->phase(), GroupRouteLoader::Phase::built);
  EXPECT_EQ(qobject_cast<QLabel*>(loader->page())->text(), QStringLiteral("Given"));
  EXPECT_TRUE(probe.reads.isEmpty());
}

TEST_F(GroupRouteLoaderTest, AnotherGroupOrNoneLoadsTheGroupOfThePathFirst) {
  LoaderProbe probe;
  probe.stored = StudentGroup{.id = QStringLiteral("7"), .name = QStringLiteral("Stored")};
  // Two ways to need a read for route 7: no group at all, and a group with id 8, which must not be
  // shown in its place.
  for (const std::optional<StudentGroup>& given :
       {std::optional<StudentGroup>{}, std::optional<StudentGroup>{StudentGroup{.id = QStringLiteral("8"), .name = QStringLiteral("Other")}}}) {
    // The probe serves both rounds, so the first round's read is removed before the second is
    // counted.
    probe.reads.clear();
    auto loader = probe.make(QStringLiteral("7"), given);
    EXPECT_EQ(loader->phase(), GroupRouteLoader::Phase::loading) << "the loading page shows first";
    testing::processEvents();
    EXPECT_EQ(probe.reads, QStringList{QStringLiteral("7")});
    ASSERT_EQ(loader->phase(), GroupRouteLoader::Phase::built);
    EXPECT_EQ(qobject_cast<QLabel*>(loader->page())->text(), QStringLiteral("Stored"));
  }
}

TEST_F(GroupRouteLoaderTest, AMissingGroupShowsItsNotFoundPageNeverAnEmptyForm) {
  LoaderProbe probe;
  // Nothing is stored, so the read of 99 fails.
  auto loader = probe.make(QStringLiteral("99"), std::nullopt);
  loader->resize(800, 500);
  testing::processEvents();
  EXPECT_EQ(loader->phase(), GroupRouteLoader::Phase::notFound);
  EXPECT_EQ(loader->page(), nullptr);
  auto* text = loader->findChild<QLabel*>(QStringLiteral("GroupNotFoundText"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), QStringLiteral("المجموعة غير موجودة"));
  EXPECT_EQ(loader->findChild<QLabel*>(QStringLiteral("group-page")), nullptr);
}

TEST_F(GroupRouteLoaderTest, WithoutAGroupsRepositoryTheGroupIsNotFound) {
  // A missing repository comes back as a failed result that the loader can show, not as an
  // exception.
  EXPECT_FALSE(GroupRouteLoader::loadFromRepository(QStringLiteral("7")).has_value());
}

TEST_F(GroupRouteLoaderTest, TheDefaultLoadReadsByIdThroughTheAccountsGroupsRepository) {
  QStringList calls;
  auto repository = std::make_shared<testing::RecordingGroupsRepository>(calls);
  repository->groups = {StudentGroup{.id = QStringLiteral("7"), .name = QStringLiteral("Stored"), .studentCount = 3}};
  // The repository is registered in a scope of its own, which is popped before the assertions: a
  // failing ASSERT returns at once and would otherwise leave the scope to later tests.
  sl().pushNewScope(QStringLiteral("group-route-test"));
  sl().registerSingleton<GroupsRepository>(repository);
  const Result<StudentGroup> found = GroupRouteLoader::loadFromRepository(QStringLiteral("7"));
  const Result<StudentGroup> missing = GroupRouteLoader::loadFromRepository(QStringLiteral("8"));
  (void)sl().popScope();
  ASSERT_TRUE(found.has_value());
  // The count of 3 is set only on the stored group, so it shows that the repository's record came
  // through.
  EXPECT_EQ(found->studentCount, 3);
  EXPECT_FALSE(missing.has_value());
  // One lookup by id for each load, including the one that finds nothing.
  EXPECT_EQ(calls, (QStringList{QStringLiteral("getGroupById(7)"), QStringLiteral("getGroupById(8)")}));
}

// The not-found page's text keeps the theme's font and colour, and its back
// arrow points against the reading direction, across a language and theme
// switch while it shows. The text is the same in both languages.
TEST_F(GroupRouteLoaderTest, TheNotFoundPageFollowsALanguageAndThemeSwitchWhileShown) {
  int backs = 0;
  GroupRouteLoader loader(
      QStringLiteral("99"), std::nullopt, [](const StudentGroup&, QWidget*) -> QWidget* { return nullptr; }, nullptr,
      [](const QString&) -> Result<StudentGroup> { return failed<StudentGroup>(DatabaseFailure(QStringLiteral("none"))); },
      [&backs] { ++backs; });
  // Lets the widget count as shown, with its layout and events, without a window on the screen.
  loader.setAttribute(Qt::WA_DontShowOnScreen);
  loader.resize(800, 500);
  static_cast<QWidget&>(loader).show();
  testing::processEvents();
  ASSERT_EQ(loader.phase(), GroupRouteLoader::Phase::notFound);
  auto* text = loader.findChild<QLabel*>(QStringLiteral("GroupNotFoundText"));
  auto* back = loader.findChild<QToolButton*>(QStringLiteral("GroupNotFoundBack"));
  ASSERT_NE(text, nullptr);
  ASSERT_NE(back, nullptr);
  // The lambda runs at each stage of the switches, and its label goes into the failure messages to
  // name the stage.
  uikit::acrossLanguageAndThemeSwitches(loader, QStringLiteral("group_not_found_switch"), [&](const char* when) {
    // Fetched anew at each stage, since the current theme changes between them.
    const AppTheme& t = AppTheme::current();
    EXPECT_EQ(text->text(), QStringLiteral("المجموعة غير موجودة")) << when;
    EXPECT_EQ(text->font().families(), t.textTheme.bodyLarge.font().families()) << when;
    EXPECT_EQ(text->palette().color(QPalette::WindowText), t.scheme.onSurface) << when;
    const bool english = localeNotifier().value().language() == QLocale::English;
    // Back points to where reading starts: left in English, right in Arabic.
    EXPECT_EQ(back->arrowType(), english ? Qt::LeftArrow : Qt::RightArrow) << when;
  });
  // Pressed after the switches, so the button must still be connected to its callback, and one
  // press must call it once.
  back->click();
  EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace quorvi
