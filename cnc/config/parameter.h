#pragma once
// A row of the parameter table.
#include <string>
#include <string_view>

#include "base/interfaced_object.h"
#include "cnc/config/parameter_interface.h"

class CParameters;

// A text the parameter table refuses because the parameter file could not give it back: a name
// that a built-in row has (the file never holds one), or a TAB or line break.
class EParameterError : public Exception {
public:
    using Exception::Exception;
};

// Letters, digits and "_", not starting with a digit: a name the calculator can assign.
bool is_parameter_name(std::string_view id);
// Raises EParameterError for an id that a built-in row has or that holds a TAB, CR or LF. Any
// other id is taken, also one that is no parameter name: the row then has no value.
void check_parameter_id(std::string_view id);
// Raises EParameterError when the text holds a TAB, CR or LF.
void check_parameter_text(std::string_view text, std::string_view what);

class CParameter : public CInterfacedObject, public virtual IParameter {
public:
    CParameter(CParameters* owner, std::string id, std::string formula, std::string description, bool is_const)
        : _owner(owner), _id(std::move(id)), _formula(std::move(formula)),
          _description(std::move(description)), _is_const(is_const) {}

    std::string get_id() override { return _id; }
    std::string get_formula() override { return _formula; }
    std::string get_description() override { return _description; }
    double get_value() override;
    bool get_is_const() override { return _is_const; }
    bool get_is_nan() override;
    void set_id(const std::string& value) override;
    void set_formula(const std::string& value) override;
    void set_description(const std::string& value) override;

    // The table reads its rows on every update, once per panel read: without copying them.
    const std::string& id() const { return _id; }
    const std::string& formula() const { return _formula; }
    // The table is going away: later changes of a row still held elsewhere update nothing.
    void detach() { _owner = nullptr; }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IParameter>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    void changed();

    CParameters* _owner;  // not counted: the table holds the row
    std::string _id;
    std::string _formula;
    std::string _description;
    bool _is_const;
};
