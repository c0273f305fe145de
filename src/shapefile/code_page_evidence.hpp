// Evidence of which single-byte code page a table's texts are written in,
// when neither the .cpg file nor the language driver says so: each text
// with bytes above 127 is decoded in every candidate page and weighed by
// how plausible the decoded words are.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

// The candidate code pages, in the order that breaks a tie: Windows-1252
// first, as for a table that gives no evidence at all.
inline constexpr const char* kCandidateCodePages[] = {
    "CP1252", "ISO-8859-1", "ISO-8859-15", "CP850", "CP437",  "CP1250",     "ISO-8859-2",
    "CP852",  "CP1251",     "KOI8-R",      "CP866", "CP1253", "ISO-8859-7", "CP737",
};
inline constexpr std::size_t kCandidateCount = std::size(kCandidateCodePages);

struct CodePageEvidence {
  std::array<std::int64_t, kCandidateCount> score{};  // for minus against, per candidate
  std::array<int, kCandidateCount> ruled_out_by{};    // the first byte it has no character for, 0
  std::bitset<128> bytes_seen;                        // the high bytes weighed, less 128
  std::int64_t texts = 0;                             // texts weighed: those with a high byte
};

// Adds the evidence of one text, which holds at least one byte above 127.
void weigh_text(CodePageEvidence& evidence, const unsigned char* text, std::size_t length);

// The candidate the evidence favours (a tie goes to the earlier one), an
// index into kCandidateCodePages. ISO-8859-1 has a character for every
// byte, so some candidate is never ruled out.
std::size_t best_candidate(const CodePageEvidence& evidence);

// The best candidate after `chosen` that reads some byte weighed as another
// character, for the user who wants another reading; `chosen` when none does.
std::size_t runner_up(const CodePageEvidence& evidence, std::size_t chosen);
