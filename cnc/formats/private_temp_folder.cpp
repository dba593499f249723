/*
 * Creates a uniquely named folder under the system temporary folder and deletes it, with
 * everything in it, when the object is destroyed. mkdtemp picks the name and fails rather than
 * reuse a folder that already exists.
 */
#include "cnc/formats/private_temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/runtime/exception.h"

TPrivateTempFolder::TPrivateTempFolder(std::string_view prefix) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) throw Exception("No temporary folder: " + error.message());
    // Example: prefix "tcn" under "/tmp" gives "/tmp/tcnXXXXXX". mkdtemp overwrites the six X
    // characters in place, so the pattern has to be a writable buffer.
    std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
    // Made with access for its owner only.
    if (!mkdtemp(pattern.data()))
        throw Exception("Cannot create a temporary folder in " + base.string() + ": " +
                        std::generic_category().message(errno));
    // Set only after mkdtemp succeeds, so a failed constructor leaves nothing to delete.
    _path = pattern;
}

TPrivateTempFolder::~TPrivateTempFolder() {
    std::error_code ignored;
    // Errors are swallowed because a destructor must not throw.
    std::filesystem::remove_all(_path, ignored);
}
