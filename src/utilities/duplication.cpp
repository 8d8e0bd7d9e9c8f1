#include "utilities/duplication.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/codepage.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/input.h"

namespace utilities {
namespace {

struct CopyKind {
  const char* item;
  const char* from;
  const char* to;
};

const CopyKind kKinds[] = {
    {"BACKUP TELO(tm) from hard disk to diskette", "C:", "A:"},
    {"BACKUP TELO(tm) from diskette to diskette", "A:", "B:"},
    {"Copy TELO(tm) for a friend from hard disk to diskette", "C:", "A:"},
    {"Copy TELO(tm) for a friend from diskette to diskette", "A:", "B:"},
    {"*NOTE:", "", ""},
    {"*Unpacked TELO(tm) files require a diskette of 720K or greater capacity", "", ""},
};

struct Drives {
  std::string from, to;
};

// The form until both values are drive specifications, each refusal sounding the tone and
// asking again from what was typed; nothing when either is left empty, which leaves the
// form without copying anything.
std::optional<Drives> AskDrives(ui::Kit& kit, Drives drives) {
  for (;;) {
    const auto [from, to] = ui::AskFields(kit, "TELO(tm) program backup or copy",
                                          "Please enter FROM and TO disk drive information",
                                          {"FROM which drive", "TO which drive"}, {drives.from, drives.to});
    if (from.empty() || to.empty()) return std::nullopt;
    drives = {from, to};
    if (IsDriveSpec(from) && IsDriveSpec(to)) return drives;
    ui::RefusalTone(kit);
  }
}

// Rows 2-24 show the end of what the command has written so far.
void ShowOutputTail(platform::Console& con, std::string_view output) {
  std::vector<std::string> rows = OutputRows(output, platform::kColumns);
  const std::size_t shown = std::min<std::size_t>(rows.size(), 23);
  for (std::size_t i = 0; i < shown; ++i) {
    std::string row = rows[rows.size() - shown + i];
    row.resize(platform::kColumns, ' ');  // over what an earlier, longer row left there
    con.WriteAt(2 + static_cast<int>(i), 1, row);
  }
}

}  // namespace

bool IsDriveSpec(std::string_view value) {
  return value.size() == 2 && ((value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z')) &&
         value[1] == ':';
}

std::vector<std::string> OutputRows(std::string_view output, int width) {
  std::vector<std::string> rows;
  std::string row;
  bool wrapped = false;  // the last character filled a row, which was ended there
  auto add = [&](std::string_view cells) {
    for (char c : cells) {
      row += c;
      wrapped = false;
      if (static_cast<int>(row.size()) >= width) {
        rows.push_back(row);
        row.clear();
        wrapped = true;
      }
    }
  };
  std::size_t start = 0;  // the text since the last control character
  auto flushText = [&](std::size_t end) {
    if (end > start) add(platform::Utf8ToCp437(output.substr(start, end - start)));
  };
  for (std::size_t i = 0; i < output.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(output[i]);
    if (c >= 32 && c != 127) continue;
    flushText(i);
    start = i + 1;
    if (c == '\n') {
      if (!wrapped) rows.push_back(row);
      row.clear();
      wrapped = false;
    } else if (c == '\t') {
      add(std::string(8 - row.size() % 8, ' ').substr(0, static_cast<std::size_t>(width) - row.size()));
    } else if (c != '\r') {
      add(" ");
    }
  }
  flushText(output.size());
  if (!row.empty()) rows.push_back(row);
  return rows;
}

void RunDuplication(ui::Kit& kit) {
  auto& con = kit.console;
  std::vector<std::string> items;
  for (const CopyKind& k : kKinds) items.emplace_back(k.item);
  for (;;) {
    int choice = ui::RunMenu(kit, "DUPLICATION MENU", items, static_cast<int>(items.size()));
    if (choice < 0) return;
    const CopyKind& kind = kKinds[choice];
    const std::optional<Drives> drives = AskDrives(kit, {kind.from, kind.to});
    if (!drives) continue;

    con.Clear();
    con.WriteAt(1, 1, "Copy or backup TELO (tm) files...");
    // What the command says comes on the screen as it says it: a copy to a diskette takes
    // a while, and its progress is all the user has to watch.
    std::string soFar;
    auto onOutput = [&](std::string_view piece) {
      if (!piece.empty()) {
        soFar += piece;
        // Only the end is ever shown; a command that writes without end costs no more.
        constexpr std::size_t kKept = 1 << 16;
        if (soFar.size() > 2 * kKept) soFar.erase(0, soFar.size() - kKept);
        ShowOutputTail(con, soFar);
      }
      con.Present();
    };
    platform::CommandOutput result =
        con.RunCompanionCommand(kCopyCommand, {drives->from, drives->to, std::to_string(choice)}, onOutput);
    ShowOutputTail(con, result.output);
    ui::WaitAnyKey(kit);
  }
}

}  // namespace utilities
