#pragma once
// Every file the system writes is replaced whole: the bytes go to a temporary file in the
// target's folder, which is renamed over the target only when every write and the close have
// succeeded. A reader, a crash or a kill never sees a file cut short under its name, and a
// failed write leaves the old file as it was.
#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/runtime/exception.h"

namespace rt {

// to_disk also flushes the file and its folder before it counts as written, so that a power
// cut keeps either the old or the new content. That costs about a millisecond per file: meant
// for the documents a command saves once (projects, settings, tables, catalogues), not for the
// many machine files of an export.
enum class FileSync { none, to_disk };

// Creates or replaces the file (through a symbolic link, the file it names). A target that
// exists but may not be written is refused as the plain write would refuse it; a new file
// gets the permissions a plain create would give, a replaced one keeps its own. EFileError
// names the file and the system's reason; the old file is then unchanged and no temporary
// file is left behind.
void write_file_bytes(const std::filesystem::path& path, std::string_view bytes, FileSync sync = FileSync::none);

// The same for content made piece by piece, so that it never has to be whole in memory:
// produce hands each piece to put, in order. An error that produce raises leaves the old file
// as it was and reaches the caller.
using ByteSink = std::function<void(std::string_view)>;
void write_file_pieces(const std::filesystem::path& path, const std::function<void(const ByteSink& put)>& produce,
                       FileSync sync = FileSync::none);

}  // namespace rt
