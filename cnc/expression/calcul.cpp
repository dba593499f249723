#include "cnc/expression/calcul.h"

#include <cmath>
#include <exception>
#include <limits>

#include "cnc/expression/calc_error_log.h"
#include "cnc/expression/calc_number_text.h"
#include "cnc/expression/calc_parser.h"
#include "cnc/expression/parse_cache.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/number_parse.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The text as a number under the current settings; "NAN" and "INF" are not numbers here.
bool read_with_current_settings(std::string_view text, double& value) {
    const rt::FormatSettings& settings = rt::current_format_settings();
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i >= text.size()) return false;
    const bool starts_number = (text[i] >= '0' && text[i] <= '9') ||
                               std::string_view(text.substr(i)).starts_with(settings.decimal_separator);
    return starts_number && rt::try_str_to_float(text, value, settings);
}

}  // namespace

bool IsQuotedString(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    auto last = text.find_last_not_of(' ');
    return text[first] == '"' && text[last] == '"';
}

TCalcul::TCalcul() = default;
TCalcul::~TCalcul() = default;

void TCalcul::SetError(const std::string& text) {
    if (fErr) return;
    fErrText = text.empty() ? "invalid formule" : text;
    fErr = true;
    append_to_calc_error_log(fErrText);
}

int TCalcul::Test(const std::string& formula) {
    Tree = parse_formula(formula, rt::current_format_settings().decimal_separator);
    tree_cached_ = false;
    float_memo_ = false;
    fErr = false;
    fErrText.clear();
    if (Tree->has_error) SetError(Tree->error);
    return Tree->result;
}

CalcKind TCalcul::Prepare() {
    fFParams.clear();
    const std::string& separator = rt::current_format_settings().decimal_separator;
    if (tree_cached_ && FFormula == tree_formula_ && separator == tree_separator_) {
        fResultType = tree_guess_;
        return tree_guess_;
    }
    const CalcKind guess = guess_result_kind(FFormula);
    fResultType = guess;
    auto end = FFormula.find_last_not_of(" ;");
    FFormula.erase(end == std::string::npos ? 0 : end + 1);
    if (!tree_cached_ || FFormula != tree_formula_ || separator != tree_separator_) {
        Tree = cached_parse(FFormula);
        tree_cached_ = true;
        tree_formula_ = FFormula;
        tree_separator_ = separator;
    }
    tree_guess_ = guess;
    return guess;
}

CalcValue TCalcul::Execute(const ParsedFormula& parsed, CalcKind guess) {
    CalcValue value;
    try {
        fErr = false;
        fErrText.clear();
        if (parsed.has_error) SetError(parsed.error);
        value = EvaluateTree(parsed.root);
        if (!fErr) fResultType = value.kind == ck_unset ? guess : value.kind;
    } catch (const std::exception&) {
        SetError("");
    }
    return value;
}

CalcValue TCalcul::Run() {
    const CalcKind guess = Prepare();
    return Execute(*Tree, guess);
}

std::string TCalcul::ResultText(CalcValue& value) {
    std::string& text = Text(value);
    if (fResultType == ck_string && !IsQuotedString(text)) return '"' + text + '"';
    return text;
}

std::string TCalcul::Calc() {
    CalcValue value = Run();
    if (fErr) return std::string();
    return ResultText(value);
}

double TCalcul::CalcToFloat(const std::string& formula) {
    if (formula.empty()) return kNaN;
    CalcKind guess;
    if (float_memo_ && formula == float_input_ && rt::current_format_settings().decimal_separator == tree_separator_) {
        fFParams.clear();
        guess = fResultType = tree_guess_;
    } else {
        FFormula = formula;
        for (char& c : FFormula)
            if (c == ',') c = '.';
        guess = Prepare();
        float_input_ = formula;
        float_memo_ = true;
    }
    CalcValue value = Execute(*Tree, guess);
    if (fErr || fResultType == ck_string) return kNaN;  // string results keep their quotes
    double number = kNaN;
    if (!value.has_text) {
        // NumberToStr's text reads back under any decimal separator as this value.
        return number_text_value(value.raw, number) ? number : kNaN;
    }
    // A text already read as a number, without "," or blanks, reads the same way here.
    if (value.number_state == 1 && value.text.find_first_of(", ") == std::string::npos) return value.number;
    std::string text = std::move(value.text);
    auto point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, rt::current_format_settings().decimal_separator);
    return read_with_current_settings(text, number) ? number : kNaN;
}

double TCalcul::CalcToFloatDef(const std::string& formula, double default_value) {
    if (formula.empty()) return default_value;
    try {
        return CalcToFloat(formula);
    } catch (const std::exception&) {
        return default_value;
    }
}

CalcValue TCalcul::EvaluateNested(const std::string& formula) {
    auto end = formula.find_last_not_of(" ;");
    std::shared_ptr<const ParsedFormula> parsed = cached_parse(std::string_view(formula).substr(0, end == std::string::npos ? 0 : end + 1));
    return EvaluateNested(*parsed);
}

CalcValue TCalcul::EvaluateNested(const ParsedFormula& parsed) {
    TCalcul nested;
    nested.depth_ = depth_;
    // A formula that assigns nothing cannot change the lines, so it may read these directly
    // instead of a copy.
    if (parsed.changes_variables) nested.FVariables = *vars_;
    else nested.vars_ = vars_;
    nested.fResultType = parsed.guess;
    CalcValue value = nested.Execute(parsed, parsed.guess);
    if (nested.fErr) return CalcValue::of_text(std::string(), nested.fResultType);
    value.kind = nested.fResultType;
    if (value.kind == ck_string) value = CalcValue::of_text(nested.ResultText(value), ck_string);
    return value;
}
