/*
 * Deletion is decided from the element's own flags alone, and a null element is never deletable.
 */
#include "cnc/view/element_rules.h"

bool can_delete_element(const ComPtr<IEntityCNC>& element) {
    return element && !element->get_total_resultant() && !element->get_is_inherited() && !element->is_in_outline();
}
