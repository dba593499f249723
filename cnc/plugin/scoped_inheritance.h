#pragma once
// Inherited drillings are read only while an edit, an export or a whole-project redraw runs:
// the switch goes on for the scope and off again however the scope is left.
#include "cnc/config/config.h"

class ScopedInheritance {
public:
    ScopedInheritance() { GetConfig()->set_aktualizuj_dziedziczenia(true); }
    ~ScopedInheritance() { GetConfig()->set_aktualizuj_dziedziczenia(false); }
    ScopedInheritance(const ScopedInheritance&) = delete;
    ScopedInheritance& operator=(const ScopedInheritance&) = delete;
};
