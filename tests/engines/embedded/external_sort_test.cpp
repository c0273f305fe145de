#include "engines/embedded/external_sort.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace embedded {

namespace {

struct Entry {
  std::uint32_t key;
  std::uint32_t order;  // where the entry came in, to tell equal keys apart
};

bool by_key(const Entry& a, const Entry& b) {
  return a.key < b.key;
}

using EntrySort = ExternalSort<Entry, bool (*)(const Entry&, const Entry&)>;

// Keys with many repeats, so that equal keys meet across runs.
std::vector<Entry> entries(std::size_t count) {
  std::mt19937 random(7);
  std::vector<Entry> made;
  for (std::size_t i = 0; i < count; ++i) {
    made.push_back({static_cast<std::uint32_t>(random() % 50), static_cast<std::uint32_t>(i)});
  }
  return made;
}

// The sorted keys, and every entry exactly once.
TEST(ExternalSortTest, DeliversEveryRecordInOrderWhetherSpilledOrNot) {
  struct Case {
    std::size_t count;
    std::size_t run_records;  // below count: the records spill to runs
  };
  for (const Case c : {Case{0, 4}, Case{1, 4}, Case{4, 4}, Case{5, 4}, Case{1000, 7}, Case{1000, 1},
                       Case{3000, 1000}}) {
    SCOPED_TRACE(testing::Message() << c.count << " records, runs of " << c.run_records);
    EntrySort sort(by_key, c.run_records);
    const std::vector<Entry> input = entries(c.count);
    for (const Entry& entry : input) ASSERT_TRUE(sort.add(entry));
    ASSERT_TRUE(sort.finish());
    std::vector<Entry> output;
    Entry entry{};
    while (sort.next(&entry)) output.push_back(entry);
    EXPECT_FALSE(sort.failed());
    ASSERT_EQ(output.size(), input.size());
    EXPECT_TRUE(std::is_sorted(output.begin(), output.end(), by_key));
    std::vector<bool> seen(input.size());
    for (const Entry& e : output) {
      EXPECT_EQ(e.key, input[e.order].key);
      EXPECT_FALSE(seen[e.order]);
      seen[e.order] = true;
    }
  }
}

}  // namespace

}  // namespace embedded
