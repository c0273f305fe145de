#include "shapefile/code_page_evidence.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

namespace {

// The text converted by iconv from one code page to another; nullopt-like
// empty result and false when some character has no place in the target.
bool converted(const std::string& text, const char* from, const char* to, std::string* out) {
  const iconv_t handle = iconv_open(to, from);
  if (handle == reinterpret_cast<iconv_t>(-1)) return false;
  std::string result(4 * text.size() + 4, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* at = result.data();
  std::size_t out_left = result.size();
  const bool ok = iconv(handle, &in, &in_left, &at, &out_left) != static_cast<std::size_t>(-1);
  iconv_close(handle);
  result.resize(result.size() - out_left);
  *out = result;
  return ok;
}

const std::vector<std::string> kPlaces = {"Zürich", "Göteborg", "Belém",  "Córdoba", "Montréal",
                                          "Kraków", "Łódź",     "Москва", "Αθήνα",   "São Tomé"};

// The names a page can write, in its bytes.
std::vector<std::string> places_in(const char* page) {
  std::vector<std::string> texts;
  for (const std::string& place : kPlaces) {
    std::string bytes;
    if (converted(place, "UTF-8", page, &bytes)) texts.push_back(bytes);
  }
  return texts;
}

CodePageEvidence weighed(const std::vector<std::string>& texts) {
  CodePageEvidence evidence;
  for (const std::string& text : texts)
    weigh_text(evidence, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  return evidence;
}

std::string read_in(const std::vector<std::string>& texts, const char* page) {
  std::string all;
  for (const std::string& text : texts) {
    std::string utf8;
    EXPECT_TRUE(converted(text, page, "UTF-8", &utf8)) << page;
    all += (all.empty() ? "" : "|") + utf8;
  }
  return all;
}

}  // namespace

// Whatever page wins must read each candidate's names as they were written;
// where two pages read them alike, either may win.
TEST(CodePageEvidence, ReadsThePlacesOfEveryCandidateRight) {
  for (const char* page : kCandidateCodePages) {
    SCOPED_TRACE(page);
    const std::vector<std::string> texts = places_in(page);
    const CodePageEvidence evidence = weighed(texts);
    const char* chosen = kCandidateCodePages[best_candidate(evidence)];
    EXPECT_EQ(read_in(texts, chosen), read_in(texts, page)) << "chosen " << chosen;
  }
}
