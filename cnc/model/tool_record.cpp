/*
 * Equality and construction for tool records. == compares index and type exactly and compares the
 * seven texts ignoring ASCII letter case. empty_tool returns a cleared record of the given type.
 */
#include "cnc/model/tool_record.h"

#include "cnc/model/ascii_case.h"

bool operator==(const TTool& a, const TTool& b) {
    return a.tool_indx == b.tool_indx && a.tool_type == b.tool_type && same_text_ascii_case(a.tool_idt, b.tool_idt) &&
           same_text_ascii_case(a.tool_dimension, b.tool_dimension) &&
           same_text_ascii_case(a.tool_name, b.tool_name) && same_text_ascii_case(a.tool_comment, b.tool_comment) &&
           same_text_ascii_case(a.tool_param01, b.tool_param01) &&
           same_text_ascii_case(a.tool_param02, b.tool_param02) &&
           same_text_ascii_case(a.tool_param03, b.tool_param03);
}

TTool empty_tool(TToolType type) {
    TTool t;
    // clear() sets index -1, which a default-built record (index 0) does not have.
    t.clear();
    t.tool_type = type;
    return t;
}
