#pragma once
// One row of the parameter table: a named formula that every expression of a CNC program can
// use as a variable.
#include <string>

#include "base/interface.h"

struct IParameter : virtual IInterface {
    static constexpr GUID iid = make_guid("{40A20959-ED1E-4447-A565-B66F0AA7359A}");
    using Parent = IInterface;

    virtual std::string get_id() = 0;
    virtual std::string get_formula() = 0;
    virtual std::string get_description() = 0;
    // The formula evaluated now on the CNC calculator; NaN when it has no value.
    virtual double get_value() = 0;
    // A locked row cannot be edited, moved or deleted.
    virtual bool get_is_const() = 0;
    virtual bool get_is_nan() = 0;
    // The setters refuse (EParameterError) what the table cannot hold; they do not look at
    // the lock, callers ask is_editable first.
    virtual void set_id(const std::string& value) = 0;
    virtual void set_formula(const std::string& value) = 0;
    virtual void set_description(const std::string& value) = 0;
};
