#pragma once
// Reading the values of one program element from its XML element. The program reader and the
// outline technology reader share these.
#include <string>

#include <pugixml.hpp>

#include "cnc/model/cnc_interfaces.h"
#include "cnc/storage/element_values.h"
#include "cnc/storage/cnc_element_kind.h"

// How an element read gets its id.
enum class CncIdRule {
    keep,   // the file's id; a new one when the file has none
    fresh,  // always a new one (a template inserted twice must not repeat ids)
    given,  // the element was made with its id: it is not read again
};

// The id an element read by the rule gets (not for given).
std::string element_id(const ElementValues& values, CncIdRule ids);

// Name, flags, id, comment, offset, activity and series.
void read_common_values(const ElementValues& values, IEntityCNC& entity, CncIdRule ids);
// Side, tool and depth values (not for helper points), corner, then the common values.
void read_leaf_values(const ElementValues& values, ILeafCNC& leaf, bool with_tool, CncIdRule ids);
void read_cut_values(const ElementValues& values, ICutParametersCNC& cut, bool setup_group);
// Every value of an element of that kind, in the order the kinds read them.
void read_kind_values(const ElementValues& values, const ComPtr<IEntityCNC>& entity, CncElementKind kind,
                      CncIdRule ids);

// The tool from the tool table by the file's index (by its identifier when the index is
// negative), with the file's type. An index the table no longer has is kept with the file's
// identifier (a missing tool), so saving the program again does not lose the reference.
TTool read_tool(pugi::xml_node tool);
