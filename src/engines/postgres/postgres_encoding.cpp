#include "engines/postgres/postgres_encoding.hpp"

#include <libpq-fe.h>
#include <strings.h>

#include "base/text_encoding.hpp"
#include "engines/postgres/postgres_session.hpp"
#include "sqlclient/client_code_page.hpp"

namespace postgres {

namespace {

struct ServerEncoding {
  const char* iconv_name;
  const char* postgres_name;
};

// The code pages that both the C library and PostgreSQL convert, and to the
// same characters, so that a table reads the same on either engine and in
// the tools that read the shapefile. The DOS code pages but 866, ISO-8859-11
// and the Macintosh pages have no PostgreSQL encoding; PostgreSQL's SJIS,
// UHC and BIG5 map some characters otherwise than Windows' 932, 949 and 950
// (or refuse them), so the runtime converts those pages itself.
constexpr ServerEncoding kServerEncodings[] = {
    {"UTF-8", "UTF8"},
    {"CP866", "WIN866"},
    {"CP874", "WIN874"},
    {"CP1250", "WIN1250"},
    {"CP1251", "WIN1251"},
    {"CP1252", "WIN1252"},
    {"CP1253", "WIN1253"},
    {"CP1254", "WIN1254"},
    {"CP1255", "WIN1255"},
    {"CP1256", "WIN1256"},
    {"CP1257", "WIN1257"},
    {"CP1258", "WIN1258"},
    {"CP936", "GBK"},
    {"KOI8-R", "KOI8R"},
    {"KOI8-U", "KOI8U"},
    {"ISO-8859-1", "LATIN1"},
    {"ISO-8859-2", "LATIN2"},
    {"ISO-8859-3", "LATIN3"},
    {"ISO-8859-4", "LATIN4"},
    {"ISO-8859-5", "ISO_8859_5"},
    {"ISO-8859-6", "ISO_8859_6"},
    {"ISO-8859-7", "ISO_8859_7"},
    {"ISO-8859-8", "ISO_8859_8"},
    {"ISO-8859-9", "LATIN5"},
    {"ISO-8859-10", "LATIN6"},
    {"ISO-8859-13", "LATIN7"},
    {"ISO-8859-14", "LATIN8"},
    {"ISO-8859-15", "LATIN9"},
    {"ISO-8859-16", "LATIN10"},
};

}  // namespace

const char* postgres_encoding_of(const char* iconv_name) {
  for (const ServerEncoding& encoding : kServerEncodings)
    if (strcasecmp(encoding.iconv_name, iconv_name) == 0) return encoding.postgres_name;
  return nullptr;
}

const char* pg_client_encoding() {
  if (pg_runtime_converts_texts()) return "UTF8";
  return postgres_encoding_of(sql_client_code_page());
}

// The server would refuse a byte that the runtime is to keep.
bool pg_runtime_converts_texts() {
  return postgres_encoding_of(sql_client_code_page()) == nullptr ||
         sql_client_keeps_unmapped_bytes();
}

bool pg_session_text(const DescriptorItem& item, int position, const char* column, bool to_utf8,
                     std::string* text) {
  if (!to_utf8 && !pg_runtime_converts_texts()) {
    *text = item.data;
    return true;
  }
  std::size_t length = 0;
  const char* utf8 =
      sql_bound_text_to_utf8(item.data.data(), item.data.size(), position, column, &length);
  if (utf8 == nullptr) return false;
  text->assign(utf8, length);
  return true;
}

}  // namespace postgres
