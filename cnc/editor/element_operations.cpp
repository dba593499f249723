// The operations of the editor that add, delete, copy and edit elements of the program.
#include <iterator>
#include <optional>

#include "cnc/editor/dimension_tool_state.h"
#include "cnc/editor/editor.h"
#include "cnc/editor/element_backup.h"
#include "cnc/editor/path_continuation.h"
#include "cnc/model/number_texts.h"
#include "cnc/model/program_tree.h"

namespace {

constexpr const char* cloned_suffix = " - Cloned";
const TPoint3DExp zero_offset{"0", "0", "0"};

// Where a drilling added from a view lands: the face the view looks at, and the coordinates
// that face fixes (nullptr: the picked point's).
struct ViewFace {
    TSide side;
    const char* x;
    const char* y;
    const char* z;
};

constexpr ViewFace view_faces[] = {
    {Side0, nullptr, nullptr, "LPZ"},    // vFront
    {Side1, "0", nullptr, "LPZ/2"},      // vLeft
    {Side2, nullptr, "0", "LPZ/2"},      // vDown
    {Side3, "LPX", nullptr, "LPZ/2"},    // vRigth
    {Side4, nullptr, "LPY", "LPZ/2"},    // vUp
    {Side5, nullptr, nullptr, "0"},      // vBack
    {Side0, "20", "20", "LPZ"},          // vPerspective: no point was picked
};

const ViewFace& face_of(TViewFrom view) {
    const auto index = static_cast<std::size_t>(view);
    return index < std::size(view_faces) ? view_faces[index] : view_faces[vPerspective];
}

// The picked point (millimetres) as whole millimetres.
TPoint3DExp whole_millimetres(const float3& point) { return float3_to_point3d_exp_as(point, "0"); }

bool is_plain_group(const ComPtr<IEntityCNC>& entity) {
    return supports<IGroupCNC>(entity) && !supports<IOutlineGroupCNC>(entity);
}

// Plain groups pass the flag down; a path or an outline group takes it but keeps its members'.
void pass_export_flag(IEntityCNC& parent, bool value) {
    for (int i = 0, n = parent.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> child = parent.get_item(i);
        child->set_exportToCnc(value);
        if (is_plain_group(child)) pass_export_flag(*child, value);
    }
}

// A copy of an element taken over from the host becomes the user's own, named as a copy.
void make_own_copy(IEntityCNC& copy) {
    if (supports<IGroupCNC>(&copy))
        for (int i = 0, n = copy.get_count(); i < n; ++i) {
            const ComPtr<IEntityCNC> child = copy.get_item(i);
            child->set_name(child->get_name() + cloned_suffix);
            child->set_is_inherited(false);
        }
    copy.set_is_inherited(false);
    copy.set_name(copy.get_name() + cloned_suffix);
}

}  // namespace

// ---- adding ----------------------------------------------------------------------------------

ComPtr<IEntityCNC> CEditor::add_new(const std::function<ComPtr<IEntityCNC>()>& create, bool with_dialog,
                                    const ComPtr<IEntityCNC>& path) {
    ComPtr<IEntityCNC> added;
    change_program([&] {
        ComPtr<IEntityCNC> target = _focused;
        // A member's dialog also moves the member before it: Cancel puts the whole path back.
        std::optional<ElementBackup> path_backup;
        if (path) path_backup.emplace(_cnc, path);
        const ComPtr<IEntityCNC> entity = create();
        if (const ComPtr<IEntityCNC> parent = entity->get_parent(); supports<ISetupGroupCNC>(parent)) target = parent;
        set_focused(entity);
        if (!with_dialog || show_entity_dialog()) {
            if (target) {
                entity->move_to(target);
                set_expanded(target, true);
            } else {
                entity->move_to(_cnc);
            }
            added = entity;
            return true;
        }
        if (path_backup) {
            if (const ComPtr<IEntityCNC> restored = path_backup->put_back()) target = restored;
            else entity->move_to(nullptr);
            refresh();  // the restored path's series copies and dimension ties
        }
        set_focused(target);
        return false;
    });
    return added;
}

ComPtr<IEntityCNC> CEditor::add_to_path(const ComPtr<IEntityCNC>& entity, const PathMemberMaker& make) {
    const ComPtr<ISetupGroupCNC> path = path_of(entity);
    if (!path) return {};
    return add_new([&] { return make(path); }, true, path);
}

ComPtr<IGroupCNC> CEditor::add_group() {
    return query<IGroupCNC>(add_new(
        [this] {
            const ComPtr<IGroupCNC> group = _cnc->new_group();
            group->set_name("Group");
            group->set_offset_exp(zero_offset);
            return group;
        },
        false));
}

ComPtr<IDrillCNC> CEditor::add_drill() {
    return query<IDrillCNC>(add_new([this] { return _cnc->new_drill(); }, true));
}

ComPtr<IDrillCNC> CEditor::add_drill(TViewFrom view, const float3& point) {
    return query<IDrillCNC>(add_new(
        [&] {
            const ComPtr<IDrillCNC> drill = _cnc->new_drill();
            const ViewFace& face = face_of(view);
            const TPoint3DExp picked = whole_millimetres(point);
            drill->set_side(face.side);
            drill->set_point_expression({face.x ? face.x : picked.x, face.y ? face.y : picked.y, face.z});
            return drill;
        },
        true));
}

ComPtr<ILineCNC> CEditor::add_cut() {
    return query<ILineCNC>(add_new([this] { return _cnc->new_line(); }, true));
}

ComPtr<ILineCNC> CEditor::add_cut(TViewFrom view, const float3& point) {
    return query<ILineCNC>(add_new(
        [&] {
            const ComPtr<ILineCNC> line = _cnc->new_line();
            if (view == vPerspective) {  // no point was picked
                line->set_pointStartExp(point2d_exp("20", "20"));
                line->set_pointEndExp(point2d_exp("120", "120"));
            } else {
                line->set_pointStartExp(TPoint2DExp(whole_millimetres(point)));
            }
            return line;
        },
        true));
}

ComPtr<ILineCNC> CEditor::add_cut(const ComPtr<IEntityCNC>& entity) {
    return query<ILineCNC>(add_to_path(entity, continue_path_with_line));
}

ComPtr<IArcCNC> CEditor::add_arc() {
    return query<IArcCNC>(add_new([this] { return _cnc->new_arc(); }, true));
}

ComPtr<IArcCNC> CEditor::add_arc(const ComPtr<IEntityCNC>& entity) {
    return query<IArcCNC>(add_to_path(entity, continue_path_with_arc));
}

ComPtr<IBezierCNC> CEditor::add_bezier() {
    return query<IBezierCNC>(add_new([this] { return _cnc->new_bezier(); }, true));
}

ComPtr<IBezierCNC> CEditor::add_bezier(const ComPtr<IEntityCNC>& entity) {
    return query<IBezierCNC>(add_to_path(entity, continue_path_with_bezier));
}

ComPtr<IHelperCNC> CEditor::add_helper() {
    return query<IHelperCNC>(add_new([this] { return _cnc->new_helper(); }, true));
}

ComPtr<ISetupGroupCNC> CEditor::add_setup_group() {
    return query<ISetupGroupCNC>(add_new(
        [this] {
            const ComPtr<ISetupGroupCNC> path = _cnc->new_setup_group();
            path->set_offset_exp(zero_offset);
            return path;
        },
        true));
}

// ---- deleting, copying, editing --------------------------------------------------------------

void CEditor::delete_focused() {
    const ComPtr<IEntityCNC> element = _focused;
    if (!element) return;
    change_program([&] {
        // The member after a deleted member of a path starts where the deleted one started.
        if (const int position = element->get_setup_index(); position >= 0) {
            const ComPtr<IEntityCNC> path = element->get_parent();
            const auto segment = query<ISegmentCNC>(element);
            if (position + 1 < path->get_count() && segment)
                if (const auto next = query<ISegmentCNC>(path->get_item(position + 1)))
                    next->set_pointStartExp(segment->get_pointStartExp());
        }
        element->move_to(nullptr);
        _cnc->remove(element);
        set_focused(nullptr);
        return true;
    });
}

void CEditor::clone_focused() {
    if (!_focused) return;
    change_program([&] {
        clear_generated();
        const ComPtr<IEntityCNC> element = _focused;
        if (!element) {
            // The focus was on a generated element, which is gone: the copies come back, nothing is cloned.
            refresh();
            return false;
        }
        const ComPtr<IEntityCNC> copy =
            supports<IOutlineGroupCNC>(element) ? element->clone_as_setup_group(element) : element->clone();
        if (copy->get_is_inherited()) make_own_copy(*copy);
        if (const auto cut = query<ICutParametersCNC>(copy)) cut->set_outline(false);
        copy->move_to(_cnc);
        set_focused(copy);
        return true;
    });
}

bool CEditor::edit_focused() {
    const ComPtr<IEntityCNC> element = _focused;
    if (entity_dialog_for(element) == EntityDialogKind::none) return false;
    bool confirmed = false;
    change_program([&] {
        // A dialog on a member of a path also moves the members beside it: the path is kept whole.
        const ComPtr<IEntityCNC> kept = element->get_setup_index() >= 0 ? element->get_parent() : element;
        const std::string id = element->get_id();
        ElementBackup backup(_cnc, kept);
        confirmed = show_entity_dialog();
        if (confirmed) return true;
        const bool restored = static_cast<bool>(backup.put_back());
        refresh();  // the restored element's series copies and dimension ties
        // The restored copy has the element's id; a generated element is made anew by the refresh.
        set_focused(restored ? find_entity_by_id(_cnc, id) : nullptr);
        return false;
    });
    return confirmed;
}

bool CEditor::show_entity_dialog() {
    const EntityDialogKind dialog = entity_dialog_for(_focused);
    if (dialog == EntityDialogKind::none || !_entity_dialogs) return false;
    const bool confirmed = _entity_dialogs->show_dialog(dialog, ComPtr<IEditorCNC>(this));
    if (const ComPtr<IEntityCNC> element = focused()) element->check_errors();
    return confirmed;
}

// ---- flags and dimensions --------------------------------------------------------------------

void CEditor::toggle_export() {
    change_program([&] {
        if (const ComPtr<IEntityCNC> element = _focused) {
            const bool value = !element->get_exportToCnc();
            element->set_exportToCnc(value);
            pass_export_flag(*element, value);
        }
        return true;
    });
}

void CEditor::delete_dimension() {
    const ComPtr<IDimensionToolState> state = dimension_stan;
    const ComPtr<IDimensionCNC> dimension = state ? state->dim_current() : nullptr;
    if (!dimension) return;
    const ComPtr<IDimensionsCNC> dimensions = _cnc->get_dimensions();
    const bool was_changed = dimensions->get_is_changed();
    change_program(
        [&] {
            // A dimension of another program is not this editor's to delete.
            const bool removed = dimensions->remove(dimension);
            // This step's snapshot holds the removal: the viewer's next release must not record
            // it again as a change of the dimensions.
            dimensions->set_is_changed(removed ? false : was_changed);
            if (!removed) return false;
            state->set_dim_current(nullptr);
            return true;
        },
        false);
}
