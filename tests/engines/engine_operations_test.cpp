#include <gtest/gtest.h>

#include <cstring>

#include "sqlclient/connect_target.hpp"
#include "support/recording_engine.hpp"

namespace {

// An engine instance is a name and function pointers, nothing else, so
// every pointer-sized word of it must be set. A compiler may let a
// designated initializer skip a member without a word, and the run would
// then crash at the first call of that operation; this holds every engine
// to the whole interface, whatever members it gains.
static_assert(sizeof(DbEngine) % sizeof(void*) == 0);

void expect_every_operation_set(const DbEngine& engine, const char* label) {
  SCOPED_TRACE(label);
  constexpr std::size_t kWords = sizeof(DbEngine) / sizeof(void*);
  for (std::size_t word = 0; word < kWords; ++word) {
    void* value = nullptr;
    std::memcpy(&value, reinterpret_cast<const char*>(&engine) + word * sizeof(void*),
                sizeof(void*));
    EXPECT_NE(value, nullptr) << "member " << word << " of " << kWords << " is not set";
  }
}

TEST(EngineOperations, EveryEngineSetsEveryOperation) {
  ASSERT_FALSE(registered_engines().empty());
  for (const DbEngine* engine : registered_engines()) {
    expect_every_operation_set(*engine, engine->name);
  }
  expect_every_operation_set(recording_engine, "recording engine");
}

}  // namespace
