// Type names as the game shows them: without namespaces.
#include <gtest/gtest.h>

#include "engine/core/TypeName.h"

namespace outer::inner {
struct SoundManager {};
template <class T>
struct Box {};
}  // namespace outer::inner

namespace enginetest {
namespace {
struct Local {};

TEST(TypeName, DropsNamespaces) {
  EXPECT_EQ(engine::TypeName<outer::inner::SoundManager>(), "SoundManager");
  EXPECT_EQ(engine::TypeName<Local>(), "Local");
  EXPECT_EQ(engine::TypeName<int>(), "int");
  EXPECT_EQ(engine::TypeName<outer::inner::Box<int>>(), "Box<int>");
}

}  // namespace
}  // namespace enginetest
