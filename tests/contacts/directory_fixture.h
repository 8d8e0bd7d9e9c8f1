#pragma once
// Directory records and files for the directory tests.
#include <string>
#include <vector>

#include "contacts/contacts_text.h"
#include "contacts/directory_file.h"

namespace directory_testing {

inline std::string Pad(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// A 390-byte record with these first fields, the rest blank.
inline std::string Record(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < contacts::kFieldCount; ++i) out += Pad(i < fields.size() ? fields[i] : "", 30);
  return out;
}

inline contacts::DirectoryRecord Entry(const std::vector<std::string>& fields) {
  return contacts::RecordFromBytes(Record(fields));
}

// Records "N1 Last1" ... "Nn Lastn".
inline std::string Records(int n, const std::string& stem = "N") {
  std::string out;
  for (int k = 1; k <= n; ++k) out += Record({stem + std::to_string(k), "Last" + std::to_string(k), "Co"});
  return out;
}

// Entries as text, a line each, each field without its padding and a "|" after it.
inline std::string Shown(const std::vector<contacts::DirectoryRecord>& entries) {
  std::string out;
  for (const contacts::DirectoryRecord& r : entries) {
    for (const std::string& f : r) out += std::string(contacts::Unpadded(f)) + "|";
    out += "\n";
  }
  return out;
}

}  // namespace directory_testing
