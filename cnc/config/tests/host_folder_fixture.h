#pragma once
// Tests that need the host's program folder run in a fresh temporary folder named by
// TARVIK_HOME; the singletons of the settings and tables are released after each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "cnc/config/config.h"
#include "cnc/config/parameters.h"
#include "cnc/config/tools.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/program_globals.h"
#include "platform/runtime/text_encoding.h"
#include "temp_host_folder.h"

class HostFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = temp_home.emplace().path();
        plate_size = float3(600, 400, 18);
    }

    void TearDown() override {
        release_tools();
        release_global_parameters();
        release_config();
        release_calcul_cnc();
        plate_size = float3();
        temp_home.reset();
    }

    std::filesystem::path cnc_folder() const { return home / "Plugins" / "CNC"; }

    void write(const std::filesystem::path& path, const std::string& bytes) const {
        std::filesystem::create_directories(path.parent_path());
        rt::write_file_bytes(path, bytes);
    }
    std::string read(const std::filesystem::path& path) const { return rt::read_file_bytes(path); }

    std::optional<cnc_test::TempHostFolder> temp_home;
    std::filesystem::path home;
};

// The same with the settings loaded from the folder (their defaults when it has no file).
class SettingsLoadedTest : public HostFolderTest {
protected:
    void SetUp() override {
        HostFolderTest::SetUp();
        GetConfig()->load_config();
    }
};
