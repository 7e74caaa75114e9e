// The game's own content, as shipped: any problem in any file under content/ fails here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameSettings.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace contenttest {
namespace {

TEST(AllContent, LoadsWithoutAnyProblem) {
  ContentFixture content;
  engine::LogCapture quiet;
  content.db.LoadDirectory(settings::kContentDir);
  EXPECT_THAT(content.db.errors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace contenttest
