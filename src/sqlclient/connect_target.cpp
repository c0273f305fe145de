/*
 * Splits a connection target into database and server, and finds the passwords in a server text by
 * asking the engine that takes it. Masking and scrubbing both build on that answer; without an
 * engine, nothing is masked or listed.
 */
#include "sqlclient/connect_target.hpp"

#include <cstring>

// "gis@host@x" gives database "gis" and server "host@x". Without an "@" the server is cleared, so
// a reused target keeps no old one.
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

namespace {

// The secrets as the engine that would serve the server text tells them.
std::vector<ServerSecret> server_secrets(const std::string& server) {
  // Only the server text is known here, so the database name is a fixed, non-empty "-".
  const DbEngine* engine = engine_for_target(ConnectTarget{"-", server});
  return engine != nullptr ? engine->server_secrets(server) : std::vector<ServerSecret>{};
}

}  // namespace

const char* server_form_mistake(const std::string& server) {
  const DbEngine* engine = engine_for_target(ConnectTarget{"-", server});
  return engine != nullptr ? engine->server_form_mistake(server) : nullptr;
}

std::vector<TextSpan> server_password_spans(const std::string& server) {
  std::vector<TextSpan> spans;
  for (const ServerSecret& secret : server_secrets(server))
    spans.push_back({secret.begin, secret.length});
  return spans;
}

std::string masked_server(const std::string& server) {
  std::string masked = server;
  const std::vector<TextSpan> spans = server_password_spans(server);
  // Goes from the last span to the first, because a replacement shifts the text behind it: masking
  // 3 characters at 5 first would move a span at 20 to 25.
  for (auto span = spans.rbegin(); span != spans.rend(); ++span)
    masked.replace(span->begin, span->length, "********");
  return masked;
}

std::vector<std::string> server_passwords(const std::string& server) {
  std::vector<std::string> passwords;
  for (const ServerSecret& secret : server_secrets(server)) {
    // An empty password leaves nothing to scrub.
    if (secret.length == 0) continue;
    passwords.push_back(server.substr(secret.begin, secret.length));
    passwords.push_back(secret.value);
  }
  return passwords;
}
