/*
 * Picks the dialog that edits an element by asking kind tests in a fixed order, so that an element
 * matching several kinds gets the first one: members of a path come before a path, an outline
 * group and its segments, and those before the plain kinds.
 */
#include "cnc/editor/element_dialog_seam.h"

EntityDialogKind entity_dialog_for(const ComPtr<IEntityCNC>& entity) {
    if (!entity) return EntityDialogKind::none;
    const ComPtr<IEntityCNC> parent = entity->get_parent();
    const bool in_path = supports<ISetupGroupCNC>(parent);
    if (in_path && supports<ILineCNC>(entity)) return EntityDialogKind::setup_line;
    if (in_path && supports<IBezierCNC>(entity)) return EntityDialogKind::setup_bezier;
    if (in_path && supports<IArcCNC>(entity)) return EntityDialogKind::setup_arc;
    if (supports<ISetupGroupCNC>(entity)) return EntityDialogKind::setup_group;
    if (supports<IOutlineGroupCNC>(entity)) return EntityDialogKind::outline_group;
    if (supports<IOutlineGroupCNC>(parent) && supports<ISegmentCNC>(entity)) return EntityDialogKind::outline_segment;
    // Checked after the outline group, which also answers as a group, so an outline group never
    // gets the plain group dialog.
    if (supports<IGroupCNC>(entity)) return EntityDialogKind::group;
    if (supports<IDrillCNC>(entity)) return EntityDialogKind::drill;
    if (supports<IArcCNC>(entity)) return EntityDialogKind::arc;
    if (supports<IBezierCNC>(entity)) return EntityDialogKind::bezier;
    if (supports<ILineCNC>(entity)) return EntityDialogKind::cut;
    if (supports<IHelperCNC>(entity)) return EntityDialogKind::helper;
    return EntityDialogKind::none;
}
