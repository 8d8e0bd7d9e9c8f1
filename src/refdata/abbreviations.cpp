#include "refdata/abbreviations.h"

#include <cstdint>

#include "refdata/section_file.h"

namespace refdata {
namespace {

void LoadAbbreviations(AbbreviationTable& table) {
  SectionFile file(kAbbreviationFile);
  float n = file.ReadNumber();
  // A count larger than the file holds stops at its end rather than inventing pairs.
  for (std::int64_t i = 0; i < n && !file.AtEnd(); ++i) {
    std::string abbreviation = file.ReadItem();
    std::string expansion = file.ReadItem();
    table.abbreviations.push_back(std::move(abbreviation));
    table.expansions.push_back(std::move(expansion));
  }
}

}  // namespace

std::string ExpandAbbreviation(AbbreviationTable& table, std::string_view abbreviation) {
  if (table.count() == 0) LoadAbbreviations(table);
  for (int i = 0; i < table.count(); ++i)
    if (table.abbreviations[i] == abbreviation) return table.expansions[i];
  return "";
}

}  // namespace refdata
