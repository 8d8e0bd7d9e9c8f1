#pragma once
// Backing the program up to a diskette, or copying it for a friend: the kind of copy and
// the drives are chosen here, and the companion command ZOZEZUDO does the copying.
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit.h"

namespace utilities {

inline constexpr const char* kCopyCommand = "ZOZEZUDO";

// A drive specification: one letter and a colon ("A:"), as the drive form takes it.
bool IsDriveSpec(std::string_view value);

// A command's output as screen rows: code page 437, tabs expanded, other control
// characters blank, lines longer than `width` continued on the next row.
std::vector<std::string> OutputRows(std::string_view output, int width);

// The duplication menu, the drive form, then ZOZEZUDO FROM TO operation; its output is
// shown below the heading until a key, and the menu comes back until the user leaves it.
void RunDuplication(ui::Kit& kit);

}  // namespace utilities
