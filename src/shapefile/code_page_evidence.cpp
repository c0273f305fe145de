#include "shapefile/code_page_evidence.hpp"

#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/messages.hpp"

namespace {

// What a byte decodes to, as far as plausibility goes.
enum class Kind : std::uint8_t {
  other,      // a digit, blank or ASCII punctuation: ends a word, says nothing
  letter,     // part of a word
  symbol,     // a sign that may stand beside a word but not inside one
  odd,        // a box-drawing piece or a control: no text of a place holds one
  undefined,  // no character in the code page
};

enum class Script : std::uint8_t { none, latin, cyrillic, greek };
enum class Case : std::uint8_t { none, upper, lower };

struct CharClass {
  Kind kind = Kind::other;
  Script script = Script::none;
  Case letter_case = Case::none;
  bool vowel = false;           // of a Cyrillic or Greek letter
  bool final_sigma = false;     // a letter that only ends a word
  std::uint32_t languages = 0;  // of an accented Latin letter: a bit per language that writes it
};

// How the letters of a range come in cases: all one, or in pairs of an
// upper-case letter and its lower-case one, the upper at an even or an odd
// code point.
enum class Cases : std::uint8_t { none, upper, lower, even_upper, odd_upper };

struct CodePointRange {
  char32_t first;
  char32_t last;
  Kind kind;
  Script script;
  Cases cases;
};

// The characters that the candidate pages hold above 127; anything else
// there is a symbol. The ordinal indicators are letters, for the "Nº" and
// "1ª" of Spanish, Portuguese, Italian and Catalan; the acute accent and the
// typographic quotes join words as the ASCII apostrophe does, which they
// often stand for ("D´AREIA"). A no-break space and a soft hyphen are blanks.
constexpr CodePointRange kCodePointRanges[] = {
    {0x0080, 0x009F, Kind::odd, Script::none, Cases::none},
    {0x00A0, 0x00A0, Kind::other, Script::none, Cases::none},
    {0x00AA, 0x00AA, Kind::letter, Script::latin, Cases::none},
    {0x00AD, 0x00AD, Kind::other, Script::none, Cases::none},
    {0x00BA, 0x00BA, Kind::letter, Script::latin, Cases::none},
    {0x00C0, 0x00D6, Kind::letter, Script::latin, Cases::upper},
    {0x00D8, 0x00DE, Kind::letter, Script::latin, Cases::upper},
    {0x00DF, 0x00DF, Kind::letter, Script::latin, Cases::none},
    {0x00E0, 0x00F6, Kind::letter, Script::latin, Cases::lower},
    {0x00F8, 0x00FF, Kind::letter, Script::latin, Cases::lower},
    {0x0100, 0x0137, Kind::letter, Script::latin, Cases::even_upper},
    {0x0138, 0x0138, Kind::letter, Script::latin, Cases::none},
    {0x0139, 0x0148, Kind::letter, Script::latin, Cases::odd_upper},
    {0x0149, 0x0149, Kind::letter, Script::latin, Cases::none},
    {0x014A, 0x0177, Kind::letter, Script::latin, Cases::even_upper},
    {0x0178, 0x0178, Kind::letter, Script::latin, Cases::upper},
    {0x0179, 0x017E, Kind::letter, Script::latin, Cases::odd_upper},
    {0x017F, 0x017F, Kind::letter, Script::latin, Cases::lower},
    {0x0386, 0x0386, Kind::letter, Script::greek, Cases::upper},
    {0x0388, 0x038F, Kind::letter, Script::greek, Cases::upper},
    {0x0390, 0x0390, Kind::letter, Script::greek, Cases::lower},
    {0x0391, 0x03AB, Kind::letter, Script::greek, Cases::upper},
    {0x03AC, 0x03CE, Kind::letter, Script::greek, Cases::lower},
    {0x0400, 0x042F, Kind::letter, Script::cyrillic, Cases::upper},
    {0x0430, 0x045F, Kind::letter, Script::cyrillic, Cases::lower},
    {0x0490, 0x0491, Kind::letter, Script::cyrillic, Cases::even_upper},
    {0x00B4, 0x00B4, Kind::other, Script::none, Cases::none},
    {0x2018, 0x2019, Kind::other, Script::none, Cases::none},
    {0x2500, 0x25FF, Kind::odd, Script::none, Cases::none},
};

Case case_in(Cases cases, char32_t code_point) {
  switch (cases) {
    case Cases::upper:
      return Case::upper;
    case Cases::lower:
      return Case::lower;
    case Cases::even_upper:
      return code_point % 2 == 0 ? Case::upper : Case::lower;
    case Cases::odd_upper:
      return code_point % 2 == 1 ? Case::upper : Case::lower;
    case Cases::none:
      break;
  }
  return Case::none;
}

// The vowels of the Cyrillic and Greek letters, both cases. Their share of a
// word tells text from a reading in the wrong page of the same script, which
// keeps to the script's letters and cases but loses its vowels.
constexpr char32_t kVowels[] = {
    U'а', U'е', U'ё', U'и', U'о', U'у', U'ы', U'э', U'ю', U'я', U'і', U'ї', U'є', U'А', U'Е',
    U'Ё', U'И', U'О', U'У', U'Ы', U'Э', U'Ю', U'Я', U'І', U'Ї', U'Є', U'α', U'ε', U'η', U'ι',
    U'ο', U'υ', U'ω', U'ά', U'έ', U'ή', U'ί', U'ό', U'ύ', U'ώ', U'ϊ', U'ϋ', U'ΐ', U'ΰ', U'Α',
    U'Ε', U'Η', U'Ι', U'Ο', U'Υ', U'Ω', U'Ά', U'Έ', U'Ή', U'Ί', U'Ό', U'Ύ', U'Ώ', U'Ϊ', U'Ϋ',
};

// The accented letters of the languages written in Latin script in the
// candidate pages, lower case. A word whose accented letters no one language
// writes together (Portuguese "Remoção" read as Windows-1250 "Remoçăo", Czech
// "Děčín" read as Windows-1252 "Dìèín") is a reading in the wrong page.
constexpr const char32_t* kLatinLanguages[] = {
    U"äöüß",               // German
    U"àâæçéèêëîïôœùûüÿ",   // French
    U"áéíñóúüªº",          // Spanish
    U"áâãàçéêíóôõúüªº",    // Portuguese
    U"àèéìòùªº",           // Italian
    U"àçéèíïòóúüªº",       // Catalan
    U"áéèëïóöü",           // Dutch
    U"æøåéó",              // Danish, Norwegian
    U"åäöé",               // Swedish
    U"äöåšž",              // Finnish
    U"áðéíóúýþæö",         // Icelandic
    U"áðíóúýæø",           // Faroese
    U"äöõüšž",             // Estonian
    U"áéíóú",              // Irish
    U"ąćęłńóśźż",          // Polish
    U"áčďéěíňóřšťúůýž",    // Czech
    U"áäčďéíĺľňóôŕšťúýž",  // Slovak
    U"áéíóöőúüű",          // Hungarian
    U"ăâîşţ",              // Romanian
    U"čćđšž",              // Croatian, Slovene, Bosnian
    U"çë",                 // Albanian
    U"çğıöşü",             // Turkish
    U"ąčęėįšųūž",          // Lithuanian
    U"āčēģīķļņšūž",        // Latvian
};

// The lower-case letter of an upper-case Latin one of the candidate pages.
char32_t lower_latin(char32_t code_point) {
  if (code_point == U'Ÿ') return U'ÿ';
  if (code_point >= 0xC0 && code_point <= 0xDE) return code_point + 0x20;
  return code_point + 1;  // Latin Extended-A keeps each pair side by side
}

std::uint32_t languages_of(char32_t letter) {
  std::uint32_t languages = 0;
  for (std::size_t i = 0; i < std::size(kLatinLanguages); ++i)
    for (const char32_t* c = kLatinLanguages[i]; *c != 0; ++c)
      if (*c == letter) languages |= 1u << i;
  return languages;
}

template <std::size_t N>
bool is_one_of(const char32_t (&set)[N], char32_t code_point) {
  return std::find(std::begin(set), std::end(set), code_point) != std::end(set);
}

CharClass class_of_code_point(char32_t code_point) {
  for (const CodePointRange& range : kCodePointRanges)
    if (code_point >= range.first && code_point <= range.last) {
      const Case letter_case = case_in(range.cases, code_point);
      const char32_t lower = letter_case == Case::upper ? lower_latin(code_point) : code_point;
      return {range.kind,         range.script,
              letter_case,        is_one_of(kVowels, code_point),
              code_point == U'ς', range.script == Script::latin ? languages_of(lower) : 0};
    }
  return {Kind::symbol, Script::none, Case::none, false, false, 0};
}

CharClass class_of_ascii(unsigned char byte) {
  if (byte >= 'A' && byte <= 'Z') return {Kind::letter, Script::latin, Case::upper};
  if (byte >= 'a' && byte <= 'z') return {Kind::letter, Script::latin, Case::lower};
  return {};
}

// The code point of one byte in the page, or -1 when the page has none.
long decoded_byte(iconv_t handle, unsigned char byte) {
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[8] = {};
  char* in_at = in;
  auto* out_at = reinterpret_cast<char*>(out);
  std::size_t in_left = 1;
  std::size_t out_left = sizeof out;
  iconv(handle, nullptr, nullptr, nullptr, nullptr);
  if (iconv(handle, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
      sizeof out - out_left != 4)
    return -1;
  return (long{out[0]} << 24) | (long{out[1]} << 16) | (long{out[2]} << 8) | long{out[3]};
}

using PageClasses = std::array<CharClass, 256>;

struct CandidateTables {
  std::array<PageClasses, kCandidateCount> classes;
  std::array<std::array<long, 128>, kCandidateCount> code_points;  // of bytes 128 to 255
};

// Built from the C library's own tables, so that the evidence reads every
// byte as the load will convert it.
CandidateTables build_tables() {
  CandidateTables tables{};
  for (std::size_t page = 0; page < kCandidateCount; ++page) {
    const iconv_t handle = iconv_open("UTF-32BE", kCandidateCodePages[page]);
    if (handle == reinterpret_cast<iconv_t>(-1))
      report_fatal("Code page %s cannot be converted by this system's C library.",
                   kCandidateCodePages[page]);
    for (int byte = 0; byte < 256; ++byte) {
      const auto b = static_cast<unsigned char>(byte);
      if (byte < 0x80) {
        tables.classes[page][b] = class_of_ascii(b);
        continue;
      }
      const long code_point = decoded_byte(handle, b);
      tables.code_points[page][b - 0x80] = code_point;
      tables.classes[page][b] = code_point < 0
                                    ? CharClass{Kind::undefined}
                                    : class_of_code_point(static_cast<char32_t>(code_point));
    }
    iconv_close(handle);
  }
  return tables;
}

const CandidateTables& candidate_tables() {
  static const CandidateTables tables = build_tables();
  return tables;
}

// Points for and against a page.
constexpr int kFor = 2;           // an accented letter of a plausible word
constexpr int kAgainst = -2;      // an accented letter of an implausible word, a sign inside a word
constexpr int kWeakAgainst = -1;  // a sign beside a word: "45°N" and "km²" stand so

// One word, a run of letters, as it grows.
// Counts fit a byte: no field is longer than 255 bytes.
struct Word {
  std::uint32_t languages = ~0u;  // that write all its accented Latin letters
  std::uint8_t letters = 0;
  std::uint8_t vowels = 0;       // Cyrillic and Greek ones
  std::uint8_t high = 0;         // letters (and odd characters) of bytes above 127
  std::uint8_t scripts = 0;      // bit per Script
  Case first_case = Case::none;  // of the first letter with a case
  bool inner_final = false;      // a letter that only ends a word, with more after it
  bool last_final = false;       // the last letter so far is one that only ends a word
  bool lower_seen = false;       // a lower-case letter after the first
  bool upper_after_lower = false;
  bool upper_after_first = false;
  bool odd = false;  // a box-drawing piece or control stands among the letters
};

void add_letter(Word& word, const CharClass& c, bool high) {
  word.inner_final = word.inner_final || (word.letters > 0 && word.last_final);
  word.last_final = c.final_sigma;
  ++word.letters;
  word.vowels += c.vowel ? 1 : 0;
  word.scripts = static_cast<std::uint8_t>(word.scripts | 1u << static_cast<unsigned>(c.script));
  if (high) {
    ++word.high;
    if (c.script == Script::latin) word.languages &= c.languages;
  }
  if (c.letter_case == Case::none) return;
  if (word.first_case == Case::none) {
    word.first_case = c.letter_case;
    return;
  }
  if (c.letter_case == Case::lower) {
    word.lower_seen = true;
  } else {
    word.upper_after_first = true;
    if (word.lower_seen || word.first_case == Case::lower) word.upper_after_lower = true;
  }
}

// A word reads as text when it keeps to one script and to one of the cases
// of a name (all lower, all upper, or a capital and lower case), and, in a
// Latin script, when some of its letters are plain: a word of accented
// letters only is another script read in a Latin page.
bool is_plausible(const Word& word) {
  if (word.odd || (word.scripts & (word.scripts - 1)) != 0 || word.inner_final) return false;
  if (word.upper_after_lower || (word.upper_after_first && word.lower_seen)) return false;
  if (word.scripts == 1u << static_cast<unsigned>(Script::latin))
    return word.high < word.letters && word.languages != 0;
  return true;
}

// A letter alone weighs nothing: it reads as some letter in most pages. A
// Latin word weighs by its accented letters, as its plain ones read alike in
// every page. A Cyrillic or Greek word is all high letters; it weighs as
// much when every other letter is a vowel, and less as vowels grow scarce.
inline int word_score(const Word& word) {
  if (word.high == 0 || (word.letters == 1 && !word.odd)) return 0;
  if (!is_plausible(word)) return static_cast<int>(word.high) * kAgainst;
  if (word.scripts == 1u << static_cast<unsigned>(Script::latin))
    return static_cast<int>(word.high) * kFor;
  return word.letters + std::min(2 * word.vowels, int{word.letters});
}

bool is_letter(const PageClasses& classes, const unsigned char* text, std::size_t length,
               std::size_t at) {
  return at < length && classes[text[at]].kind == Kind::letter;
}

int sign_score(const PageClasses& classes, const unsigned char* text, std::size_t length,
               std::size_t at) {
  const bool before = at > 0 && is_letter(classes, text, length, at - 1);
  const bool after = is_letter(classes, text, length, at + 1);
  if (before && after) return kAgainst;
  return before || after ? kWeakAgainst : 0;
}

// The text's evidence for one page; false when the page has no character
// for one of its bytes, which is then in *undefined.
bool weigh_in_page(const PageClasses& classes, const unsigned char* text, std::size_t length,
                   std::int64_t& score, int* undefined) {
  Word word;
  for (std::size_t i = 0; i < length; ++i) {
    const CharClass& c = classes[text[i]];
    if (c.kind == Kind::letter) {
      add_letter(word, c, text[i] >= 0x80);
      continue;
    }
    // An odd character belongs to the word it stands in, which it spoils,
    // so that it cannot split an implausible word into plausible ones.
    if (c.kind == Kind::odd) {
      ++word.high;
      word.odd = true;
      continue;
    }
    if (word.letters + word.high > 0) {
      score += word_score(word);
      word = Word{};
    }
    if (c.kind == Kind::undefined) {
      *undefined = text[i];
      return false;
    }
    if (c.kind == Kind::symbol) score += sign_score(classes, text, length, i);
  }
  score += word_score(word);
  return true;
}

// What one run of letters weighs in every page: a pure function of its
// bytes, so that the words a table repeats ("São", "Nº", "Straße") are read
// once.
struct RunWeight {
  std::array<std::int32_t, kCandidateCount> score{};
  std::array<std::uint8_t, kCandidateCount> undefined{};  // the byte that rules the page out, 0
};

RunWeight weight_of_run(const unsigned char* run, std::size_t length) {
  const CandidateTables& tables = candidate_tables();
  RunWeight weight;
  for (std::size_t page = 0; page < kCandidateCount; ++page) {
    std::int64_t score = 0;
    int undefined = 0;
    weigh_in_page(tables.classes[page], run, length, score, &undefined);
    weight.score[page] = static_cast<std::int32_t>(score);
    weight.undefined[page] = static_cast<std::uint8_t>(undefined);
  }
  return weight;
}

constexpr std::size_t kCachedRunBytes = 24;  // longer runs are rare, and weighed each time
constexpr std::size_t kCachedRuns = 1024;

struct CachedRun {
  std::array<unsigned char, kCachedRunBytes> bytes{};
  std::size_t length = 0;  // 0: empty
  RunWeight weight;
};

const RunWeight& cached_weight_of_run(const unsigned char* run, std::size_t length) {
  static std::vector<CachedRun> cache(kCachedRuns);
  static RunWeight uncached;
  if (length > kCachedRunBytes) return uncached = weight_of_run(run, length);
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < length; ++i) hash = (hash ^ run[i]) * 16777619u;
  CachedRun& entry = cache[hash % kCachedRuns];
  if (entry.length != length || std::memcmp(entry.bytes.data(), run, length) != 0) {
    std::memcpy(entry.bytes.data(), run, length);
    entry.length = length;
    entry.weight = weight_of_run(run, length);
  }
  return entry.weight;
}

bool is_ascii_letter(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// Only the runs of ASCII letters and high bytes that hold a high byte can
// weigh: the rest reads alike in every page, and a sign among them sees no
// letter beyond the run.
void weigh_run(CodePageEvidence& evidence, const unsigned char* run, std::size_t length) {
  const RunWeight& weight = cached_weight_of_run(run, length);
  for (std::size_t page = 0; page < kCandidateCount; ++page) {
    if (evidence.ruled_out_by[page] != 0) continue;
    evidence.score[page] += weight.score[page];
    evidence.ruled_out_by[page] = weight.undefined[page];
  }
}

}  // namespace

void weigh_text(CodePageEvidence& evidence, const unsigned char* text, std::size_t length) {
  ++evidence.texts;
  std::size_t start = 0;
  bool high = false;
  for (std::size_t i = 0; i <= length; ++i) {
    if (i < length && (text[i] >= 0x80 || is_ascii_letter(text[i]))) {
      if (text[i] >= 0x80) {
        evidence.bytes_seen.set(text[i] - 0x80);
        high = true;
      }
      continue;
    }
    if (high) weigh_run(evidence, text + start, i - start);
    start = i + 1;
    high = false;
  }
}

// Windows-1252 is the page of most tables that name none, so another page
// must read them better by more than a point in a hundred texts: a few
// texts that read better elsewhere among thousands that read alike are
// noise, not evidence.
std::size_t best_candidate(const CodePageEvidence& evidence) {
  std::size_t best = 0;
  for (std::size_t page = 1; page < kCandidateCount; ++page) {
    if (evidence.ruled_out_by[page] != 0) continue;
    if (evidence.ruled_out_by[best] != 0 || evidence.score[page] > evidence.score[best])
      best = page;
  }
  const bool near_default = evidence.ruled_out_by[0] == 0 &&
                            100 * (evidence.score[best] - evidence.score[0]) <= evidence.texts;
  return near_default ? 0 : best;
}

std::size_t runner_up(const CodePageEvidence& evidence, std::size_t chosen) {
  const CandidateTables& tables = candidate_tables();
  std::size_t next = chosen;
  for (std::size_t page = 0; page < kCandidateCount; ++page) {
    if (page == chosen || evidence.ruled_out_by[page] != 0) continue;
    bool reads_otherwise = false;
    for (std::size_t byte = 0; byte < 128 && !reads_otherwise; ++byte)
      reads_otherwise = evidence.bytes_seen[byte] &&
                        tables.code_points[page][byte] != tables.code_points[chosen][byte];
    if (reads_otherwise && (next == chosen || evidence.score[page] > evidence.score[next]))
      next = page;
  }
  return next;
}
