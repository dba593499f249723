#pragma once
// The host panel a program belongs to, as the lines of the message list name it: the host
// part's unique id and name. A program bound to no host part (one read from a file) has no id
// and the name of the part it was stored with.
#include <string>

#include "base/tapi/type_library.h"
#include "cnc/model/program_interfaces.h"

struct TPanelIdentity {
    std::string uid;
    std::string name;
    ComPtr<IEntity> part;  // empty without a host part
};

TPanelIdentity panel_identity(IProgramCNC& program);
