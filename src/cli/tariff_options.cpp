#include "cli/tariff_options.h"

#include <cctype>

#include "cli/price_query.h"
#include "platform/data_folder.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/text.h"
#include "rates/periods.h"
#include "rates/tariff_text.h"
#include "refdata/area_codes.h"
#include "refdata/countries.h"

namespace cli {
namespace {

// A tariff file is never near this size; a larger one is refused before it is read.
constexpr std::int64_t kLargestTariff = 1 << 20;

struct Failed {
  int status;
  std::vector<std::string> lines;
};

// The rate files a tariff may name: the three of every caller and the states' own.
bool RateFileName(const std::string& name) {
  if (name == "INTERRTS.BIN" || name == "INTERWTS.BIN" || name == "INTLRTS.BIN") return true;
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
    for (std::int64_t r = 2, last = refdata::LastCountryRecord(file); r <= last; ++r)
      if (std::optional<refdata::CountryRecord> country = refdata::ReadCountryRecord(r, file))
        take(country->rateKeys[static_cast<std::size_t>(c - 1)]);
    return keys;
  }
  const std::string file = platform::ReferenceFile(refdata::kAreaCodeFile);
  if (!platform::CanOpenForReading(file)) return keys;
  const std::string state = rateFile.rfind("INTER", 0) == 0 ? "" : rateFile.substr(0, 2);
  for (std::int64_t r = 1, last = refdata::UsableAreaRecords(file); r <= last; ++r)
    if (std::optional<refdata::AreaRecord> city = refdata::ReadAreaRecord(r, file))
      if (state.empty() || platform::TrimBlanks(city->state) == state) take(city->ServiceMark(c));
  return keys;
}

std::optional<Failed> Export(const std::vector<std::string>& args, std::ostream& out) {
  auto usage = [](const std::string& why) { return Failed{kQueryUsage, {why + " (telo --help lists the options)"}}; };
  std::string service, kind = "RESIDENTIAL", state, target;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (a == "--tariff-export") {
      if (!value(service)) return usage("--tariff-export needs a SERVICE NAME");
    } else if (a == "--kind") {
      if (!value(kind)) return usage("--kind needs a value");
      kind = platform::UpperCase(kind);
      if (kind != "RESIDENTIAL" && kind != "BUSINESS" && kind != "INTERNATIONAL")
        return usage("--kind is residential, business or international, not " + args[i]);
    } else if (a == "--state") {
      if (!value(state)) return usage("--state needs a value");
      state = platform::UpperCase(state);
      if (state.size() != 2 || !std::isupper(static_cast<unsigned char>(state[0])) ||
          !std::isupper(static_cast<unsigned char>(state[1])))
        return usage("--state takes a state's two letters (CA), not " + args[i]);
    } else if (a.rfind("--", 0) != 0 && target.empty()) {
      target = a;
    } else {
      return usage("unknown option " + a);
    }
  }
  if (!state.empty() && kind == "INTERNATIONAL") return usage("--state is for residential or business services");
  const std::string file = !state.empty()                ? state + (kind == "BUSINESS" ? "WTS.BIN" : "RTS.BIN")
                           : kind == "INTERNATIONAL"     ? "INTLRTS.BIN"
                           : kind == "BUSINESS"          ? "INTERWTS.BIN"
                                                         : "INTERRTS.BIN";
  const std::string path = platform::ReferenceFile(file);
  if (!platform::CanOpenForReading(path)) return Failed{kQueryMissingFile, {file + " is missing from this folder and from " + platform::DataFolder()}};
  const std::string bytes = platform::ReadWholeFile(path);
  std::optional<rates::TariffService> s = rates::ReadRateService(bytes, service);
  if (!s) return Failed{kQueryNotTariff, {"no service " + service + " in " + file}};
  s->file = file;
  s->reach = rates::ServiceOfReach(bytes, s->reachField);
  const rates::PeriodLines periods = rates::FindPeriodText(s->periodKey, platform::ReferenceFile(rates::kPeriodFile));
  if (periods.names) s->periodNames = *periods.names;
  if (periods.descriptions) s->periodDescriptions = *periods.descriptions;
  const std::string text = rates::WriteTariffText(*s);
  if (target.empty()) {
    out << text;
    return std::nullopt;
  }
  platform::ReplaceFile(target, text);
  return std::nullopt;
}

std::optional<Failed> Import(const std::string& name, std::ostream& out) {
  if (!platform::CanOpenForReading(name)) return Failed{kQueryMissingFile, {name + " cannot be opened"}};
  if (platform::FileLength(name) > kLargestTariff) return Failed{kQueryNotTariff, {name + ": over 1 MB, not a tariff file"}};
  const rates::TariffRead read = rates::ReadTariffText(platform::ReadWholeFile(name));
  Failed refused{kQueryNotTariff, {}};
  for (const rates::TariffError& e : read.errors)
    refused.lines.push_back(name + (e.line > 0 ? ":" + std::to_string(e.line) : "") + ": " + e.text);
  if (!refused.lines.empty()) return refused;
  rates::TariffService s = read.service;
  if (!RateFileName(s.file)) return Failed{kQueryNotTariff, {name + ": file names no rate file: " + s.file}};
  const std::string ratePath = platform::ReferenceFile(s.file);
  if (!platform::CanOpenForReading(ratePath)) return Failed{kQueryMissingFile, {s.file + " is missing from this folder and from " + platform::DataFolder()}};
  const std::string rateBytes = platform::ReadWholeFile(ratePath);
  const std::optional<float> reach = rates::ReachOf(rateBytes, s.reach);
  if (!reach) return Failed{kQueryNotTariff, {name + ": reach names no service of " + s.file + ": " + s.reach}};
  s.reachField = *reach;
  if (const std::vector<std::string> missing = rates::MissingRowKeys(s, UsedRowKeys(s.file, s.reachField));
      !missing.empty()) {
    std::string list;
    for (const std::string& k : missing) list += (list.empty() ? "" : ", ") + k;
    return Failed{kQueryNotTariff, {name + ": no row for the keys that the places of " + s.reach + " use: " + list}};
  }
  const std::string hourPath = platform::ReferenceFile(rates::kPeriodFile);
  const std::string hourBytes = platform::ReadWholeFile(hourPath);
  const rates::PeriodKeyChange key = rates::PeriodKeyFor(hourBytes, s);
  s.periodKey = key.key;
  const rates::RateFileChange change = rates::PlaceService(rateBytes, s);
  if (change.error) return Failed{kQueryNotTariff, {name + ": " + *change.error}};
  // The files the program reads first are those of the current folder: the changed ones
  // go there, and the delivered ones of the data folder stay as they were.
  if (key.bytes) platform::ReplaceFile(rates::kPeriodFile, *key.bytes);
  if (change.bytes != rateBytes) platform::ReplaceFile(s.file, change.bytes);
  out << s.name << " in " << s.file << (key.bytes ? ", period texts added to HOUR.DAT as " + key.key : "") << "\n";
  return std::nullopt;
}

}  // namespace

std::optional<int> RunTariffOption(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || (args[0] != "--tariff-export" && args[0] != "--tariff-import")) return std::nullopt;
  std::optional<Failed> failed;
  try {
    if (args[0] == "--tariff-export") {
      failed = Export(args, out);
    } else if (args.size() != 2) {
      failed = Failed{kQueryUsage, {"--tariff-import takes one FILE (telo --help lists the options)"}};
    } else {
      failed = Import(args[1], out);
    }
  } catch (const platform::RuntimeFailure& f) {
    failed = Failed{f.code() == 53 ? kQueryMissingFile : kQueryFailed,
                    {"a file cannot be read or written (run-time failure " + std::to_string(f.code()) + ")"}};
  }
  if (!failed) return kQueryDone;
  for (const std::string& line : failed->lines) err << "telo: " << line << "\n";
  return failed->status;
}

}  // namespace cli
