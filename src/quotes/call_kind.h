#pragma once
// The kinds of call a service prices, named in words only where they are read or shown.
#include <optional>
#include <string>
#include <string_view>

namespace quotes {

enum class CallKind { kResidential, kBusiness, kInternational };

// RESIDENTIAL, BUSINESS or INTERNATIONAL: the word the command line takes and the reports
// and screens show.
std::string KindWord(CallKind kind);
// The kind a word names, in any letter case; nothing for any other word.
std::optional<CallKind> KindOfWord(std::string_view word);

}  // namespace quotes
