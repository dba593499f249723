/*
 * Implements dimension ties, dimensions and their list on the interfaced-object base. A tie holds
 * either a counted element with its contact and stored identity, or a fixed point, and each
 * binding call resets the other half. The list marks itself changed on every add, removal or
 * clearing.
 */
#include "cnc/model/dimensions.h"

#include <limits>

#include "cnc/model/dimension_contact.h"
#include "cnc/model/element_factory.h"
#include "cnc/model/entity_interfaces.h"
#include "cnc/model/program_interfaces.h"

namespace {
constexpr const char* plate_entity_id = "plate";
const float3 no_point{std::numeric_limits<double>::quiet_NaN()};
}  // namespace

TDimensionContact CDimensionTie::get_working_contact() { return to_working_contact(_contact); }

void CDimensionTie::set_value(const float3& point) {
    _value = point;
    _entity_id.clear();
}

void CDimensionTie::set_entity_id(const std::string& id) {
    _entity_id = id;
    _value = no_point;
}

void CDimensionTie::tie_to_entity(const ComPtr<IInterface>& element, TDimensionContact contact) {
    _entity = element;
    _contact = contact;
    _value = no_point;
    // The board answers IEntityCNC too: its own id is replaced by the fixed one.
    if (auto entity = query<IEntityCNC>(element)) _entity_id = entity->get_id();
    if (supports<IPlateCNC>(element)) _entity_id = plate_entity_id;
}

void CDimensionTie::tie_to_value(const float3& point) {
    _entity = nullptr;
    // Unbinding drops the counted element, so the tie no longer keeps it alive.
    _contact = dc_none;
    _value = point;
    _entity_id.clear();
}

bool CDimensionTie::get_interface(const GUID& iid, void** obj) {
    // The tie's own interface is answered first; anything else goes to the base.
    return answer<IDimensionTieCNC>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

// Both ties exist from construction, so get_start and get_koniec never return null.
CDimension::CDimension() : _start(make_object<CDimensionTie>()), _koniec(make_object<CDimensionTie>()) {}

bool CDimension::get_interface(const GUID& iid, void** obj) {
    return answer<IDimensionCNC>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

ComPtr<IDimensionCNC> CDimensions::new_dimension() {
    ComPtr<IDimensionCNC> dimension = make_object<CDimension>();
    add(dimension);
    _changed = true;
    return dimension;
}

bool CDimensions::remove(const ComPtr<IDimensionCNC>& dimension) {
    _changed = true;
    return CInterfaceList<IDimensionCNC>::remove(dimension);
}

void CDimensions::clear() {
    _changed = true;
    CInterfaceList<IDimensionCNC>::clear();
}

bool CDimensions::get_interface(const GUID& iid, void** obj) {
    return answer<IDimensionsCNC>(this, iid, obj) || CInterfaceList<IDimensionCNC>::get_interface(iid, obj);
}

ComPtr<IDimensionsCNC> create_dimensions() { return make_object<CDimensions>(); }
