#pragma once
// The printer LPT1. A print job runs from opening the device to closing it, and goes out
// whole: to `lp` when the machine has a default print destination (`lpstat -d` names
// one), otherwise appended to LPT1.PRN in the current directory, so that nothing printed
// is ever lost.
#include <string>

namespace platform {

// The job as the printer gets it: code page 437 characters as UTF-8, line ends (CR, LF)
// and form feeds as they are.
std::string PrinterBytes(const std::string& cp437Job);

// The default print destination that `lpstat -d` names, or "" when there is none (or no
// lpstat at all).
std::string DefaultPrintDestination();

// How long a printer file may take no byte before the job is given up (device timeout).
inline constexpr int kPrinterStallMs = 5000;

// Appends the bytes to a printer file: a regular file, a character device (a printer
// linked under the name) or a FIFO that someone reads. Never waits to open; a printer
// that takes nothing for `stallMs` fails the job with kDeviceTimeout, a FIFO without a reader with
// kDeviceUnavailable.
void WritePrinterFile(const std::string& name, const std::string& bytes, int stallMs);

// Spools one whole job. A failing `lp` throws RuntimeFailure kDeviceFault; a file
// that cannot be written throws the code of its error.
void SpoolPrintJob(const std::string& cp437Job);

}  // namespace platform
