#pragma once
// Dimension lines of a program: each measures between two ends, an end being bound to a point
// of an element (or the board) or to a fixed point.
#include <string>

#include "base/interface.h"
#include "base/list.h"
#include "base/vector_types.h"
#include "cnc/model/model_enums.h"

struct IDimensionTieCNC : virtual IInterface {
    static constexpr GUID iid = make_guid("{F2F0A209-5369-4FDB-BB13-9623B6EDA15C}");
    using Parent = IInterface;
    // The element or board the end is bound to.
    virtual ComPtr<IInterface> get_entity() = 0;
    virtual TDimensionContact get_contact() = 0;
    // The contact as it applies on a mirrored part.
    virtual TDimensionContact get_working_contact() = 0;
    // The fixed point, when the end is not bound.
    virtual float3 get_value() = 0;
    // Identity of the bound element, or "plate".
    virtual std::string get_entity_id() = 0;
    virtual void set_contact(TDimensionContact contact) = 0;
    virtual void set_working_contact(TDimensionContact contact) = 0;
    // Sets the point and clears the identity.
    virtual void set_value(const float3& point) = 0;
    // Sets the identity; the point becomes NaN.
    virtual void set_entity_id(const std::string& id) = 0;
    virtual void tie_to_entity(const ComPtr<IInterface>& element, TDimensionContact contact) = 0;
    virtual void tie_to_value(const float3& point) = 0;
};

struct IDimensionCNC : virtual IInterface {
    static constexpr GUID iid = make_guid("{846EA696-A2A6-4EF7-B621-03BE561CA069}");
    using Parent = IInterface;
    virtual ComPtr<IDimensionTieCNC> get_start() = 0;
    // The end tie.
    virtual ComPtr<IDimensionTieCNC> get_koniec() = 0;
    virtual float3 get_offset() = 0;
    virtual bool get_visible() = 0;
    virtual bool get_horizontal() = 0;
    virtual void set_offset(const float3& offset) = 0;
    virtual void set_visible(bool value) = 0;
    virtual void set_horizontal(bool value) = 0;
};

// Iteration over the dimensions in order (getEnumerator, get_count, get_item).
using IDimensionIterableCNC = IIterable<ComPtr<IDimensionCNC>>;

struct IDimensionsCNC : virtual IDimensionIterableCNC {
    static constexpr GUID iid = make_guid("{54C69E8E-0F11-48C5-BEA7-67DAEE954334}");
    using Parent = IInterface;
    // The list changed since the flag was last cleared.
    virtual bool get_is_changed() = 0;
    // Appends a new dimension.
    virtual ComPtr<IDimensionCNC> new_dimension() = 0;
    // Whether the dimension was in the list.
    virtual bool remove(const ComPtr<IDimensionCNC>& dimension) = 0;
    virtual void clear() = 0;
    virtual void set_is_changed(bool value) = 0;
};
