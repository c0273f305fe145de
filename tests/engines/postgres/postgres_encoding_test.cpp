#include "engines/postgres/postgres_encoding.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>

#include "base/text_encoding.hpp"
#include "shapefile/code_page.hpp"
#include "sqlclient/client_code_page.hpp"
#include "support/pg_cluster.hpp"

namespace postgres {

namespace {

// Every code page that a .cpg file or a language driver can name.
std::set<std::string> nameable_code_pages() {
  std::set<std::string> pages;
  for (int driver = 0; driver < 256; ++driver)
    if (const char* page = code_page_of_language_driver(driver)) pages.insert(page);
  for (int number = 0; number < 100000; ++number)
    if (const char* page = code_page_of_cpg_text(std::to_string(number))) pages.insert(page);
  for (int part = 1; part <= 16; ++part)
    if (const char* page = code_page_of_cpg_text("8859-" + std::to_string(part)))
      pages.insert(page);
  for (const char* name : {"SJIS", "GBK", "BIG5", "KOI8-R", "KOI8-U"})
    pages.insert(code_page_of_cpg_text(name));
  return pages;
}

bool is_double_byte(const std::string& page) {
  return page == "CP932" || page == "CP936" || page == "CP949" || page == "CP950";
}

// Every byte from 0x80 to 0xFF, or every lead byte from 0x81 to 0xFE with
// every trail byte from 0x40 to 0xFE.
std::vector<std::string> high_characters(const std::string& page) {
  std::vector<std::string> texts;
  if (!is_double_byte(page)) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) texts.push_back(std::string(1, char(byte)));
    return texts;
  }
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail)
      texts.push_back({static_cast<char>(lead), static_cast<char>(trail)});
  return texts;
}

// The texts' UTF-8 forms in hexadecimal, "-" for each that does not convert.
std::string converted_by_iconv(const std::string& page, const std::vector<std::string>& texts) {
  Utf8Converter converter;
  EXPECT_TRUE(open_utf8_converter(converter, page.c_str())) << page;
  std::string out;
  for (const std::string& text : texts) {
    if (!out.empty()) out += ',';
    if (!convert_to_utf8(converter, text.data(), text.size())) {
      out += '-';
      continue;
    }
    for (std::size_t i = 0; i < converter.length; ++i) {
      static const char kHex[] = "0123456789abcdef";
      const auto byte = static_cast<unsigned char>(converter.buffer[i]);
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  close_utf8_converter(converter);
  return out;
}

std::string converted_by_server(const PgCluster& cluster, const std::string& database,
                                const char* encoding, bool double_byte) {
  const std::string bytes =
      double_byte ? "SELECT lead * 256 + trail AS code, decode(lpad(to_hex(lead), 2, '0') || "
                    "lpad(to_hex(trail), 2, '0'), 'hex') AS b FROM generate_series(129, 254) "
                    "lead, generate_series(64, 254) trail"
                  : "SELECT code, decode(lpad(to_hex(code), 2, '0'), 'hex') AS b FROM "
                    "generate_series(128, 255) code";
  return pg_query_value(cluster,
                        "SELECT string_agg(coalesce(utf8_hex(b, '" + std::string(encoding) +
                            "'), '-'), ',' ORDER BY code) FROM (" + bytes + ") AS t",
                        database);
}

}  // namespace

TEST(PostgresEncoding, NamesTheServersEncodings) {
  const struct {
    const char* iconv_name;
    const char* postgres_name;  // nullptr: the runtime converts
  } cases[] = {{"UTF-8", "UTF8"},        {"CP1252", "WIN1252"},     {"cp1252", "WIN1252"},
               {"ISO-8859-1", "LATIN1"}, {"ISO-8859-15", "LATIN9"}, {"CP866", "WIN866"},
               {"CP936", "GBK"},         {"CP932", nullptr},        {"KOI8-R", "KOI8R"},
               {"CP437", nullptr},       {"CP850", nullptr},        {"ISO-8859-11", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iconv_name);
    const char* name = postgres_encoding_of(c.iconv_name);
    if (c.postgres_name == nullptr)
      EXPECT_EQ(name, nullptr) << name;
    else
      EXPECT_STREQ(name, c.postgres_name);
  }
  sql_set_client_code_page("CP850");
  EXPECT_STREQ(pg_client_encoding(), "UTF8");
  EXPECT_TRUE(pg_runtime_converts_texts());
  sql_set_client_code_page("CP1252");
  EXPECT_STREQ(pg_client_encoding(), "WIN1252");
  EXPECT_FALSE(pg_runtime_converts_texts());
  sql_set_client_code_page("UTF-8");
}

// Where the server converts, it must give every character that the C
// library gives (as GeoPackage loads and GDAL read them), and refuse the
// same bytes.
TEST(PostgresEncoding, ServerConvertsEveryCharacterAsTheCLibraryDoes) {
  REQUIRE_PG_CLUSTER(cluster);
  const std::string database = pg_fresh_database(*cluster);
  pg_query_value(*cluster,
                 "CREATE FUNCTION utf8_hex(b bytea, encoding name) RETURNS text AS $$ BEGIN "
                 "RETURN encode(convert_to(convert_from(b, encoding), 'UTF8'), 'hex'); "
                 "EXCEPTION WHEN others THEN RETURN NULL; END $$ LANGUAGE plpgsql",
                 database);
  for (const std::string& page : nameable_code_pages()) {
    const char* encoding = postgres_encoding_of(page.c_str());
    if (encoding == nullptr || page == "UTF-8") continue;
    SCOPED_TRACE(page + " " + encoding);
    const std::string server =
        converted_by_server(*cluster, database, encoding, is_double_byte(page));
    const std::string library = converted_by_iconv(page, high_characters(page));
    if (server == library) continue;
    // Name the first character on which they differ.
    std::size_t at = 0;
    while (at < server.size() && at < library.size() && server[at] == library[at]) ++at;
    const std::size_t start =
        server.rfind(',', at) == std::string::npos ? 0 : server.rfind(',', at);
    ADD_FAILURE() << "differ at entry " << std::count(server.begin(), server.begin() + start, ',')
                  << ": server " << server.substr(start, 24) << " library "
                  << library.substr(start, 24);
  }
}

}  // namespace postgres
