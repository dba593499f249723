#pragma once
// Writer tests run with the example settings (tool table, parameters) in a fresh host folder and a program built in
// memory; the singletons are let go after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "cnc/config/config.h"
#include "cnc/config/parameters.h"
#include "cnc/config/tests/temp_host_folder.h"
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
        home = temp_home.emplace().path();
        temp_home->copy_example_settings();
        GetConfig()->load_config();
        // The golden files keep the reverse face in the main program unless a test asks otherwise,
        // whatever the example project is set to.
        GetConfig()->set_reverse_export_as_separate(false);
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
        temp_home.reset();
    }

    template <class T>
    ComPtr<T> add(const ComPtr<IEntityCNC>& parent, ComPtr<T> element, const std::string& name) {
        element->set_name(name);
        parent->add(element);
        return element;
    }

    std::optional<cnc_test::TempHostFolder> temp_home;
    std::filesystem::path home;
    ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Drills and cuts");
};

}  // namespace formats_test
