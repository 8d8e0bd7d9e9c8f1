/*
 * Prints the live entries as one text job and sorts the file by last name. Both work on a full
 * copy of the records taken with ReadAll, so nothing is sent or written until the whole result is
 * ready. Sorting then replaces the file in one step, with the record count unchanged but entries
 * possibly under new record numbers.
 */
#include "directory/directory_print.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/text.h"
#include "ui/message.h"
#include "ui/input.h"
#include "ui/status_line.h"

namespace directory {
// The screens work on the records and fields of the directory file throughout.
using namespace contacts;

namespace {

constexpr int kPageLines = 55;
const std::string kIndent(5, ' ');
const std::string kRule(70, '=');

void Line(std::string& job, std::string_view text) {
  job += text;
  job += "\r\n";
}

std::string HeadLine(const platform::DateTime& now, int page) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d, %02d:%02d:%02d", now.month, now.day, now.year, now.hour,
                now.minute, now.second);
  return kIndent + "TELO(tm) Personal Directory Listing  " + stamp + ",  Page " + std::to_string(page) + " ";
}

// Byte order by character code, whatever the signedness of char, with a small letter as
// its capital: the forms store capitals and older files mixed case, and "adams" belongs
// with "Adams".
bool KeyLess(const DirectoryRecord& a, const DirectoryRecord& b) {
  const std::string x = platform::UpperCase(a[kLastName]);
  const std::string y = platform::UpperCase(b[kLastName]);
  return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
    return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
  });
}

}  // namespace

std::string DirectoryListing(const std::vector<DirectoryRecord>& records, const platform::DateTime& now,
                             const std::function<void(float)>& progress) {
  std::string job;
  // Starting with a full page makes the first live entry open page 1. The head takes 3 lines and
  // an entry 6: after eight entries the count is 51, so the ninth still goes on the page and
  // brings it to 57, and the tenth starts a new one.
  int printed = 0, page = 0, line = kPageLines;
  const std::size_t count = records.size();
  for (std::size_t k = 1; k <= count; ++k) {
    const DirectoryRecord& record = records[k - 1];
    if (IsLiveEntry(record)) {
      ++printed;
      if (line >= kPageLines) {
        ++page;
        // The counter has gone up already, so the first page gets no form feed before it.
        if (printed > 1) job += '\f';
        Line(job, " ");
        Line(job, HeadLine(now, page));
        Line(job, kIndent + kRule);
        line = 3;
      }
      Line(job, kIndent + platform::TrimBlanks(record[kFirstName]) + " " + platform::TrimBlanks(record[kLastName]));
      Line(job, kIndent + record[kCompany]);
      Line(job, kIndent + record[kStreet]);
      Line(job, kIndent + CityLine(record));
      Line(job, kIndent + record[kPhone]);
      Line(job, kIndent + kRule);
      line += 6;
    }
    // Deleted records count here too, so the fraction reaches 1. The test is needed because
    // calling an empty std::function throws.
    if (progress) progress(static_cast<float>(k) / static_cast<float>(count));
  }
  if (printed > 1) Line(job, "\f");
  return job;
}

void PrintDirectory(ui::Kit& kit, const DirectoryState& state) {
  if (ui::ShowQuestion(kit, "Preparing to print.  Please align the paper now.||Ready to print?") !=
      ui::Answer::kYes)
    return;
  ui::ShowMessage(kit, "Printing the TELO directory...", ui::MessageMode::kShow);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  std::string job = DirectoryListing(state.ReadAll(), kit.console.Now(),
                                     [&kit](float fraction) { ui::ShowProgress(kit, ui::ProgressStep::Set(fraction)); });
  // A directory without live entries sends the printer nothing at all.
  if (!job.empty()) kit.console.Print(job);
}

std::vector<DirectoryRecord> SortedRecords(const std::vector<DirectoryRecord>& records) {
  std::vector<DirectoryRecord> sorted;
  for (const DirectoryRecord& record : records)
    if (!IsFreeSlot(record)) sorted.push_back(record);
  // Equal names must keep their order: a file already sorted then comes out the same, and
  // SortDirectory does not rewrite it.
  std::stable_sort(sorted.begin(), sorted.end(), KeyLess);
  // Fills the list up to its old length. From B, free, A come A, B and then a copy of the third
  // record, A, with its last name marked.
  for (std::size_t k = sorted.size(); k < records.size(); ++k) {
    sorted.push_back(records[k]);
    MarkDeleted(sorted.back());
  }
  return sorted;
}

void SortDirectory(ui::Kit& kit, DirectoryState& state) {
  ui::ShowMessage(kit, "Sorting the TELO directory...", ui::MessageMode::kShow);
  const std::vector<DirectoryRecord> records = state.ReadAll();
  const std::vector<DirectoryRecord> sorted = SortedRecords(records);
  if (sorted != records) state.ReplaceAll(sorted);
}

}  // namespace directory
