/*
 * Breaks an SQL text into words, numbers, quoted texts and single punctuation characters, and lets
 * a caller walk through them with a cursor. tokenize_sql fills the token list first; the take
 * functions then test the token at the cursor and step past it only when it fits. A take that
 * returns false leaves the cursor where it was, so a caller can try one alternative after another
 * on the same token. At the end of the list there is no token, and a take fails there as well.
 */
#include "sqlclient/sql_tokens.hpp"

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

bool is_word_start(char c) {
  // The cast matters: the character tests are undefined for negative values, which a plain char
  // may hold for bytes above 127.
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool is_word_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool is_digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The token at the cursor when there is one and it is of `kind`; nullptr
// otherwise.
const SqlToken* peek_kind(const TokenCursor& cursor, TokenKind kind) {
  if (cursor.at >= cursor.tokens.size()) return nullptr;
  const SqlToken* token = &cursor.tokens[cursor.at];
  return token->kind == kind ? token : nullptr;
}

// Moves past the token the caller took; true, so that a take can end in it.
bool advance(TokenCursor& cursor) {
  ++cursor.at;
  return true;
}

bool take_token_text(TokenCursor& cursor, TokenKind kind, std::string* text) {
  const SqlToken* token = peek_kind(cursor, kind);
  if (token == nullptr) return false;
  *text = token->text;
  return advance(cursor);
}

}  // namespace

bool tokenize_sql(const char* text, std::vector<SqlToken>* tokens) {
  tokens->clear();
  const char* p = text;
  while (*p != '\0') {
    if (std::isspace(static_cast<unsigned char>(*p))) {
      ++p;
    } else if (is_word_start(*p)) {
      const char* start = p;
      while (is_word_char(*p)) ++p;
      tokens->push_back({TokenKind::word, std::string(start, p)});
    } else if (is_digit(*p) || (*p == '-' && is_digit(p[1]))) {
      // The first step passes the digit or the minus sign. A minus right before a digit belongs to
      // the number, so "3-1" gives "3" and "-1". Points are not counted: "1.2.3" is one token.
      const char* start = p++;
      while (is_digit(*p) || *p == '.') ++p;
      tokens->push_back({TokenKind::number, std::string(start, p)});
    } else if (*p == '\'') {
      std::string literal;
      for (++p;; ++p) {
        // The text ended inside a quoted literal. The tokens found before it remain in the list,
        // so the caller must go by the result.
        if (*p == '\0') return false;
        // Tested before the closing quote, because a doubled quote stands for one quote character:
        // 'it''s' becomes it's.
        if (*p == '\'' && p[1] == '\'') {
          literal += '\'';
          ++p;
        } else if (*p == '\'') {
          break;
        } else {
          literal += *p;
        }
      }
      ++p;
      tokens->push_back({TokenKind::text, literal});
    } else {
      // One character for each token, so "<=" arrives as "<" and "=".
      tokens->push_back({TokenKind::punct, std::string(1, *p++)});
    }
  }
  return true;
}

bool take_keyword(TokenCursor& cursor, const char* keyword) {
  const SqlToken* token = peek_kind(cursor, TokenKind::word);
  // Keywords match in either case. The advance comes last in the chain, so the cursor moves only
  // after a match.
  return token != nullptr && strcasecmp(token->text.c_str(), keyword) == 0 && advance(cursor);
}

bool take_name(TokenCursor& cursor, std::string* name) {
  // A keyword is a word like any other here, so a caller that allows both must try take_keyword
  // first.
  return take_token_text(cursor, TokenKind::word, name);
}

bool take_punct(TokenCursor& cursor, char punct) {
  const SqlToken* token = peek_kind(cursor, TokenKind::punct);
  return token != nullptr && token->text[0] == punct && advance(cursor);
}

bool take_text(TokenCursor& cursor, std::string* text) {
  return take_token_text(cursor, TokenKind::text, text);
}

bool take_integer(TokenCursor& cursor, long long* value) {
  const SqlToken* token = peek_kind(cursor, TokenKind::number);
  if (token == nullptr) return false;
  char* end = nullptr;
  errno = 0;
  long long parsed = std::strtoll(token->text.c_str(), &end, 10);
  // Refuses a number that is not a whole integer ("1.5" stops at the point) or that overflows long
  // long; value and cursor then stay unchanged.
  if (*end != '\0' || errno != 0) return false;
  *value = parsed;
  return advance(cursor);
}

// True at the end of the tokens or at one last ';'. With ";;" or "; x" it is false.
bool at_statement_end(TokenCursor& cursor) {
  std::size_t at = cursor.at;
  if (take_punct(cursor, ';')) {
    bool end = cursor.at == cursor.tokens.size();
    // Puts the cursor back, since this only looks ahead and the ';' is left for the caller.
    cursor.at = at;
    return end;
  }
  return at == cursor.tokens.size();
}
