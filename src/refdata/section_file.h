#pragma once
// Sequential reference text files, read either line by line or item by item.
//
// Section files (HELP.DAT, RATES619.DAT) are organised in sections opened by a header line
// "** NAME,param,..." and ended by the line "** END"; FindSection positions the file after
// a header and the caller reads the body with ReadLine or ReadItem.
//
// Plain data files (PFIX619.DAT, MTRX619.DAT, ABBREV.DAT) are read item by item: items are
// separated by commas or line ends, blanks around an item are not part of it, an item
// starting with a double quote runs to the closing quote (and may hold commas); all-blank
// lines hold no items; a comma at the end of a line opens no empty item.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "refdata/lookup.h"

namespace refdata {

class SectionFile {
 public:
  // The reference file `name` where platform::ReferenceFile finds it. Throws
  // platform::RuntimeFailure when the file cannot be opened (kFileNotFound when it is
  // missing, kPathFileAccessError when it is larger than maxBytes).
  explicit SectionFile(const std::string& name, std::int64_t maxBytes = platform::kMaxTextFileBytes);

  // True when nothing is left: no unread line and no item left on the current line.
  bool AtEnd();
  // The next whole line ("" at the end). Items not yet taken from a line that item
  // reading had started are dropped, as a new line begins.
  std::string ReadLine();
  // The next item, moving on to the following lines as needed; "" at the end of the file.
  std::string ReadItem();
  // The numeric value of the next item.
  float ReadNumber();

  // The file as plain lines from here on (for a body shown page by page); items not yet
  // taken from the current line are dropped.
  platform::TextReader& Lines() {
    hasItems_ = false;
    return reader_;
  }

  // Lines taken from the file so far, for figures on how much a search touched.
  std::int64_t LinesRead() const { return reader_.LinesRead(); }

 private:
  // Skips to a line that still has items; false at the end of the file.
  bool LoadItemLine();

  platform::TextReader reader_;
  std::string line_;
  std::size_t pos_ = 0;       // where the next item of line_ starts (0-based)
  bool hasItems_ = false;    // line_ still holds at least one item
};

// Reads lines of an open section file until the header of section `name` (compared
// exactly) and returns that header's fields, entry 0 being the name; the file is left at
// the first body line. Grows `progress` by 0.001 for every line passed over. Gives nothing
// when "** END" or the end of the file comes first.
std::optional<std::vector<std::string>> FindSection(SectionFile& file, std::string_view name,
                                                    const Progress& progress = {});

// Appends the name of every section of the file (up to "** END") to `names`; the list is
// not cleared first. Opens and closes the file itself.
void ListSections(const std::string& fileName, std::vector<std::string>& names);

}  // namespace refdata
