#pragma once
// Reading the values of one program element from its XML element. The program reader and the
// outline technology reader share these.
#include <string>

#include <pugixml.hpp>

#include "cnc/model/cnc_interfaces.h"
#include "cnc/model/entity_id.h"
#include "cnc/storage/element_values.h"
#include "cnc/storage/cnc_element_kind.h"

// How an element read gets its id.
enum class CncIdRule {
    keep,   // the file's id; a new one when the file has none
    fresh,  // always a new one (a template inserted twice must not repeat ids)
    given,  // the element was made with its id: it is not read again
};

// Each reads from pugixml's nodes (ElementValues) or from a plain parse's (PlainElementValues).

// The id an element read by the rule gets (not for given).
template <class Node>
EntityId element_id(const BasicElementValues<Node>& values, CncIdRule ids);

// Name, flags, id, comment, offset, activity and series.
template <class Node>
void read_common_values(const BasicElementValues<Node>& values, IEntityCNC& entity, CncIdRule ids);
// Side, tool and depth values (not for helper points), corner, then the common values.
template <class Node>
void read_leaf_values(const BasicElementValues<Node>& values, ILeafCNC& leaf, bool with_tool, CncIdRule ids);
template <class Node>
void read_cut_values(const BasicElementValues<Node>& values, ICutParametersCNC& cut, bool setup_group);
// Every value of an element of that kind, in the order the kinds read them.
template <class Node>
void read_kind_values(const BasicElementValues<Node>& values, const ComPtr<IEntityCNC>& entity, CncElementKind kind,
                      CncIdRule ids);

// The tool from the tool table by the file's index (by its identifier when the index is
// negative), with the file's type. An index the table no longer has is kept with the file's
// identifier (a missing tool), so saving the program again does not lose the reference.
template <class Node>
TTool read_tool(Node tool);
