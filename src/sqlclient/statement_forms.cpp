/*
 * Turns a statement's text into a StatementForm by trying one matcher per form over a single token
 * list. The take_ helpers advance a shared cursor past what they accept, so the order of the
 * operands in each && chain is the order of the words in the statement. recognise_statement starts
 * each rule with an empty form and a cursor at the first token, and accepts the first rule that
 * matches up to the statement's end. A text that no rule accepts gives a default form of kind
 * `other`.
 */
#include "sqlclient/statement_forms.hpp"

#include <strings.h>

namespace {

// Each reads its form from the cursor's start into `form`; false when the
// text is not the form (`form` may then hold parts of it).
using FormMatcher = bool (*)(TokenCursor& cursor, StatementForm* form);

// A table's or index's name, alone or after its schema's and a dot, into
// `name` as written ("gis.world").
bool take_table_name(TokenCursor& cursor, std::string* name) {
  if (!take_name(cursor, name)) return false;
  // Taken after the first name, so that a dot with no name behind it can be given back.
  const std::size_t at = cursor.at;
  std::string unqualified;
  if (!take_punct(cursor, '.')) return true;
  if (!take_name(cursor, &unqualified)) {
    // Goes back to the dot, not to the start: for "gis." the first name stays taken and `name`
    // holds "gis". The callers give up their form on false, so neither is used.
    cursor.at = at;
    return false;
  }
  name->append(".").append(unqualified);
  return true;
}

// A parenthesised, comma-separated list of at least one name.
bool take_name_list(TokenCursor& cursor, std::vector<std::string>* names) {
  if (!take_punct(cursor, '(')) return false;
  do {
    // Each name is read straight into a new element, so a failed list can end in an empty one. A
    // comma demands another name: "(a, b)" gives two, "(a, )" fails.
    if (!take_name(cursor, &names->emplace_back())) return false;
  } while (take_punct(cursor, ','));
  return take_punct(cursor, ')');
}

// A type word with an optional (n) or (p, s), then an optional NOT NULL.
bool take_column(TokenCursor& cursor, FormColumn* column) {
  if (!take_name(cursor, &column->name) || !take_name(cursor, &column->type)) return false;
  if (take_punct(cursor, '(')) {
    do {
      // The size is tested before an element is added, so at most two arguments are stored: (10)
      // gives {10}, (10, 2) gives {10, 2}, and a third number fails the column.
      if (column->arguments.size() == 2 || !take_integer(cursor, &column->arguments.emplace_back()))
        return false;
    } while (take_punct(cursor, ','));
    if (!take_punct(cursor, ')')) return false;
  }
  if (take_keyword(cursor, "not")) {
    if (!take_keyword(cursor, "null")) return false;
    column->not_null = true;
  }
  return true;
}

// An absent keyword is success with the cursor unmoved, which makes the clause optional. Once the
// keyword is there, SIZE and an integer must follow; the number is read only to get past it.
bool take_size_clause(TokenCursor& cursor, const char* keyword) {
  long long size = 0;
  return !take_keyword(cursor, keyword) ||
         (take_keyword(cursor, "SIZE") && take_integer(cursor, &size));
}

// "IN d", "PUT g IN (s1, s2)", "EXTENT SIZE n", "NEXT SIZE n", in this order,
// each optional. Only the IN clause means something to an engine.
bool take_storage_clauses(TokenCursor& cursor, StatementForm* form) {
  // Without IN the && stops at once and matching goes on; with IN, a missing name fails the form.
  if (take_keyword(cursor, "IN") && !take_name(cursor, &form->dbspace)) return false;
  if (take_keyword(cursor, "PUT")) {
    std::string column;
    std::vector<std::string> spaces;
    // The column and its spaces go into locals that are dropped: the clause is parsed so that a
    // statement holding it still matches.
    if (!take_name(cursor, &column) || !take_keyword(cursor, "IN") ||
        !take_name_list(cursor, &spaces)) {
      return false;
    }
  }
  return take_size_clause(cursor, "EXTENT") && take_size_clause(cursor, "NEXT");
}

bool match_create_table(TokenCursor& cursor, StatementForm* form) {
  if (!take_keyword(cursor, "CREATE") || !take_keyword(cursor, "TABLE") ||
      !take_table_name(cursor, &form->table) || !take_punct(cursor, '(')) {
    return false;
  }
  do {
    // Each item must be a whole column. Anything else after the type, such as a DEFAULT, is
    // neither a comma nor the closing parenthesis, so the statement ends up as kind `other`.
    if (!take_column(cursor, &form->columns.emplace_back())) return false;
  } while (take_punct(cursor, ','));
  return take_punct(cursor, ')') && take_storage_clauses(cursor, form);
}

bool match_catalogue_insert(TokenCursor& cursor, StatementForm* form) {
  if (!take_keyword(cursor, "INSERT") || !take_keyword(cursor, "INTO") ||
      !take_keyword(cursor, "geometry_columns") || !take_name_list(cursor, &form->names) ||
      !take_keyword(cursor, "VALUES") || !take_punct(cursor, '(')) {
    return false;
  }
  do {
    // The token is read directly because a value may be of several kinds, so the end of the list
    // must be checked here; a text cut off after "(" or a comma gets this far.
    if (cursor.at >= cursor.tokens.size()) return false;
    const SqlToken& token = cursor.tokens[cursor.at];
    const bool is_user =
        token.kind == TokenKind::word && strcasecmp(token.text.c_str(), "USER") == 0;
    // A ? marker is refused, so an INSERT INTO geometry_columns made of markers falls to
    // match_insert. The whole token is stored, as its kind tells the word USER from the literal
    // 'USER'.
    if (token.kind != TokenKind::text && token.kind != TokenKind::number && !is_user) return false;
    form->values.push_back(token);
    ++cursor.at;
  } while (take_punct(cursor, ','));
  // Equal counts let names[i] be paired with values[i].
  return take_punct(cursor, ')') && form->names.size() == form->values.size();
}

bool match_insert(TokenCursor& cursor, StatementForm* form) {
  if (!take_keyword(cursor, "INSERT") || !take_keyword(cursor, "INTO") ||
      !take_table_name(cursor, &form->table) || !take_name_list(cursor, &form->names) ||
      !take_keyword(cursor, "VALUES") || !take_punct(cursor, '(')) {
    return false;
  }
  std::size_t markers = 0;
  do {
    // Only markers are taken; one literal among the values makes the statement kind `other`. The
    // count must then equal the column list's, so (a, b) needs exactly (?, ?).
    if (!take_punct(cursor, '?')) return false;
    ++markers;
  } while (take_punct(cursor, ','));
  return take_punct(cursor, ')') && markers == form->names.size();
}

// The table as "schema.table" when the schema is named, as the other forms
// hold a qualified name.
bool match_catalogue_delete(TokenCursor& cursor, StatementForm* form) {
  if (!take_keyword(cursor, "DELETE") || !take_keyword(cursor, "FROM") ||
      !take_keyword(cursor, "geometry_columns") || !take_keyword(cursor, "WHERE")) {
    return false;
  }
  std::string schema;
  // The schema condition may be left out, but once its column is read the rest, up to AND, must
  // follow.
  if (take_keyword(cursor, "f_table_schema") &&
      !(take_punct(cursor, '=') && take_text(cursor, &schema) && take_keyword(cursor, "AND"))) {
    return false;
  }
  if (!take_keyword(cursor, "f_table_name") || !take_punct(cursor, '=') ||
      !take_text(cursor, &form->table)) {
    return false;
  }
  // With 'gis' and 'world' the table becomes "gis.world".
  if (!schema.empty()) form->table = schema + "." + form->table;
  return true;
}

bool match_drop_table(TokenCursor& cursor, StatementForm* form) {
  return take_keyword(cursor, "DROP") && take_keyword(cursor, "TABLE") &&
         take_table_name(cursor, &form->table);
}

// ON t(c): the table and the column.
bool take_index_target(TokenCursor& cursor, StatementForm* form) {
  // The closing parenthesis is left to the caller, because an rtree index has its operator class
  // before it.
  return take_keyword(cursor, "ON") && take_table_name(cursor, &form->table) &&
         take_punct(cursor, '(') && take_name(cursor, &form->column);
}

bool match_btree_index(TokenCursor& cursor, StatementForm* form) {
  return take_keyword(cursor, "CREATE") && take_keyword(cursor, "UNIQUE") &&
         take_keyword(cursor, "INDEX") && take_table_name(cursor, &form->index) &&
         take_index_target(cursor, form) && take_punct(cursor, ')') &&
         take_keyword(cursor, "USING") && take_keyword(cursor, "btree");
}

// The operator class is required: "t(c)" without one fails at take_name. UNIQUE keeps the btree
// form apart, as INDEX must follow CREATE directly here.
bool match_rtree_index(TokenCursor& cursor, StatementForm* form) {
  return take_keyword(cursor, "CREATE") && take_keyword(cursor, "INDEX") &&
         take_table_name(cursor, &form->index) && take_index_target(cursor, form) &&
         take_name(cursor, &form->operator_class) && take_punct(cursor, ')') &&
         take_keyword(cursor, "USING") && take_keyword(cursor, "rtree");
}

// The constraint's name comes last, after a second CONSTRAINT, and is stored in `index`.
bool match_primary_key(TokenCursor& cursor, StatementForm* form) {
  return take_keyword(cursor, "ALTER") && take_keyword(cursor, "TABLE") &&
         take_table_name(cursor, &form->table) && take_keyword(cursor, "ADD") &&
         take_keyword(cursor, "CONSTRAINT") && take_keyword(cursor, "PRIMARY") &&
         take_keyword(cursor, "KEY") && take_punct(cursor, '(') &&
         take_name(cursor, &form->column) && take_punct(cursor, ')') &&
         take_keyword(cursor, "CONSTRAINT") && take_table_name(cursor, &form->index);
}

bool match_update_statistics(TokenCursor& cursor, StatementForm* form) {
  return take_keyword(cursor, "UPDATE") && take_keyword(cursor, "STATISTICS") &&
         take_keyword(cursor, "FOR") && take_keyword(cursor, "TABLE") &&
         take_table_name(cursor, &form->table);
}

bool match_lock_table(TokenCursor& cursor, StatementForm* form) {
  return take_keyword(cursor, "LOCK") && take_keyword(cursor, "TABLE") &&
         take_table_name(cursor, &form->table) && take_keyword(cursor, "IN") &&
         take_keyword(cursor, "EXCLUSIVE") && take_keyword(cursor, "MODE");
}

bool match_max_row_id(TokenCursor& cursor, StatementForm* form) {
  return take_keyword(cursor, "SELECT") && take_keyword(cursor, "MAX") && take_punct(cursor, '(') &&
         take_keyword(cursor, "se_row_id") && take_punct(cursor, ')') &&
         take_keyword(cursor, "FROM") && take_table_name(cursor, &form->table);
}

bool match_trace(TokenCursor& cursor, StatementForm* form) {
  return take_keyword(cursor, "EXECUTE") && take_keyword(cursor, "FUNCTION") &&
         take_keyword(cursor, "SE_Trace") && take_punct(cursor, '(') &&
         take_text(cursor, &form->trace_file) && take_punct(cursor, ',') &&
         take_integer(cursor, &form->trace_level) && take_punct(cursor, ')');
}

// "column = ?", the column then added to the form's names.
bool take_marker_condition(TokenCursor& cursor, const char* column, StatementForm* form) {
  if (!take_keyword(cursor, column) || !take_punct(cursor, '=') || !take_punct(cursor, '?'))
    return false;
  // Added only once all three tokens have matched, and in the caller's spelling, so F_TABLE_NAME
  // in the text is stored as "f_table_name".
  form->names.emplace_back(column);
  return true;
}

// [f_table_schema = ? and] f_table_name = ? and f_geometry_column = ?, the
// columns compared into `names`, in order.
bool match_srid_lookup(TokenCursor& cursor, StatementForm* form) {
  if (!take_keyword(cursor, "select") || !take_keyword(cursor, "srid") ||
      !take_keyword(cursor, "from") || !take_keyword(cursor, "geometry_columns") ||
      !take_keyword(cursor, "where")) {
    return false;
  }
  if (take_marker_condition(cursor, "f_table_schema", form) && !take_keyword(cursor, "and"))
    return false;
  // `names` ends with three columns when the schema is compared and two when it is not, in the
  // order of the ? markers.
  return take_marker_condition(cursor, "f_table_name", form) && take_keyword(cursor, "and") &&
         take_marker_condition(cursor, "f_geometry_column", form);
}

struct FormRule {
  FormKind kind;
  FormMatcher match;
};

// The forms are disjoint: no text is two of them.
constexpr FormRule kFormRules[] = {
    {FormKind::drop_table, match_drop_table},
    {FormKind::catalogue_delete, match_catalogue_delete},
    {FormKind::create_table, match_create_table},
    {FormKind::catalogue_insert, match_catalogue_insert},
    {FormKind::insert, match_insert},
    {FormKind::lock_table, match_lock_table},
    {FormKind::max_row_id, match_max_row_id},
    {FormKind::btree_index, match_btree_index},
    {FormKind::primary_key, match_primary_key},
    {FormKind::rtree_index, match_rtree_index},
    {FormKind::update_statistics, match_update_statistics},
    {FormKind::trace, match_trace},
    {FormKind::srid_lookup, match_srid_lookup},
};

}  // namespace

StatementForm recognise_statement(const char* text) {
  std::vector<SqlToken> tokens;
  if (!tokenize_sql(text, &tokens)) return {};
  for (const FormRule& rule : kFormRules) {
    // A new form for each rule, since a failed matcher can leave parts behind. INSERT INTO
    // geometry_columns (a) VALUES (?) fails the catalogue rule with "a" already in `names`;
    // match_insert would then add a second "a" and count one marker against two names.
    StatementForm form;
    TokenCursor cursor{tokens};
    // The matchers do not look past their last token, so this check is what rejects "DROP TABLE t
    // CASCADE".
    if (rule.match(cursor, &form) && at_statement_end(cursor)) {
      // Set only after a full match, so a kind other than `other` means that the whole text was
      // read.
      form.kind = rule.kind;
      return form;
    }
  }
  return {};
}
