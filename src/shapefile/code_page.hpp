// The code page in which the dBASE table's texts are written: named by the
// .cpg file beside the data set, else by the table's language driver byte,
// else judged from the texts themselves.
#pragma once

#include <cstdint>
#include <string_view>

#include "shapefile/input_file.hpp"

enum class CodePageSource : std::uint8_t {
  cpg_file,         // the .cpg file
  language_driver,  // byte 29 of the .dbf header
  content,          // UTF-8 when every text decodes as UTF-8, else Windows-1252
};

struct CodePage {
  const char* iconv_name = "UTF-8";  // the C library's name of the code page
  CodePageSource source = CodePageSource::content;
};

extern CodePage data_set_code_page;  // set at start-up, read by the database run

// The code page that the text of a .cpg file names ("UTF-8", "1252",
// "ANSI 1252", "88591", "OEM", ...), ignoring surrounding blanks, letter case
// and the separators between name and number; nullptr when it names none we
// know.
const char* code_page_of_cpg_text(std::string_view text);

// The code page that a language driver byte names; nullptr for 0 and for
// values we do not know.
const char* code_page_of_language_driver(int language_driver);

// Reads every record from the stream's position and tells whether the text
// of each character field is valid UTF-8; the stream is left where it stood.
// A text that fills its field may end in a cut character when other texts
// have whole characters of several bytes. A table cut short is judged by the
// records it holds.
bool dbf_texts_are_utf8(InputFile& dbf);

// Determines the data set's code page from the .cpg file (nullptr when there
// is none), the dBASE header already read, and the records, in this order,
// and logs the choice. The .dbf stream must stand at the first record and is
// left there.
CodePage determine_code_page(InputFile* cpg, InputFile& dbf);
