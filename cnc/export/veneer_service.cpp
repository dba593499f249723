/*
 * Holds the single definition of the global veneer plug-in service pointer.
 */
#include "cnc/export/veneer_service.h"

ComPtr<INPlugin_bandedit> veneer_service;
