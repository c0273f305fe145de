// A small SQL tokenizer for recognising the statement forms that an engine
// maps: words, numbers, quoted texts and single punctuation characters.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class TokenKind : unsigned char {
  word,    // a plain identifier or keyword
  number,  // digits with an optional sign and fraction
  text,    // a '...' literal, its quotes removed and '' undoubled
  punct,   // any other single character
};

struct SqlToken {
  TokenKind kind;
  std::string text;
};

// Returns false for a text that holds an unterminated literal; such a text
// matches no form.
bool tokenize_sql(const char* text, std::vector<SqlToken>* tokens);

struct TokenCursor {
  const std::vector<SqlToken>& tokens;
  std::size_t at = 0;
};

// Each takes the next token when it is what is asked and returns true;
// otherwise it leaves the cursor where it was and returns false.
bool take_keyword(TokenCursor& cursor, const char* keyword);  // letter case ignored
bool take_name(TokenCursor& cursor, std::string* name);
bool take_punct(TokenCursor& cursor, char punct);
bool take_text(TokenCursor& cursor, std::string* text);
bool take_integer(TokenCursor& cursor, long long* value);

// True when only an optional ";" is left.
bool at_statement_end(TokenCursor& cursor);
