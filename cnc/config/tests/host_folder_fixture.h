#pragma once
// Tests that need the host's program folder run in a fresh temporary folder named by
// TARVIK_HOME; the singletons of the settings and tables are released after each test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cnc/config/config.h"
#include "cnc/config/parameters.h"
#include "cnc/config/tools.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/program_globals.h"
#include "platform/runtime/text_encoding.h"

class HostFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        home = std::filesystem::temp_directory_path() /
               ("cnc_config_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        if (const char* previous = std::getenv("TARVIK_HOME")) previous_home = previous;
        ::setenv("TARVIK_HOME", home.c_str(), 1);
        plate_size = float3(600, 400, 18);
    }

    void TearDown() override {
        release_tools();
        release_global_parameters();
        release_config();
        release_calcul_cnc();
        plate_size = float3();
        if (previous_home.empty()) ::unsetenv("TARVIK_HOME");
        else ::setenv("TARVIK_HOME", previous_home.c_str(), 1);
        std::filesystem::remove_all(home);
    }

    std::filesystem::path cnc_folder() const { return home / "Plugins" / "CNC"; }

    void write(const std::filesystem::path& path, const std::string& bytes) const {
        std::filesystem::create_directories(path.parent_path());
        rt::write_file_bytes(path, bytes);
    }
    std::string read(const std::filesystem::path& path) const { return rt::read_file_bytes(path); }

    std::filesystem::path home;
    std::string previous_home;
};

// The same with the settings loaded from the folder (their defaults when it has no file).
class SettingsLoadedTest : public HostFolderTest {
protected:
    void SetUp() override {
        HostFolderTest::SetUp();
        GetConfig()->load_config();
    }
};
