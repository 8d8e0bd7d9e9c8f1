#pragma once
// PFIXNANP.DAT: the town of a whole North American number. One line per prefix, in
// ascending order of area code and prefix: area code, prefix, and the number (from 1) of
// the city record of AREACODE.BIN that the prefix belongs to, "907,842,14552". Only the
// prefixes whose town is one of their code's cities are listed; a number of any other
// prefix names its area code alone. A further file: not probed, and a missing one is read
// as listing nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace refdata {

inline constexpr const char* kPrefixTownFile = "PFIXNANP.DAT";

// The towns of PFIXNANP.DAT, read in one pass and kept for a run: each lookup is a binary
// search, at no further reading.
class PrefixTownTable {
 public:
  // Reads the file. A missing file lists nothing. One that cannot be read, or a line that
  // is not three whole numbers (area code and prefix 200-999, a record from 1) rising after
  // the line before it, lists nothing either, so that a damaged file names no wrong town;
  // Read() says why.
  explicit PrefixTownTable(const std::string& file = kPrefixTownFile);

  // The city record of the prefix of the area code, or nothing when the file lists none.
  std::optional<std::int64_t> Town(int areaCode, int prefix) const;
  // Done when the file was read, or is missing; else why it lists nothing although it is
  // there ("PFIXNANP.DAT line 3: ...", with that line).
  const platform::Result<>& Read() const { return read_; }

 private:
  std::vector<std::uint32_t> keys_;     // area code x 1000 + prefix, rising
  std::vector<std::uint32_t> records_;  // the town of each key
  platform::Result<> read_;
};

}  // namespace refdata
