// The toolbar follows the host selection: edit wants one part, the part toggles a part, a
// group or several entities, export and refresh anything selected.
#include "base/tapi/host_status.h"
#include "cnc/plugin/plugin.h"
#include "cnc/plugin/toolbar_buttons.h"
#include "cnc/storage/boolean_text.h"

namespace {

void enable(const ComPtr<IToolBarButton>& button, bool enabled) {
    ole_call(button, &IToolBarButton::SetEnabled, enabled);
}

// False when the entity has no property set; otherwise the stored text is read by
// boolean_text_or_false.
bool property_reads_true(INEntity& entity, const char* key) {
    const auto properties = entity.GetProperties();
    return properties && boolean_text_or_false(properties->GetValue(key));
}

}  // namespace

void CPlugin::selection_changed(INSelection* selection) {
    // A null selection is treated as an empty one.
    const int32_t n = selection ? selection->GetCount() : 0;
    // Nothing selected: both part toggles go back to their OFF bitmaps and _button_edit,
    // _button_all, _button_refresh and both toggles are disabled; the early return skips the
    // enabling at the end.
    if (n <= 0) {
        show_button_image(_button_ShowPartWorks.get(), _imageShowPartWorks, "Show_part_works_in_TRVK_OFF");
        show_button_image(_button_ShowPartAxis.get(), _imageShowPartAxis, "Show_part_axis_in_TRVK_OFF");
        for (const auto* button :
             {&_button_edit, &_button_all, &_button_refresh, &_button_ShowPartWorks, &_button_ShowPartAxis})
            enable(*button, false);
        return;
    }
    // first is only fetched for a single selection, so for n > 1 it stays null and the part branch
    // cannot be taken.
    const ComPtr<INEntity> first = n == 1 ? selection->GetItem(0) : nullptr;
    // A single part enables edit and both toggles, and each toggle shows ON or OFF from that
    // part's own CNC.show_part_works or CNC.show_part_axis property.
    if (first && supports<INPart>(first)) {
        for (const auto* button : {&_button_edit, &_button_ShowPartWorks, &_button_ShowPartAxis}) enable(*button, true);
        show_toggle_image(_button_ShowPartWorks.get(), _imageShowPartWorks, "Show_part_works_in_TRVK_ON",
                          "Show_part_works_in_TRVK_OFF", property_reads_true(*first, "CNC.show_part_works"));
        show_toggle_image(_button_ShowPartAxis.get(), _imageShowPartAxis, "Show_part_axis_in_TRVK_ON",
                          "Show_part_axis_in_TRVK_OFF", property_reads_true(*first, "CNC.show_part_axis"));
    } else {
        enable(_button_edit, false);
        // Several entities, or one group, enable both toggles with the traverse bitmaps; a single
        // entity that is neither part nor group gets them disabled, and their bitmaps are left as
        // they were.
        const bool traverse = n > 1 || supports<INGroup>(first);
        enable(_button_ShowPartWorks, traverse);
        enable(_button_ShowPartAxis, traverse);
        if (traverse) {
            show_button_image(_button_ShowPartWorks.get(), _imageShowPartWorks, "Show_part_works_traverse_in_TRVK_ON");
            show_button_image(_button_ShowPartAxis.get(), _imageShowPartAxis, "Show_part_axis_traverse_in_TRVK_ON");
        }
    }
    // Reached for any non-empty selection, so _button_all and _button_refresh are enabled whatever
    // was selected.
    enable(_button_all, true);
    enable(_button_refresh, true);
}
