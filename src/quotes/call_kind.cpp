/*
 * Converts call kinds to words and back through one table, so both directions agree.
 */
#include "quotes/call_kind.h"

#include "platform/text.h"

namespace quotes {
namespace {

struct Named {
  CallKind kind;
  const char* word;
};
constexpr Named kWords[] = {
    {CallKind::kResidential, "RESIDENTIAL"},
    {CallKind::kBusiness, "BUSINESS"},
    {CallKind::kInternational, "INTERNATIONAL"},
};

}  // namespace

std::string KindWord(CallKind kind) {
  for (const Named& n : kWords)
    if (n.kind == kind) return n.word;
  // Reached only by a kind that has no row in kWords.
  return "";
}

std::optional<CallKind> KindOfWord(std::string_view word) {
  // The words in kWords are capitals, so "Business" must become BUSINESS to match.
  const std::string upper = platform::UpperCase(word);
  for (const Named& n : kWords)
    if (upper == n.word) return n.kind;
  return std::nullopt;
}

}  // namespace quotes
