/*
 * Implements TCalcul's entry points: noting format settings, recording the first error, preparing
 * and running formulas, and turning results into numbers or quoted text. Calc and the text form of
 * CalcToFloat go through Prepare, which strips the formula in place and reuses Tree when text and
 * decimal separator match. Prepared formulas go through BeginRun instead, which keeps their text
 * in one of two slots. Both end in Execute, which clears the error, runs Guarded and sets
 * fResultType. Tree, tree_separator_, tree_cached_ and float_memo_ are the state these paths
 * share, so each path resets whichever flags no longer describe Formula.
 */
#include "cnc/expression/calcul.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// The text as a number under the given settings; "NAN" and "INF" are not numbers here.
bool read_with_settings(std::string_view text, double& value, const rt::FormatSettings& settings) {
    // A sign may appear once after the blanks, then a digit or the decimal separator must follow,
    // so "NAN", "INF", "+" and all-blank texts fail before try_str_to_float sees them; with
    // separator ",", "-,5" passes the check.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i >= text.size()) return false;
    const bool starts_number = (text[i] >= '0' && text[i] <= '9') ||
                               std::string_view(text.substr(i)).starts_with(settings.decimal_separator);
    return starts_number && rt::try_str_to_float(text, value, settings);
}

// Equal texts, compared eight bytes at a time inline: the formulas of one model value are
// short, and a call of memcmp costs more than the comparison.
bool same_text(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    std::size_t i = 0;
    // memcpy loads each word without any alignment requirement; for 13 bytes, one word is compared
    // and then 5 single bytes.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) return false;
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The decimal separator is one character or two; comparing it inline is cheaper than a call.
bool same_separator(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

bool IsQuotedString(std::string_view text) {
    // An all-blank or empty text has no first character and is not quoted.
    auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    auto last = text.find_last_not_of(' ');
    return text[first] == '"' && text[last] == '"';
}

// The settings are noted at once, so Stamp counts only changes made after construction.
TCalcul::TCalcul() : settings_(&rt::current_format_settings()) { NoteSettings(); }

bool TCalcul::SameSettings() const {
    const rt::FormatSettings& s = *settings_;
    return s.decimal_separator == seen_separators_[0] && s.thousand_separator == seen_separators_[1] &&
           s.date_separator == seen_separators_[2] && s.time_separator == seen_separators_[3] &&
           s.short_date_format == seen_formats_[0] && s.long_time_format == seen_formats_[1];
}

void TCalcul::NoteSettings() {
    const rt::FormatSettings& s = *settings_;
    seen_separators_[0] = s.decimal_separator;
    seen_separators_[1] = s.thousand_separator;
    seen_separators_[2] = s.date_separator;
    seen_separators_[3] = s.time_separator;
    seen_formats_[0] = s.short_date_format;
    seen_formats_[1] = s.long_time_format;
    // Each noted change takes a new count, so a stamp taken before a separator or format change
    // never equals one taken after it.
    ++settings_changes_;
}
TCalcul::~TCalcul() = default;

void TCalcul::SetError(const std::string& text) {
    // The first error wins: later calls while fErr is set neither replace the text nor write to
    // the log.
    if (fErr) return;
    fErrText = text.empty() ? "invalid formule" : text;
    fErr = true;
    append_to_calc_error_log(fErrText);
}

// Test parses the text unstripped, so tree_cached_ is cleared and the next Prepare cannot reuse
// this tree just because the texts match.
int TCalcul::Test(const std::string& formula) {
    Tree = parse_formula(formula, settings_->decimal_separator);
    tree_shape_ = PreparedFormula::Shape::other;
    tree_cached_ = false;
    float_memo_ = false;
    fErr = false;
    fErrText.clear();
    if (Tree->has_error) SetError(Tree->error);
    return Tree->result;
}

CalcKind TCalcul::Prepare() {
    fFParams.clear();
    const std::string& separator = settings_->decimal_separator;
    // Prepare strips FormulaText itself, so running the same Formula again matches Tree->text here
    // and skips guessing, stripping and parsing.
    const bool same_separator_as_tree = tree_cached_ && same_separator(separator, tree_separator_);
    std::string& formula = FormulaText();
    if (same_separator_as_tree && formula == Tree->text) {
        fResultType = tree_guess_;
        return tree_guess_;
    }
    // The guess is taken from the text before trailing blanks and ";" are removed.
    const CalcKind guess = guess_result_kind(formula);
    fResultType = guess;
    auto end = formula.find_last_not_of(" ;");
    formula.erase(end == std::string::npos ? 0 : end + 1);
    if (!same_separator_as_tree || formula != Tree->text) {
        Tree = cached_parse(formula);
        tree_shape_ = PreparedFormula::shape_of(*Tree);
        // The separator is copied only when it differs, so repeated parses under one setting
        // allocate nothing.
        if (!tree_cached_ || !same_separator(separator, tree_separator_)) tree_separator_ = separator;
        tree_cached_ = true;
    }
    tree_guess_ = guess;
    return guess;
}

CalcValue TCalcul::Execute(const ParsedFormula& parsed, CalcKind guess) {
    fErr = false;
    fErrText.clear();
    CalcValue value = Guarded(parsed);
    // After an error, fResultType keeps the guess the caller set; a value of kind ck_unset takes
    // the guess too.
    if (!fErr) fResultType = value.kind == ck_unset ? guess : value.kind;
    return value;
}

CalcValue TCalcul::Run() {
    const CalcKind guess = Prepare();
    return Execute(*Tree, guess);
}

PreparedFormula prepare_formula(std::string formula) {
    PreparedFormula prepared;
    prepared.guess = guess_result_kind(formula);
    auto end = formula.find_last_not_of(" ;");
    formula.erase(end == std::string::npos ? 0 : end + 1);
    prepared.parsed = cached_parse(formula);
    prepared.shape = PreparedFormula::shape_of(*prepared.parsed);
    prepared.text = std::move(formula);
    // The atomic counter gives distinct ids across threads, and the +1 keeps 0 free to mean
    // "none".
    static std::atomic<std::uint64_t> ids{0};
    prepared.id = ids.fetch_add(1, std::memory_order_relaxed) + 1;
    return prepared;
}

void TCalcul::BeginRun(const PreparedFormula& formula) {
    // The current slot is tried first, then the other. A statement and a condition that alternate
    // settle in one slot each and are never copied again. An id of 0 never matches, so its text is
    // always copied.
    auto holds = [&](int slot) { return formula.id != 0 && formula_ids_[slot] == formula.id; };
    if (!holds(formula_)) {
        formula_ ^= 1;
        if (!holds(formula_)) {
            formulas_[formula_] = formula.text;
            formula_ids_[formula_] = formula.id;
        }
    }
    // Tree no longer stands for Formula, so the Prepare and CalcToFloat shortcuts are switched
    // off.
    tree_cached_ = false;
    float_memo_ = false;
    fFParams.clear();
    fErr = false;
    fErrText.clear();
}

CalcValue TCalcul::Run(const PreparedFormula& formula) {
    BeginRun(formula);
    fResultType = formula.guess;
    return Execute(*formula.parsed, formula.guess);
}

bool TCalcul::CalcGivesZero(const PreparedFormula& formula) {
    bool holds = false;
    // A test whose plain run holds gives a nonzero result, so it returns false without running the
    // formula.
    if (formula.shape == PreparedFormula::Shape::test && RunPlainTest(formula, holds)) return !holds;
    CalcValue value = Run(formula);
    if (fErr || fResultType == ck_string) return false;  // "" and a quoted text are not "0"
    if (!value.has_text) {
        if (value.raw == 0) return true;
        // A small nonzero number still goes through Text, since rounding to 12 decimals can write
        // it as "0".
        if (std::fabs(value.raw) >= 1) return false;  // such a number never writes as "0"
    }
    return Text(value) == "0";
}

std::string TCalcul::ResultText(CalcValue& value) {
    if (fResultType == ck_string) return QuotedText(value);
    return Text(value);
}

std::string TCalcul::QuotedText(CalcValue& value) {
    std::string& text = Text(value);
    // "abc" becomes "\"abc\"", and a text already in quotes is left as it is.
    if (!IsQuotedString(text)) return '"' + text + '"';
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
    // The same input under the same separator still has Tree and tree_guess_ describing it, so
    // copying, comma replacement and Prepare are skipped.
    if (float_memo_ && same_text(formula, float_input_) &&
        same_separator(settings_->decimal_separator, tree_separator_)) {
        fFParams.clear();
        guess = fResultType = tree_guess_;
    } else {
        std::string& text = FormulaText();
        text = formula;
        // Every comma becomes a point, so "1,5" is parsed as 1.5.
        for (char& c : text)
            if (c == ',') c = '.';
        guess = Prepare();
        float_input_ = formula;
        float_memo_ = true;
    }
    double number = 0;
    // A literal may be answered without evaluating; if RunPlainLiteral refuses, the full Execute
    // runs.
    if (tree_shape_ == PreparedFormula::Shape::literal && RunPlainLiteral(*Tree, number)) return number;
    CalcValue value = Execute(*Tree, guess);
    return FloatResult(value);
}

double TCalcul::CalcToFloat(const PreparedFormula& formula) {
    if (formula.text.empty()) return kNaN;
    BeginRun(formula);
    fResultType = formula.guess;
    double number = 0;
    if (formula.shape == PreparedFormula::Shape::literal && RunPlainLiteral(*formula.parsed, number)) return number;
    CalcValue value = Execute(*formula.parsed, formula.guess);
    return FloatResult(value);
}

double TCalcul::FloatResult(CalcValue& value) {
    if (fErr || fResultType == ck_string) return kNaN;  // string results keep their quotes
    double number = kNaN;
    // A value without text is read from raw through number_text_value, which holds the number
    // NumberToStr's text reads back as.
    if (!value.has_text) {
        // NumberToStr's text reads back under any decimal separator as this value.
        return number_text_value(value.raw, number) ? number : kNaN;
    }
    // A text already read as a number, without "," or blanks, reads the same way here.
    auto comma_or_blank = [](char c) { return c == ',' || c == ' '; };
    // A comma or blank may read differently under the current settings, so such a text is read
    // again.
    if (value.number_state == 1 && std::none_of(value.text.begin(), value.text.end(), comma_or_blank)) return value.number;
    std::string text = std::move(value.text);
    auto point = text.find('.');
    // Only the first point is replaced: under separator ",", "2.5" becomes "2,5" before reading.
    if (point != std::string::npos) text.replace(point, 1, settings_->decimal_separator);
    return read_with_settings(text, number, *settings_) ? number : kNaN;
}

TCalcul::RunState TCalcul::StateOfRun() const {
    const rt::StringList* log = CalcErrorLog();
    // Comparing two RunStates shows whether a run left anything visible changed, including the
    // error log told by revision and count.
    return {formula_ids_[formula_], vars_->changes(), vars_->generation(), calc_error_log_revision(),
            log ? log->count() : 0, formula_, *depth_, tree_cached_, float_memo_, !fFParams.empty(), fErr,
            fErrText, fResultType};
}

double TCalcul::CalcToFloatDef(const std::string& formula, double default_value) {
    if (formula.empty()) return default_value;
    // Only exceptions give default_value; an evaluation error still returns NaN.
    try {
        return CalcToFloat(formula);
    } catch (const std::exception&) {
        return default_value;
    }
}

CalcValue TCalcul::EvaluateNested(const std::string& formula) {
    auto end = formula.find_last_not_of(" ;");
    // Trailing blanks and ";" are removed as Prepare does, but without guessing a kind.
    std::shared_ptr<const ParsedFormula> parsed = cached_parse(std::string_view(formula).substr(0, end == std::string::npos ? 0 : end + 1));
    return EvaluateNested(*parsed);
}

CalcValue TCalcul::EvaluateApart(const ParsedFormula& parsed) {
    TCalcul nested;
    // The nested calculator shares the depth counter, so nesting is counted across calculators.
    nested.depth_ = depth_;
    // A formula that assigns nothing cannot change the lines, so it may read these directly
    // instead of a copy.
    if (parsed.changes_variables) nested.FVariables = *vars_;
    else nested.vars_ = vars_;
    nested.fResultType = parsed.guess;
    CalcValue value = nested.Execute(parsed, parsed.guess);
    // The nested error stays with the nested calculator; the caller gets an empty text of the
    // nested result kind.
    if (nested.fErr) {
        value = CalcValue::of_text(std::string(), nested.fResultType);
        return value;
    }
    value.kind = nested.fResultType;
    // A string result is quoted as Calc would give it.
    if (value.kind == ck_string) value = CalcValue::of_text(nested.ResultText(value), ck_string);
    return value;
}
