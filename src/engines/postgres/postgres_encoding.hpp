// The client encoding of a PostgreSQL session: the server's name for the
// client code page, so that the server converts the texts it receives.
#pragma once

#include <string>

#include "sqlclient/host_values.hpp"

namespace postgres {

// PostgreSQL's name of a code page given by its iconv name ("CP1252" gives
// "WIN1252", "UTF-8" gives "UTF8"); nullptr when PostgreSQL has none.
const char* postgres_encoding_of(const char* iconv_name);

// The client_encoding of the session for the runtime's client code page: its
// PostgreSQL name, or "UTF8" when the runtime converts the texts itself.
const char* pg_client_encoding();

// True when the texts must reach the server as UTF-8 already, because
// PostgreSQL cannot convert from the client code page, or would refuse the
// bytes that the runtime keeps.
bool pg_runtime_converts_texts();

// The text of a text item as the session sends it: as stored when the
// server converts from the client code page, else, and always with
// `to_utf8`, converted to UTF-8 by the runtime. `position` is the item's
// place among the statement's values (counting from 1) and `column` the
// column it sets ("" when not known), for the message of a text that does
// not convert. Returns false after raising that error.
bool pg_session_text(const DescriptorItem& item, int position, const char* column, bool to_utf8,
                     std::string* text);

}  // namespace postgres
