#include "ui/function_keys.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "support/kit_fixture.h"

namespace {

// A screen with a switch that turns F2 off and renames F1, and an ESC it does not show.
struct Panel {
  bool busy = false;
  int f1 = 0;
};

using Key = ui::FunctionKey<Panel>;

const ui::FunctionKeyTable<Panel>& Table() {
  static const ui::FunctionKeyTable<Panel> table{
      8,
      {
          Key{platform::kF1, 3, 1, [](const Panel& s) { return std::string(s.busy ? "F1=Stop" : "F1=Go"); },
              nullptr,
              [](Panel& s) {
                s.busy = !s.busy;
                ++s.f1;
                return ui::KeyOutcome::kNothing;
              }},
          Key{platform::kF2, 3, 11, ui::FixedLabel<Panel>("F2=Edit"), [](const Panel& s) { return !s.busy; },
              [](Panel&) { return ui::KeyOutcome::kRedraw; }},
          Key{platform::kEsc, 0, 0, ui::FixedLabel<Panel>("ESC"), nullptr,
              [](Panel&) { return ui::KeyOutcome::kLeave; }},
      }};
  return table;
}

class FunctionKeys : public testing_support::KitTest {};

TEST_F(FunctionKeys, OneTableDrawsTheLegendAndTakesTheKeys) {
  Panel panel;
  ui::DrawKeyLegend(kit, Table(), panel);
  EXPECT_EQ(At(3, 1, 18), "F1=Go     F2=Edit ");
  EXPECT_EQ(console.screen().At(3, 11).bg, platform::kWhite);  // highlighted
  EXPECT_EQ(Row(1), std::string(80, ' '));  // ESC has no cell

  EXPECT_EQ(ui::HandleFunctionKey(Table(), panel, platform::kF2), ui::KeyOutcome::kRedraw);
  EXPECT_EQ(ui::HandleFunctionKey(Table(), panel, platform::kF1), ui::KeyOutcome::kNothing);
  EXPECT_EQ(panel.f1, 1);
  // Now F2 is off: refused, and its cell blank and plain; F1 shows its other label.
  EXPECT_EQ(ui::HandleFunctionKey(Table(), panel, platform::kF2), ui::KeyOutcome::kRefused);
  ui::DrawKeyLegend(kit, Table(), panel);
  EXPECT_EQ(At(3, 1, 18), "F1=Stop           ");
  EXPECT_EQ(console.screen().At(3, 11).bg, platform::kBlack);
  // A key the table does not hold is refused; ESC is taken without a cell.
  EXPECT_EQ(ui::HandleFunctionKey(Table(), panel, std::string("x")), ui::KeyOutcome::kRefused);
  EXPECT_EQ(ui::HandleFunctionKey(Table(), panel, platform::kEsc), ui::KeyOutcome::kLeave);
}

TEST_F(FunctionKeys, OneCellPlainForTheDarkHalfOfABlink) {
  Panel panel;
  ui::DrawKeyCell(kit, Table(), platform::kF1, panel, false);
  EXPECT_EQ(At(3, 1, 8), "F1=Go   ");
  EXPECT_EQ(console.screen().At(3, 1).bg, platform::kBlack);
  EXPECT_EQ(At(3, 11, 8), std::string(8, ' '));  // the other cells are left alone
  ui::DrawKeyCell(kit, Table(), platform::kF1, panel, true);
  EXPECT_EQ(console.screen().At(3, 1).bg, platform::kWhite);
}

}  // namespace
