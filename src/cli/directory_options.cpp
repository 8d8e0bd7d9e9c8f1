/*
 * Exports the directory to a file or standard output, and imports contacts from a file or standard
 * input, turning each result into messages and an exit status. An export settles the format before
 * it touches any contact. An import gets one result object back, reports on `err` what was lost or
 * skipped, tells on `out` how many entries were added, and last names on `err` the contacts left
 * out. No state is kept here between calls.
 */
#include "cli/directory_options.h"

#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace cli {
namespace {

// Opens with a semicolon because it continues a line already begun. It is printed only when an
// import failed, or left contacts out and added none.
constexpr char kUntouched[] = "; TELODIR3.BIN is left as it was";
constexpr char kStandard[] = "-";
constexpr std::size_t kNamesShown = 5;  // of a list of contacts; the rest are counted

// A message that more text follows on its line: without the full stop that ends it.
std::string Unstopped(std::string text) {
  // `back()` on an empty string is undefined, so emptiness is tested first. One stop at most is
  // taken off.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string Entries(std::size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }
std::string Contacts(std::size_t n) { return std::to_string(n) + (n == 1 ? " contact" : " contacts"); }

int Usage(std::ostream& err, const std::string& why) {
  err << "telo: " << why << " (telo --help lists the options)\n";
  return kQueryUsage;
}

// The first few names of a list, then how many more.
std::string Names(const std::vector<std::string>& names, const char* between = ", ") {
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) out += (i ? between : "") + names[i];
  // Seven names give the first five and then " and 2 more"; exactly five give no tail.
  if (names.size() > kNamesShown) out += " and " + std::to_string(names.size() - kNamesShown) + " more";
  return out;
}

// Everything that the import could not keep, each kind once, on standard error; true
// when there was any.
bool ReportLosses(const contacts::Imported& done, std::ostream& err) {
  const contacts::Losses& l = done.losses;
  if (!l.ignored.empty()) {
    err << "telo: ignored, as no field of the directory holds them:";
    for (std::size_t i = 0; i < l.ignored.size(); ++i)
      err << (i ? ", " : " ") << l.ignored[i].first << " (" << Entries(static_cast<std::size_t>(l.ignored[i].second))
          << ")";
    err << "\n";
  }
  if (!l.cut.empty())
    err << "telo: " << l.cut.size() << (l.cut.size() == 1 ? " value" : " values") << " cut to 30 characters: "
        << Names(l.cut) << "\n";
  if (!l.unheld.empty())
    err << "telo: " << l.unheldCharacters << (l.unheldCharacters == 1 ? " character" : " characters")
        << " that the directory cannot hold became the nearest letter or \"?\", in " << Entries(l.unheld.size())
        << ": " << Names(l.unheld) << "\n";
  if (!l.unmarked.empty())
    err << "telo: " << Contacts(l.unmarked.size()) << " whose last name began with \"*\", the directory's mark of "
        << "a deleted entry, kept without it: " << Names(l.unmarked) << "\n";
  if (done.duplicates > 0)
    err << "telo: " << done.duplicates << " already in the directory (the same name and number), not added again\n";
  if (done.skipped > 0)
    err << "telo: " << Contacts(static_cast<std::size_t>(done.skipped)) << " with neither a name nor a company skipped\n";
  // Contacts left out for want of room do not count here; the caller tests `leftOut` itself before
  // it says that everything was kept.
  return !l.Empty() || done.duplicates > 0 || done.skipped > 0;
}

// Standard input whole, or an error when it holds more than a contacts file may.
platform::Result<std::string> ReadInput(std::istream& in) {
  std::string bytes;
  char block[1 << 16];
  // A short last block makes `read` fail though it delivered bytes, so `gcount` is tested too. For
  // 70000 bytes the reads give 65536, then 4464 with a failure, then 0, which ends the loop.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
    // Tested after every block, so an endless input is given up at most one block past the limit.
    // Input of exactly the limit passes.
    if (static_cast<std::int64_t>(bytes.size()) > contacts::kLargestContactFile)
      return platform::Problem{contacts::kImportNotContacts,
                               "standard input: larger than " + std::to_string(contacts::kLargestContactFile >> 20) + " MB"};
  }
  // End of input and a read error both end the loop; only the bad bit tells them apart.
  if (in.bad()) return platform::Problem{contacts::kImportNotContacts, "standard input cannot be read"};
  return bytes;
}

}  // namespace

int ExportDirectoryOption(const std::string& file, std::optional<contacts::ContactFormat> format,
                          std::ostream& out, std::ostream& err) {
  // Standard output has no file name to take a format from, so this comes before `FormatOfName` is
  // tried. A format given explicitly wins over the name's ending.
  if (!format && file == kStandard)
    return Usage(err, "--export-directory - (standard output) needs --format vcard or --format csv");
  if (!format) format = contacts::FormatOfName(file);
  if (!format)
    return Usage(err, "--export-directory writes FILE.vcf (vCard) or FILE.csv, or another name with --format, not " +
                          file);
  if (file == kStandard) {
    const platform::Result<contacts::Exported> done = contacts::DirectoryContacts(*format);
    if (!done) {
      err << "telo: " << done.Problem().text << "\n";
      return kQueryFailed;
    }
    // The contacts themselves go to `out`, so no count line follows that would mix with them. The
    // flush comes first so that the test of `out` sees a write that failed late.
    out << done->text << std::flush;
    return out ? kQueryDone : kQueryFailed;
  }
  const platform::Result<contacts::Exported> done = contacts::ExportDirectory(file, *format);
  if (!done) {
    err << "telo: " << done.Problem().text << "\n";
    return kQueryFailed;
  }
  out << Entries(static_cast<std::size_t>(done->written)) << " written to " << file << "\n";
  return kQueryDone;
}

int ImportDirectoryOption(const std::string& file, std::optional<contacts::ContactFormat> format,
                          std::istream& in, std::ostream& out, std::ostream& err) {
  // Holds a problem only until one of the two branches below replaces it. A failed read of
  // standard input is passed on as the import's problem, so both sources share the error path.
  platform::Result<contacts::Imported> imported = platform::Problem{};
  if (file == kStandard) {
    const platform::Result<std::string> bytes = ReadInput(in);
    imported = bytes ? contacts::ImportContacts(*bytes, "standard input", format) : bytes.Problem();
  } else {
    imported = contacts::ImportDirectory(file, format);
  }
  if (!imported) {
    err << "telo: " << Unstopped(imported.Problem().text) << kUntouched << "\n";
    return imported.Problem().status == contacts::kImportUnreadable ? kQueryFailed : kQueryNotContacts;
  }
  const contacts::Imported& done = *imported;
  const bool full = !done.leftOut.empty();
  // Has to run before the summary line, whose ending depends on whether anything was lost.
  const bool lost = ReportLosses(done, err);
  // An import that added nothing for want of room skips this line and leaves the word to the error
  // below. One that only met duplicates still prints "no entry added".
  if (done.added > 0 || !full)
    out << (done.added > 0 ? Entries(static_cast<std::size_t>(done.added)) : std::string("no entry")) << " added to TELODIR3.BIN"
        << (lost || full ? "" : "; everything in the file was kept") << "\n";
  if (!full) return kQueryDone;
  err << "telo: " << Unstopped(contacts::DidNotFit(done)) << ": " << Names(done.leftOut, "; ") << (done.added == 0 ? kUntouched : "") << "\n";
  return kQueryDirectoryFull;
}

}  // namespace cli
