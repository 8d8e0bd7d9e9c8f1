#include "shell/setup.h"

#include <vector>

#include "platform/files.h"
#include "platform/text.h"
#include "rates/dates.h"
#include "refdata/area_codes.h"
#include "refdata/mileage.h"
#include "refdata/local_exchanges.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/primitives.h"
#include "refdata/phone_number.h"

namespace shell {
namespace {

const std::string& MustSpecifyMessage() {
  static const std::string text =
      "You must specify your COMPLETE phone number and, if you are"
      "|asked, you should choose the city nearest you, so that TELO(tm)"
      "|can identify the area from which you are calling, and use it"
      "|to correctly calculate the desired call pricing information."
      "||TELO(tm) cannot proceed without this information."
      "||Do you wish to provide your call pricing SETUP information now?";
  return text;
}

// The modem port is only ever "1", "2" or none, whatever a stored file says.
std::string SafeModemPort(const std::string& port) { return port == "1" || port == "2" ? port : ""; }

// The colour number, or -1 when it is not a whole number from 0 to 15.
int SafeColour(float value) {
  int colour = static_cast<int>(value);
  return value >= 0 && value <= 15 && colour == value ? colour : -1;
}

enum class Step { kRestart, kDeclined, kDone };

Step Dialog(ui::Kit& kit, Session& session, SetupWork& w) {
  auto& con = kit.console;
  std::vector<std::string> values = {"", ""};
  ui::EditForm(kit, "Important - please specify this SETUP information correctly!",
               "Please enter the following information", 2,
               {"Your full name", "Your phone number (example: 619 555-0142)"}, values);
  w.name = values[0];
  auto number = refdata::ParsePhoneNumber(values[1]);
  w.area_code = number.areaCode;
  w.prefix = number.prefix;
  w.line_number = number.lineNumber;
  if (w.area_code.empty() || w.prefix.empty() || w.line_number.empty()) {
    return ui::ShowMessage(kit, MustSpecifyMessage(), 2) == 1 ? Step::kRestart : Step::kDeclined;
  }

  w.local_flag = 0;
  if (w.area_code == "619") {
    if (auto exchange = refdata::FindLocalExchange(platform::NumericValue(w.prefix))) {
      w.local_flag = 1;
      w.city = exchange->name;
    }
  }
  if (w.local_flag == 1) {
    w.state_name = "CALIFORNIA";
    w.state_abbreviation = "CA";
    w.country = "US";
    w.home_letter = "H";
    w.latitude = 32.717f;
    w.longitude = 117.15f;
    w.time_zone = -8;
  } else if (session.mask & 16) {
    int first = refdata::LookupAreaCode(kit, platform::NumericValue(w.area_code));
    if (first == 0) return Step::kRestart;
    int chosen = refdata::SelectCity(kit, first, 0, session.setup, session.abbreviations);
    if (chosen == 0) {
      return ui::ShowMessage(kit, MustSpecifyMessage(), 2) == 1 ? Step::kRestart : Step::kDeclined;
    }
    auto f = refdata::ReadAreaRecord(chosen);
    w.home_letter = f[1];
    w.longitude = refdata::CoordinateDegrees(f[12]);
    w.latitude = refdata::CoordinateDegrees(f[13]);
    w.city = f[14];
    w.time_zone = platform::NumericValue(f[15]);
    w.state_abbreviation = f[16];
    w.state_name = rates::ExpandAbbreviation(session.abbreviations, f[16]);
    w.country = f[17];
  } else {
    std::vector<std::string> place = {"", ""};
    ui::EditForm(kit, "INTERNATIONAL version SETUP.", "Please enter the following information", 2,
                 {"Name of your city", "Name of your state"}, place);
    w.city = place[0];
    w.state_name = platform::UpperCase(place[1]);
    int zone = ui::RunMenu(kit, "What is your time zone?", {"Eastern", "Central", "Mountain", "Pacific"}, 4);
    w.time_zone = static_cast<float>(-5 - zone);
    w.home_letter.clear();
  }

  const std::string& state = w.state_name;
  if (state == "ALASKA" || state == "HAWAII" || state == "PUERTO RICO" || state == "VIRGIN ISLANDS") {
    std::string text = "Sorry, data is not available in the|TELO(tm) database at this time for"
                       "|calls originating from " + state + "." +
                       "||Would you like to price calls originating|from some other state?";
    return ui::ShowMessage(kit, text, 2) == 1 ? Step::kRestart : Step::kDeclined;
  }

  int port = ui::RunMenu(kit, "Specify your modem serial port", {"No Modem", "Serial Port 1", "Serial Port 2"}, 3);
  w.modem_port = port == 1 ? "1" : port == 2 ? "2" : "";

  ui::Colours colours;
  if (ui::ShowMessage(kit, "Do you have a color monitor?", 2) == 1) {
    colours = ui::SetColours(kit, 1);
  } else {
    colours = ui::SetColours(kit, 0, 7, 0);
  }
  w.fg = colours.fg;
  w.bg = colours.bg;

  ui::ShowBanner(kit, false, "Please verify the following setup information.");
  auto line = [&](const std::string& text) {
    con.Write(text);
    con.NewLine();
  };
  line("");
  line("");
  line("Telephone number calling from:");
  line("  (" + w.area_code + ") " + w.prefix + "-" + w.line_number);
  line("  (" + w.city + ", " + w.state_name + ")");
  line("");
  line(w.modem_port.empty() ? "No modem." : "Modem attached to serial port:  " + w.modem_port);
  line("");
  line("Foreground color: " + colours.fg_name);
  line("Background color: " + colours.bg_name);
  line("");
  con.Write("Is this info correct");
  if (ui::AskYesNo(kit) != "Y") return Step::kRestart;

  line("");
  line("Thank you!");
  SetupRecords records;
  records[0] = w.name;
  records[1] = w.area_code + w.prefix + w.line_number;
  records[2] = w.city;
  records[3] = w.state_abbreviation;
  records[4] = w.home_letter;
  records[5] = w.country;
  records[6] = platform::NumberText(w.longitude);
  records[7] = platform::NumberText(w.latitude);
  records[8] = platform::NumberText(w.time_zone);
  records[9] = w.modem_port;
  records[10] = platform::NumberText(static_cast<float>(w.fg));
  records[11] = platform::NumberText(static_cast<float>(w.bg));
  records[12] = platform::NumberText(static_cast<float>(w.local_flag));
  records[15] = session.setup[12];
  WriteSetupFile(records);
  return Step::kDone;
}

void Finish(Session& session, const SetupWork& w, bool declined) {
  auto& s = session.setup;
  s[0] = declined ? "" : w.area_code;
  s[1] = w.prefix;
  s[2] = w.line_number;
  s[3] = w.city;
  s[4] = w.state_name;
  s[5] = platform::NumberText(w.latitude);
  s[6] = platform::NumberText(w.longitude);
  s[7] = platform::NumberText(w.time_zone);
  s[8] = w.modem_port;
  s[9] = platform::NumberText(static_cast<float>(w.fg));
  s[10] = platform::NumberText(static_cast<float>(w.bg));
  s[11] = platform::NumberText(static_cast<float>(w.local_flag));
  s[14] = w.state_abbreviation;
  s[15] = w.name;
  s[17] = w.country;
  s[18] = w.home_letter;
}

}  // namespace

void RunSetup(ui::Kit& kit, Session& session) {
  SetupWork& w = session.setup_work;
  if (auto records = ReadSetupFile()) {
    const auto& r = *records;
    w.name = r[0];
    w.city = r[2];
    w.state_abbreviation = r[3];
    w.home_letter = r[4];
    w.country = r[5];
    w.longitude = platform::NumericValue(r[6]);
    w.latitude = platform::NumericValue(r[7]);
    w.time_zone = platform::NumericValue(r[8]);
    w.modem_port = SafeModemPort(r[9]);
    // A colour outside 0-15 (a damaged or foreign file) gives the plain White on Black.
    w.fg = SafeColour(platform::NumericValue(r[10]));
    w.bg = SafeColour(platform::NumericValue(r[11]));
    if (w.fg < 0 || w.bg < 0) {
      w.fg = 7;
      w.bg = 0;
    }
    w.local_flag = static_cast<int>(platform::NumericValue(r[12]));
    w.state_name = rates::ExpandAbbreviation(session.abbreviations, w.state_abbreviation);
    ui::SetColours(kit, 0, w.fg, w.bg);
    auto number = refdata::ParsePhoneNumber(r[1]);
    w.area_code = number.areaCode;
    w.prefix = number.prefix;
    w.line_number = number.lineNumber;
    Finish(session, w, false);
    return;
  }
  for (;;) {
    Step step = Dialog(kit, session, w);
    if (step == Step::kRestart) continue;
    Finish(session, w, step == Step::kDeclined);
    return;
  }
}

}  // namespace shell
