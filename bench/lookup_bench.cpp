// Lookup timings on large generated reference files, each beside the number of records
// (or lines) the lookup read and the number its search is meant to read: the rate
// schedule reads the index up to its service and the block up to its row, the area code
// and country code searches about log2 of their records, the prefix pass only up to the
// later of its prefixes, the country name search every country record once.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "rates/rate_schedule.h"
#include "refdata/area_codes.h"
#include "refdata/countries.h"
#include "refdata/local_exchanges.h"
#include "refdata/lookup_stats.h"

namespace {

constexpr int kServices = 5;
constexpr int kRowsPerService = 10000;
constexpr int kAreaCodes = 800;  // 200 to 999
constexpr int kCitiesPerCode = 125;
constexpr int kPrefixes = 1000;
constexpr int kCountries = 5000;  // codes 2 to 5001
constexpr int kCitiesPerCountry = 20;
constexpr int kRepeats = 15;

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out << bytes;
}

// Services S1..S5, each a block of two header records and 10,000 rows. Odd services are
// priced by distance (bounds 10, 20, ... miles), even ones by row key (K00001 ...).
void WriteRateFile() {
  std::string bytes = Padded(std::to_string(kServices), 50);
  const int block = kRowsPerService + 2;
  for (int s = 1; s <= kServices; ++s) {
    int first = 2 + kServices + (s - 1) * block;
    bytes += Padded("S" + std::to_string(s) + ",*", 40) + Padded(std::to_string(first), 5) +
             Padded(std::to_string(block), 5);
  }
  for (int s = 1; s <= kServices; ++s) {
    bytes += Padded("900101,1,60,60,DAY", 50) + Padded("COMMENT", 50);
    for (int r = 1; r <= kRowsPerService; ++r) {
      char row[64];
      if (s % 2 == 1) {
        std::snprintf(row, sizeof row, "A,%d,%d,%d,1200,1100,900,800", r * 10, 1000 + r % 900, 900 + r % 900);
      } else {
        std::snprintf(row, sizeof row, "K%05d,x,%d,%d,1200,1100,900,800", r, 1000 + r % 900, 900 + r % 900);
      }
      bytes += Padded(row, 50);
    }
  }
  WriteFile("BENCH.BIN", bytes);
}

// 100,000 cities: area codes 200 to 999 with 125 cities each, then the two records past the data.
void WriteAreaFile() {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(kAreaCodes * kCitiesPerCode + 2) * 61);
  for (int code = 200; code < 200 + kAreaCodes; ++code) {
    for (int c = 1; c <= kCitiesPerCode; ++c) {
      std::string record = std::to_string(code) + "A" + "**********" + "117.1" + "32.71" + " -8" +
                           Padded("CITY " + std::to_string(c), 30) + "CA" + "US";
      bytes += record;
    }
  }
  bytes += std::string(61 * 2, ' ');
  WriteFile("AREACODE.BIN", bytes);
}

// 100,000 records: the count record, then 5,000 countries of 20 cities each but the last,
// which has 19, as the five characters of the count hold at most 99,999.
constexpr int kCountryRecords = kCountries * kCitiesPerCountry - 1;
void WriteCountryFile() {
  std::string bytes = Padded(std::to_string(kCountryRecords), 81);
  bytes.reserve(static_cast<std::size_t>(kCountries * kCitiesPerCountry + 1) * 81);
  for (int code = 2; code < 2 + kCountries; ++code) {
    char name[32];
    std::snprintf(name, sizeof name, "COUNTRY %05d", code);
    for (int c = 1; c <= (code == 1 + kCountries ? kCitiesPerCountry - 1 : kCitiesPerCountry); ++c)
      bytes += Padded(std::to_string(code), 4) + "ABCDEFGHIJK" + std::string(10, ' ') +
               Padded("CITY " + std::to_string(c), 30) + Padded("5", 5) + "2" + Padded(name, 20);
  }
  WriteFile(refdata::kCountryFile, bytes);
}

// 1,000 prefixes (200-998, then 1000 upward; 999 is the end record), in ten exchanges.
std::vector<int> WritePrefixFile() {
  std::vector<int> prefixes;
  for (int p = 200; p <= 998; ++p) prefixes.push_back(p);
  for (int p = 1000; static_cast<int>(prefixes.size()) < kPrefixes; ++p) prefixes.push_back(p);
  std::string text;
  for (std::size_t i = 0; i < prefixes.size(); ++i)
    text += std::to_string(prefixes[i]) + ",E" + std::to_string(i % 10) + ",EXCHANGE " + std::to_string(i % 10) + "\n";
  text += "999,X,END\n";
  WriteFile("PFIX619.DAT", text);
  return prefixes;
}

struct Figure {
  double milliseconds = 0;
  refdata::LookupStats stats;
};

// The median time of a lookup over several runs, and what one run read.
Figure Measure(const std::function<void(refdata::LookupStats*)>& lookup) {
  std::vector<double> times;
  Figure figure;
  for (int i = 0; i < kRepeats; ++i) {
    refdata::LookupStats stats;
    auto start = std::chrono::steady_clock::now();
    lookup(&stats);
    auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    figure.stats = stats;
  }
  std::sort(times.begin(), times.end());
  figure.milliseconds = times[times.size() / 2];
  return figure;
}

void PrintRow(const std::string& what, const Figure& f, long read, const std::string& meant) {
  std::printf("  %-44s %9.3f ms %8ld   %s\n", what.c_str(), f.milliseconds, read, meant.c_str());
}

int RunLookupBench() {
  std::string pattern = (std::filesystem::temp_directory_path() / "telo-lookup-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(pattern);

  WriteRateFile();
  WriteAreaFile();
  std::vector<int> prefixes = WritePrefixFile();
  WriteCountryFile();

  std::printf("Lookup benchmark: median of %d runs; records or lines read beside what the search is meant to read\n",
              kRepeats);
  std::printf("  %-44s %12s %8s   %s\n", "lookup", "time", "read", "meant to read");

  std::printf("BENCH.BIN: rate file, %d services of %d rows (%d records of 50 bytes)\n", kServices,
              kRowsPerService, 1 + kServices + kServices * (kRowsPerService + 2));
  struct RateCase { std::string what; std::string service; std::string key; float value; long meant; };
  const RateCase rateCases[] = {
      {"S1 by distance, first row (5 miles)", "S1", "", 5, 1 + 1 + 1},
      {"S1 by distance, middle row (50,000 miles)", "S1", "", 50000, 1 + 1 + 5000},
      {"S5 by distance, last row (100,000 miles)", "S5", "", 100000, 1 + 5 + 10000},
      {"S5 by distance, beyond the last bound", "S5", "", 100001, 1 + 5 + 10000},
      {"S2 by key, first row (K00001)", "S2", "K00001", 0, 1 + 2 + 1},
      {"S4 by key, last row (K10000)", "S4", "K10000", 0, 1 + 4 + 10000},
      {"service not in the index", "S9", "K00001", 0, 1 + 5},
  };
  for (const auto& c : rateCases) {
    Figure f = Measure([&](refdata::LookupStats* s) { rates::FindRates("BENCH.BIN", c.service, c.key, c.value, s); });
    PrintRow(c.what, f, static_cast<long>(f.stats.recordsRead),
             std::to_string(c.meant) + " (record 1, the index to the service, the block to the row)");
  }

  const long cities = static_cast<long>(kAreaCodes) * kCitiesPerCode;
  // The halvings of the search, its last step and the record after it.
  const long searchReads = static_cast<long>(std::ceil(std::log2(static_cast<double>(cities)))) + 2;
  std::printf("AREACODE.BIN: %ld cities in %d area codes (61-byte records)\n", cities, kAreaCodes);
  struct AreaCase { std::string what; float code; };
  const AreaCase areaCases[] = {
      {"area code 200 (the first record)", 200},
      {"area code 619", 619},
      {"area code 999 (the last area code)", 999},
      {"area code 150 (below every code)", 150},
      {"area code 1000 (above every code)", 1000},
  };
  for (const auto& c : areaCases) {
    Figure f = Measure([&](refdata::LookupStats* s) { refdata::FindAreaCode(c.code, refdata::kAreaCodeFile, s); });
    PrintRow(c.what, f, static_cast<long>(f.stats.recordsRead),
             "at most " + std::to_string(searchReads) + " (binary search over " + std::to_string(cities) +
                 " records)");
  }

  std::printf("PFIX619.DAT: %d prefixes and the end record (lines)\n", kPrefixes);
  struct PrefixCase { std::string what; int from; int to; long meant; };
  const int last = prefixes.back();
  const PrefixCase prefixCases[] = {
      {"the first two prefixes", prefixes[0], prefixes[1], 2},
      {"the same prefix, in the middle", prefixes[499], prefixes[499], 500},
      {"the first and the last prefix", prefixes[0], last, kPrefixes},
      {"a prefix missing (end record reached)", prefixes[0], 9999, kPrefixes + 1},
  };
  for (const auto& c : prefixCases) {
    Figure f = Measure([&](refdata::LookupStats* s) {
      refdata::FindPrefixPair(static_cast<float>(c.from), static_cast<float>(c.to), refdata::kPrefixFile, s);
    });
    PrintRow(c.what, f, static_cast<long>(f.stats.linesRead),
             std::to_string(c.meant) + " (one pass up to the later prefix)");
  }

  const long countryRecords = kCountryRecords;
  // Record 1, the halvings, the search's last step and the record after it.
  const long codeReads = static_cast<long>(std::ceil(std::log2(static_cast<double>(countryRecords)))) + 3;
  std::printf("INTLCODE.BIN: %ld country records of %d countries (81-byte records)\n", countryRecords, kCountries);
  struct CountryCase { std::string what; float code; std::string name; };
  const CountryCase countryCases[] = {
      {"country code 2 (the first country)", 2, ""},
      {"country code 2500", 2500, ""},
      {"country code 5001 (the last country record)", 5001, ""},
      {"country code 9999 (above every code)", 9999, ""},
      {"name COUNTRY 02500 (one match)", 0, "COUNTRY 02500"},
      {"name COUNTRY (every country matches)", 0, "COUNTRY"},
      {"name ZZZ (no match)", 0, "ZZZ"},
  };
  for (const auto& c : countryCases) {
    Figure f = Measure([&](refdata::LookupStats* s) {
      if (c.name.empty()) refdata::FindCountryCode(c.code, refdata::kCountryFile, s);
      else refdata::FindCountriesByName(c.name, refdata::kCountryFile, s);
    });
    PrintRow(c.what, f, static_cast<long>(f.stats.recordsRead),
             c.name.empty() ? "at most " + std::to_string(codeReads) + " (binary search over " +
                                  std::to_string(countryRecords) + " records)"
                            : std::to_string(countryRecords + 1) + " (record 1 and one pass)");
  }

  std::filesystem::current_path(previous);
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  return 0;
}

}  // namespace

// The benchmark program's entry point, unless another benchmark source brings its own
// main and calls RunLookupBench from there.
int RunLookupBenchmark() { return RunLookupBench(); }
__attribute__((weak)) int main() { return RunLookupBench(); }
