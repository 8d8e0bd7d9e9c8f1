#include "cli/directory_options.h"

#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "contacts/contacts_exchange.h"

namespace cli {
namespace {

constexpr char kUntouched[] = "; TELODIR3.BIN is left as it was";

std::string Entries(int n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }
std::string Contacts(std::size_t n) { return std::to_string(n) + (n == 1 ? " contact" : " contacts"); }

int Usage(std::ostream& err, const std::string& why) {
  err << "telo: " << why << " (telo --help lists the options)\n";
  return kQueryUsage;
}

}  // namespace

int ExportDirectoryOption(const std::string& file, std::ostream& out, std::ostream& err) {
  const std::optional<contacts::ContactFormat> format = contacts::FormatOfName(file);
  if (!format) return Usage(err, "--export-directory writes FILE.vcf (vCard) or FILE.csv, not " + file);
  const contacts::ExportResult done = contacts::ExportDirectory(file, *format);
  if (!done.error.empty()) {
    err << "telo: " << done.error << "\n";
    return kQueryFailed;
  }
  out << Entries(done.written) << " written to " << file << "\n";
  return kQueryDone;
}

int ImportDirectoryOption(const std::string& file, std::ostream& out, std::ostream& err) {
  const contacts::ImportResult done = contacts::ImportDirectory(file);
  if (done.problem == contacts::ImportResult::kUnreadable || done.problem == contacts::ImportResult::kNotContacts) {
    err << "telo: " << done.error << kUntouched << "\n";
    return done.problem == contacts::ImportResult::kUnreadable ? kQueryFailed : kQueryNotContacts;
  }
  if (done.added > 0) out << Entries(done.added) << " added to TELODIR3.BIN\n";
  if (done.skipped > 0)
    err << "telo: " << Contacts(static_cast<std::size_t>(done.skipped)) << " with neither a name nor a company skipped\n";
  if (done.problem != contacts::ImportResult::kFull) return kQueryDone;
  err << "telo: " << done.error << ":";
  for (std::size_t i = 0; i < done.leftOut.size(); ++i) err << (i ? "; " : " ") << done.leftOut[i];
  err << (done.added == 0 ? kUntouched : "") << "\n";
  return kQueryDirectoryFull;
}

}  // namespace cli
