/*
 * Reads a text file by lines or by items through one reader. Item reading keeps the current line
 * in line_, with pos_ and hasItems_ telling what is left of it; line reading drops that rest and
 * goes straight to the reader. The section searches use line reading alone, so a body can then be
 * read either way.
 */
#include "refdata/section_file.h"

#include "platform/data_folder.h"
#include "platform/text.h"
#include "refdata/fields.h"

namespace refdata {
namespace {

bool IsHeader(std::string_view line) { return line.substr(0, 3) == "** "; }

// True when nothing but blanks stands from `pos` on.
bool OnlyBlanks(std::string_view line, std::size_t pos) {
  return line.find_first_not_of(' ', pos) == std::string_view::npos;
}

}  // namespace

SectionFile::SectionFile(const std::string& name, std::int64_t maxBytes)
    : reader_(platform::ReferenceFile(name), maxBytes) {}

bool SectionFile::LoadItemLine() {
  while (!hasItems_) {
    if (reader_.AtEnd()) return false;
    line_ = reader_.ReadLine();
    pos_ = 0;
    hasItems_ = !OnlyBlanks(line_, 0);
  }
  return true;
}

// Blank lines still unread count as something left, so ReadItem can return "" even after this gave
// false.
bool SectionFile::AtEnd() { return !hasItems_ && reader_.AtEnd(); }

std::string SectionFile::ReadLine() {
  hasItems_ = false;
  return reader_.ReadLine();
}

std::string SectionFile::ReadItem() {
  if (!LoadItemLine()) return "";
  std::size_t p = line_.find_first_not_of(' ', pos_);  // exists: the line has an item left
  std::string item;
  std::size_t comma;
  if (line_[p] == '"') {
    std::size_t q = line_.find('"', p + 1);
    if (q == std::string::npos) {
      item = platform::TrimBlanks(std::string_view(line_).substr(p + 1));
      comma = std::string::npos;
    } else {
      item = line_.substr(p + 1, q - p - 1);
      // Searching from the closing quote keeps commas inside the quotes in the item; anything
      // between that quote and the next comma is dropped.
      comma = line_.find(',', q);
    }
  } else {
    comma = line_.find(',', p);
    item = platform::TrimBlanks(std::string_view(line_).substr(p, comma == std::string::npos ? std::string::npos : comma - p));
  }
  // hasItems_ stays true only if a non-blank follows the comma, which the search at the top relies
  // on. "A,,B" gives "A", "" and "B"; "A," gives just "A".
  if (comma == std::string::npos || OnlyBlanks(line_, comma + 1)) {
    hasItems_ = false;
  } else {
    pos_ = comma + 1;
  }
  return item;
}

float SectionFile::ReadNumber() { return platform::NumericValue(ReadItem()); }

std::optional<std::vector<std::string>> FindSection(SectionFile& file, std::string_view name,
                                                    const Progress& progress) {
  while (!file.AtEnd()) {
    std::string line = file.ReadLine();
    if (IsHeader(line)) {
      std::string first = NextField(line, 1).field;
      if (first == "END") return std::nullopt;
      if (first == name) return SplitFields(line);
    }
    progress.Grow(0.001f);
  }
  return std::nullopt;
}

void ListSections(const std::string& fileName, std::vector<std::string>& names) {
  SectionFile file(fileName);
  while (!file.AtEnd()) {
    std::string line = file.ReadLine();
    // Stops at the end mark, or at the end of the file if there is none.
    if (line.substr(0, 6) == "** END") break;
    if (!IsHeader(line)) continue;
    names.push_back(NextField(line, 4).field);
  }
}

}  // namespace refdata
