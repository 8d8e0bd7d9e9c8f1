/*
 * Runs one visit to the personal directory: RunDirectory opens the file, offers the menu until the
 * user leaves, and closes the file, which is when deleted records are dropped. Deleting, finding,
 * listing and modifying share PickEach, which takes its names from BuildNameList and hands each
 * pick to a callback. A pick carries its record number, and the callback reads the record afresh
 * from the shared DirectoryState. Adding, printing and sorting go straight to that state.
 */
#include "directory/directory_menu.h"

#include <algorithm>
#include <functional>

#include "directory/directory_print.h"
#include "platform/text.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/menu_table.h"
#include "ui/message.h"
#include "ui/input.h"
#include "ui/status_line.h"

namespace directory {
// The screens work on the records and fields of the directory file throughout.
using namespace contacts;

namespace {

std::string Trimmed(const DirectoryRecord& record, Field field) { return platform::TrimBlanks(record[field]); }

// A name that would begin with "*" gets a blank before it: the pick menus take a leading
// "*" for the mark of an entry deleted in this visit and refuse the item.
std::string DisplayName(const std::string& first, const std::string& last) {
  std::string name = first + " " + last;
  return name.rfind('*', 0) == 0 ? " " + name : name;
}

bool AllEmpty(const std::vector<std::string>& values) {
  return std::all_of(values.begin(), values.end(), [](const std::string& v) { return v.empty(); });
}

// The entry form; its values come back in upper case like every form's.
void EntryForm(ui::Kit& kit, std::string_view title1, std::string_view title2, std::vector<std::string>& values) {
  ui::EditForm(kit, title1, title2, kFieldCount, FieldLabels(), values);
}

// Builds the name list, then offers it as a pick menu and hands each chosen item to
// `act` until the user leaves the menu or `act` returns false.
void PickEach(ui::Kit& kit, const DirectoryState& state, std::string_view filter, std::string_view title,
              const std::function<bool(NameItem&)>& act) {
  NameList list;
  if (BuildNameList(kit, state, filter, list) == 0) return;
  for (;;) {
    // The list is built once, but the names are copied anew on each pass, because `act` may rename
    // its item: Delete puts a star before the name, Modify takes over the edited one.
    std::vector<std::string> names;
    for (const NameItem& item : list) names.push_back(item.name);
    int choice = ui::RunMenu(kit, title, names, static_cast<int>(names.size()));
    if (choice < 0 || !act(list[static_cast<std::size_t>(choice)])) return;
  }
}

void Add(ui::Kit& kit, DirectoryState& state) {
  if (state.RecordCount() >= kEntryLimit) {
    ui::ShowMessage(kit, "The maximum number of entries is " + std::to_string(kEntryLimit), ui::MessageMode::kWaitKey);
    return;
  }
  // The target starts as one past the end and gives way to the first free slot. With five records
  // and the third free, the entry goes to 3 and the count stays 5; with none free it goes to 6.
  std::int64_t target = state.RecordCount() + 1;
  for (std::int64_t k = 1; k <= state.RecordCount(); ++k) {
    if (IsFreeSlot(state.Read(k))) {
      target = k;
      break;
    }
  }
  std::vector<std::string> values(kFieldCount);
  EntryForm(kit, "ADD an entry to the TELO directory.", "For the person you would like to add, please enter:", values);
  if (AllEmpty(values)) return;
  state.Write(target, RecordFromValues(values));
  state.SetModified();
}

void Delete(ui::Kit& kit, DirectoryState& state) {
  PickEach(kit, state, "", "Directory - DELETE Menu", [&](NameItem& item) {
    std::string question = "Entry to be deleted is:||" + EntryText(state.Read(item.record)) + "||OK to delete this entry?";
    if (ui::ShowQuestion(kit, question) == ui::Answer::kYes) {
      // Only the last name is overwritten and the record stays in its place, so the numbers held
      // by the other items of the list remain right.
      DirectoryRecord record = state.Read(item.record);
      MarkDeleted(record);
      state.Write(item.record, record);
      // The star makes the menu refuse this item from now on, while its place in the list, and so
      // the index of the items after it, is kept.
      item.name = "*" + item.name;
      // Without this mark CloseDirectory returns at once, and the deleted record would stay in the
      // file.
      state.SetModified();
    }
    return true;
  });
}

// The entries matching `filter`, each shown when picked (FIND and LIST).
void ShowMatching(ui::Kit& kit, const DirectoryState& state, const std::string& filter, std::string_view title) {
  PickEach(kit, state, filter, title, [&](NameItem& item) {
    ui::ShowMessage(kit, EntryText(state.Read(item.record)), ui::MessageMode::kWaitKey);
    return true;
  });
}

void Find(ui::Kit& kit, const DirectoryState& state) {
  const std::string filter = ui::AskField(kit, "TELO directory SEARCH.",
                                          "For the person whose data you would like to find, please enter:",
                                          "The FIRST or LAST name");
  // An empty filter would match every live entry in BuildNameList, so FIND stops here; LIST passes
  // one on purpose.
  if (filter.empty()) return;
  ShowMatching(kit, state, filter, "The following names contain (" + filter + ")");
}

void Modify(ui::Kit& kit, DirectoryState& state) {
  PickEach(kit, state, "", "Directory - MODIFY Menu", [&](NameItem& item) {
    std::vector<std::string> values;
    for (const std::string& field : state.Read(item.record)) values.push_back(platform::TrimBlanks(field));
    // The copy is what the form's capitals are compared with: "Adams" comes back as "ADAMS",
    // equals its own capitals and is put back as "Adams", while a change to "ADAMS JR" stays in
    // capitals.
    const std::vector<std::string> before = values;
    EntryForm(kit, "TELO Directory MODIFY.", "Please modify the data below as desired:", values);
    // A form emptied of everything is the only way to leave it without a change.
    if (AllEmpty(values)) return false;
    // The form gives every field back in capitals: a field the user left as it was keeps
    // its own letters.
    for (std::size_t i = 0; i < values.size() && i < before.size(); ++i)
      if (values[i] == platform::UpperCase(before[i])) values[i] = before[i];
    item.name = DisplayName(values[kFirstName], values[kLastName]);
    state.Write(item.record, RecordFromValues(values));
    return true;
  });
}

// The directory menu's items do not depend on anything: every one is always there.
struct NoFacts {};
using DirectoryAction = std::function<void(ui::Kit&, DirectoryState&)>;

const ui::BuiltMenu<DirectoryAction>& DirectoryMenu() {
  auto text = [](std::string t) { return ui::FixedText<NoFacts>(std::move(t)); };
  // The order of the table ties text and action together, since RunDirectory uses the index chosen
  // on the screen to pick the action. Table and menu are built on the first call and reused after
  // that.
  static const std::vector<ui::MenuEntry<NoFacts, DirectoryAction>> table = {
      {text("ADD a directory entry (" + std::to_string(kEntryLimit) + " entries maximum)"), {}, Add},
      {text("DELETE entries from the directory"), {}, Delete},
      {text("FIND selected entries in the directory"), {}, [](ui::Kit& kit, DirectoryState& state) { Find(kit, state); }},
      {text("LIST the entire directory"), {},
       [](ui::Kit& kit, DirectoryState& state) { ShowMatching(kit, state, "", "Directory LIST Menu"); }},
      {text("PRINT the entire directory"), {},
       [](ui::Kit& kit, DirectoryState& state) { PrintDirectory(kit, state); }},
      {text("MODIFY entries in the directory"), {}, Modify},
      {text("SORT the directory (this may take some time)"), {}, SortDirectory},
  };
  static const ui::BuiltMenu<DirectoryAction> menu = ui::BuildMenu(table, NoFacts{});
  return menu;
}

}  // namespace

std::string DirectoryTitle(std::int64_t recordCount) {
  return "DIRECTORY MENU (" + std::to_string(recordCount) + " entr" + (recordCount == 1 ? "y)" : "ies)");
}

int BuildNameList(ui::Kit& kit, const DirectoryState& state, std::string_view filter, NameList& list) {
  list.clear();
  const std::int64_t count = state.RecordCount();
  if (count == 0) {
    ui::ShowMessage(kit, "Your personal TELO directory is empty.", ui::MessageMode::kWaitKey);
    return 0;
  }
  ui::ShowMessage(kit, "Reading names from the TELO directory...", ui::MessageMode::kShow);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  // Small letters and capitals alike: the forms give capitals, older files keep mixed case.
  const std::string wanted = platform::UpperCase(filter);
  // The padded fields are searched one at a time: "smi" finds "Smith", but "john smith" does not
  // match a John in one field and a Smith in the other.
  auto holds = [&](const std::string& field) { return platform::UpperCase(field).find(wanted) != std::string::npos; };
  for (std::int64_t k = 1; k <= count; ++k) {
    const DirectoryRecord record = state.Read(k);
    if (IsLiveEntry(record) && (filter.empty() || holds(record[kLastName]) || holds(record[kFirstName]))) {
      // The record number goes along because skipped records shift the positions: with record 1
      // deleted, the first item can be record 2.
      list.push_back({DisplayName(Trimmed(record, kFirstName), Trimmed(record, kLastName)), k});
      if (static_cast<int>(list.size()) >= kEntryLimit) break;
    }
    ui::ShowProgress(kit, ui::ProgressStep::Set(static_cast<float>(k) / static_cast<float>(count)));
  }
  if (list.empty())
    ui::ShowMessage(kit, "No entries matching " + ui::Verbatim(filter) + " were found.", ui::MessageMode::kWaitKey);
  return static_cast<int>(list.size());
}

// Street and city line are there even when blank; company, phone and notes only when filled. An
// entry with just a name and a phone gives five lines: the name, a blank one, an empty street, a
// city line of one blank, and the phone.
std::string EntryText(const DirectoryRecord& record) {
  std::vector<std::string> lines;
  lines.push_back(DisplayName(Trimmed(record, kFirstName), Trimmed(record, kLastName)));
  if (!Trimmed(record, kCompany).empty()) {
    lines.emplace_back();
    lines.push_back(record[kCompany]);
  }
  lines.emplace_back();
  lines.push_back(Trimmed(record, kStreet));
  lines.push_back(CityLine(record));
  if (!Trimmed(record, kPhone).empty()) lines.push_back(record[kPhone]);
  bool notes = false;
  for (int i = kNote1; i < kFieldCount; ++i) notes = notes || !Trimmed(record, static_cast<Field>(i)).empty();
  if (notes) {
    lines.emplace_back();
    for (int i = kNote1; i < kFieldCount; ++i)
      if (!Trimmed(record, static_cast<Field>(i)).empty()) lines.push_back(record[static_cast<std::size_t>(i)]);
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "|" : "") + ui::Verbatim(lines[i]);
  return text;
}

Feedback ScreenFeedback(ui::Kit& kit) {
  return {[&kit](std::string_view text) { ui::ShowMessage(kit, text, ui::MessageMode::kShow); },
          [&kit](float fraction) { ui::ShowProgress(kit, ui::ProgressStep::Set(fraction)); }};
}

void RunDirectory(ui::Kit& kit) {
  const Feedback feedback = ScreenFeedback(kit);
  platform::Result<DirectoryState> opened = OpenDirectory(feedback);
  if (!opened) {
    ui::ShowMessage(kit, opened.Problem().text, ui::MessageMode::kWaitKey);
    return;
  }
  DirectoryState& state = *opened;
  for (;;) {
    const ui::BuiltMenu<DirectoryAction>& menu = DirectoryMenu();
    // The title is made anew on each pass, so an appended entry is counted at once; a deleted one
    // still counts, since its record stays until closing.
    int choice = ui::RunMenu(kit, DirectoryTitle(state.RecordCount()), menu.items, menu.count());
    if (choice < 0) break;
    menu.actions[static_cast<std::size_t>(choice)](kit, state);
  }
  // Closing renumbers the records behind a deleted one, so it waits until no name list is in use.
  CloseDirectory(state, feedback);
}

}  // namespace directory
