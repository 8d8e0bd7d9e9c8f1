#pragma once
// A menu as one table: each row is an item's text, when it is shown and what choosing it
// does. The rows shown, in table order, are the menu's items, lettered A, B, C ... by
// RunMenu; the chosen letter leads straight to its row's action, so the text of an item
// and what it does cannot drift apart.
//
// To add an item: add one row to the menu's table with its text (which may depend on the
// facts the menu is built from, as the DIAL item names the modem port), the test of when it
// is shown (leave it empty for an item that is always there) and its action. The shell's
// main and utility menus (shell/main_menu.cpp, shell/utility_menu.cpp) and the directory
// menu (directory/directory_menu.cpp) are examples.
#include <functional>
#include <string>
#include <vector>

namespace ui {

template <typename Facts, typename Action>
struct MenuEntry {
  std::function<std::string(const Facts&)> text;
  std::function<bool(const Facts&)> shown;  // empty: always shown
  Action action;
};

// A text that does not depend on the facts.
template <typename Facts>
std::function<std::string(const Facts&)> FixedText(std::string text) {
  return [text = std::move(text)](const Facts&) { return text; };
}

// The rows shown for some facts: their texts for RunMenu and, at the same places, their
// actions.
template <typename Action>
struct BuiltMenu {
  std::vector<std::string> items;
  std::vector<Action> actions;
  int count() const { return static_cast<int>(items.size()); }
};

template <typename Facts, typename Action>
BuiltMenu<Action> BuildMenu(const std::vector<MenuEntry<Facts, Action>>& table, const Facts& facts) {
  BuiltMenu<Action> menu;
  for (const MenuEntry<Facts, Action>& row : table) {
    if (row.shown && !row.shown(facts)) continue;
    menu.items.push_back(row.text(facts));
    menu.actions.push_back(row.action);
  }
  return menu;
}

}  // namespace ui
