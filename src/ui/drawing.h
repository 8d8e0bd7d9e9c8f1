#pragma once
// Drawing on the text screen: the framed screen, boxes, banners, rules, centred and
// highlighted text.
#include <string>
#include <string_view>

#include "ui/kit.h"

namespace ui {

// Cleared screen with the double frame around rows 1-24.
void DrawScreenFrame(Kit& kit);
// Double-line box; an empty fill leaves the inside as it was.
void DrawBox(Kit& kit, int top, int left, int height, int width, std::string_view fill);
// Up to three centred lines with a rule, at the top (screen cleared) or the bottom.
void ShowBanner(Kit& kit, bool atBottom, std::string_view line1, std::string_view line2 = "",
                std::string_view line3 = "");
void PrintCentred(Kit& kit, std::string_view text, int row, int left, int width);
void PrintHighlighted(Kit& kit, std::string_view text, int row, int column);
// 80 horizontal rule characters at the cursor.
void DrawRule(Kit& kit);

// Nearest whole number, a half going to the even neighbour (2.5 gives 2, 3.5 gives 4):
// the rule by which centred texts find their column.
int RoundHalfEven(double x);
// Replaces each character found in `from` by the character at the same place in `to`.
void TranslateChars(std::string& text, std::string_view from, std::string_view to);

}  // namespace ui
