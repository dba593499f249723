#pragma once
// Vectors and matrices of the whole system in one include.
#include "base/float3x3.h"
#include "base/float4x4.h"
#include "base/math_fpu.h"
#include "base/vector_functions.h"
#include "base/vector_types.h"
