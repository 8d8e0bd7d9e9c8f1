#include "cli/tariff_options.h"

#include <cctype>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "cli/command_line.h"
#include "cli/places.h"
#include "platform/data_folder.h"
#include "platform/failure.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "rates/periods.h"
#include "rates/rate_file_service.h"
#include "rates/tariff_text.h"
#include "refdata/area_codes.h"
#include "refdata/countries.h"

namespace cli {
namespace {

// A tariff file is never near this size; a larger one is refused before it is read.
constexpr std::int64_t kLargestTariff = 1 << 20;

// The rate files a tariff may name: the three of every caller and the states' own.
bool RateFileName(const std::string& name) {
  // Import uses the accepted name both to find the rate file and as the file it replaces in the
  // current folder, so only these exact forms may pass.
  if (name == "INTERRTS.BIN" || name == "INTERWTS.BIN" || name == "INTLRTS.BIN") return true;
  // A state's file is two capitals and seven more characters, as in CARTS.BIN. The size test comes
  // first, so that the two letters exist when they are looked at; the casts keep isupper within
  // the values it is defined for.
  return name.size() == 9 && std::isupper(static_cast<unsigned char>(name[0])) &&
         std::isupper(static_cast<unsigned char>(name[1])) &&
         (name.compare(2, 7, "RTS.BIN") == 0 || name.compare(2, 7, "WTS.BIN") == 0);
}

// The row keys that the places reached through `column` carry: the countries' for the
// international file, else the cities' (of the state alone for a state's own file).
// "-" marks a place not reached, "*" one priced by distance.
std::set<std::string> UsedRowKeys(const std::string& rateFile, float column) {
  std::set<std::string> keys;
  const int c = static_cast<int>(column);
  if (c != column) return keys;
  auto take = [&](const std::string& mark) {
    const std::string key = platform::TrimBlanks(mark);
    if (!key.empty() && key != "-" && key != "*") keys.insert(key);
  };
  if (rateFile == "INTLRTS.BIN") {
    const std::string file = platform::ReferenceFile(refdata::kCountryFile);
    if (c < 1 || c > refdata::kCountryServiceColumns || !platform::CanOpenForReading(file)) return keys;
    refdata::CountryFile countries(file);  // opened once for the whole pass
    for (std::int64_t r = 2, last = refdata::LastCountryRecord(file); r <= last; ++r)
      if (std::optional<refdata::CountryRecord> country = countries.ReadCountryRecord(r))
        take(country->rateKeys[static_cast<std::size_t>(c - 1)]);
    return keys;
  }
  const std::string file = platform::ReferenceFile(refdata::kAreaCodeFile);
  if (!platform::CanOpenForReading(file)) return keys;
  const std::string state = rateFile.rfind("INTER", 0) == 0 ? "" : rateFile.substr(0, 2);
  refdata::AreaCodeFile cities(file);  // opened once for the whole pass, not for each city
  for (std::int64_t r = 1, last = refdata::UsableAreaRecords(file); r <= last; ++r)
    if (std::optional<refdata::AreaRecord> city = cities.ReadAreaRecord(r))
      if (state.empty() || platform::TrimBlanks(city->state) == state) take(city->ServiceMark(c));
  return keys;
}

platform::Result<> Export(const TariffExport& asked, std::ostream& out) {
  const std::string& service = asked.service;
  using enum quotes::CallKind;
  const quotes::CallKind kind = asked.kind;
  const std::string& state = asked.state;
  const std::string& target = asked.target;
  const std::string file = !state.empty()                ? state + (kind == kBusiness ? "WTS.BIN" : "RTS.BIN")
                           : kind == kInternational     ? "INTLRTS.BIN"
                           : kind == kBusiness          ? "INTERWTS.BIN"
                                                         : "INTERRTS.BIN";
  if (platform::Result<> files = RequireFiles({file}); !files) return files;
  const std::string path = platform::ReferenceFile(file);
  const std::string bytes = platform::ReadWholeFile(path);
  std::optional<rates::TariffService> s = rates::ReadRateService(bytes, service);
  if (!s) return platform::Problem{kQueryNotTariff, "no service " + service + " in " + file};
  s->file = file;
  s->reach = rates::ServiceOfReach(bytes, s->reachField);
  const rates::PeriodLines periods = rates::FindPeriodText(s->periodKey, platform::ReferenceFile(rates::kPeriodFile));
  if (periods.names) s->periodNames = *periods.names;
  if (periods.descriptions) s->periodDescriptions = *periods.descriptions;
  const std::string text = rates::WriteTariffText(*s);
  if (target.empty()) {
    out << text;
    return platform::Done();
  }
  platform::ReplaceFile(target, text);
  return platform::Done();
}

platform::Result<> Import(const std::string& name, std::ostream& out) {
  if (!platform::CanOpenForReading(name)) return platform::Problem{kQueryMissingFile, name + " cannot be opened"};
  if (platform::FileLength(name) > kLargestTariff) return platform::Problem{kQueryNotTariff, name + ": over 1 MB, not a tariff file"};
  platform::Result<rates::TariffService> read = rates::ReadTariffText(platform::ReadWholeFile(name));
  if (!read) {
    std::vector<platform::Problem> refused;
    platform::ForEachProblem(read.Problem(), [&](const platform::Problem& e) {
      refused.push_back({kQueryNotTariff, name + (e.line > 0 ? ":" + std::to_string(e.line) : "") + ": " + e.text, e.line});
    });
    return platform::AllOf(std::move(refused));
  }
  rates::TariffService s = std::move(*read);
  if (!RateFileName(s.file)) return platform::Problem{kQueryNotTariff, name + ": file names no rate file: " + s.file};
  // HOUR.DAT and the rate file are read, checked and written as one: a second import in
  // the folder waits for this one to end, then reads what it wrote. What killed imports
  // left is cleared by the holder of the lock alone.
  const platform::FileLock lock = platform::FileLock::Wait(rates::kPeriodFile);
  lock.RemoveLeftovers();
  for (const std::string& old : platform::ReplacementLeftovers(s.file)) platform::DeleteRegularFile(old);
  if (platform::Result<> files = RequireFiles({s.file}); !files) return files;
  const std::string ratePath = platform::ReferenceFile(s.file);
  const std::string rateBytes = platform::ReadWholeFile(ratePath);
  const std::optional<float> reach = rates::ReachOf(rateBytes, s.reach);
  if (!reach) return platform::Problem{kQueryNotTariff, name + ": reach names no service of " + s.file + ": " + s.reach};
  s.reachField = *reach;
  if (const std::vector<std::string> missing = rates::MissingRowKeys(s, UsedRowKeys(s.file, s.reachField));
      !missing.empty()) {
    std::string list;
    for (const std::string& k : missing) list += (list.empty() ? "" : ", ") + k;
    return platform::Problem{kQueryNotTariff, name + ": no row for the keys that the places of " + s.reach + " use: " + list};
  }
  const std::string hourPath = platform::ReferenceFile(rates::kPeriodFile);
  const std::string hourBytes = platform::ReadWholeFile(hourPath);
  const rates::PeriodKeyChange key = rates::PeriodKeyFor(hourBytes, s);
  s.periodKey = key.key;
  const platform::Result<std::string> change = rates::PlaceService(rateBytes, s);
  if (!change) return platform::Problem{kQueryNotTariff, name + ": " + change.Problem().text};
  // The files the program reads first are those of the current folder: the changed ones
  // go there, and the delivered ones of the data folder stay as they were.
  const bool hadHours = platform::CanOpenForReading(rates::kPeriodFile);
  const std::string oldHours = hadHours ? platform::ReadWholeFile(rates::kPeriodFile) : "";
  if (key.bytes) platform::ReplaceFile(rates::kPeriodFile, *key.bytes);
  try {
    if (*change != rateBytes) platform::ReplaceFile(s.file, *change);
  } catch (const platform::RuntimeFailure&) {
    // Both files change or neither: a new key without its service would stay behind.
    if (key.bytes) {
      try {
        if (hadHours) {
          platform::ReplaceFile(rates::kPeriodFile, oldHours);
        } else {
          platform::DeleteFile(rates::kPeriodFile);
        }
      } catch (const platform::RuntimeFailure&) {
        // The rate file's failure is the one to report; HOUR.DAT keeps an unused key.
      }
    }
    throw;
  }
  out << s.name << " in " << s.file << (key.bytes ? ", period texts added to HOUR.DAT as " + key.key : "") << "\n";
  return platform::Done();
}

// A run-time failure of the files ends the option with one line.
int Finish(const std::function<platform::Result<>()>& work, std::ostream& err) {
  platform::Result<> done = platform::Done();
  try {
    done = work();
  } catch (const platform::RuntimeFailure& f) {
    done = platform::Problem{f.code() == platform::FailureCode::kFileNotFound ? kQueryMissingFile : kQueryFailed,
                             f.what() + std::string(" (run-time failure ") + std::to_string(platform::CodeNumber(f.code())) + ")"};
  }
  if (done) return kQueryDone;
  platform::ForEachProblem(done.Problem(), [&](const platform::Problem& p) { err << "telo: " << p.text << "\n"; });
  return done.Problem().status;
}

}  // namespace

int ExportTariff(const TariffExport& asked, std::ostream& out, std::ostream& err) {
  // The lambda may hold references because Finish runs it before returning.
  return Finish([&] { return Export(asked, out); }, err);
}

int ImportTariff(const std::string& file, std::ostream& out, std::ostream& err) {
  return Finish([&] { return Import(file, out); }, err);
}

}  // namespace cli
