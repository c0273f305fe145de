#include "sqlclient/connect_target.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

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

// The length of the URI's scheme and "://", 0 when the text is no URI.
std::size_t uri_scheme_length(std::string_view server) {
  for (std::string_view scheme : {"postgresql://", "postgres://"})
    if (server.starts_with(scheme)) return scheme.size();
  return 0;
}

}  // namespace

bool is_server_uri(const std::string& server) {
  return uri_scheme_length(server) != 0;
}

bool parse_connect_target(const char* text, ConnectTarget* target) {
  const char* at = std::strchr(text, '@');
  if (at == nullptr) {
    target->database = text;
    target->server.clear();
  } else {
    target->database.assign(text, static_cast<std::size_t>(at - text));
    target->server = at + 1;
  }
  return !target->database.empty();
}

// The credentials end at the first "@" that comes before any "/", as libpq
// reads them; the password is what follows the user name's ":".
std::vector<TextSpan> server_password_spans(const std::string& server) {
  std::vector<TextSpan> spans;
  const std::size_t start = uri_scheme_length(server);
  if (start == 0) return spans;
  std::size_t host = start;
  const std::size_t at = server.find_first_of("@/", start);
  if (at != std::string::npos && server[at] == '@') {
    const std::size_t colon = server.find(':', start);
    if (colon < at) spans.push_back({colon + 1, at - colon - 1});
    host = at + 1;
  }
  const std::size_t query = server.find('?', host);
  for (std::size_t key = query; key != std::string::npos && key < server.size();) {
    ++key;  // past "?" or "&"
    const std::size_t end = std::min(server.find('&', key), server.size());
    const std::size_t equals = server.find('=', key);
    if (equals < end &&
        percent_decoded(std::string_view(server).substr(key, equals - key)) == "password") {
      spans.push_back({equals + 1, end - equals - 1});
    }
    key = end;
  }
  return spans;
}

std::string masked_server(const std::string& server) {
  std::string masked = server;
  const std::vector<TextSpan> spans = server_password_spans(server);
  for (auto span = spans.rbegin(); span != spans.rend(); ++span)
    masked.replace(span->begin, span->length, "********");
  return masked;
}

std::vector<std::string> server_passwords(const std::string& server) {
  std::vector<std::string> passwords;
  for (const TextSpan& span : server_password_spans(server)) {
    const std::string_view written = std::string_view(server).substr(span.begin, span.length);
    if (written.empty()) continue;
    passwords.emplace_back(written);
    passwords.push_back(percent_decoded(written));
  }
  return passwords;
}
