#pragma once
// The comma-separated field syntax of the reference files.
//
//  - fields are separated by commas; blanks before a field are skipped;
//  - a field starting with a double quote runs to the next double quote (commas inside
//    belong to it; anything between the closing quote and the next comma is ignored);
//    without a closing quote it runs to the last non-blank character of the line;
//  - any other field runs to the next comma, blanks before that comma included; the last
//    field ends at the last non-blank character of the line;
//  - a comma that is the last non-blank character ends the list (no empty field after it),
//    two commas in a row give an empty field;
//  - on a section header ("** NAME,...") the marker is not part of the first field.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace refdata {

struct NextFieldResult {
  std::string field;
  // Position (from 1) where the following field starts; 0 when no field follows.
  int next = 0;
};

// The field that starts at or after `position` (from 1). A position below 1 or past the
// end of the line gives an empty field and next 0.
NextFieldResult NextField(std::string_view line, int position);
// The same as a view into `line`, for a reader that takes a few fields of many lines.
struct FieldIn {
  std::string_view field;
  int next = 0;
};
FieldIn NextFieldIn(std::string_view line, int position);

// Every field of the line in order; never empty (a blank line gives one empty field).
// On a section header, entry 0 is the section's name.
std::vector<std::string> SplitFields(std::string_view line);

// Entry k of a field list, or "" when the list is shorter.
std::string FieldAt(const std::vector<std::string>& fields, std::size_t k);

}  // namespace refdata
