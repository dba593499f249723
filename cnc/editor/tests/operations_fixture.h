/*
 * The constructor installs a tool lookup that returns an 8-wide milling tool for any index, hooks
 * the scripted dialogs into the editor and sizes the plate, then passes the plate to
 * update_plate_size. The destructor drops the editor first, then clears the lookup, the global
 * parameters, the config, the calculator and plate_size, so no global state carries over to the
 * next test. The builders create an element through the program's factories, name it, add it under
 * a parent and hand it back.
 */
#pragma once
// An editor on a 600 x 400 x 18 panel whose dialogs answer from a script, with helpers that
// build program trees and read the undo history.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cnc/config/config.h"
#include "cnc/config/parameters.h"
#include "cnc/editor/editor.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/work_tool.h"
#include "cnc/storage/cnc_xml_io.h"

// Stands in for the property dialogs: records which dialog opened, lets the "user" change the
// focused element, and closes with OK or Cancel.
class ScriptedDialogs : public CInterfacedObject, public virtual IEntityDialogs {
public:
    // The dialog kind is recorded first, then the optional user step edits the focused element,
    // and confirm decides between OK and Cancel.
    bool show_dialog(EntityDialogKind dialog, const ComPtr<IEditorCNC>& editor) override {
        shown.push_back(dialog);
        if (user) user(editor->focused());
        return confirm;
    }

    std::vector<EntityDialogKind> shown;
    std::function<void(const ComPtr<IEntityCNC>&)> user;
    bool confirm = true;

protected:
    // The object answers IEntityDialogs itself and passes any other interface query to the base
    // class.
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IEntityDialogs>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

class OperationsTest : public ::testing::Test {
protected:
    OperationsTest() {
        set_tool_table_lookup([](int32_t index) {
            TTool tool;
            tool.tool_indx = index;
            tool.tool_type = ttMilling;
            tool.tool_dimension = "8";
            return tool;
        });
        editor->set_entity_dialogs(dialogs);
        const ComPtr<IPlateCNC> plate = program()->get_plate();
        plate->set_dimensions(float3(600, 400, 18));
        update_plate_size(plate);
    }
    ~OperationsTest() override {
        // The editor is released before the globals below are torn down.
        editor = nullptr;
        set_tool_table_lookup(nullptr);
        release_global_parameters();
        release_config();
        release_calcul_cnc();
        // plate_size is reset to a zero vector, which undoes what update_plate_size set in the
        // constructor.
        plate_size = float3();
    }

    ComPtr<IProgramCNC> program() { return editor->cnc(); }

    // The history starts here: what follows counts as undo steps.
    void start_history() { editor->undo_buffer()->snapshot(true); }
    // The count undoes back to the start of the history, then redoes everything. The program ends
    // where it was, and only the number of steps is taken from it.
    int undo_steps() {
        int steps = 0;
        while (editor->undo_buffer()->undo()) ++steps;
        while (editor->undo_buffer()->redo()) {
        }
        return steps;
    }
    std::string program_xml() { return cnc_to_xml_text(program()); }

    // Pieces 40 apart in the direction of the angle; one piece is no series.
    static TSerie serie_of(const std::string& quantity, const std::string& angle = "0") {
        TSerie serie;
        // Only a quantity other than "1" makes the series active: "2" gives an active series, and
        // "1" does not.
        serie.active = quantity != "1";
        serie.quantityExp = quantity;
        serie.lengthExp = "0";
        serie.distanceExp = "40";
        serie.angleExp = angle;
        return serie;
    }

    // The same pointer is returned after naming and adding, so callers keep a typed handle to the
    // placed element.
    template <class T>
    ComPtr<T> place(const ComPtr<T>& element, const ComPtr<IEntityCNC>& parent, const std::string& name) {
        element->set_name(name);
        parent->add(element);
        return element;
    }
    ComPtr<IGroupCNC> group(const ComPtr<IEntityCNC>& parent, const std::string& name = "g") {
        return place(program()->new_group(), parent, name);
    }
    ComPtr<IDrillCNC> drill(const ComPtr<IEntityCNC>& parent, const TPoint3DExp& point, const std::string& name = "d") {
        ComPtr<IDrillCNC> d = place(program()->new_drill(), parent, name);
        d->set_point_expression(point);
        return d;
    }
    ComPtr<ISetupGroupCNC> path(const ComPtr<IEntityCNC>& parent, const std::string& name = "p") {
        return place(program()->new_setup_group(), parent, name);
    }
    ComPtr<ILineCNC> line(const ComPtr<IEntityCNC>& parent, const TPoint2DExp& start, const TPoint2DExp& end,
                          const std::string& name = "l") {
        ComPtr<ILineCNC> l = place(program()->new_line(), parent, name);
        l->set_pointStartExp(start);
        l->set_pointEndExp(end);
        return l;
    }

    // Each test gets a fresh editor and a fresh set of scripted dialogs.
    ComPtr<CEditor> editor = make_object<CEditor>();
    ComPtr<ScriptedDialogs> dialogs = make_object<ScriptedDialogs>();
};
