/*
 * Checks the cubit behind the due types list without any widgets: loading, writing, and the states
 * it passes through. A successful write reloads the list by itself, using the last includeInactive
 * choice, so the tests read the names straight after it. Calls take effect before they return, and
 * no event loop is run.
 */
#include "features/finance/presentation/bloc/additional_due_types/additional_due_types_cubit.h"

#include "additional_due_types_fakes.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::savedDueType;

class AdditionalDueTypesCubitTest : public ::testing::Test {
protected:
  std::shared_ptr<testing::InMemoryAdditionalDueTypes> repo = std::make_shared<testing::InMemoryAdditionalDueTypes>();
  AdditionalDueTypesCubit cubit{repo};

  // Gives an empty list for every state other than loaded, so an empty result alone does not tell
  // an error from a repository without types.
  std::vector<QString> loadedNames() const {
    std::vector<QString> out;
    if (const auto* loaded = std::get_if<AdditionalDueTypesLoaded>(&cubit.state())) {
      for (const auto& t : loaded->types) out.push_back(t.name);
    }
    return out;
  }
};

TEST_F(AdditionalDueTypesCubitTest, CreateGivesTrueAndTheNewTypeShowsInNameOrder) {
  repo->types = {savedDueType("t1", "Exam fee", 100)};
  cubit.load();
  std::vector<AdditionalDueTypesState> seen;
  // Listening starts after the first load, so the first state recorded belongs to createType and
  // must be the loading one.
  auto sub = cubit.listen([&](const AdditionalDueTypesState& s) { seen.push_back(s); });
  EXPECT_TRUE(cubit.createType(savedDueType("t2", "Books", 200)));
  EXPECT_EQ(loadedNames(), (std::vector<QString>{"Books", "Exam fee"}));
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(std::holds_alternative<AdditionalDueTypesLoading>(seen.front()));
}

TEST_F(AdditionalDueTypesCubitTest, AUsedTypeIsKeptAndAnUnusedOneRemoved) {
  repo->types = {savedDueType("used", "Books", 200), savedDueType("free", "Trip", 50)};
  // The fake refuses to delete ids in this set, which stands for types that are already in use.
  repo->used = {"used"};
  cubit.load();
  EXPECT_FALSE(cubit.deleteIfUnused("used"));
  EXPECT_TRUE(cubit.deleteIfUnused("free"));
  EXPECT_EQ(loadedNames(), (std::vector<QString>{"Books"}));
}

TEST_F(AdditionalDueTypesCubitTest, AWriteReloadsWithTheLastIncludeInactiveChoice) {
  repo->types = {savedDueType("t1", "Books", 200), savedDueType("t2", "Trip", 50)};
  cubit.load(true);
  EXPECT_TRUE(cubit.setActive("t1", false));
  EXPECT_TRUE(cubit.includeInactive());
  // One read from load(true) and one from the reload after setActive. A reload that forgot the
  // choice would show up in activeReads instead.
  EXPECT_EQ(repo->allReads, 2);
  EXPECT_EQ(repo->activeReads, 0);
  EXPECT_EQ(loadedNames(), (std::vector<QString>{"Books", "Trip"}));
  // Calling load() without an argument goes back to active types, and "Books" was switched off
  // above, so "Trip" alone remains.
  cubit.load();
  EXPECT_EQ(loadedNames(), (std::vector<QString>{"Trip"}));
}

TEST_F(AdditionalDueTypesCubitTest, AFailedWriteGivesFalseAndTheErrorState) {
  repo->failWrites = true;
  EXPECT_FALSE(cubit.createType(savedDueType("t1", "Books", 200)));
  // The failure's message reaches the error state unchanged at this level.
  EXPECT_EQ(cubit.state(), AdditionalDueTypesState(AdditionalDueTypesError{"disk full"}));
}

TEST_F(AdditionalDueTypesCubitTest, NothingChangesAfterClose) {
  cubit.close();
  cubit.load();
  EXPECT_TRUE(std::holds_alternative<AdditionalDueTypesInitial>(cubit.state()));
  // The state alone could hide a read whose result was thrown away; the counter shows that load()
  // never reached the repository.
  EXPECT_EQ(repo->activeReads, 0);
}

}  // namespace
}  // namespace quorvi
