#pragma once
// Where the editor opens the property dialog of an element. The editor picks the dialog; the
// window layer shows it (modally, editing the focused element in place) and tells whether the
// user confirmed. Without windows (tests, tools) another implementation answers.
#include "base/interface.h"
#include "cnc/model/cnc_interfaces.h"

struct IEditorCNC;

// One value per dialog class; `none` for an element that has no dialog (the program).
enum class EntityDialogKind {
    none,
    setup_line,       // TSetupLineForm: a line in a path
    setup_bezier,     // TSetupBezierForm
    setup_arc,        // TSetupArcForm
    setup_group,      // TSetupGroupForm: the path itself
    outline_group,    // TOutlineGroupForm
    outline_segment,  // TOutlineSegmentForm: any segment of an outline group
    group,            // TGroupForm
    drill,            // TDrillForm
    arc,              // TArcForm
    bezier,           // TBezierForm
    cut,              // TCutForm: a line on its own
    helper,           // THelperForm
};

// The dialog of the element: the first kind that matches, asked in the order above (a member of
// a path or of an outline group before the plain kinds).
EntityDialogKind entity_dialog_for(const ComPtr<IEntityCNC>& entity);

struct IEntityDialogs : virtual IInterface {
    static constexpr GUID iid = make_guid("{6A0F3E52-9B1C-4D7E-8C25-3F4B7A91D0E6}");
    using Parent = IInterface;
    // Shows the dialog for the editor's focused element until the user closes it; true on OK.
    virtual bool show_dialog(EntityDialogKind dialog, const ComPtr<IEditorCNC>& editor) = 0;
};
