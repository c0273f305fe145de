#include "base/text_encoding.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include <strings.h>

#include "base/messages.hpp"
#include "base/text_buffer.hpp"

namespace {

// A single byte of any code page decodes to at most three UTF-8 bytes, and a
// multi-byte character never grows more than that; the buffer still grows
// on demand should a converter produce more.
constexpr std::size_t kUtf8BytesPerInputByte = 3;

bool is_continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// What a first byte says of its UTF-8 sequence: its length (0: it starts
// none) and the bounds of the second byte, which rule out overlong forms,
// surrogates and code points past U+10FFFF.
struct Utf8Lead {
  std::size_t length;
  unsigned char low;
  unsigned char high;
};

Utf8Lead utf8_lead(unsigned char lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead >= 0xE0 && lead <= 0xEF)
    return {3, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
            static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
  if (lead >= 0xF0 && lead <= 0xF4)
    return {4, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
            static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
  return {0, 0, 0};
}

constexpr std::size_t kWordBytes = sizeof(std::uint64_t);

bool is_ascii_word(const unsigned char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, kWordBytes);
  return (word & 0x8080808080808080u) == 0;
}

// Length of the well-formed sequence that starts at text[0], or 0.
std::size_t utf8_sequence_length(const unsigned char* text, std::size_t left) {
  const Utf8Lead lead = utf8_lead(text[0]);
  if (lead.length <= 1) return lead.length;
  if (left < lead.length || text[1] < lead.low || text[1] > lead.high) return 0;
  for (std::size_t i = 2; i < lead.length; ++i)
    if (!is_continuation(text[i])) return 0;
  return lead.length;
}

// Where the last character of a UTF-8 text starts when the text ends inside
// it; `length` when it does not.
std::size_t utf8_cut_start(const unsigned char* text, std::size_t length) {
  std::size_t start = length;
  while (start > 0 && length - start < 3 && is_continuation(text[start - 1])) --start;
  if (start == 0) return length;
  const std::size_t lead_at = start - 1;
  const Utf8Lead lead = utf8_lead(text[lead_at]);
  const std::size_t present = length - lead_at;
  if (lead.length <= present) return length;  // whole, or no lead at all
  if (present >= 2 && (text[lead_at + 1] < lead.low || text[lead_at + 1] > lead.high))
    return length;
  return lead_at;
}

// The double-byte code pages: a byte in a lead range starts a character of
// two bytes.
struct DoubleByteCodePage {
  const char* iconv_name;
  unsigned char lead_ranges[2][2];  // [low, high], an unused range {0, 0}
};

constexpr DoubleByteCodePage kDoubleByteCodePages[] = {
    {"CP932", {{0x81, 0x9F}, {0xE0, 0xFC}}},
    {"CP936", {{0x81, 0xFE}, {0, 0}}},
    {"CP949", {{0x81, 0xFE}, {0, 0}}},
    {"CP950", {{0x81, 0xFE}, {0, 0}}},
};

bool is_lead_byte(const DoubleByteCodePage& page, unsigned char byte) {
  for (const auto& range : page.lead_ranges)
    if (range[1] != 0 && byte >= range[0] && byte <= range[1]) return true;
  return false;
}

// A trail byte may lie in the lead ranges, so only a walk from the start
// tells whether the last byte begins a character.
std::size_t double_byte_cut_start(const DoubleByteCodePage& page, const unsigned char* text,
                                  std::size_t length) {
  std::size_t at = 0;
  while (at < length) {
    const std::size_t step = is_lead_byte(page, text[at]) ? 2 : 1;
    if (at + step > length) return at;
    at += step;
  }
  return length;
}

void ensure_capacity(Utf8Converter& converter, std::size_t size) {
  if (converter.buffer.size() < size) converter.buffer.resize(size);
}

// Runs iconv over the input (or, with no input, flushes the shift state),
// growing the buffer while the output does not fit. `used` counts the bytes
// written so far. Returns 0, or the errno of a byte that does not convert:
// EILSEQ for a byte without a character, EINVAL for a cut character.
int run_iconv(Utf8Converter& converter, char** in, std::size_t* in_left, std::size_t& used) {
  for (;;) {
    char* out = converter.buffer.data() + used;
    std::size_t out_left = converter.buffer.size() - 1 - used;  // room for the terminator
    const std::size_t result = iconv(converter.handle, in, in_left, &out, &out_left);
    const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
    used = static_cast<std::size_t>(out - converter.buffer.data());
    if (error != E2BIG) return error;
    ensure_capacity(converter, 2 * converter.buffer.size());
  }
}

// Writes the byte at *in as the character of its number, as ISO-8859-1
// reads it, and steps past it.
void keep_byte(Utf8Converter& converter, char** in, std::size_t* in_left, std::size_t& used) {
  const auto byte = static_cast<unsigned char>(**in);
  ensure_capacity(converter, used + 3);
  converter.buffer[used++] = static_cast<char>(0xC0 | (byte >> 6));
  converter.buffer[used++] = static_cast<char>(0x80 | (byte & 0x3F));
  ++*in;
  --*in_left;
  converter.kept = true;
}

// Converts the whole input, keeping the bytes without a character when the
// converter is told to; false on any other byte that does not convert.
bool convert_all(Utf8Converter& converter, char** in, std::size_t* in_left, std::size_t& used) {
  for (;;) {
    const int error = run_iconv(converter, in, in_left, used);
    if (error == 0) return true;
    if (error != EILSEQ || !converter.keep_unmapped_bytes) return false;
    keep_byte(converter, in, in_left, used);
  }
}

}  // namespace

bool is_ascii(const char* text, std::size_t length) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t i = 0;
  for (; length - i >= kWordBytes; i += kWordBytes)
    if (!is_ascii_word(bytes + i)) return false;
  for (; i < length; ++i)
    if (bytes[i] >= 0x80) return false;
  return true;
}

bool is_valid_utf8(const char* text, std::size_t length) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t i = 0;
  while (i < length) {
    // Most texts are mostly ASCII: eight such bytes are taken at a time.
    if (length - i >= kWordBytes && is_ascii_word(bytes + i)) {
      i += kWordBytes;
      continue;
    }
    const std::size_t step = utf8_sequence_length(bytes + i, length - i);
    if (step == 0) return false;
    i += step;
  }
  return true;
}

std::size_t length_without_cut_character(const char* text, std::size_t length,
                                         const char* code_page) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  if (strcasecmp(code_page, "UTF-8") == 0) return utf8_cut_start(bytes, length);
  for (const DoubleByteCodePage& page : kDoubleByteCodePages)
    if (strcasecmp(code_page, page.iconv_name) == 0)
      return double_byte_cut_start(page, bytes, length);
  return length;
}

std::size_t utf8_character_count(const char* text, std::size_t length) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < length; ++i)
    if (!is_continuation(static_cast<unsigned char>(text[i]))) ++count;
  return count;
}

bool open_utf8_converter(Utf8Converter& converter, const char* code_page) {
  close_utf8_converter(converter);
  if (strcasecmp(code_page, "UTF-8") == 0) return true;
  converter.handle = iconv_open("UTF-8", code_page);
  return converter.handle != kNoConversion;
}

void close_utf8_converter(Utf8Converter& converter) {
  if (converter.handle != kNoConversion) iconv_close(converter.handle);
  converter.handle = kNoConversion;
}

bool convert_to_utf8(Utf8Converter& converter, const char* text, std::size_t length) {
  converter.length = 0;
  converter.kept = false;
  if (converter.handle == kNoConversion) {
    ensure_capacity(converter, length + 1);
    converter.buffer[0] = '\0';
    if (!is_valid_utf8(text, length)) return false;
    std::memcpy(converter.buffer.data(), text, length);
    converter.buffer[length] = '\0';
    converter.length = length;
    return true;
  }
  ensure_capacity(converter, kUtf8BytesPerInputByte * length + 16);
  iconv(converter.handle, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  char* in = const_cast<char*>(text);  // iconv's signature; the input is only read
  std::size_t in_left = length;
  std::size_t used = 0;
  const bool converted = convert_all(converter, &in, &in_left, used) &&
                         run_iconv(converter, nullptr, nullptr, used) == 0;
  converter.buffer[converted ? used : 0] = '\0';
  if (converted) converter.length = used;
  return converted;
}

std::string shown_text(std::string_view text, const char* code_page) {
  Utf8Converter converter;
  const bool converted = open_utf8_converter(converter, code_page) &&
                         convert_to_utf8(converter, text.data(), text.size());
  const std::string_view utf8 =
      converted ? std::string_view(converter.buffer.data(), converter.length) : text;
  std::string shown;
  for (const char byte : utf8) {
    const auto value = static_cast<unsigned char>(byte);
    const bool readable = value >= 0x20 && value != 0x7F && (converted || value < 0x80);
    shown += readable ? std::string(1, byte) : std::string(shown_byte(value).text);
  }
  close_utf8_converter(converter);
  return shown;
}
