#include "platform/printer_spool.h"

#include "platform/child_process.h"
#include "platform/codepage.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace platform {

std::string PrinterBytes(const std::string& cp437_job) {
  std::string out;
  out.reserve(cp437_job.size());
  for (unsigned char c : cp437_job) {
    if (c == '\r' || c == '\n' || c == '\f') {
      out += static_cast<char>(c);
    } else {
      out += Cp437Glyph(c);
    }
  }
  return out;
}

std::string DefaultPrintDestination() {
  ChildOptions options;
  options.capture_output = true;
  ChildResult result = RunChild({"lpstat", "-d"}, options);
  if (!result.Succeeded()) return "";
  // "system default destination: NAME", or "no system default destination".
  const std::string marker = "system default destination:";
  std::size_t at = result.output.find(marker);
  if (at == std::string::npos) return "";
  std::string rest = result.output.substr(at + marker.size());
  rest = rest.substr(0, rest.find('\n'));
  std::size_t first = rest.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  std::size_t last = rest.find_last_not_of(" \t\r");
  return rest.substr(first, last - first + 1);
}

void SpoolPrintJob(const std::string& cp437_job) {
  std::string bytes = PrinterBytes(cp437_job);
  if (DefaultPrintDestination().empty()) {
    AppendToFile("LPT1.PRN", bytes);
    return;
  }
  ChildOptions options;
  options.input = &bytes;
  if (!RunChild({"lp"}, options).Succeeded()) throw RuntimeFailure(25, "the printer (lp) failed");
}

}  // namespace platform
