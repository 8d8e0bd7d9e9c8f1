#pragma once
// The one way a listing is shown page by page: the help topics, the billing periods and
// the prefixes by town. "Press ESC to abort..." stands on row 25; ESC pressed at any moment
// ends the listing at once (any other key typed meanwhile is dropped); a full page waits
// with "Press any key to continue, or ESC to exit..."; each page begins with the title as
// a top banner.
//
// A listing asks Escaped() before it reads each entry, Place() for where the entry goes,
// and Finish() after the last one:
//
//   ui::Pager pager(kit, "TITLE", 15);
//   for (...) {
//     if (pager.Escaped()) return;
//     ... read the entry ...
//     std::optional<int> place = pager.Place();
//     if (!place) return;
//     ... write it at row 6 + *place ...
//   }
//   pager.Finish();
#include <functional>
#include <optional>
#include <string>

#include "ui/kit.h"

namespace ui {

class Pager {
 public:
  // `pageHeads` draws what each page shows below the banner (column heads), if anything.
  Pager(Kit& kit, std::string title, int pageLength, std::function<void()> pageHeads = nullptr);

  // Takes a key typed meanwhile: true for ESC, and the listing ends without a wait.
  bool Escaped();
  // The place (0 to pageLength - 1) of the next entry on its page, beginning a new page
  // when the current one is full (after the wait, when it is not the first); nothing when
  // the user pressed ESC at that wait.
  std::optional<int> Place();
  // The next entry begins a new page, unless nothing has been placed on this one.
  void BreakPage();
  // Entries placed so far.
  int Placed() const { return placed_; }
  // After the last entry: "Press any key to continue..." and a key.
  void Finish();

 private:
  Kit& kit_;
  std::string title_;
  int pageLength_;
  std::function<void()> pageHeads_;
  int onPage_ = 0;
  int placed_ = 0;
};

}  // namespace ui
