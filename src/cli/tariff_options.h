#pragma once
// telo --tariff-export and --tariff-import: one service of a rate file out to a tariff
// file and back in, without the full screen.
#include <ostream>
#include <string>

#include "quotes/call_kind.h"

namespace cli {

// A service to write out: its name, the kind of its rate file, the state of a state's own file ("" for none), the tariff file ("" for
// standard output).
struct TariffExport {
  std::string service;
  quotes::CallKind kind = quotes::CallKind::kResidential;
  std::string state;
  std::string target;
};

// Each gives its exit status: a refused tariff file or an unknown service gives
// kQueryNotTariff (cli/command_line.h). Output goes to `out`, each error as one line to
// `err`.
int ExportTariff(const TariffExport& asked, std::ostream& out, std::ostream& err);
int ImportTariff(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace cli
