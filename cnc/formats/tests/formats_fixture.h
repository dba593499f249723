#pragma once
// Writer tests run with the example settings (tool table, parameters) in a fresh host folder and a program built in
// memory; the singletons are let go after each test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cnc/config/config.h"
#include "cnc/config/parameters.h"
#include "cnc/config/tools.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/export/preprocessor.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/refresh_pass.h"

namespace formats_test {

class FormatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        home = std::filesystem::temp_directory_path() /
               ("cnc_formats_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        std::filesystem::copy(std::filesystem::path(MP_TEST_DATA) / "../../../../examples/settings", home,
                              std::filesystem::copy_options::recursive);
        if (const char* previous = std::getenv("TARVIK_HOME")) previous_home = previous;
        ::setenv("TARVIK_HOME", home.c_str(), 1);
        GetConfig()->load_config();
        program->get_plate()->set_dimensions(float3(600, 400, 18));
        update_plate_size(program->get_plate());
    }

    void TearDown() override {
        program = nullptr;
        release_action_globals();
        plate_size = float3();
        release_preprocessor();
        release_exporter_registry();
        release_tools();
        release_global_parameters();
        release_config();
        release_calcul_cnc();
        if (previous_home.empty())
            ::unsetenv("TARVIK_HOME");
        else
            ::setenv("TARVIK_HOME", previous_home.c_str(), 1);
        std::filesystem::remove_all(home);
    }

    template <class T>
    ComPtr<T> add(const ComPtr<IEntityCNC>& parent, ComPtr<T> element, const std::string& name) {
        element->set_name(name);
        parent->add(element);
        return element;
    }

    std::filesystem::path home;
    std::string previous_home;
    ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Drills and cuts");
};

}  // namespace formats_test
