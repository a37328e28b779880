#pragma once
// The text forms of plan files: lines ended by CR, LF or CR LF, and grid rows as comma-separated
// fields with double quotes around fields that need them.

#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The lines of a text. A NUL byte ends the text; a last line without an ending counts.
std::vector<std::string> SplitLines(std::string_view text);

// The field in double quotes, inner double quotes doubled.
std::string QuoteField(std::string_view field);

// Fields joined by commas; a field holding a blank, a control character, a double quote or a
// comma is put in double quotes with inner double quotes doubled. An empty field stays empty.
std::string JoinCommaText(const std::vector<std::string>& fields);

// The reverse, as hand-edited files have always been read: leading control characters and
// blanks skipped, a quoted field runs to its closing quote ("" inside stands for one), any other
// field to the next comma or blank, a comma at the very end adds a final empty field.
std::vector<std::string> SplitCommaText(std::string_view line);

}  // namespace fw
