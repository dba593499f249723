#pragma once
// The vocabulary of the CNC program model in one include: enumerations, records, and every
// interface of the program tree.
#include "cnc/model/dimension_interfaces.h"
#include "cnc/model/entity_interfaces.h"
#include "cnc/model/expression_point.h"
#include "cnc/model/model_enums.h"
#include "cnc/model/path_interfaces.h"
#include "cnc/model/program_interfaces.h"
#include "cnc/model/same_entity.h"
#include "cnc/model/serie.h"
#include "cnc/model/tool_record.h"
#include "cnc/model/work_interfaces.h"
