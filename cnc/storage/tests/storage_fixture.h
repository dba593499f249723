#pragma once
// Storage tests run against the example settings (tool table, parameters) copied into a fresh
// host folder, and a stand-in host project. Every singleton and program-wide value is let go
// after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cnc/config/config.h"
#include "cnc/config/parameters.h"
#include "cnc/config/tests/temp_host_folder.h"
#include "cnc/config/tools.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/inherited_drills.h"
#include "platform/host/project.h"
#include "platform/host/project_file.h"

namespace storage_test {

using cnc_test::repository;

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = temp_home.emplace().path();
        temp_home->copy_example_settings();
        GetConfig()->load_config();
        global_parameters();
        log = std::make_shared<host::CallLog>();
        project = make_object<host::CProject>(log);
    }

    void TearDown() override {
        release_action_globals();
        part_mirrored = false;
        plate_size = float3();
        clear_mesh_drill_lists();
        project = nullptr;
        release_tools();
        release_global_parameters();
        release_config();
        release_calcul_cnc();
        temp_home.reset();
    }

    // An unturned part of the size (metres) with its plate corner at `corner`, filed under parent
    // (nil: the top level).
    host::CEntity& add_part(const std::string& name, const float3& size, const float3& corner = float3(),
                            host::CEntity* parent = nullptr) {
        host::EntityState state;
        state.kind = host::EntityKind::part;
        state.name = name;
        state.size = size;
        state.matrix = host::part_frame(corner, float4x4::identity(), size);
        return *project->add_entity(state, parent);
    }

    host::CEntity& add_group(const std::string& name, host::CEntity* parent = nullptr) {
        host::EntityState state;
        state.kind = host::EntityKind::group;
        state.name = name;
        return *project->add_entity(state, parent);
    }

    ComPtr<IPartEntity> part_of(host::CEntity& entity) { return query<IPartEntity>(&entity); }

    static ComPtr<IProgramCNC> empty_program() { return new_program("", "ProgramNr0001", "Drills and cuts"); }

    std::optional<cnc_test::TempHostFolder> temp_home;
    std::filesystem::path home;
    std::shared_ptr<host::CallLog> log;
    ComPtr<host::CProject> project;
};

}  // namespace storage_test
