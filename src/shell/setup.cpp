/*
 * Fills session.setup from the stored setup file or, failing that, by questioning the user until
 * the answers are confirmed or the user gives up. RunSetup repeats Dialog, whose stages report a
 * Step: anything but kDone ends the pass at once, kRestart begins another and kDeclined ends the
 * setup. Answers go straight into session.setup, so those of an abandoned pass stay there for the
 * next one. The order matters: the telephone number decides how the location is found, and the
 * location decides whether the caller's state is refused. The file is written once the user has
 * confirmed everything.
 */
#include "shell/setup.h"

#include <cstdint>
#include <optional>

#include "platform/text.h"
#include "refdata/abbreviations.h"
#include "dialogs/area_code_menu.h"
#include "refdata/local_exchanges.h"
#include "refdata/mileage.h"
#include "refdata/phone_number.h"
#include "refdata/san_diego.h"
#include "refdata/setup_file.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/input.h"
#include "ui/drawing.h"
#include "ui/colours.h"

namespace shell {
namespace {

// Shared by the two dead ends that lack an answer: an incomplete number and a city menu left
// without a choice.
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

enum class Step { kRestart, kDeclined, kDone };

// The setup cannot go on as answered: a yes starts the dialog again.
Step OfferRestart(ui::Kit& kit, const std::string& text) {
  // Any answer but a yes counts as declining, and both callers of RunSetup then leave the program.
  return ui::ShowQuestion(kit, text) == ui::Answer::kYes ? Step::kRestart : Step::kDeclined;
}

// D1-D2: the name and the telephone number; kDone when all three parts of the number came.
Step AskNameAndNumber(ui::Kit& kit, refdata::SetupValues& setup) {
  const auto [name, phone] =
      ui::AskFields(kit, "Important - please specify this SETUP information correctly!",
                    "Please enter the following information", {"Your full name", "Your phone number (example: 619 555-0142)"});
  setup.userName = name;
  auto number = refdata::ParsePhoneNumber(phone);
  const std::optional<refdata::AreaCode> areaCode = refdata::AreaCode::Parse(number.areaCode);
  // A code that does not parse leaves the earlier one in the setup, while the prefix and line
  // number are replaced even by empty text. The test below therefore looks at the parsed code, not
  // at setup.areaCode.
  if (areaCode) setup.areaCode = *areaCode;
  setup.prefix = number.prefix;
  setup.lineNumber = number.lineNumber;
  if (!areaCode || setup.prefix.empty() || setup.lineNumber.empty()) {
    return OfferRestart(kit, MustSpecifyMessage());
  }
  return Step::kDone;
}

// D3: a number on a local exchange of San Diego County, under whichever of the county's
// codes, makes a local caller, and names the city.
void FindLocalExchange(refdata::SetupValues& setup) {
  // Cleared first, as an earlier pass or setup may have set it. Without a match the city is left
  // for the later location steps to fill.
  setup.localExchange = false;
  if (auto exchange = refdata::FindCallerExchange(setup.areaCode.Text(), platform::NumericValue(setup.prefix))) {
    setup.localExchange = true;
    setup.city = exchange->name;
  }
}

// Leaves the city alone, because FindLocalExchange has already named it from the exchange.
void TakeFixedLocation(refdata::SetupValues& setup, const refdata::FixedLocation& place) {
  setup.stateName = place.stateName;
  setup.stateAbbreviation = place.stateAbbreviation;
  setup.countryCode = place.countryCode;
  setup.homeLetter = place.homeLetter;
  setup.latitude = place.latitude;
  setup.longitude = place.longitude;
  setup.timeZone = place.timeZone;
}

// D4 with AREACODE.BIN: the city chosen among those of the area code.
Step AreaCodeLocation(ui::Kit& kit, Session& session) {
  refdata::SetupValues& setup = session.setup;
  std::optional<std::int64_t> first = dialogs::LookupAreaCode(kit, setup.areaCode.Number());
  // An empty lookup goes back to the first form without a question, whereas leaving the city menu
  // below asks whether to go on.
  if (!first) return Step::kRestart;
  std::optional<std::int64_t> chosen =
      dialogs::SelectCity(kit, *first, 0, setup.stateAbbreviation, setup.homeLetter, session.abbreviations);
  if (!chosen) return OfferRestart(kit, MustSpecifyMessage());
  // When no record comes back, a default-built one takes its place, so the fields below are
  // overwritten either way.
  const refdata::AreaRecord city = refdata::ReadAreaRecord(*chosen).value_or(refdata::AreaRecord{});
  setup.homeLetter = city.lataLetter;
  setup.longitude = refdata::CoordinateDegrees(city.longitude);
  setup.latitude = refdata::CoordinateDegrees(city.latitude);
  setup.city = city.city;
  setup.timeZone = platform::NumericValue(city.timeZone);
  setup.stateAbbreviation = city.state;
  // FindLocation compares this expanded name, not the abbreviation, with the states it refuses.
  setup.stateName = refdata::ExpandAbbreviation(session.abbreviations, city.state);
  setup.countryCode = city.country;
  return Step::kDone;
}

// D4 without AREACODE.BIN: city, state and time zone typed by hand; the coordinates, state
// abbreviation and country keep what they had.
void HandTypedLocation(ui::Kit& kit, refdata::SetupValues& setup) {
  const auto [city, state] = ui::AskFields(kit, "INTERNATIONAL version SETUP.", "Please enter the following information",
                                           {"Name of your city", "Name of your state"});
  setup.city = city;
  // Capitals are needed for the comparison in FindLocation: a typed "Hawaii" becomes "HAWAII" and
  // is refused.
  setup.stateName = platform::UpperCase(state);
  int zone = ui::RunMenu(kit, "What is your time zone?", {"Eastern", "Central", "Mountain", "Pacific"}, 4);
  // The menu counts from 0, so Eastern gives -5 - 0 = -5 and Pacific -5 - 3 = -8, the
  // standard-time hours from Greenwich.
  setup.timeZone = static_cast<float>(-5 - zone);
  // No area record supplies a letter here, and one left from an earlier location would not belong
  // to this city.
  setup.homeLetter.clear();
}

// D3-D5: where the caller is, refused for the states the data does not cover.
Step FindLocation(ui::Kit& kit, Session& session) {
  refdata::SetupValues& setup = session.setup;
  // Must come before the branches: a local caller takes the fixed place even when the area-code
  // file is present, and so never sees the city menu.
  FindLocalExchange(setup);
  if (setup.localExchange) {
    TakeFixedLocation(setup, refdata::kSanDiego);
  } else if (setup.availability.Has(refdata::ReferenceFile::kAreaCodes)) {
    // An unfinished location ends the pass before the state is tested.
    if (Step step = AreaCodeLocation(kit, session); step != Step::kDone) return step;
  } else {
    HandTypedLocation(kit, setup);
  }
  // Tested after all three branches, so a state is refused however it was found. The match is
  // exact, and the refused values stay in the setup until a later pass replaces them.
  const std::string& state = setup.stateName;
  if (state == "ALASKA" || state == "HAWAII" || state == "PUERTO RICO" || state == "VIRGIN ISLANDS") {
    std::string text = "Sorry, data is not available in the|TELO(tm) database at this time for"
                       "|calls originating from " + state + "." +
                       "||Would you like to price calls originating|from some other state?";
    return OfferRestart(kit, text);
  }
  return Step::kDone;
}

// D6-D7: the modem port and the colours, which are in force from now on.
ui::Colours AskModemAndColours(ui::Kit& kit, refdata::SetupValues& setup) {
  int port = ui::RunMenu(kit, "Specify your modem serial port", {"No Modem", "Serial Port 1", "Serial Port 2"}, 3);
  // Any result but 1 or 2 gives an empty port, which the utility menu reads as no modem and so
  // leaves out its DIAL item.
  setup.modemPort = port == 1 ? "1" : port == 2 ? "2" : "";
  ui::Colours colours;
  if (ui::ShowQuestion(kit, "Do you have a color monitor?") == ui::Answer::kYes) {
    colours = ui::SetColours(kit, ui::ColourMode::kAsk);
  } else {
    colours = ui::SetColours(kit, ui::ColourMode::kSet, ui::kPlainForeground, ui::kPlainBackground);
  }
  // Kept in the setup so that RunSetup can put the stored colours in force at a later start
  // without asking. The whole Colours is returned as well, since Verify shows the colour names.
  setup.foreground = colours.fg;
  setup.background = colours.bg;
  return colours;
}

void WriteLine(ui::Kit& kit, const std::string& text) {
  kit.console.Write(text);
  kit.console.NewLine();
}

// D8-D9: the answers shown for the user to confirm.
ui::Answer Verify(ui::Kit& kit, const refdata::SetupValues& setup, const ui::Colours& colours) {
  ui::ShowBanner(kit, false, "Please verify the following setup information.");
  WriteLine(kit, "");
  WriteLine(kit, "");
  WriteLine(kit, "Telephone number calling from:");
  WriteLine(kit, "  (" + setup.areaCode.Text() + ") " + setup.prefix + "-" + setup.lineNumber);
  WriteLine(kit, "  (" + setup.city + ", " + setup.stateName + ")");
  WriteLine(kit, "");
  WriteLine(kit, setup.modemPort.empty() ? "No modem." : "Modem attached to serial port:  " + setup.modemPort);
  WriteLine(kit, "");
  WriteLine(kit, "Foreground color: " + colours.fgName);
  WriteLine(kit, "Background color: " + colours.bgName);
  WriteLine(kit, "");
  // No line end follows, so the cursor is still on this row when AskYesNo takes over.
  kit.console.Write("Is this info correct");
  return ui::AskYesNo(kit);
}

// One pass of the dialog on the setup, from the empty form to the written file.
Step Dialog(ui::Kit& kit, Session& session) {
  refdata::SetupValues& setup = session.setup;
  if (Step step = AskNameAndNumber(kit, setup); step != Step::kDone) return step;
  if (Step step = FindLocation(kit, session); step != Step::kDone) return step;
  const ui::Colours colours = AskModemAndColours(kit, setup);
  // Anything but a yes starts again at the first form with nothing written, though the colours
  // just chosen are already in force.
  if (Verify(kit, setup, colours) != ui::Answer::kYes) return Step::kRestart;
  WriteLine(kit, "");
  WriteLine(kit, "Thank you!");
  refdata::WriteSetupFile(setup);
  return Step::kDone;
}

}  // namespace

SetupOutcome RunSetup(ui::Kit& kit, Session& session) {
  refdata::SetupValues& setup = session.setup;
  if (auto stored = refdata::ReadSetupFile(session.abbreviations)) {
    // The assignment below replaces the whole setup, so the availability the shell put there is
    // carried over first; otherwise it would be lost.
    stored->availability = setup.availability;
    setup = *stored;
    ui::SetColours(kit, ui::ColourMode::kSet, setup.foreground, setup.background);
    return SetupOutcome::kReady;
  }
  Step step;
  // There is no limit on passes; the loop ends when one is confirmed or declined.
  do step = Dialog(kit, session);
  while (step == Step::kRestart);
  return step == Step::kDeclined ? SetupOutcome::kDeclined : SetupOutcome::kReady;
}

}  // namespace shell
