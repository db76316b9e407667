// The printer channel's ways out.  The printer setting (ZELBO_PRINTER)
// chooses:
//
//   set to a path   the report goes there as raw code page 437 bytes with
//                   CR LF line ends and the form-feed line: a printer device
//                   (a USB or parallel line printer, a FIFO) or a file that
//                   collects the printouts one after the other;
//   not set, empty  the report goes to the system's print spooler through
//                   `lp`, started directly (never through a shell), as UTF-8.
//
// Every failure throws ChannelFailure.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/byte_sink.h"
#include "console/settings.h"

namespace zelbo {

// The spooler's command line.  The job goes to its standard input.
struct SpoolerCommand {
    std::string program = "lp";  // looked up in PATH
    std::vector<std::string> arguments = {"-s", "-t", "ZELBO"};
};

// How long a printer may take no byte, or the spooler take to accept the
// job, before the printout fails with "Laufzeitfehler am Gerät" (the
// printer does not answer).  Without it a stalled printer would hold the
// program, and a request to end it, for ever.
inline constexpr int printer_stall_timeout_ms = 30000;

// A device or a file named by the setting.  An existing device is opened for
// writing as it is; a regular file is created when missing and appended to,
// like paper coming out of a printer; a printout that fails takes its
// bytes out of the file again.  A missing path under /dev/ is a printer the
// system does not have and is not created.
std::unique_ptr<ByteSink> open_printer_path(const std::string& path, int stall_timeout_ms = printer_stall_timeout_ms);

// The spooler: the job is collected in memory and handed over at close(),
// when the exit status of the spooler command is checked.
std::unique_ptr<ByteSink> open_spooler(SpoolerCommand command = {}, int stall_timeout_ms = printer_stall_timeout_ms);

// The printer the settings name: their printer path, or the spooler.
std::unique_ptr<ByteSink> open_printer(const Settings& settings);

// The job as the spooler gets it: the report's lines in UTF-8, line ends
// and the form-feed line as the device gets them.
std::string spooler_text(std::string_view cp437_job);

}  // namespace zelbo
