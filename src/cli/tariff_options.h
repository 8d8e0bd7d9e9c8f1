#pragma once
// telo --tariff-export and --tariff-import: one service of a rate file out to a tariff
// file and back in, without the full screen.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// A tariff file refused, or a service that the rate file does not hold.
inline constexpr int kQueryNotTariff = 9;

// Runs the option when `args` asks for a tariff export or import; nothing otherwise.
// Output goes to `out`, each error as one line to `err`.
std::optional<int> RunTariffOption(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cli
