#pragma once
// telo --tariff-export and --tariff-import: one service of a rate file out to a tariff
// file and back in, without the full screen.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// Runs the option when `args` asks for a tariff export or import; nothing otherwise. A
// refused tariff file or an unknown service gives kQueryNotTariff (cli/price_query.h).
// Output goes to `out`, each error as one line to `err`.
std::optional<int> RunTariffOption(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cli
