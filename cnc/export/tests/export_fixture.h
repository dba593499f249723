/*
 * Shared fixture for export tests. SetUp copies the example settings into a temporary host folder
 * and points the export at its "out" folder. It also installs a project, a barcode service, a
 * message list, a fake text exporter, a capturing message form and a fixed clock. TearDown puts
 * back the clock and form, then resets every global in turn. Helpers add parts with a stored
 * program and optional works, and read back what an export wrote.
 */
#pragma once
// Export tests run against the example settings copied into a fresh host folder, a stand-in
// host project with panels that carry stored programs, the host's barcode service and a fake
// text exporter. Every singleton and process-wide value is let go after each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/tapi/hooks.h"
#include "cnc/config/config.h"
#include "cnc/config/infos.h"
#include "cnc/config/message_form.h"
#include "cnc/config/parameters.h"
#include "cnc/config/tests/temp_host_folder.h"
#include "cnc/config/tools.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/export/preprocessor.h"
#include "cnc/export/text_exporter.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/inherited_drills.h"
#include "cnc/storage/part_storage.h"
#include "platform/host/barcode_service.h"
#include "platform/host/placement.h"
#include "platform/host/project.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/text_encoding.h"

namespace export_test {

using cnc_test::repository;

// Builds "main <name> <LPX>" (and, for a program with reverse works, "reverse <name>") with
// the preprocessor's part name, so tests see which program and side a file holds.
class CFakeTextExporter : public CTextExporter {
public:
    // Counts every call and runs on_build before fail is checked, so a test can change state
    // mid-build or make the build throw; main_text, when set, replaces the preprocessed line.
    std::string BuildProgramText(const ComPtr<IProgramCNC>& program) override {
        ++builds;
        if (on_build) on_build();
        if (fail) throw Exception("build failed");
        if (main_text) return *main_text;
        return PreprocessorInstance().aplly("main [TRVKPart.Name] [CNCProgram.LPX]\n");
    }
    // Not counted in builds; without reverse_text it gives empty text for a program with no
    // reverse works.
    std::string BuildReverseText(const ComPtr<IProgramCNC>& program) override {
        if (reverse_text) return *reverse_text;
        return program->has_revers() ? PreprocessorInstance().aplly("reverse [TRVKPart.Name] [CNCProgram.Has_revers]")
                                     : std::string();
    }

    std::optional<std::string> main_text;
    std::optional<std::string> reverse_text;
    bool fail = false;
    int builds = 0;
    std::function<void()> on_build;
};

// Records each text set and the total of steps; the position it reports is that total.
class CRecordingProgress : public CInterfacedObject, public virtual IProgressInfo {
public:
    void Reset(int32_t) override {}
    void SetText(const std::string& text) override { texts.push_back(text); }
    void Step() override { ++steps; }
    void StepBy(int32_t n) override { steps += n; }
    void SetPosition(int32_t) override {}
    int32_t GetPosition() override { return steps; }
    void SetMax(int32_t) override {}
    int32_t GetMax() override { return 0; }
    std::string GetText() override { return texts.empty() ? std::string() : texts.back(); }

    std::vector<std::string> texts;
    int steps = 0;

protected:
    // Answers IProgressInfo itself and hands every other interface to the base.
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IProgressInfo>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder must hold the example settings before load_config reads them.
        home = temp_home.emplace().path();
        temp_home->copy_example_settings();
        config = GetConfig();
        config->load_config();
        // Exports go to the "out" folder of the temporary home, so files_in(out()) sees only this
        // test's files.
        config->set_export_main_directory(out().string() + "\\");
        config->set_complement_export_directory("");
        // File names are the part name alone, and each information line is the part name, a tab
        // and Has_revers.
        config->set_filename_assemblyTAGS("[TRVKPart.Name]");
        config->set_table_export_informations_scheme("[TRVKPart.Name][Tab][CNCProgram.Has_revers]");
        global_parameters();
        log = std::make_shared<host::CallLog>();
        project = make_object<host::CProject>(log);
        project->info().tag = "Kitchen";
        project->info().file_name = "C:\\projects\\kitchen.tvk";
        barcode_service = make_object<host::CBarcodeService>();
        message_list = std::make_unique<TInfos>();
        fake = make_object<CFakeTextExporter>();
        // The previous form and clock are kept so that TearDown can put them back; shown collects
        // each message text instead of a window.
        previous_form = install_message_form([this](const MessageFormRequest& r) { shown.push_back(r.text); });
        // 9:05:00 on 7 May 2024, the date that Project.Data tags give.
        clock = std::make_shared<rt::FixedClock>(rt::encode_date(2024, 5, 7) + rt::encode_time(9, 5, 0, 0));
        previous_clock = rt::install_clock(clock);
    }

    void TearDown() override {
        // Globals go back to their zero values so that no test sees another's part, project or
        // stamp; temp_home is reset last, after the config loaded from it.
        rt::install_clock(previous_clock);
        install_message_form(previous_form);
        release_action_globals();
        export_time_stamp = 0;
        part_mirrored = false;
        plate_size = float3();
        barcode_service = nullptr;
        veneer_service = nullptr;
        message_list.reset();
        export_information_lines.reset();
        release_preprocessor();
        release_exporter_registry();
        fake = nullptr;
        clear_mesh_drill_lists();
        project = nullptr;
        config = nullptr;
        release_tools();
        release_global_parameters();
        release_config();
        release_calcul_cnc();
        temp_home.reset();
    }

    std::filesystem::path out() const { return home / "out"; }

    // A part of the size (metres) carrying a program (".block.cnc" = "1"), filed under parent.
    host::CEntity& add_part(const std::string& name, const float3& size = float3(0.6, 0.4, 0.018),
                            host::CEntity* parent = nullptr,
                            const std::function<void(IProgramCNC&)>& works = nullptr) {
        // The frame is built from a zero position, the identity rotation and the size.
        host::EntityState state;
        state.kind = host::EntityKind::part;
        state.name = name;
        state.size = size;
        state.matrix = host::part_frame(float3(), float4x4::identity(), size);
        state.properties[".block.cnc"] = "1";
        host::CEntity& part = *project->add_entity(state, parent);
        // The entity must exist in the project before its program is written to it.
        store_program(part, works);
        return part;
    }

    host::CEntity& add_group(const std::string& name, host::CEntity* parent = nullptr) {
        host::EntityState state;
        state.kind = host::EntityKind::group;
        state.name = name;
        return *project->add_entity(state, parent);
    }

    void store_program(host::CEntity& part, const std::function<void(IProgramCNC&)>& works) {
        ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Drills and cuts");
        // The works are added before the program is written, so the stored program holds them.
        if (works) works(*program);
        write_cnc_to_part(program, query<IPartEntity>(&part));
        // Releasing the action globals after writing means a test reaches the program only by
        // reading it from the part.
        release_action_globals();
    }

    // A drilling on the reverse face.
    static void reverse_drill(IProgramCNC& program) {
        ComPtr<IDrillCNC> drill = program.new_drill();
        drill->set_side(Side5);
        program.add(drill);
    }
    static void top_drill(IProgramCNC& program) { program.add(program.new_drill()); }

    // Raw bytes, with no decoding, so tests can check the encoding that was written.
    std::string read(const std::filesystem::path& path) const { return rt::read_file_bytes(path); }

    // Relative paths of every file below folder, sorted so that comparisons do not depend on
    // directory order.
    std::vector<std::string> files_in(const std::filesystem::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) names.push_back(std::filesystem::relative(entry.path(), folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Optional so that SetUp can create the folder and TearDown destroy it at a chosen point.
    std::optional<cnc_test::TempHostFolder> temp_home;
    std::filesystem::path home;
    ComPtr<IConfigCNC> config;
    std::shared_ptr<host::CallLog> log;
    ComPtr<host::CProject> project;
    ComPtr<CFakeTextExporter> fake;
    std::vector<std::string> shown;  // texts of the message window
    MessageForm previous_form;
    std::shared_ptr<rt::FixedClock> clock;
    std::shared_ptr<rt::Clock> previous_clock;
};

}  // namespace export_test
