/*
 * Steps a listing through screen pages by one counter: Place clears and redraws when the count is
 * a multiple of the page length, and BreakPage sets a full count to bring that about.
 */
#include "ui/pager.h"

#include "platform/console/keys.h"
#include "ui/drawing.h"
#include "ui/input.h"
#include "ui/status_line.h"

namespace ui {
namespace {

constexpr const char* kAbortLine = "Press ESC to abort...";

}  // namespace

Pager::Pager(Kit& kit, std::string title, int pageLength, std::function<void()> pageHeads)
    : kit_(kit), title_(std::move(title)), pageLength_(pageLength), pageHeads_(std::move(pageHeads)) {
  ShowStatusLine(kit_, kAbortLine);
}

bool Pager::Escaped() { return kit_.console.PollKey() == platform::kEsc; }

std::optional<int> Pager::Place() {
  if (onPage_ % pageLength_ == 0) {
    // placed_ is still 0 on the first page, so the listing opens without a wait.
    if (placed_ > 0 && WaitKeyOrEscape(kit_) == KeyOrEscape::kEscape) return std::nullopt;
    ShowBanner(kit_, false, title_);
    ShowStatusLine(kit_, kAbortLine);
    if (pageHeads_) pageHeads_();
    onPage_ = 0;
  }
  ++placed_;
  return onPage_++;
}

void Pager::BreakPage() {
  if (onPage_ > 0) onPage_ = pageLength_;
}

void Pager::Finish() { WaitAnyKey(kit_); }

}  // namespace ui
