// Weighing the texts of a table that names no code page against the
// candidate pages: the start-up scan's work per text with a byte above 127,
// for words that a table repeats and for words it never repeats.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "shapefile/code_page_evidence.hpp"

namespace {

// "Zürich Straße 1234" in CP850, as a street table holds it.
constexpr char kText[] =
    "Z\x81rich Stra\xE1"
    "e 1234";

void BM_weigh_repeated_words(benchmark::State& state) {
  CodePageEvidence evidence;
  const auto* text = reinterpret_cast<const unsigned char*>(kText);
  for (auto _ : state) {
    weigh_text(evidence, text, sizeof kText - 1);
    benchmark::DoNotOptimize(evidence);
  }
}
BENCHMARK(BM_weigh_repeated_words);

// Texts whose accented words all differ, so that no word is read only once.
std::vector<std::string> distinct_texts() {
  std::vector<std::string> texts;
  for (int i = 0; i < 1 << 16; ++i) {
    std::string word = "Z\x81r";
    for (int n = i; n > 0; n /= 26) word += static_cast<char>('a' + n % 26);
    texts.push_back(word + " G\x94teborg" + std::to_string(i % 7) + "x");
  }
  return texts;
}

void BM_weigh_distinct_words(benchmark::State& state) {
  const std::vector<std::string> texts = distinct_texts();
  CodePageEvidence evidence;
  std::size_t next = 0;
  for (auto _ : state) {
    const std::string& text = texts[next++ % texts.size()];
    weigh_text(evidence, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    benchmark::DoNotOptimize(evidence);
  }
}
BENCHMARK(BM_weigh_distinct_words);

}  // namespace
