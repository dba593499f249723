#include "platform/runtime/exception.h"
