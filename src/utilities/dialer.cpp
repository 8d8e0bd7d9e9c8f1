#include "utilities/dialer.h"

#include "ui/form.h"
#include "ui/message.h"
#include "ui/input.h"
#include "ui/status_line.h"
#include "refdata/phone_number.h"

namespace utilities {
namespace {

void CannotDial(ui::Kit& kit, const platform::Problem& problem) {
  ui::ShowMessage(kit, "Sorry, can't dial, error " + std::to_string(problem.status), ui::MessageMode::kWaitKey);
}

}  // namespace

std::string NumberToDial(std::string_view typed) {
  refdata::PhoneNumber parts = refdata::ParsePhoneNumber(typed);
  // A modem in the NANP reaches a number abroad by 011.
  if (parts.Abroad()) return parts.abroad.size() >= 4 ? "011" + parts.abroad : "";
  // The parse gives a line number only with all that stands before it: four digits, seven
  // with the prefix, ten with the area code too. A 1 before four digits is no extension:
  // 12345 would dial 2345.
  if (parts.lineNumber.empty() || (parts.prefix.empty() && parts.accessDigit)) return "";
  std::string number = parts.areaCode + parts.prefix + parts.lineNumber;
  if (!parts.areaCode.empty()) number = "1" + number;
  return number;
}

void DialNumber(ui::Kit& kit, const std::string& port) {
  if (port != "1" && port != "2") {
    ui::ShowMessage(kit, "Sorry, you didn't specify a serial port during SETUP.", ui::MessageMode::kWaitKey);
    return;
  }
  std::string number;
  for (;;) {
    const std::string typed = ui::AskField(kit, "Dial a phone number using modem connected to serial port " + port + ".",
                                           "For the call you would like automatically dialed, please enter:",
                                           "The telephone number to dial");
    if (typed.empty()) return;
    number = NumberToDial(typed);
    if (!number.empty()) break;
    ui::ConsoleBell(kit);
  }

  ui::ShowMessage(kit, "Dialing " + number + "...", ui::MessageMode::kShow);
  ui::ShowProgress(kit, ui::ProgressStep::Set(0));
  platform::SerialOpen opened = kit.console.OpenSerialPort(port == "1" ? 1 : 2);
  if (!opened) {
    CannotDial(kit, opened.Problem());
    return;
  }
  platform::SerialLine& modem = **opened;
  ui::ShowProgress(kit, ui::ProgressStep::Set(0.33f));
  platform::Result<> sent = modem.SendLine("AT");
  if (sent) {
    ui::DelaySeconds(kit, 2);
    ui::ShowProgress(kit, ui::ProgressStep::Set(0.66f));
    sent = modem.SendLine("ATDT" + number);
  }
  if (!sent) {
    // A modem that stops taking bytes (unplugged, switched off) must not look dialed.
    modem.Close();
    CannotDial(kit, sent.Problem());
    return;
  }
  ui::DelaySeconds(kit, 3);
  ui::ShowProgress(kit, ui::ProgressStep::Set(1));
  ui::ShowMessage(kit, "Pick up your phone handset now", ui::MessageMode::kWaitKey);
  // The handset has the call whether or not the modem still hears this.
  (void)modem.SendLine("+++");
  modem.Close();
}

}  // namespace utilities
