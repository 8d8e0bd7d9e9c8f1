#pragma once
// A screen's function keys as one table: each row is a key, its legend cell, when it is
// on and what it does. The same rows draw the legend and handle the keys, so a rule such
// as "off while a call is timed" is written once and the legend can never disagree with
// the keys.
//
// To add a key to a screen: add one row to that screen's table with the key's name from
// platform/console/keys.h, the cell of the legend it owns (row, column; the table's width), its
// label, the test of when it is on (leave it empty for a key that is always on) and its
// action. A key that is off has its cell drawn blank and is refused. An action may still
// refuse the key when it has nothing to do (no handler attached, already used); such a
// key keeps its label. A key without a cell in the legend (ESC on a screen that does not
// name it) has row 0. The rate display's table (DisplayKeys in display/rate_display.cpp) is
// a full example.
#include <functional>
#include <string>
#include <vector>

#include "ui/kit.h"
#include "ui/drawing.h"

namespace ui {

// What the screen does after a key.
enum class KeyOutcome {
  kNothing,  // the key did its work on the screen as it is
  kRedraw,   // the key showed a screen of its own: draw the whole screen again
  kLeave,    // the screen ends
  kRefused,  // the key is not taken here: the screen sounds its refusal
};

template <typename Context>
struct FunctionKey {
  std::string key;
  int row = 0;  // of its legend cell; 0 when the legend does not show it
  int column = 0;
  // The legend text, padded to the table's width; it may depend on the screen's state
  // (F5 reads "Start" or "Stop Timing").
  std::function<std::string(const Context&)> label;
  std::function<bool(const Context&)> on;  // empty: always on
  std::function<KeyOutcome(Context&)> action;
};

template <typename Context>
struct FunctionKeyTable {
  int width = 0;  // of every legend cell
  std::vector<FunctionKey<Context>> keys;
};

// A label that does not depend on the screen's state.
template <typename Context>
std::function<std::string(const Context&)> FixedLabel(std::string text) {
  return [text = std::move(text)](const Context&) { return text; };
}

template <typename Context>
bool KeyIsOn(const FunctionKey<Context>& row, const Context& context) {
  return !row.on || row.on(context);
}

// One cell of the legend: the label while its key is on (highlighted, or plain for the
// dark half of a blink), blanks otherwise.
template <typename Context>
void DrawKeyCell(Kit& kit, const FunctionKeyTable<Context>& table, const FunctionKey<Context>& row,
                 const Context& context, bool highlighted = true) {
  const auto width = static_cast<std::size_t>(table.width);
  if (row.row == 0) return;
  if (!KeyIsOn(row, context)) {
    kit.console.WriteAt(row.row, row.column, std::string(width, ' '));
    return;
  }
  std::string text = row.label(context);
  text.resize(width, ' ');
  if (highlighted) {
    PrintHighlighted(kit, text, row.row, row.column);
  } else {
    kit.console.WriteAt(row.row, row.column, text);
  }
}

// The cell of `key`, when the table holds it.
template <typename Context>
void DrawKeyCell(Kit& kit, const FunctionKeyTable<Context>& table, const std::string& key, const Context& context,
                 bool highlighted = true) {
  for (const FunctionKey<Context>& row : table.keys)
    if (row.key == key) DrawKeyCell(kit, table, row, context, highlighted);
}

// Every cell of the legend.
template <typename Context>
void DrawKeyLegend(Kit& kit, const FunctionKeyTable<Context>& table, const Context& context) {
  for (const FunctionKey<Context>& row : table.keys) DrawKeyCell(kit, table, row, context);
}

// The action of `key`; kRefused for a key the table does not hold or that is off.
template <typename Context>
KeyOutcome HandleFunctionKey(const FunctionKeyTable<Context>& table, Context& context, const std::string& key) {
  for (const FunctionKey<Context>& row : table.keys) {
    if (row.key != key) continue;
    if (!KeyIsOn(row, context)) return KeyOutcome::kRefused;
    return row.action(context);
  }
  return KeyOutcome::kRefused;
}

}  // namespace ui
