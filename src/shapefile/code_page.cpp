#include "shapefile/code_page.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/messages.hpp"
#include "base/text_buffer.hpp"
#include "base/text_encoding.hpp"
#include "shapefile/code_page_evidence.hpp"
#include "shapefile/dbf_table.hpp"

namespace {

struct NamedCodePage {
  const char* name;        // upper case, without blanks, hyphens or underscores
  const char* iconv_name;  // the C library's name
};

// Names that .cpg files carry other than a code page number.
constexpr NamedCodePage kCpgNames[] = {
    {"UTF8", "UTF-8"},   {"OEM", "CP437"},         {"SJIS", "CP932"}, {"SHIFTJIS", "CP932"},
    {"GBK", "CP936"},    {"GB2312", "CP936"},      {"BIG5", "CP950"}, {"KOI8R", "KOI8-R"},
    {"KOI8U", "KOI8-U"}, {"LATIN1", "ISO-8859-1"},
};

// Words that may stand before a code page number: "CP1252", "ANSI 1252",
// "windows-1252", "OEM 850", "IBM437".
constexpr const char* kNumberPrefixes[] = {"CP", "ANSI", "WINDOWS", "OEM", "IBM", "MS"};

// Prefixes of the ISO 8859 parts: "ISO-8859-1", "ISO_8859-15", "88591", "8859_1".
constexpr const char* kIsoPrefixes[] = {"ISO8859", "8859"};

struct NumberedCodePage {
  int number;  // the Windows code page number
  const char* iconv_name;
};

constexpr NumberedCodePage kCodePageNumbers[] = {
    {437, "CP437"},         {737, "CP737"},          {775, "CP775"},
    {850, "CP850"},         {852, "CP852"},          {855, "CP855"},
    {857, "CP857"},         {858, "CP858"},          {860, "CP860"},
    {861, "CP861"},         {862, "CP862"},          {863, "CP863"},
    {864, "CP864"},         {865, "CP865"},          {866, "CP866"},
    {869, "CP869"},         {874, "CP874"},          {932, "CP932"},
    {936, "CP936"},         {949, "CP949"},          {950, "CP950"},
    {1250, "CP1250"},       {1251, "CP1251"},        {1252, "CP1252"},
    {1253, "CP1253"},       {1254, "CP1254"},        {1255, "CP1255"},
    {1256, "CP1256"},       {1257, "CP1257"},        {1258, "CP1258"},
    {10000, "MACINTOSH"},   {10007, "MAC-CYRILLIC"}, {10029, "MAC-CENTRALEUROPE"},
    {20866, "KOI8-R"},      {21866, "KOI8-U"},       {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},   {28594, "ISO-8859-4"},
    {28595, "ISO-8859-5"},  {28596, "ISO-8859-6"},   {28597, "ISO-8859-7"},
    {28598, "ISO-8859-8"},  {28599, "ISO-8859-9"},   {28603, "ISO-8859-13"},
    {28605, "ISO-8859-15"}, {65001, "UTF-8"},
};

// The parts of ISO 8859 that exist (there is no part 12).
constexpr const char* kIsoParts[] = {
    nullptr,      "ISO-8859-1",  "ISO-8859-2",  "ISO-8859-3",  "ISO-8859-4",  "ISO-8859-5",
    "ISO-8859-6", "ISO-8859-7",  "ISO-8859-8",  "ISO-8859-9",  "ISO-8859-10", "ISO-8859-11",
    nullptr,      "ISO-8859-13", "ISO-8859-14", "ISO-8859-15", "ISO-8859-16",
};

struct LanguageDriver {
  int id;  // byte 29 of the .dbf header
  const char* iconv_name;
};

// The language driver values of dBASE and the tools that followed it. Values
// that name a code page the C library lacks (Kamenicky, Mazovia, Greek
// Macintosh) are left out, so that the texts decide. 0x57 names the
// writer's "current ANSI" code page, which is Windows-1252 for most data.
constexpr LanguageDriver kLanguageDrivers[] = {
    {0x01, "CP437"},
    {0x02, "CP850"},
    {0x03, "CP1252"},
    {0x04, "MACINTOSH"},
    {0x08, "CP865"},
    {0x09, "CP437"},
    {0x0A, "CP850"},
    {0x0B, "CP437"},
    {0x0D, "CP437"},
    {0x0E, "CP850"},
    {0x0F, "CP437"},
    {0x10, "CP850"},
    {0x11, "CP437"},
    {0x12, "CP850"},
    {0x13, "CP932"},
    {0x14, "CP850"},
    {0x15, "CP437"},
    {0x16, "CP850"},
    {0x17, "CP865"},
    {0x18, "CP437"},
    {0x19, "CP437"},
    {0x1A, "CP850"},
    {0x1B, "CP437"},
    {0x1C, "CP863"},
    {0x1D, "CP850"},
    {0x1F, "CP852"},
    {0x22, "CP852"},
    {0x23, "CP852"},
    {0x24, "CP860"},
    {0x25, "CP850"},
    {0x26, "CP866"},
    {0x37, "CP850"},
    {0x40, "CP852"},
    {0x4D, "CP936"},
    {0x4E, "CP949"},
    {0x4F, "CP950"},
    {0x50, "CP874"},
    {0x57, "CP1252"},
    {0x58, "CP1252"},
    {0x59, "CP1252"},
    {0x64, "CP852"},
    {0x65, "CP866"},
    {0x66, "CP865"},
    {0x67, "CP861"},
    {0x6A, "CP737"},
    {0x6B, "CP857"},
    {0x6C, "CP863"},
    {0x78, "CP950"},
    {0x79, "CP949"},
    {0x7A, "CP936"},
    {0x7B, "CP932"},
    {0x7C, "CP874"},
    {0x7D, "CP1255"},
    {0x7E, "CP1256"},
    {0x86, "CP737"},
    {0x87, "CP852"},
    {0x88, "CP857"},
    {0x96, "MAC-CYRILLIC"},
    {0x97, "MAC-CENTRALEUROPE"},
    {0xC8, "CP1250"},
    {0xC9, "CP1251"},
    {0xCA, "CP1254"},
    {0xCB, "CP1253"},
    {0xCC, "CP1257"},
};

constexpr std::size_t kCpgReadLimit = 256;        // longer files name no code page
constexpr std::size_t kLoggedCpgCharacters = 64;  // of a .cpg text we do not know
constexpr std::size_t kScanBufferBytes = 1 << 16;

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Upper case, without blanks, hyphens and underscores, and without the byte
// order mark that some editors put at the start.
std::string normalized_cpg_text(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string key;
  for (const char c : text) {
    if (is_blank(c) || c == '-' || c == '_') continue;
    key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return key;
}

// The number that the whole text spells in decimal digits, or -1.
int number_of(std::string_view digits) {
  if (digits.empty() || digits.size() > 6) return -1;
  int number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

const char* code_page_of_number(int number) {
  for (const NumberedCodePage& page : kCodePageNumbers)
    if (page.number == number) return page.iconv_name;
  return nullptr;
}

const char* iso_part_of(std::string_view key) {
  for (const char* prefix : kIsoPrefixes) {
    if (!key.starts_with(prefix)) continue;
    const int part = number_of(key.substr(std::strlen(prefix)));
    if (part > 0 && part < static_cast<int>(std::size(kIsoParts))) return kIsoParts[part];
    return nullptr;
  }
  return nullptr;
}

const char* numbered_code_page_of(std::string_view key) {
  if (const char* page = code_page_of_number(number_of(key))) return page;
  for (const char* prefix : kNumberPrefixes)
    if (key.starts_with(prefix))
      if (const char* page = code_page_of_number(number_of(key.substr(std::strlen(prefix)))))
        return page;
  return nullptr;
}

// The .cpg text as the log can show it: printable ASCII, the rest as '?'.
std::string printable_text(std::string_view text) {
  std::string shown;
  for (const char c : text.substr(0, kLoggedCpgCharacters))
    shown += c >= 0x20 && c < 0x7F ? c : '?';
  return shown;
}

// The code page that the .cpg file names, or nullptr after logging that it
// names none we know.
const char* code_page_of_cpg_file(InputFile& cpg) {
  char text[kCpgReadLimit];
  const std::size_t length = read_some(cpg, text, sizeof text);
  const std::string_view content(text, length);
  if (const char* page = code_page_of_cpg_text(content)) return page;
  std::string_view trimmed = content;
  while (!trimmed.empty() && is_blank(trimmed.back())) trimmed.remove_suffix(1);
  report_log("Code page file %s names no code page known here (\"%s\"); it is ignored.",
             cpg.name.c_str(), printable_text(trimmed).c_str());
  return nullptr;
}

// What the character fields of the records read so far say of their code
// page. While every text is UTF-8 only cut characters are weighed against
// the single-byte pages: a whole character of several bytes in a table of
// one of them is a rare coincidence, and weighing every such text would
// slow the scan of UTF-8 tables for nothing.
struct TextEvidence {
  bool valid = true;       // every text is UTF-8, but for a character cut at its field's end
  bool cut = false;        // some text fills its field and ends inside a character
  bool multibyte = false;  // some text has a whole character of more than one byte
  CodePageEvidence pages;  // of the texts from the first that is not UTF-8 on, and the cut ones
};

// Weighs one text as UTF-8 while the table may still be UTF-8, and against
// the single-byte pages once it cannot.
void weigh_field_text(const unsigned char* field, std::size_t width, TextEvidence& evidence) {
  const auto* text = reinterpret_cast<const char*>(field);
  const void* zero = std::memchr(field, 0, width);
  const std::size_t length =
      zero != nullptr ? static_cast<const unsigned char*>(zero) - field : width;
  if (!evidence.valid) {
    // The blanks that pad a field say nothing, and are most of many.
    std::size_t end = length;
    while (end > 0 && field[end - 1] == ' ') --end;
    if (!is_ascii(text, end)) weigh_text(evidence.pages, field, end);
    return;
  }
  const std::size_t whole = length == width && field[width - 1] >= 0x80
                                ? length_without_cut_character(text, width, "UTF-8")
                                : length;
  const bool cut = whole < length;
  evidence.cut = evidence.cut || cut;
  evidence.valid = is_valid_utf8(text, whole);
  if (cut || !evidence.valid) weigh_text(evidence.pages, field, length);
  evidence.multibyte = evidence.multibyte || (evidence.valid && !is_ascii(text, whole));
}

// Weighs the character fields of `count` whole records; each text ends at its
// first zero byte, as the load copies it.
void weigh_records(const unsigned char* records, std::size_t count, TextEvidence& evidence) {
  const DbfTable& t = dbf_table;
  const auto record_length = static_cast<std::size_t>(t.record_length);
  for (std::size_t r = 0; r < count; ++r) {
    const unsigned char* field = records + r * record_length + 1;
    for (std::int32_t i = 0; i < t.field_count; field += t.flen[i], ++i)
      if (t.ftyp[i] == 'C') weigh_field_text(field, static_cast<std::size_t>(t.flen[i]), evidence);
  }
}

bool has_character_field() {
  for (const char type : dbf_table.ftyp)
    if (type == 'C') return true;
  return false;
}

// Reads every record from the stream's position and weighs its texts; the
// stream is left where it stood. A table cut short is judged by the records
// it holds.
TextEvidence weigh_dbf_texts(InputFile& dbf) {
  const DbfTable& t = dbf_table;
  TextEvidence evidence;
  if (!has_character_field() || t.record_count <= 0) return evidence;
  // The header check guarantees that every field lies inside the record.
  const auto record_length = static_cast<std::size_t>(t.record_length);
  const std::size_t per_read = std::max<std::size_t>(1, kScanBufferBytes / record_length);
  std::vector<unsigned char> buffer(per_read * record_length);
  const long start = position_of(dbf);
  auto left = static_cast<std::size_t>(t.record_count);
  while (left > 0) {
    const std::size_t wanted = std::min(left, per_read);
    const std::size_t got = read_some(dbf, buffer.data(), wanted * record_length) / record_length;
    weigh_records(buffer.data(), got, evidence);
    if (got < wanted) break;
    left -= got;
  }
  seek_to(dbf, start);
  return evidence;
}

// A text of another code page can end in a byte that starts a UTF-8
// character ("Caf\xE9" in Windows-1252 filling its field). Cut characters
// count as UTF-8 only beside whole ones, so that such a table keeps its last
// letters.
bool texts_are_utf8(const TextEvidence& evidence) {
  return evidence.valid && (!evidence.cut || evidence.multibyte);
}

// The single-byte page that the evidence favours, logged with the scores
// that chose it.
CodePage code_page_from_evidence(const CodePageEvidence& evidence, const InputFile& dbf) {
  const std::size_t best = best_candidate(evidence);
  const std::size_t next = runner_up(evidence, best);
  TextBuffer why;
  text_format(why, "%lld text(s) with bytes above 127: %s scores %lld",
              static_cast<long long>(evidence.texts), kCandidateCodePages[best],
              static_cast<long long>(evidence.score[best]));
  if (next != best)
    text_append(why, ", %s %lld", kCandidateCodePages[next],
                static_cast<long long>(evidence.score[next]));
  if (best == 0 && next != 0 && evidence.score[next] > evidence.score[0])
    text_append(why, "; too close to leave %s", kCandidateCodePages[0]);
  if (best != 0 && next != 0) {
    if (evidence.ruled_out_by[0] != 0)
      text_append(why, "; %s ruled out by 0x%02X", kCandidateCodePages[0],
                  evidence.ruled_out_by[0]);
    else
      text_append(why, ", %s %lld", kCandidateCodePages[0],
                  static_cast<long long>(evidence.score[0]));
  }
  report_log("Code page %s from the texts of %s (%s)", kCandidateCodePages[best], dbf.name.c_str(),
             why.c_str());
  return {kCandidateCodePages[best], CodePageSource::texts, kCandidateCodePages[next]};
}

}  // namespace

const char* code_page_of_cpg_text(std::string_view text) {
  const std::string key = normalized_cpg_text(text);
  for (const NamedCodePage& page : kCpgNames)
    if (key == page.name) return page.iconv_name;
  if (const char* page = iso_part_of(key)) return page;
  return numbered_code_page_of(key);
}

const char* code_page_of_language_driver(int language_driver) {
  for (const LanguageDriver& driver : kLanguageDrivers)
    if (driver.id == language_driver) return driver.iconv_name;
  return nullptr;
}

CodePage determine_code_page(InputFile* cpg, InputFile& dbf) {
  if (cpg != nullptr)
    if (const char* page = code_page_of_cpg_file(*cpg)) {
      report_log("Code page %s from %s", page, cpg->name.c_str());
      return {page, CodePageSource::cpg_file};
    }
  const int driver = dbf_table.language_driver;
  if (const char* page = code_page_of_language_driver(driver)) {
    report_log("Code page %s from language driver 0x%02X of %s", page, driver, dbf.name.c_str());
    return {page, CodePageSource::language_driver};
  }
  if (driver != 0)
    report_log("Language driver 0x%02X of %s names no code page known here; it is ignored.", driver,
               dbf.name.c_str());
  const TextEvidence evidence = weigh_dbf_texts(dbf);
  if (!texts_are_utf8(evidence)) return code_page_from_evidence(evidence.pages, dbf);
  report_log("Code page UTF-8 from the texts of %s, which are all valid UTF-8", dbf.name.c_str());
  if (!evidence.multibyte) return {"UTF-8", CodePageSource::ascii_texts};
  return {"UTF-8", CodePageSource::texts, kCandidateCodePages[0]};
}
