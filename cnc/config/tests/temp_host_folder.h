#pragma once
// A fresh temporary folder that is the host's program folder (TARVIK_HOME) while it lives; the
// previous value comes back and the folder goes, with everything in it, when it is let go.
#include <filesystem>

#include "platform/runtime/tests/test_files.h"

namespace cnc_test {

// Every cnc test target's data folder lies four levels below the repository.
inline std::filesystem::path repository() { return std::filesystem::path(MP_TEST_DATA) / "../../../.."; }

class TempHostFolder {
public:
    TempHostFolder() = default;

    const std::filesystem::path& path() const { return _folder.path(); }

    // The example settings (tool table, parameters) of the repository copied in.
    void copy_example_settings() const {
        std::filesystem::copy(repository() / "examples/settings", path(), std::filesystem::copy_options::recursive);
    }

private:
    rt::testing::TempDir _folder;
    rt::testing::ScopedEnv _home{"TARVIK_HOME", _folder.path().string()};  // let go before the folder
};

}  // namespace cnc_test
