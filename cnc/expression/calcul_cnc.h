#pragma once
// The process-wide CNC calculator and interpreter: every formula of the CNC model is evaluated
// on CalculCNC, and the parameter script runs on InterpreterCNC over the same calculator, so
// the variables it sets are seen by every later formula.
#include <string>

#include "cnc/expression/calc_error_log.h"
#include "cnc/expression/calcul.h"
#include "cnc/expression/interpreter.h"
#include "cnc/expression/text_sink.h"

class TCalculCNC_2 : public TCalcul {
public:
    TCalculCNC_2() = default;
};

class TInterpreterCNC_2 : public TInterpreter {
public:
    TInterpreterCNC_2() = default;
};

// Made on first use; each call also makes the error log when it does not exist.
TCalculCNC_2& CalculCNC();
// Made on first use; each call binds it to CalculCNC.
TInterpreterCNC_2& InterpreterCNC();

// Shows the value of `formula` (at most two decimals, "NAN" in red when it has none); an empty
// formula shows nothing when blank_if_empty is set.
void show_formula_value(const std::string& formula, ITextSink& label, bool blank_if_empty);
void show_number_value(double value, ITextSink& label);

// Unloading the module: releases the calculator, the interpreter and the error log.
void release_calcul_cnc();
