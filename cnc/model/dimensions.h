#pragma once
// The dimension lines of a program: a tie is one end (bound to an element or the board, or a
// fixed point), a dimension holds two ties, and the program keeps them in a list. Dimensions
// are not elements of the tree: they do not notify; the list keeps a changed flag that its
// users clear once they have taken a change into account.
#include <string>

#include "base/interfaced_object.h"
#include "base/list.h"
#include "cnc/model/dimension_interfaces.h"

class CDimensionTie : public CInterfacedObject, public virtual IDimensionTieCNC {
public:
    ComPtr<IInterface> get_entity() override { return _entity; }
    TDimensionContact get_contact() override { return _contact; }
    TDimensionContact get_working_contact() override;
    float3 get_value() override { return _value; }
    std::string get_entity_id() override { return _entity_id; }
    void set_contact(TDimensionContact contact) override { _contact = contact; }
    void set_working_contact(TDimensionContact contact) override { _working_contact = contact; }
    void set_value(const float3& point) override;
    void set_entity_id(const std::string& id) override;
    void tie_to_entity(const ComPtr<IInterface>& element, TDimensionContact contact) override;
    void tie_to_value(const float3& point) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    ComPtr<IInterface> _entity;  // counted: a bound element lives as long as the dimension
    TDimensionContact _contact = dc_none;
    TDimensionContact _working_contact = dc_none;
    float3 _value;
    std::string _entity_id;  // the element's get_id, or "plate", so the binding can be stored
};

class CDimension : public CInterfacedObject, public virtual IDimensionCNC {
public:
    CDimension();

    ComPtr<IDimensionTieCNC> get_start() override { return _start; }
    ComPtr<IDimensionTieCNC> get_koniec() override { return _koniec; }
    float3 get_offset() override { return _offset; }
    bool get_visible() override { return _visible; }
    bool get_horizontal() override { return _horizontal; }
    void set_offset(const float3& offset) override { _offset = offset; }
    void set_visible(bool value) override { _visible = value; }
    void set_horizontal(bool value) override { _horizontal = value; }

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    ComPtr<IDimensionTieCNC> _start;
    ComPtr<IDimensionTieCNC> _koniec;
    float3 _offset;
    bool _visible = true;
    bool _horizontal = true;
};

class CDimensions : public CInterfaceList<IDimensionCNC>, public virtual IDimensionsCNC {
public:
    using CInterfaceList<IDimensionCNC>::remove;

    bool get_is_changed() override { return _changed; }
    void set_is_changed(bool value) override { _changed = value; }
    ComPtr<IDimensionCNC> new_dimension() override;
    // Sets the flag also when the dimension was not in the list.
    bool remove(const ComPtr<IDimensionCNC>& dimension) override;
    void clear() override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    bool _changed = false;
};
