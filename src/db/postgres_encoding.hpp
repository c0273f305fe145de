// The client encoding of a PostgreSQL session: the server's name for the
// client code page, so that the server converts the texts it receives.
#pragma once

// PostgreSQL's name of a code page given by its iconv name ("CP1252" gives
// "WIN1252", "UTF-8" gives "UTF8"); nullptr when PostgreSQL has none.
const char* postgres_encoding_of(const char* iconv_name);

// The client_encoding of the session for the runtime's client code page: its
// PostgreSQL name, or "UTF8" when the runtime converts the texts itself.
const char* pg_client_encoding();

// True when the texts must reach the server as UTF-8 already, because
// PostgreSQL cannot convert from the client code page.
bool pg_runtime_converts_texts();
