#include "engines/postgres/postgres_target.hpp"

#include <libpq-fe.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engines/postgres/postgres_encoding.hpp"

namespace postgres {

namespace {

// libpq waits for a server that never answers without end, and sees a
// server that vanished during a load only after the system's keepalive idle
// time (two hours by default). These settings bound both: a connection
// attempt gives up after 20 seconds, a silent connection is probed after a
// minute and dropped after six unanswered probes ten seconds apart.
struct ConnectDefault {
  const char* keyword;
  const char* value;
};
constexpr ConnectDefault kConnectDefaults[] = {
    {"connect_timeout", "20"},     {"keepalives", "1"},       {"keepalives_idle", "60"},
    {"keepalives_interval", "10"}, {"keepalives_count", "6"},
};

// The user's libpq settings win over these: those of the environment and a
// service file, which PQconndefaults shows, leave the keyword out here; those
// of a URI come after them in the keyword list, which libpq applies in order.
void add_connect_defaults(PgConnectValues* out) {
  PQconninfoOption* options = PQconndefaults();
  for (const ConnectDefault& fallback : kConnectDefaults) {
    bool set_by_user = false;
    for (const PQconninfoOption* option = options; option != nullptr && option->keyword != nullptr;
         ++option) {
      if (std::strcmp(option->keyword, fallback.keyword) == 0) set_by_user = option->val != nullptr;
    }
    if (!set_by_user) {
      out->keywords.emplace_back(fallback.keyword);
      out->values.emplace_back(fallback.value);
    }
  }
  PQconninfoFree(options);
}

// The length of the URI's scheme and "://", 0 when the text is no URI.
std::size_t uri_scheme_length(std::string_view server) {
  for (std::string_view scheme : {"postgresql://", "postgres://"})
    if (server.starts_with(scheme)) return scheme.size();
  return 0;
}

bool is_uri(const std::string& server) {
  return uri_scheme_length(server) != 0;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX sequences decoded; a broken one is kept as written.
std::string percent_decoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 &&
        hex_digit(text[i + 2]) >= 0) {
      decoded.push_back(static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2])));
      i += 2;
    } else {
      decoded.push_back(text[i]);
    }
  }
  return decoded;
}

bool is_port(const std::string& text) {
  if (text.empty() || text.size() > 5) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return value >= 1 && value <= 65535;
}

void add(PgConnectValues* out, const char* keyword, const std::string& value) {
  out->keywords.emplace_back(keyword);
  out->values.push_back(value);
}

// Splits a host form into host and port (empty when none was given).
bool split_host_port(const std::string& server, std::string* host, std::string* port,
                     std::string* error) {
  if (server.starts_with("[")) {
    const std::size_t close = server.find(']');
    if (close == std::string::npos || close == 1) {
      *error = "malformed IPv6 server address: expected [address] or [address]:port";
      return false;
    }
    *host = server.substr(1, close - 1);
    const std::string rest = server.substr(close + 1);
    if (rest.empty()) return true;
    if (rest[0] != ':' || !is_port(rest.substr(1))) {
      *error = "malformed port after the IPv6 server address";
      return false;
    }
    *port = rest.substr(1);
    return true;
  }
  const std::size_t colon = server.find(':');
  // More than one colon without brackets is a bare IPv6 address.
  if (colon == std::string::npos || server.find(':', colon + 1) != std::string::npos) {
    *host = server;
    return true;
  }
  *host = server.substr(0, colon);
  *port = server.substr(colon + 1);
  if (host->empty() || !is_port(*port)) {
    *error =
        "malformed server: expected host, host:port, [address]:port, a socket directory "
        "or a postgresql:// URI";
    return false;
  }
  return true;
}

}  // namespace

bool make_pg_connect_values(const ConnectTarget& target, const char* username, const char* password,
                            PgConnectValues* out, std::string* error) {
  *out = PgConnectValues{};
  add_connect_defaults(out);
  const std::string& server = target.server;
  if (is_uri(server)) {
    out->expand_dbname = true;
    add(out, "dbname", server);
  } else if (server.starts_with("/")) {
    add(out, "host", server);
  } else if (!server.empty()) {
    std::string host;
    std::string port;
    if (!split_host_port(server, &host, &port, error)) return false;
    add(out, "host", host);
    if (!port.empty()) add(out, "port", port);
  }
  // Only the first dbname is expanded; this one is always a plain name.
  add(out, "dbname", target.database);
  if (username != nullptr) add(out, "user", username);
  if (password != nullptr) add(out, "password", password);
  add(out, "client_encoding", pg_client_encoding());
  add(out, "fallback_application_name", "mapfeed");
  return true;
}

// The credentials end at the first "@" that comes before any "/", as libpq
// reads them; the password is what follows the user name's ":".
std::vector<ServerSecret> pg_server_secrets(const std::string& server) {
  std::vector<ServerSecret> secrets;
  const auto add_secret = [&](std::size_t begin, std::size_t length) {
    secrets.push_back(
        {begin, length, percent_decoded(std::string_view(server).substr(begin, length))});
  };
  const std::size_t start = uri_scheme_length(server);
  if (start == 0) return secrets;
  std::size_t host = start;
  const std::size_t at = server.find_first_of("@/", start);
  if (at != std::string::npos && server[at] == '@') {
    const std::size_t colon = server.find(':', start);
    if (colon < at) add_secret(colon + 1, at - colon - 1);
    host = at + 1;
  }
  const std::size_t query = server.find('?', host);
  for (std::size_t key = query; key != std::string::npos && key < server.size();) {
    ++key;  // past "?" or "&"
    const std::size_t end = std::min(server.find('&', key), server.size());
    const std::size_t equals = server.find('=', key);
    if (equals < end &&
        percent_decoded(std::string_view(server).substr(key, equals - key)) == "password") {
      add_secret(equals + 1, end - equals - 1);
    }
    key = end;
  }
  return secrets;
}

const char* pg_server_form_mistake(const std::string& server) {
  // A URI carries its settings after "?"; white space has no place in any form.
  const char* refused = uri_scheme_length(server) != 0 ? " \t\n\v\f\r" : "= \t\n\v\f\r";
  if (server.find_first_of(refused) == std::string::npos) return nullptr;
  return "host, host:port, [address]:port, a socket directory or a postgresql:// URI (its "
         "settings after \"?\"), not key=value settings";
}

}  // namespace postgres
