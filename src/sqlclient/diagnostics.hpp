// The diagnostics area of the last statement, as the engines fill it. The
// runtime clears it before every statement; an engine raises one exception per
// error it meets, and the first exception's code becomes SQLCODE.
#pragma once

// SQLCODE 0, SQLSTATE "00000", no exceptions.
void diag_clear();

// A successful statement with a warning or information state ("01I01").
void diag_set_state(const char* sqlstate);

// SQLCODE 100, SQLSTATE "02000": no row.
void diag_no_data();

// Adds an exception. SQLCODE and SQLSTATE become those of the first exception
// of the statement. The message is kept as the engine worded it.
[[gnu::format(printf, 3, 4)]] void diag_raise(int code, const char* sqlstate, const char* format,
                                              ...);

// Names the statement's parameter (counting from 1) whose value the
// exceptions raised so far are about, for each of them that names none yet:
// a value that does not convert is the fault of one parameter, a constraint
// on the row is none's.
void diag_set_parameter(int parameter);

// The parameter that the statement's first exception names; 0 for none.
int diag_parameter();
