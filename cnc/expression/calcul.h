#pragma once
// The calculator: evaluates formula texts. Every intermediate value is a text (numbers with
// at most 12 decimals), the first error of an evaluation wins, and variables are
// "name=value" lines that formulas read and assign (x:=a+1).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cnc/expression/calc_stamp.h"
#include "cnc/expression/calc_tree.h"
#include "cnc/expression/calc_value.h"
#include "cnc/expression/calc_variables.h"

namespace rt {
struct FormatSettings;
}

// A formula parsed ahead of the evaluations that repeat it (the interpreter's statements).
struct PreparedFormula {
    // What is repeated most: a number as written assigned (a tool size, i:=0), an assignment
    // of a sum or product (i:=i+1), a condition that is one comparison (logic(i<n)). Over plain
    // numbers these are computed on a short path.
    enum class Shape : std::uint8_t { other, literal, step, test };
    static Shape shape_of(const ParsedFormula& parsed);

    std::string text;  // the formula as Calc leaves it: trailing blanks and ";" removed
    // Tells this text from that of every other prepared formula without comparing it; 0: none.
    std::uint64_t id = 0;
    CalcKind guess = ck_number;
    Shape shape = Shape::other;
    std::shared_ptr<const ParsedFormula> parsed;
};

// The formula parsed under the current decimal separator, as Calc would parse it.
PreparedFormula prepare_formula(std::string formula);

class TCalcul {
public:
    TCalcul();
    ~TCalcul();
    TCalcul(const TCalcul&) = delete;
    TCalcul& operator=(const TCalcul&) = delete;

    const std::string& Formula() const { return formulas_[formula_]; }
    void SetFormula(std::string formula) {
        FormulaText() = std::move(formula);
        float_memo_ = false;
    }
    // All variable lines as one text (each line ended by CR LF); setting replaces them all.
    std::string Variables() const { return vars_->text(); }
    void SetVariables(std::string_view text) { vars_->set_text(text); }
    CalcVariables& VariableList() { return *vars_; }
    const CalcVariables& VariableList() const { return *vars_; }
    CalcStamp Stamp() {
        if (!SameSettings()) NoteSettings();
        return {vars_->generation(), vars_->changes(), settings_changes_};
    }
    bool CalcError() const { return fErr; }
    const std::string& CalcErrorText() const { return fErrText; }
    CalcKind ResultType() const { return fResultType; }

    // Evaluates Formula (trailing blanks and ";" are removed from it). A string result comes
    // in double quotes; after an error the result is empty.
    std::string Calc();
    // Calc of a prepared formula where only its error counts: Formula becomes its text, and
    // error and result type are as after Calc.
    void Evaluate(const PreparedFormula& formula) {
        if (formula.shape != PreparedFormula::Shape::step || !RunPlainStep(formula)) Run(formula);
    }
    // The same, and whether Calc would have given the text "0" (a condition that does not
    // hold), told without writing the text where the number shows it.
    bool CalcGivesZero(const PreparedFormula& formula);
    // The formula's value, NaN when it has none; "," counts as a decimal point here.
    double CalcToFloat(const std::string& formula);
    // The same for a formula prepared from a text without ",".
    double CalcToFloat(const PreparedFormula& formula);
    // As CalcToFloat; an empty formula or an exception gives `default_value`.
    double CalcToFloatDef(const std::string& formula, double default_value);

    // Parses the formula (already bracketed) as Calc would: the number of nodes, or -1.
    int Test(const std::string& formula);

    // What a run of a prepared formula finds in the calculator and leaves there: the formula
    // held, the flags, the error, the result kind, the nesting, and the variables and the error
    // log told by their identities and change counts. A run of a formula that reads nothing
    // else (no clock, no settings), started from the state it left, leaves that state again.
    struct RunState {
        std::uint64_t formula_id = 0, variables_changes = 0, variables_generation = 0, log_revision = 0;
        std::size_t log_count = 0;
        int formula_slot = 0, depth = 0;
        bool tree_cached = false, float_memo = false, arguments = false, error = false;
        std::string error_text;
        CalcKind result_type = ck_number;
        bool operator==(const RunState&) const = default;
    };
    RunState StateOfRun() const;

private:
    // Evaluation of Formula, shared by Calc and CalcToFloat: Prepare strips and parses it and
    // returns the guessed result kind, Execute evaluates the tree.
    CalcValue Run();
    CalcValue Run(const PreparedFormula& formula);
    // What every run of a prepared formula starts with.
    void BeginRun(const PreparedFormula& formula);
    // A step or test over two plain numbers as Run takes it; false, with nothing changed, where
    // Run has to take it.
    bool RunPlainStep(const PreparedFormula& formula);
    bool RunPlainTest(const PreparedFormula& formula, bool& holds);
    // The same for a number as written assigned: its value as CalcToFloat gives it.
    bool RunPlainLiteral(const ParsedFormula& parsed, double& number);
    CalcKind Prepare();
    CalcValue Execute(const ParsedFormula& parsed, CalcKind guess);
    // CalcToFloat's number of an evaluated value.
    double FloatResult(CalcValue& value);
    std::string ResultText(CalcValue& value);
    // A string result as Calc gives it: in double quotes unless it already has them.
    std::string QuotedText(CalcValue& value);
    // The value of a formula as a calculator of its own gives it, starting with a copy of these
    // variables (assignments and eval). Errors stay with that calculator. EvaluateHere stands
    // in for it on this calculator where the formula can change nothing here but the error;
    // EvaluateApart makes the calculator.
    CalcValue EvaluateNested(const std::string& formula);
    CalcValue EvaluateNested(const ParsedFormula& parsed);
    CalcValue EvaluateHere(const ParsedFormula& parsed);
    CalcValue EvaluateGuarded(const ParsedFormula& parsed);
    CalcValue EvaluateApart(const ParsedFormula& parsed);
    // The parse's error or its tree's value; an exception becomes the default error.
    CalcValue Guarded(const ParsedFormula& parsed);
    void SetError(const std::string& text);

    // Evaluation (calc_evaluate.cpp).
    CalcValue EvaluateTree(const TCalc_Tree* node);
    CalcValue EvaluateCounted(const TCalc_Tree* node);
    CalcValue EvaluateNode(const TCalc_Tree* node);
    CalcValue EvaluateName(const TCalc_Tree* node);
    CalcValue EvaluateAssignment(const TCalc_Tree* node);
    CalcValue EvaluateEval(const TCalc_Tree* node);
    CalcValue EvaluateIn(const TCalc_Tree* node);
    CalcValue EvaluateComparison(const TCalc_Tree* node);
    bool ComparisonHolds(const TCalc_Tree* node);
    struct ComparedOperand {
        explicit ComparedOperand(const TCalc_Tree* n) : node(n) {}
        const TCalc_Tree* node;
        CalcValue value;
        bool kept = false;    // value holds the operand's one evaluation
        bool failed = false;  // that evaluation recorded an error
    };
    bool ComparisonChain(const TCalc_Tree* top);
    bool Compare(const TCalc_Tree* node, ComparedOperand& left);
    bool OperandNumber(ComparedOperand& operand, double& number);
    bool LeafNumber(const TCalc_Tree* node, double& number);
    double ArithmeticChain(const TCalc_Tree* top);
    std::string OperandText(ComparedOperand& operand);
    CalcValue EvaluatePattern(const TCalc_Tree* node);
    CalcValue EvaluateComma(const TCalc_Tree* node);
    double ToNumber(CalcValue& value);
    std::int64_t ToInteger(CalcValue& value);
    std::string& Text(CalcValue& value);
    // ToNumber(EvaluateTree(node)), computed without texts where the node allows.
    double NumberOf(const TCalc_Tree* node);
    double NumberResult(double raw);
    int FindVariable(const TCalc_Tree* node, const std::string& name);
    // ToInteger(EvaluateTree(node)).
    std::int64_t IntegerOf(const TCalc_Tree* node);
    std::string TextOf(const TCalc_Tree* node) {
        CalcValue v = EvaluateTree(node);
        return std::move(Text(v));
    }

    // Functions (calc_functions_*.cpp).
    CalcValue EvaluateNumberFunction(const TCalc_Tree* node);
    CalcValue EvaluateTextFunction(const TCalc_Tree* node);
    CalcValue EvaluateDateFunction(const TCalc_Tree* node);
    CalcValue EvaluateArgumentFunction(const TCalc_Tree* node);
    CalcValue EvaluateAggregate(int code);
    CalcValue ComputeArgumentFunction(int code, std::vector<std::string>& args);

    bool fErr = false;
    // The process's settings object, looked up once: it never moves, and reading it through
    // the accessor on every evaluation cost a call and a guard check.
    const rt::FormatSettings* settings_;
    // The settings as the last Stamp saw them, and how often they had changed by then.
    std::string seen_separators_[4];
    std::string seen_formats_[2];
    std::uint64_t settings_changes_ = 0;
    bool SameSettings() const;
    void NoteSettings();
    // The formula text. A loop's statement and condition take turns on the calculator, so it
    // keeps the text before the last one too: taking that one again copies nothing.
    std::string formulas_[2] = {"0", ""};
    std::uint64_t formula_ids_[2] = {0, 0};  // the prepared formula each text came from; 0: none
    int formula_ = 0;
    std::string& FormulaText() {
        formula_ids_[formula_] = 0;
        return formulas_[formula_];
    }
    std::shared_ptr<const ParsedFormula> Tree;
    // The decimal separator Tree was parsed under (its text is the formula): evaluating the same
    // formula again skips even the cache lookup.
    std::string tree_separator_;
    bool tree_cached_ = false;  // false after Test, which parses its text as given
    CalcKind tree_guess_ = ck_number;
    PreparedFormula::Shape tree_shape_ = PreparedFormula::Shape::other;
    // The last text given to CalcToFloat, while Formula and Tree still stand for it.
    std::string float_input_;
    bool float_memo_ = false;
    CalcVariables FVariables;
    CalcVariables* vars_ = &FVariables;  // a nested calculator may read its parent's lines
    std::vector<std::string> fFParams;   // argument stack of multi-argument functions
    // Nesting of nodes being evaluated, shared with nested calculators (calc_evaluate.cpp).
    int own_depth_ = 0;
    int* depth_ = &own_depth_;
    CalcKind fResultType = ck_number;
    std::string fErrText;
};

// True when the text, blanks removed, is not empty and starts and ends with a double quote.
bool IsQuotedString(std::string_view text);
