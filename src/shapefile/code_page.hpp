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
  ascii_texts,      // no text holds a byte above 127: UTF-8, which nothing can contradict
  texts,            // judged from texts with bytes above 127
};

struct CodePage {
  const char* iconv_name = "UTF-8";  // the C library's name of the code page
  CodePageSource source = CodePageSource::ascii_texts;
  const char* other_reading = nullptr;  // texts: the next best page that reads them otherwise
};

// The code page that the text of a .cpg file names ("UTF-8", "1252",
// "ANSI 1252", "88591", "OEM", ...), ignoring surrounding blanks, letter case
// and the separators between name and number; nullptr when it names none we
// know.
const char* code_page_of_cpg_text(std::string_view text);

// The code page that a language driver byte names; nullptr for 0 and for
// values we do not know.
const char* code_page_of_language_driver(int language_driver);

// Determines the data set's code page from the .cpg file (nullptr when there
// is none), the dBASE header already read, and the records, in this order,
// and logs the choice. Judged from the records, it is UTF-8 when every text
// is valid UTF-8, else the single-byte page whose reading of the texts is the
// most plausible (see code_page_evidence.hpp). The .dbf stream must stand at the first record and
// is left there.
CodePage determine_code_page(InputFile* cpg, InputFile& dbf);
