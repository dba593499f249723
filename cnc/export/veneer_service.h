#pragma once
// The veneer plug-in's service, found among the host's plug-ins when they are all initialised;
// empty while that plug-in is not loaded. The tags and macros name a block edge's veneer
// through it.
#include "base/veneer_interfaces.h"

extern ComPtr<INPlugin_bandedit> veneer_service;
