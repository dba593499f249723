#pragma once
// Filling a new element with stored values: while the load lasts, its setters neither report
// nor move its revision (nobody has seen the element yet, so there is nobody to tell and nothing
// computed from it); when the load ends, the program hears of the element once when the load changed
// anything, as an update of the element would have told it.
//
// Only for an element its reader has just made and holds alone: listeners of the element itself
// are not told.
#include <exception>

#include "cnc/model/entity.h"

class ElementLoad {
public:
    explicit ElementLoad(CEntity& element) : _element(element), _exceptions(std::uncaught_exceptions()) {
        _element._loading = true;
        _element._loaded_changes = false;
    }
    // As an update scope closes: a failing listener's exception is dropped only while another
    // one is already on its way.
    ~ElementLoad() noexcept(false) {
        _element._loading = false;
        if (!_element._loaded_changes) return;
        if (std::uncaught_exceptions() <= _exceptions) {
            _element.report_to_program();
            return;
        }
        try {
            _element.report_to_program();
        } catch (...) {
        }
    }
    ElementLoad(const ElementLoad&) = delete;
    ElementLoad& operator=(const ElementLoad&) = delete;

private:
    CEntity& _element;
    int _exceptions;
};
