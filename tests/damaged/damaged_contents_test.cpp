// Damaged reference files, in process: the whole program runs on the test backend (or the
// command line, for the file that only it reads) with the delivered data, one file
// emptied, cut inside a record, overwritten with random bytes, given a count far beyond
// its length or a line of 100,000 characters, and walks each road that reads the file. Every case comes to the one outcome its table line gives, as the
// end-to-end damaged-file test's cases do: the road's own result ("display"), a message,
// the form or menu asked again, the service not offered, the main menu, or the fatal-error
// screen with its code. The end-to-end test keeps the damage that only a real terminal and
// file system show (a folder, a FIFO, an unreadable or a 20 GB file) and one content case
// of each reader that shows its message.
//
// The road is walked as a user reads it: each time the program waits for a key, the screen
// is named and the road says what to press there; a screen it has no key for fails the case
// with the steps and the screen. A reader that loops for ever ends the test by its alarm.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "shell/program.h"
#include "shell/session.h"
#include "support/kit_fixture.h"
#include "support/reference_records.h"
#include "support/test_backend.h"
#include "ui/kit.h"

namespace {

namespace fs = std::filesystem;
using platform::kEnter;
using platform::kEsc;

const fs::path kData = fs::path(TELO_SOURCE_DIR) / "data";

// ---- the damage ---------------------------------------------------------------------

std::string Original(const std::string& name) {
  std::ifstream in(kData / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Cut(const std::string& name, const std::string& data) {
  if (name.ends_with(".BIN")) return data.substr(0, data.size() / 2 / 61 * 61 + 30);  // inside a 61-byte record
  std::size_t middle = data.size() / 2;
  while (middle > 0 && middle <= data.size() && (data[middle - 1] == '\n' || data[middle - 1] == '\r')) ++middle;
  return data.substr(0, middle);
}

std::string RandomBytes(const std::string& name, const std::string& data) {
  std::uint32_t seed = 2166136261u;  // the file's name, so that each file has its own bytes
  for (unsigned char c : name) seed = (seed ^ c) * 16777619u;
  std::mt19937 random(seed);
  std::string bytes(data.size(), '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

const std::string kHuge = " 999999999";

// The first count of each file that has one: the first line of ABBREV.DAT and MTRX619.DAT,
// the first line of RATES619.DAT after its first that is a number alone; the first
// characters of record 1 of the record files that hold a count there.
std::string HugeCount(const std::string& name, const std::string& data) {
  static const std::map<std::string, std::size_t> fixed = {
      {"INTLCODE.BIN", 5}, {"INTERRTS.BIN", 40}, {"INTERWTS.BIN", 40}, {"INTLRTS.BIN", 40}, {"CAWTS.BIN", 40}};
  if (auto width = fixed.find(name); width != fixed.end()) {
    std::string count = kHuge.size() > width->second ? kHuge.substr(kHuge.size() - width->second) : kHuge;
    count.resize(width->second, ' ');
    return count + data.substr(width->second);
  }
  static const std::regex leading(R"(^\s*\d+)");
  static const std::regex alone(R"(^\s*\d+\r?$)");
  if (name != "RATES619.DAT") return std::regex_replace(data, leading, kHuge, std::regex_constants::format_first_only);
  std::size_t start = data.find('\n') + 1;
  while (start > 0 && start < data.size()) {
    std::size_t end = data.find('\n', start);
    std::string line = data.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (std::regex_match(line, alone)) {
      std::size_t digits = line.find_last_of("0123456789") + 1;
      return data.substr(0, start) + kHuge + data.substr(start + digits);
    }
    start = end + 1;
  }
  ADD_FAILURE() << "no count in " << name;
  return data;
}

std::string LongLine(const std::string&, const std::string& data) { return std::string(100000, 'X') + "\r\n" + data; }

using Damage = std::function<std::string(const std::string& name, const std::string& data)>;
const std::map<std::string, Damage>& Damages() {
  static const std::map<std::string, Damage> damages = {
      {"empty", [](const std::string&, const std::string&) { return std::string(); }},
      {"cut inside a record", Cut},
      {"random bytes", RandomBytes},
      {"count beyond the file", HugeCount},
      {"a 100,000-character line", LongLine},
  };
  return damages;
}

// A working folder with every delivered file (linked, not copied) and `name` damaged.
void Prepare(const std::string& name, const std::string& how) {
  for (const fs::directory_entry& entry : fs::directory_iterator(kData)) {
    std::string file = entry.path().filename().string();
    if (entry.is_regular_file() && file != "README.md" && file != "NOTICE" && file != name)
      fs::create_symlink(entry.path(), file);
  }
  if (how == "count beyond the file" && name == "AREACODE.BIN") {
    // Its record count is its length: a sparse file of 1.5 billion records.
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 1500000000LL * 61), 0);
    ::close(fd);
    return;
  }
  std::ofstream(name, std::ios::binary) << Damages().at(how)(name, Original(name));
}

// A caller on the local 619 exchange 234.
std::string StoredSetup() {
  std::string bytes;
  for (const char* v : {"E2E TESTER", "6192340142", "SAN DIEGO", "CA", "H", "US", " 117.15", " 32.717", "-8", "",
                        " 7", " 0", " 1", "", "", " 8191"})
    bytes += testing_support::Pad(v, 30);
  return bytes;
}

// ---- the screens --------------------------------------------------------------------

const std::regex kFatal(R"(fatal error number  (\d+)  has been|can't find a required file)");

// The screens a road can come to, by name: a pattern and the row it stands on (0: any
// row). The first that matches names the screen.
struct NamedScreen {
  std::string name;
  std::regex pattern;
  int row = 0;
};
const std::vector<NamedScreen>& Screens() {
  static const std::vector<NamedScreen> screens = {
      {"fatal error", kFatal},
      {"phone question", std::regex(R"(Do you wish to provide)")},
      {"message", std::regex(R"(SORRY, THAT DATA IS NOT AVAILABLE|is not available in the|)"
                             R"(Call pricing information is not available|You must specify your COMPLETE phone number)")},
      {"exit screen", std::regex(R"(Thanks for using TELO\(tm\)!)")},
      {"quit question", std::regex(R"(Do you REALLY want to QUIT\?)")},
      {"title", std::regex(R"(Hello, this is TELO\(tm\) 5\.3)")},
      {"setup form", std::regex(R"(Your full name\.+░)")},
      {"city form", std::regex(R"(Name of your city\.+░)")},
      {"time zone", std::regex(R"(What is your time zone\?)")},
      {"area cities", std::regex(R"(Select the (.* )?city in (area|country code))")},
      {"prefix towns", std::regex(R"(\d{3}: [A-Z ]+ \(\d{3}\)( or |, ))")},
      {"country cities", std::regex(R"(Cities in country code)")},
      {"country menu", std::regex(R"(INTERNATIONAL COUNTRY MENU)")},
      {"modem port", std::regex(R"(Specify your modem serial port)")},
      {"colour question", std::regex(R"(Do you have a color monitor\?)")},
      {"setup question", std::regex(R"(Is this info correct)")},
      {"help topics", std::regex(R"(HELP TOPICS)"), 2},
      {"help text", std::regex(R"(HELP info for:  )"), 1},
      {"advertisers", std::regex(R"(YELLOW PAGES LISTING OF ADVERTISERS)"), 1},
      {"rate display", std::regex(R"(Today is )"), 1},
      {"services menu", std::regex(R"((LONG DISTANCE|INTERNATIONAL) SERVICES MENU)")},
      {"place form", std::regex(R"((AREA|CITY) CODE you are calling TO\.+░|COUNTRY CODE or COUNTRY NAME\.+░)")},
      {"local form", std::regex(R"(calling TO\.+░)")},
      {"main menu", std::regex(R"(MAIN MENU)"), 2},
  };
  return screens;
}

std::string NameScreen(const platform::Screen& screen) {
  const std::string text = platform::ScreenText(screen);
  for (const NamedScreen& s : Screens())
    if (std::regex_search(s.row ? platform::RowText(screen, s.row) : text, s.pattern)) return s.name;
  return "";
}

// ---- the roads ----------------------------------------------------------------------

// Each road: whether it starts from a stored setup, the main-menu item it takes, the keys
// it presses on each screen, and the screens whose second showing means it was asked again.
struct Road {
  bool stored = true;
  std::string menu;
  std::map<std::string, std::string> keys;
  std::vector<std::string> again;
  // A road of the command line instead: its arguments. It comes to "its town" when it
  // prices the one town of DILLINGHAM, "every city" when it prices several places, else
  // "status N"; ", named" when it says that PFIXNANP.DAT was not read.
  std::vector<std::string> commandLine;
};

const std::map<std::string, Road>& Roads() {
  static const std::map<std::string, Road> roads = [] {
    const std::map<std::string, std::string> setup = {
        {"city form", "DENVER\rCOLORADO\r"}, {"time zone", "a"}, {"area cities", "a"},
        {"modem port", "a"}, {"colour question", "n"}, {"setup question", "y"}};
    const std::map<std::string, std::string> place = {
        {"services menu", "a"}, {"area cities", "a"}, {"country cities", "a"}, {"country menu", "a"}};
    auto with = [](std::map<std::string, std::string> keys, const std::string& screen, const std::string& typed) {
      keys[screen] = typed;
      return keys;
    };
    const std::vector<std::string> placeAgain = {"services menu", "place form"};
    std::map<std::string, Road> r;
    r["start-up"] = {};
    r["setup, local caller"] = {false, "", with(setup, "setup form", "TESTER\r619 234-0142\r"), {"setup form"}};
    r["setup, distant caller"] = {false, "", with(setup, "setup form", "TESTER\r303 555-0142\r"), {"setup form"}};
    // A prefix of Coronado or Oceanside: the menu of its towns.
    r["local pricing"] = {true, "A - LOCAL call information",
                          {{"local form", "435-0199" + kEsc}, {"prefix towns", "a"}}, {"local form"}};
    // Colorado by distance; a California city of another LATA, priced from CAWTS.BIN;
    // the United Kingdom by its code.
    r["residential pricing"] = {true, "B - RESIDENTIAL", with(place, "place form", "303\r"), placeAgain};
    r["business pricing"] = {true, "C - BUSINESS", with(place, "place form", "415\r"), placeAgain};
    r["international pricing"] = {true, "D - INTERNATIONAL", with(place, "place form", "44\r"), placeAgain};
    r["help"] = {true, "G - HELP - telecommunications service definitions, etc.", {{"help topics", "a"}},
                 {"help topics"}};
    r["yellow pages"] = {true, "I - YELLOW PAGES listing of advertisers", {}, {}};
    // A whole number of Dillingham, one of the many cities of 907.
    r["price a whole number"] = {true, "", {}, {}, {"--price", "907-842-1234"}};
    return r;
  }();
  return roads;
}

const std::map<std::string, std::string> kResults = {
    {"help text", "display"}, {"advertisers", "display"}, {"rate display", "display"}};
// The way home once the road has come to its outcome; any other screen takes ESC.
const std::map<std::string, std::string> kHomeKeys = {
    {"fatal error", kEnter}, {"phone question", "N"}, {"message", kEnter}, {"exit screen", kEnter},
    {"quit question", "y"}, {"title", kEnter}, {"setup question", "y"}, {"modem port", "a"},
    {"colour question", "n"}, {"time zone", "a"}, {"area cities", "a"}};

// Walks a road on the screens the program waits on; the first failure stays, and every
// later screen ends the script.
class Walk {
 public:
  explicit Walk(const Road& road) : road_(road) {}

  std::string outcome, outcomeScreen, failure;
  std::vector<std::string> steps;
  bool fatalSeen = false;

  std::string Steps() const {
    std::string joined;
    for (const std::string& s : steps) joined += (joined.empty() ? "" : " > ") + (s.empty() ? "?" : s);
    return joined;
  }

  std::string Answer(const platform::Screen& screen) {
    if (!failure.empty()) return "";
    const std::string name = NameScreen(screen);
    steps.push_back(name);
    int shown = ++shown_[name];
    if (name == "fatal error") fatalSeen = true;
    if (outcome.empty()) {
      outcome = OutcomeOf(name, screen, shown);
      if (!outcome.empty()) outcomeScreen = platform::ScreenText(screen);
    }
    if (outcome.empty() && name == "main menu") {
      chosen_ = true;
      return std::string(1, static_cast<char>(std::tolower(road_.menu[0])));
    }
    std::string keys;
    if (!outcome.empty()) {
      auto home = kHomeKeys.find(name);
      keys = home != kHomeKeys.end() ? home->second : kEsc;
    } else if (name == "title") {
      keys = kEnter;
    } else if (auto k = road_.keys.find(name); k != road_.keys.end()) {
      keys = k->second;
    }
    if (name.empty() || keys.empty() || shown > 8 || steps.size() > 60) {
      failure = "the road" + std::string(outcome.empty() ? "" : " home") + " has no key for " +
                (name.empty() ? "this screen" : "the " + name) + " after " + Steps() + "; the screen:\n" +
                platform::ScreenText(screen);
      return "";
    }
    return keys;
  }

 private:
  std::string OutcomeOf(const std::string& name, const platform::Screen& screen, int shown) {
    if (name == "fatal error") {
      std::smatch m;
      const std::string text = platform::ScreenText(screen);
      std::regex_search(text, m, kFatal);
      return "fatal " + (m[1].matched ? m[1].str() : std::string("53"));
    }
    if (name == "message" || name == "phone question") return "message";
    if (auto r = kResults.find(name); r != kResults.end()) return r->second;
    for (const std::string& again : road_.again)
      if (name == again && shown > 1) return "asked again";
    if (name == "main menu") {
      if (road_.menu.empty() || chosen_) return "main menu";
      if (platform::ScreenText(screen).find(road_.menu) == std::string::npos) return "not offered";
    }
    return "";
  }

  const Road& road_;
  std::map<std::string, int> shown_;
  bool chosen_ = false;
};

// ---- the table ----------------------------------------------------------------------

// Every file the roads read with the content damage done to it, the road walked, and what
// the road must come to (see tests/e2e/test_damaged_files.py for what each file is read
// for). A YELLOWPG.DAT whose check total is wrong makes its item do nothing at all.
// PFIXNANP.DAT is read by the command line alone: a damaged one prices a whole number as
// every city of its area code, as a number without a listed prefix is.
const char* const kCases = R"(
PFIX619.DAT   empty                     start-up               main menu
PFIX619.DAT   empty                     setup, local caller    main menu
PFIX619.DAT   empty                     local pricing          display
PFIX619.DAT   cut inside a record       start-up               main menu
PFIX619.DAT   cut inside a record       setup, local caller    main menu
PFIX619.DAT   cut inside a record       local pricing          display
PFIX619.DAT   random bytes              start-up               main menu
PFIX619.DAT   random bytes              setup, local caller    main menu
PFIX619.DAT   random bytes              local pricing          display
PFIX619.DAT   a 100,000-character line  start-up               main menu
PFIX619.DAT   a 100,000-character line  setup, local caller    main menu
PFIX619.DAT   a 100,000-character line  local pricing          display
PFIXAREA.DAT  empty                     setup, local caller    main menu
PFIXAREA.DAT  empty                     local pricing          display
PFIXAREA.DAT  cut inside a record       setup, local caller    main menu
PFIXAREA.DAT  cut inside a record       local pricing          display
PFIXAREA.DAT  random bytes              setup, local caller    main menu
PFIXAREA.DAT  random bytes              local pricing          display
PFIXAREA.DAT  a 100,000-character line  setup, local caller    main menu
PFIXAREA.DAT  a 100,000-character line  local pricing          display
MTRX619.DAT   empty                     start-up               main menu
MTRX619.DAT   empty                     local pricing          message
MTRX619.DAT   cut inside a record       start-up               main menu
MTRX619.DAT   cut inside a record       local pricing          message
MTRX619.DAT   random bytes              start-up               main menu
MTRX619.DAT   random bytes              local pricing          message
MTRX619.DAT   count beyond the file     start-up               main menu
MTRX619.DAT   count beyond the file     local pricing          display
MTRX619.DAT   a 100,000-character line  start-up               main menu
MTRX619.DAT   a 100,000-character line  local pricing          message
RATES619.DAT  empty                     start-up               main menu
RATES619.DAT  empty                     local pricing          asked again
RATES619.DAT  cut inside a record       start-up               main menu
RATES619.DAT  cut inside a record       local pricing          message
RATES619.DAT  random bytes              start-up               main menu
RATES619.DAT  random bytes              local pricing          asked again
RATES619.DAT  count beyond the file     start-up               main menu
RATES619.DAT  count beyond the file     local pricing          display
RATES619.DAT  a 100,000-character line  start-up               main menu
RATES619.DAT  a 100,000-character line  local pricing          display
HOUR.DAT      empty                     start-up               main menu
HOUR.DAT      empty                     local pricing          asked again
HOUR.DAT      empty                     residential pricing    asked again
HOUR.DAT      empty                     business pricing       asked again
HOUR.DAT      empty                     international pricing  asked again
HOUR.DAT      cut inside a record       start-up               main menu
HOUR.DAT      cut inside a record       local pricing          display
HOUR.DAT      cut inside a record       residential pricing    display
HOUR.DAT      cut inside a record       business pricing       display
HOUR.DAT      cut inside a record       international pricing  asked again
HOUR.DAT      random bytes              start-up               main menu
HOUR.DAT      random bytes              local pricing          asked again
HOUR.DAT      random bytes              residential pricing    asked again
HOUR.DAT      random bytes              business pricing       asked again
HOUR.DAT      random bytes              international pricing  asked again
HOUR.DAT      a 100,000-character line  start-up               main menu
HOUR.DAT      a 100,000-character line  local pricing          display
HOUR.DAT      a 100,000-character line  residential pricing    display
HOUR.DAT      a 100,000-character line  business pricing       display
HOUR.DAT      a 100,000-character line  international pricing  display
AREACODE.BIN  empty                     start-up               main menu
AREACODE.BIN  empty                     setup, distant caller  message
AREACODE.BIN  empty                     residential pricing    message
AREACODE.BIN  empty                     business pricing       message
AREACODE.BIN  cut inside a record       start-up               main menu
AREACODE.BIN  cut inside a record       setup, distant caller  main menu
AREACODE.BIN  cut inside a record       residential pricing    display
AREACODE.BIN  cut inside a record       business pricing       display
AREACODE.BIN  random bytes              start-up               main menu
AREACODE.BIN  random bytes              setup, distant caller  message
AREACODE.BIN  random bytes              residential pricing    message
AREACODE.BIN  random bytes              business pricing       message
AREACODE.BIN  count beyond the file     start-up               main menu
AREACODE.BIN  count beyond the file     setup, distant caller  message
AREACODE.BIN  count beyond the file     residential pricing    message
AREACODE.BIN  count beyond the file     business pricing       message
AREACODE.BIN  a 100,000-character line  start-up               main menu
AREACODE.BIN  a 100,000-character line  setup, distant caller  message
AREACODE.BIN  a 100,000-character line  residential pricing    message
AREACODE.BIN  a 100,000-character line  business pricing       message
ABBREV.DAT    empty                     start-up               main menu
ABBREV.DAT    empty                     setup, distant caller  main menu
ABBREV.DAT    empty                     residential pricing    display
ABBREV.DAT    empty                     business pricing       display
ABBREV.DAT    cut inside a record       start-up               main menu
ABBREV.DAT    cut inside a record       setup, distant caller  main menu
ABBREV.DAT    cut inside a record       residential pricing    display
ABBREV.DAT    cut inside a record       business pricing       display
ABBREV.DAT    random bytes              start-up               main menu
ABBREV.DAT    random bytes              setup, distant caller  main menu
ABBREV.DAT    random bytes              residential pricing    display
ABBREV.DAT    random bytes              business pricing       display
ABBREV.DAT    count beyond the file     start-up               main menu
ABBREV.DAT    count beyond the file     setup, distant caller  main menu
ABBREV.DAT    count beyond the file     residential pricing    display
ABBREV.DAT    count beyond the file     business pricing       display
ABBREV.DAT    a 100,000-character line  start-up               main menu
ABBREV.DAT    a 100,000-character line  setup, distant caller  main menu
ABBREV.DAT    a 100,000-character line  residential pricing    display
ABBREV.DAT    a 100,000-character line  business pricing       display
ZONES.DAT     empty                     setup, distant caller  main menu
ZONES.DAT     empty                     residential pricing    display
ZONES.DAT     empty                     business pricing       display
ZONES.DAT     empty                     international pricing  display
ZONES.DAT     cut inside a record       setup, distant caller  main menu
ZONES.DAT     cut inside a record       residential pricing    display
ZONES.DAT     cut inside a record       business pricing       display
ZONES.DAT     cut inside a record       international pricing  display
ZONES.DAT     random bytes              setup, distant caller  main menu
ZONES.DAT     random bytes              residential pricing    display
ZONES.DAT     random bytes              business pricing       display
ZONES.DAT     random bytes              international pricing  display
ZONES.DAT     a 100,000-character line  setup, distant caller  main menu
ZONES.DAT     a 100,000-character line  residential pricing    display
ZONES.DAT     a 100,000-character line  business pricing       display
ZONES.DAT     a 100,000-character line  international pricing  display
INTERRTS.BIN  empty                     start-up               main menu
INTERRTS.BIN  empty                     residential pricing    asked again
INTERRTS.BIN  cut inside a record       start-up               main menu
INTERRTS.BIN  cut inside a record       residential pricing    display
INTERRTS.BIN  random bytes              start-up               main menu
INTERRTS.BIN  random bytes              residential pricing    message
INTERRTS.BIN  count beyond the file     start-up               main menu
INTERRTS.BIN  count beyond the file     residential pricing    display
INTERRTS.BIN  a 100,000-character line  start-up               main menu
INTERRTS.BIN  a 100,000-character line  residential pricing    asked again
INTERWTS.BIN  empty                     start-up               main menu
INTERWTS.BIN  empty                     business pricing       asked again
INTERWTS.BIN  cut inside a record       start-up               main menu
INTERWTS.BIN  cut inside a record       business pricing       display
INTERWTS.BIN  random bytes              start-up               main menu
INTERWTS.BIN  random bytes              business pricing       asked again
INTERWTS.BIN  count beyond the file     start-up               main menu
INTERWTS.BIN  count beyond the file     business pricing       display
INTERWTS.BIN  a 100,000-character line  start-up               main menu
INTERWTS.BIN  a 100,000-character line  business pricing       asked again
CAWTS.BIN     empty                     business pricing       message
CAWTS.BIN     cut inside a record       business pricing       display
CAWTS.BIN     random bytes              business pricing       message
CAWTS.BIN     count beyond the file     business pricing       display
CAWTS.BIN     a 100,000-character line  business pricing       message
INTLCODE.BIN  empty                     start-up               main menu
INTLCODE.BIN  empty                     international pricing  message
INTLCODE.BIN  cut inside a record       start-up               main menu
INTLCODE.BIN  cut inside a record       international pricing  display
INTLCODE.BIN  random bytes              start-up               main menu
INTLCODE.BIN  random bytes              international pricing  message
INTLCODE.BIN  count beyond the file     start-up               main menu
INTLCODE.BIN  count beyond the file     international pricing  display
INTLCODE.BIN  a 100,000-character line  start-up               main menu
INTLCODE.BIN  a 100,000-character line  international pricing  message
INTLRTS.BIN   empty                     start-up               main menu
INTLRTS.BIN   empty                     international pricing  asked again
INTLRTS.BIN   cut inside a record       start-up               main menu
INTLRTS.BIN   cut inside a record       international pricing  display
INTLRTS.BIN   random bytes              start-up               main menu
INTLRTS.BIN   random bytes              international pricing  asked again
INTLRTS.BIN   count beyond the file     start-up               main menu
INTLRTS.BIN   count beyond the file     international pricing  display
INTLRTS.BIN   a 100,000-character line  start-up               main menu
INTLRTS.BIN   a 100,000-character line  international pricing  asked again
HELP.DAT      empty                     start-up               main menu
HELP.DAT      empty                     help                   asked again
HELP.DAT      cut inside a record       start-up               main menu
HELP.DAT      cut inside a record       help                   display
HELP.DAT      random bytes              start-up               main menu
HELP.DAT      random bytes              help                   asked again
HELP.DAT      a 100,000-character line  start-up               main menu
HELP.DAT      a 100,000-character line  help                   display
YELLOWPG.DAT  empty                     yellow pages           main menu
YELLOWPG.DAT  cut inside a record       yellow pages           main menu
YELLOWPG.DAT  random bytes              yellow pages           main menu
YELLOWPG.DAT  a 100,000-character line  yellow pages           display
PFIXNANP.DAT  empty                     price a whole number   every city
PFIXNANP.DAT  cut inside a record       price a whole number   every city, named
PFIXNANP.DAT  random bytes              price a whole number   every city, named
PFIXNANP.DAT  count beyond the file     price a whole number   every city, named
PFIXNANP.DAT  a 100,000-character line  price a whole number   every city, named
AREACODE.BIN  cut inside a record       price a whole number   status 5
ZONES.DAT     random bytes              price a whole number   its town
)";

struct Case {
  std::string file, damage, road, outcome;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.file << ", " << c.damage << ", " << c.road; }

std::vector<Case> ParseCases() {
  std::vector<Case> cases;
  std::istringstream lines(kCases);
  std::string line;
  static const std::regex columns(R"(^(\S+)\s{2,}(.+?)\s{2,}(.+?)\s{2,}(.+?)\s*$)");
  while (std::getline(lines, line)) {
    std::smatch m;
    if (line.empty()) continue;
    if (!std::regex_match(line, m, columns)) throw std::logic_error("not a case: " + line);
    cases.push_back({m[1], m[2], m[3], m[4]});
  }
  return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name = info.param.file + "_" + info.param.damage + "_" + info.param.road;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class DamagedContents : public testing::TestWithParam<Case> {
 protected:
  // A reader that never ends would hang the test: the alarm ends it instead.
  void SetUp() override { ::alarm(60); }
  void TearDown() override { ::alarm(0); }
};

TEST_P(DamagedContents, ComeToTheirOutcome) {
  const Case& c = GetParam();
  ASSERT_TRUE(Roads().count(c.road)) << "no road " << c.road;
  ASSERT_TRUE(Damages().count(c.damage)) << "no damage " << c.damage;
  testing_support::TempDir dir;
  Prepare(c.file, c.damage);
  const Road& road = Roads().at(c.road);
  if (road.stored) dir.Write("TLSETUP.BIN", StoredSetup());
  if (!road.commandLine.empty()) {
    std::ostringstream out, err;
    const platform::DateTime now{2026, 12, 22, 10, 30, 0, 10.5 * 3600};
    const int status = cli::RunCommandLine(road.commandLine, now, out, err).value_or(-1);
    int places = 0;
    for (std::size_t at = out.str().find("Calling to"); at != std::string::npos; at = out.str().find("Calling to", at + 1))
      ++places;
    const bool town = places == 1 && out.str().find("Calling to   907, DILLINGHAM, ALASKA") != std::string::npos;
    const std::string outcome = (status != 0  ? "status " + std::to_string(status)
                                 : town       ? "its town"
                                 : places > 1 ? "every city"
                                              : "no place") +
                                (err.str().find("telo: PFIXNANP.DAT") != std::string::npos ? ", named" : "");
    EXPECT_EQ(outcome, c.outcome) << err.str() << out.str();
    return;
  }

  platform::TestBackend backend;
  platform::Console console(backend);
  ui::Kit kit(console);
  shell::Session session;
  Walk walk(road);
  backend.whenScriptRunsDry = [&walk](const platform::Screen& screen) { return walk.Answer(screen); };
  int status = -1;
  try {
    status = shell::RunGuarded(kit, session);
  } catch (const platform::ScriptExhausted&) {
  }
  ASSERT_EQ(walk.failure, "");
  ASSERT_NE(status, -1) << "the program went on after " << walk.Steps();
  EXPECT_EQ(walk.outcome, c.outcome) << "by " << walk.Steps() << "; the screen it came to:\n" << walk.outcomeScreen;
  EXPECT_EQ(status, walk.fatalSeen ? 1 : 0) << "after " << walk.Steps();
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedContents, testing::ValuesIn(ParseCases()), CaseName);

// Two lines for one case would leave one of them untested.
TEST(DamagedContentsTable, NamesEachCaseOnce) {
  std::map<std::string, int> seen;
  for (const Case& c : ParseCases()) EXPECT_EQ(++seen[c.file + " / " + c.damage + " / " + c.road], 1);
}

}  // namespace
