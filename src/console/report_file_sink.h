// File channel 1 while the report is written: the operator's name + ".Txt".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/byte_sink.h"

namespace zelbo {

// The file-system name of the report file: the typed name (code page 437
// bytes) in UTF-8, followed by ".Txt".  It is used as it stands: a name with
// "/" in it names a file in that directory.  A name not starting with "/"
// is taken in the folder given (empty: the current directory).
std::string report_file_path(std::string_view typed_name_cp437, const std::string& folder = {});

// Opens the report file for writing.  The bytes go to a new file beside it
// that replaces the report file only when close() has written and synced it
// completely, so a report file is either whole or, after a failure, left as
// it was (an existing file is not emptied by a report that failed).  A
// replaced file keeps its owner, group and permissions; where the new file
// cannot get them, or the directory takes no new file, the existing file is
// written in place once the space for the report is reserved.  A symbolic
// link is followed, but not one in a sticky world-writable directory (/tmp)
// that belongs neither to the caller nor to the directory's owner.  Throws
// ChannelFailure when the file cannot be written: a missing directory, a
// name the file system refuses, a write-protected file or directory, such a
// link.
std::unique_ptr<ByteSink> open_report_file(const std::string& path);

}  // namespace zelbo
