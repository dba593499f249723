#pragma once
// A panel of the example cabinet in an editor, read with the example settings (copied into a
// fresh host folder), for the view's tests and screenshots. The property dialogs answer from a
// script and bandedit's service is a stand-in that veneers the left and right edges. Every
// singleton and shared value is let go with it.
#include <filesystem>
#include <memory>
#include <string>

#include "cnc/config/config.h"
#include "cnc/config/parameters.h"
#include "cnc/config/tools.h"
#include "cnc/editor/editor.h"
#include "cnc/editor/tests/operations_fixture.h"
#include "cnc/export/tests/fake_veneer_service.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/inherited_drills.h"
#include "cnc/storage/part_storage.h"
#include "platform/host/project.h"
#include "platform/host/project_file.h"
#include "platform/runtime/tests/test_files.h"

class ExamplePanel {
public:
    explicit ExamplePanel(const std::string& part_name = "Side left") {
        std::filesystem::copy(std::filesystem::path(EXAMPLES_DIR) / "settings", _home.path(),
                              std::filesystem::copy_options::recursive);
        GetConfig()->load_config();
        global_parameters();
        project = make_object<host::CProject>(std::make_shared<host::CallLog>());
        host::load_project_file(*project, std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json");
        veneer_service = make_object<export_test::CFakeVeneerService>();
        editor->set_entity_dialogs(dialogs);
        read_part(part_name);
    }
    ~ExamplePanel() {
        editor = nullptr;
        project = nullptr;
        release_action_globals();
        release_program_globals();
        part_mirrored = false;
        plate_size = float3();
        clear_mesh_drill_lists();
        release_tools();
        release_global_parameters();
        release_config();
        release_calcul_cnc();
    }
    ExamplePanel(const ExamplePanel&) = delete;
    ExamplePanel& operator=(const ExamplePanel&) = delete;

    void read_part(const std::string& part_name) {
        read_cnc_from_part(editor->cnc(), query<IPartEntity>(project->find_by_name(part_name)),
                           query<INProject>(project));
        editor->cnc()->check_all_errors();
    }
    ComPtr<IProgramCNC> program() { return editor->cnc(); }
    // The first element of that name, searched through the whole program.
    ComPtr<IEntityCNC> element(const std::string& name) { return find(program(), name); }

    ComPtr<CEditor> editor = make_object<CEditor>();
    ComPtr<ScriptedDialogs> dialogs = make_object<ScriptedDialogs>();
    ComPtr<host::CProject> project;

    // The first element of that name below parent, depth first.
    static ComPtr<IEntityCNC> find(const ComPtr<IEntityCNC>& parent, const std::string& name) {
        for (int i = 0, n = parent->get_count(); i < n; ++i) {
            const ComPtr<IEntityCNC> child = parent->get_item(i);
            if (child->get_name() == name) return child;
            if (ComPtr<IEntityCNC> found = find(child, name)) return found;
        }
        return nullptr;
    }

private:

    rt::testing::TempDir _home;
    rt::testing::ScopedEnv _home_variable{"TARVIK_HOME", _home.path().string()};
};
