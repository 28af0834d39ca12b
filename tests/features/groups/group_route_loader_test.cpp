#include "features/groups/presentation/group_route_loader.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "test_support.h"

#include "groups_cubit_test_support.h"
#include "core/di/service_locator.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// A loader with a recorded read and a builder that names the group it got.
struct LoaderProbe {
  QStringList reads;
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
  void SetUp() override {
    AppFonts::registerBundledFonts();
    ThemeApplier::apply(*qApp, AppTheme::lightFor(QLocale(QLocale::Arabic)));
  }
};

TEST_F(GroupRouteLoaderTest, AGroupHandedOverForTheSameIdBuildsThePageWithoutARead) {
  LoaderProbe probe;
  auto loader = probe.make(QStringLiteral("7"), StudentGroup{.id = QStringLiteral("7"), .name = QStringLiteral("Given")});
  testing::processEvents();
  EXPECT_EQ(loader->phase(), GroupRouteLoader::Phase::built);
  EXPECT_EQ(qobject_cast<QLabel*>(loader->page())->text(), QStringLiteral("Given"));
  EXPECT_TRUE(probe.reads.isEmpty());
}

TEST_F(GroupRouteLoaderTest, AnotherGroupOrNoneLoadsTheGroupOfThePathFirst) {
  LoaderProbe probe;
  probe.stored = StudentGroup{.id = QStringLiteral("7"), .name = QStringLiteral("Stored")};
  for (const std::optional<StudentGroup>& given :
       {std::optional<StudentGroup>{}, std::optional<StudentGroup>{StudentGroup{.id = QStringLiteral("8"), .name = QStringLiteral("Other")}}}) {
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
  EXPECT_FALSE(GroupRouteLoader::loadFromRepository(QStringLiteral("7")).has_value());
}

TEST_F(GroupRouteLoaderTest, TheDefaultLoadReadsByIdThroughTheAccountsGroupsRepository) {
  QStringList calls;
  auto repository = std::make_shared<testing::RecordingGroupsRepository>(calls);
  repository->groups = {StudentGroup{.id = QStringLiteral("7"), .name = QStringLiteral("Stored"), .studentCount = 3}};
  sl().pushNewScope(QStringLiteral("group-route-test"));
  sl().registerSingleton<GroupsRepository>(repository);
  const Result<StudentGroup> found = GroupRouteLoader::loadFromRepository(QStringLiteral("7"));
  const Result<StudentGroup> missing = GroupRouteLoader::loadFromRepository(QStringLiteral("8"));
  (void)sl().popScope();
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->studentCount, 3);
  EXPECT_FALSE(missing.has_value());
  EXPECT_EQ(calls, (QStringList{QStringLiteral("getGroupById(7)"), QStringLiteral("getGroupById(8)")}));
}

}  // namespace
}  // namespace quorvi
