// The plain program that the call log's figures are compared with: it reads the same call
// log and prices each call under as many simple tariffs as the program's services, walking
// the call rate period by rate period as the program does, with nothing of the program's
// own (no reference files, no service list, no place lookups beyond a table of the places
// seen). Built with -O2 beside the benchmarks; prints the totals so that no work is left out.
//
//     plain_pricer LOG DOMESTIC_TARIFFS INTERNATIONAL_TARIFFS
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Tariff {
  double first[3];       // cents per minute of the first billing period, by rate period
  double additional[3];  // of each further one
  double firstSeconds;
  double additionalSeconds;
};

// Day 8-17 and evening 17-23 on weekdays; night and weekend otherwise.
int PeriodAt(int day, double second) {
  if (day == 0 || day == 6) return 2;
  const int hour = static_cast<int>(second / 3600);
  if (hour >= 8 && hour < 17) return 0;
  if (hour >= 17 && hour < 23) return 1;
  return 2;
}

// Seconds from `second` (of the day) to the next hour at which the period may change.
double UntilChange(double second) {
  static const double bounds[] = {8 * 3600.0, 17 * 3600.0, 23 * 3600.0, 24 * 3600.0};
  for (double b : bounds)
    if (second < b) return b - second;
  return 24 * 3600.0 - second;
}

// Each billing period at the rate of the period in which it begins, a stretch of one rate
// period at a time.
double Price(const Tariff& t, int day, double second, double seconds) {
  double cents = t.first[PeriodAt(day, second)] * t.firstSeconds / 60;
  if (seconds <= t.firstSeconds) return cents;
  const long long n = static_cast<long long>(std::ceil((seconds - t.firstSeconds) / t.additionalSeconds));
  long long i = 0;
  while (i < n) {
    double at = second + t.firstSeconds + static_cast<double>(i) * t.additionalSeconds;
    int d = day;
    while (at >= 86400) {
      at -= 86400;
      d = (d + 1) % 7;
    }
    const double stretch = UntilChange(at);
    long long end = i + static_cast<long long>(std::ceil(stretch / t.additionalSeconds));
    if (end <= i) end = i + 1;
    if (end > n) end = n;
    cents += t.additional[PeriodAt(d, at)] * t.additionalSeconds / 60 * static_cast<double>(end - i);
    i = end;
  }
  return cents;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') fields.back() += c;
      else if (i + 1 < line.size() && line[i + 1] == '"') fields.back() += '"', ++i;
      else quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

int Weekday(int y, int m, int d) {
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

double Seconds(const std::string& text) {
  double total = 0;
  std::size_t from = 0;
  for (;;) {
    const std::size_t colon = text.find(':', from);
    total = total * 60 + std::atof(text.substr(from, colon - from).c_str());
    if (colon == std::string::npos) return total;
    from = colon + 1;
  }
}

// The tariffs of a place: the same rates scaled by the place, so that each place costs its
// own.
std::vector<Tariff> TariffsOf(std::size_t place, int count) {
  std::vector<Tariff> tariffs;
  for (int k = 0; k < count; ++k) {
    const double scale = 1 + static_cast<double>((place * 7 + static_cast<std::size_t>(k) * 3) % 11) / 10;
    tariffs.push_back({{30 * scale, 20 * scale, 12 * scale}, {25 * scale, 16 * scale, 10 * scale},
                       k % 2 ? 60.0 : 30.0, k % 3 ? 6.0 : 60.0});
  }
  return tariffs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: plain_pricer LOG DOMESTIC_TARIFFS INTERNATIONAL_TARIFFS\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const int counts[2] = {std::atoi(argv[2]), std::atoi(argv[3])};
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = Fields(line);
  int number = -1, city = -1, start = -1, duration = -1;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == "number") number = static_cast<int>(i);
    if (header[i] == "city") city = static_cast<int>(i);
    if (header[i] == "start") start = static_cast<int>(i);
    if (header[i] == "duration") duration = static_cast<int>(i);
  }
  std::unordered_map<std::string, std::size_t> places;
  std::vector<std::vector<Tariff>> tariffs;
  std::vector<double> totals[2] = {std::vector<double>(static_cast<std::size_t>(counts[0])),
                                   std::vector<double>(static_cast<std::size_t>(counts[1]))};
  long long calls = 0;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    if (number < 0 || start < 0 || duration < 0 || f.size() < header.size()) continue;
    const std::string& typed = f[static_cast<std::size_t>(number)];
    const bool abroad = typed.rfind("011", 0) == 0 || typed.rfind("+", 0) == 0;
    std::string digits;
    for (char c : typed.substr(abroad && typed[0] == '0' ? 3 : 0))
      if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    if (!abroad && digits.size() == 11 && digits[0] == '1') digits.erase(0, 1);
    std::string key = (abroad ? "I" : "D") + digits.substr(0, abroad ? 5 : 3) + "|";
    if (city >= 0)
      for (char c : f[static_cast<std::size_t>(city)]) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const int kind = abroad ? 1 : 0;
    auto [at, added] = places.try_emplace(key, tariffs.size());
    if (added) tariffs.push_back(TariffsOf(at->second, counts[kind]));
    const std::string& when = f[static_cast<std::size_t>(start)];
    if (when.size() < 16) continue;
    const int day = Weekday(std::atoi(when.substr(0, 4).c_str()), std::atoi(when.substr(5, 2).c_str()),
                            std::atoi(when.substr(8, 2).c_str()));
    const double second = Seconds(when.substr(11));
    const double seconds = Seconds(f[static_cast<std::size_t>(duration)]);
    const std::vector<Tariff>& those = tariffs[at->second];
    for (std::size_t k = 0; k < those.size(); ++k) totals[kind][k] += Price(those[k], day, second, seconds) / 100;
    ++calls;
  }
  std::printf("%lld calls, %zu places\n", calls, places.size());
  for (int kind = 0; kind < 2; ++kind)
    for (std::size_t k = 0; k < totals[kind].size(); ++k)
      std::printf("%s tariff %zu: $%.2f\n", kind ? "international" : "domestic", k + 1, totals[kind][k]);
  return 0;
}
