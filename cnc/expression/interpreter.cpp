#include "cnc/expression/interpreter.h"

#include <string_view>
#include <exception>

#include "cnc/expression/calcul.h"

namespace {

const char* const kLineBreak = "\r\n";

bool is_control(char c) { return static_cast<unsigned char>(c) <= 13; }
bool is_blank_or_control(char c) { return is_control(c) || c == ' '; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_name_start(char c) { return is_letter(c) || c == '_'; }
bool is_name_char(char c) { return is_letter(c) || (c >= '0' && c <= '9') || c == '_'; }
// Keywords and procedure names are ASCII.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Follower of EXIT, BREAK, CONTINUE and BEEP.
bool ends_statement_word(char c) { return is_blank_or_control(c) || c == ';' || c == '{' || c == '}'; }

// Quoted texts and /* */ comments, which a scan for brackets and keywords passes over. A
// comment is opaque: quotes inside it do not count.
struct TQuotedText {
    bool quotes = false, apostrophes = false, comment = false;

    // Whether c opens, closes or lies in a quoted text or comment.
    bool passes(char before, char c, char after) {
        if (comment) {
            if (c == '/' && before == '*') comment = false;
            return true;
        }
        if (c == '"' && !apostrophes) {
            quotes = !quotes;
            return true;
        }
        if (c == '\'' && !quotes) {
            apostrophes = !apostrophes;
            return true;
        }
        if (quotes || apostrophes) return true;
        if (c == '/' && after == '*') {
            comment = true;
            return true;
        }
        return false;
    }
};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

bool TInterpreter::Matches(int position, const char* word) const {
    for (int i = 0; word[i]; ++i)
        if (upper(at(position + i)) != word[i]) return false;
    return true;
}

void TInterpreter::Fail(const std::string& text, int position) {
    fErr = true;
    fErrText = text;
    fErrPos = position;
    stopped_ = true;
}

void TInterpreter::Execute() {
    if (!fCalcul) {
        fErr = true;
        fErrText = "Errro, CALCUL object is nil";
        return;
    }
    fErr = false;
    fErrPos = 0;
    fErrText.clear();
    if (!CollectProcedures()) return;
    fCnt = 20;
    fPos.assign(static_cast<std::size_t>(fCnt), TPosRecord{});
    fInd = 0;
    fPos[0] = TPosRecord{0, 1, 0, 0};
    pos_ = start_ = 1;
    depth_ = 0;
    in_quotes_ = in_apostrophes_ = in_comment_ = false;
    stopped_ = false;
    const int length = static_cast<int>(fProg.size());
    while (!stopped_ && pos_ <= length) Step();
}

// Procedures are found before the run, so EXEC may call one defined after END.
bool TInterpreter::CollectProcedures() {
    fFunc.clear();
    fErr = false;
    const int length = static_cast<int>(fProg.size());
    int count = 0;
    TQuotedText quoted;
    for (int i = 1; i <= length; ++i) {
        const char c = at(i);
        if (is_control(c) || c == ';') continue;
        if (quoted.passes(at(i - 1), c, at(i + 1))) continue;
        if (c == '{') ++count;
        if (c == '}' && --count < 0) {
            Fail("Invalid syntax: count of angle brackets, from " + std::to_string(i), i);
            return false;
        }
        if (upper(c) == 'P' && Matches(i, "PROCEDURE ")) {
            int j = i + 10;
            while (j <= length && is_blank_or_control(at(j))) ++j;
            if (!is_name_start(at(j))) {
                fErr = true;
                fErrText = "Invalid first character in procedure name (" + std::string(1, at(j)) + ") from " + std::to_string(j);
                fErrPos = j;
                i = j - 1;
                continue;
            }
            const int name_start = j;
            while (is_name_char(at(j))) ++j;
            std::string name = fProg.substr(static_cast<std::size_t>(name_start - 1), static_cast<std::size_t>(j - name_start));
            for (char& ch : name) ch = upper(ch);
            while (j <= length && is_blank_or_control(at(j))) ++j;
            if (at(j) != '{') {
                fErr = true;
                fErrText = "Invalid procedure definitions from " + std::to_string(length);
                fErrPos = length;
            }
            fFunc.add(name + "=" + std::to_string(j - 1));
            i = j - 1;  // the "{" is counted next
        }
    }
    if (count != 0) {
        fErr = true;
        fErrText = "Invalid syntax: count of angle brackets, from " + std::to_string(length);
        fErrPos = length;
    }
    return !fErr;
}

bool TInterpreter::FindKeyword(const std::string& keyword, int& position, std::string& condition) {
    const int length = static_cast<int>(fProg.size());
    const int n = static_cast<int>(keyword.size());
    const int start = position;
    auto lack = [&] {
        Fail("Incorrect syntax: lack \"" + keyword + "\" key word from " + std::to_string(start), start);
        return false;
    };
    if (length - start + 1 < n) return lack();
    TQuotedText quoted;
    for (int i = start; i <= length; ++i) {
        const char c = at(i);
        if (is_control(c)) continue;
        if (quoted.passes(at(i - 1), c, at(i + 1))) continue;
        if (c == ';' || c == '{' || c == '}') {
            Fail("Syntax error from " + std::to_string(i), i);
            return false;
        }
        const char before = at(i - 1), after = at(i + n);
        if (Matches(i, keyword.c_str()) && (is_blank_or_control(before) || before == ')' || before == ';') &&
            (is_blank_or_control(after) || after == '{')) {
            int j = i + n;
            while (j <= length && is_blank_or_control(at(j))) ++j;
            if (at(j) != '{') {
                Fail("Incorrect syntax:" + keyword + " lack \"{\" form " + std::to_string(j), j);
                return false;
            }
            condition = trimmed(std::string_view(fProg).substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(i - start)));
            position = i + n;
            return true;
        }
    }
    return lack();
}

bool TInterpreter::RunPendingStatement() {
    if (start_ >= pos_) return true;
    std::string_view statement = trimmed(std::string_view(fProg).substr(static_cast<std::size_t>(start_ - 1), static_cast<std::size_t>(pos_ - start_)));
    while (!statement.empty() && (static_cast<unsigned char>(statement.front()) <= ' ' || statement.front() == ';' || statement.front() == '{'))
        statement.remove_prefix(1);
    if (statement.empty() || statement == ";") return true;
    const std::string text(statement);
    try {
        fCalcul->SetFormula(text);
        fCalcul->Calc();
    } catch (const std::exception&) {
        if (!fErr) {
            fErr = true;
            fErrText = "Invalid formula:" + text;
            fErrPos = start_;
        }
        return false;
    }
    if (!fCalcul->CalcError()) return true;
    fErr = true;
    fErrText = fCalcul->CalcErrorText() + kLineBreak + " formula:" + text;
    fErrPos = start_;
    return false;
}

// Result of "logic(condition)": 1, 0, or -1 after an error (the run stops).
int TInterpreter::EvaluateCondition(const std::string& condition, int error_position, bool with_formula) {
    std::string result;
    try {
        fCalcul->SetFormula("logic(" + condition + ")");
        result = fCalcul->Calc();
    } catch (const std::exception&) {
        Fail("Invalid formula:" + condition, error_position);
        return -1;
    }
    if (fCalcul->CalcError()) {
        std::string text = fCalcul->CalcErrorText();
        if (with_formula) text += kLineBreak + std::string("Formula:") + condition;
        Fail(text, error_position);
        return -1;
    }
    return result != "0" ? 1 : 0;
}

std::string TInterpreter::ConditionOf(const TPosRecord& loop) const {
    // The condition runs from p up to the "DO" that ends two characters before pp.
    return std::string(trimmed(std::string_view(fProg).substr(static_cast<std::size_t>(loop.p - 1), static_cast<std::size_t>(loop.pp - 2 - loop.p))));
}

int TInterpreter::NearestRunningLoop() const {
    for (int k = fInd; k >= 0; --k)
        if (fPos[static_cast<std::size_t>(k)].pp > 0) return k;
    return -1;
}

void TInterpreter::Push(const TPosRecord& record) {
    if (fInd + 1 >= fCnt) {
        fCnt += 20;
        fPos.resize(static_cast<std::size_t>(fCnt), TPosRecord{});
    }
    fPos[static_cast<std::size_t>(++fInd)] = record;
}

// Counts a pass of a running loop whose condition held; false when the limit is passed.
bool TInterpreter::LoopAgain(TPosRecord& loop, int error_position) {
    if (++loop.c <= kMaxWhilePasses) return true;
    Fail("Overflow WHILE count limit (set max. " + std::to_string(kMaxWhilePasses) + ")", error_position);
    return false;
}

void TInterpreter::Step() {
    const char c = at(pos_);
    if (is_blank_or_control(c) || c == ';') {
        ++pos_;
        return;
    }
    // A comment is opaque: quotes inside it do not count.
    if (in_comment_) {
        if (c == '/' && at(pos_ - 1) == '*') {
            in_comment_ = false;
            start_ = pos_ + 1;  // statement text before the comment is dropped
        }
        ++pos_;
        return;
    }
    if (c == '"' && !in_apostrophes_) {
        in_quotes_ = !in_quotes_;
        ++pos_;
        return;
    }
    if (c == '\'' && !in_quotes_) {
        in_apostrophes_ = !in_apostrophes_;
        ++pos_;
        return;
    }
    if (in_quotes_ || in_apostrophes_) {
        ++pos_;
        return;
    }
    if (c == '/' && at(pos_ + 1) == '*') {
        in_comment_ = true;
        ++pos_;
        return;
    }
    if (c == '{') {
        ++depth_;
        ++pos_;
        return;
    }
    if (c == '}') {
        CloseBrace();
        return;
    }
    if (Top().p != 0) {
        Keyword();
        return;
    }
    start_ = pos_ + 1;  // nothing accumulates in a skipped block
    ++pos_;
}

void TInterpreter::CloseBrace() {
    const bool ends_block = depth_ == Top().z + 1;
    if (Top().p != 0) {
        const bool ends_running_loop = ends_block && Top().pp > 0;
        if (!RunPendingStatement() && ends_running_loop) {
            stopped_ = true;
            return;
        }
    }
    start_ = pos_ + 1;
    if (--depth_ < 0) {
        Fail("Incorrect syntax ?} from " + std::to_string(pos_), pos_);
        return;
    }
    if (!ends_block) {
        ++pos_;
        return;
    }
    TPosRecord& top = Top();
    if (top.pp > 0) {
        // A running loop: evaluate its condition again and scan it once more.
        const int condition_start = top.p, body_start = top.pp;
        const int result = EvaluateCondition(ConditionOf(top), body_start, false);
        if (result < 0) return;
        if (result == 1 && !LoopAgain(top, condition_start)) return;
        if (result == 0) top.p = top.pp = 0;
        pos_ = condition_start;
        start_ = body_start;
        return;
    }
    if (top.pp == -1) {
        // Back from a procedure; the character right after the procedure name is skipped.
        pos_ = top.p + 1;
        start_ = top.p;
        --fInd;
        return;
    }
    if (fInd > 0) --fInd;  // the main block is never removed
    ++pos_;
}

void TInterpreter::Keyword() {
    const char c = upper(at(pos_));
    const char follower4 = at(pos_ + 4);
    if (c == 'I' && Matches(pos_, "IF ")) return DoIf();
    if (c == 'W' && Matches(pos_, "WHILE ")) return DoWhile();
    if (c == 'E') {
        if (Matches(pos_, "ELSE") && (is_blank_or_control(follower4) || follower4 == '{')) return DoElse();
        if (Matches(pos_, "EXEC ")) return DoExec();
        if (Matches(pos_, "EXIT") && ends_statement_word(follower4)) return DoExit();
        if (Matches(pos_, "END.") && (is_blank_or_control(follower4) || follower4 == ';')) {
            RunPendingStatement();
            stopped_ = true;
            return;
        }
    }
    if (c == 'B') {
        if (upper(at(pos_ + 1)) == 'E') {
            if (Matches(pos_, "BEEP") && ends_statement_word(follower4)) return DoBeep();
        } else if (Matches(pos_, "BREAK") && ends_statement_word(at(pos_ + 5))) {
            return DoBreak(false);
        }
    }
    if (c == 'C' && Matches(pos_, "CONTINUE") && ends_statement_word(at(pos_ + 8))) return DoBreak(true);
    ++pos_;  // part of the pending statement
}

void TInterpreter::DoIf() {
    if (!RunPendingStatement()) {
        stopped_ = true;
        return;
    }
    int position = pos_ + 3;
    std::string condition;
    if (!FindKeyword("THEN", position, condition)) return;
    if (condition.empty() || condition == ";") {
        Fail("Incorrect syntax IF ... THEN from " + std::to_string(position), position);
        return;
    }
    const int result = EvaluateCondition(condition, pos_ + 3, true);
    if (result < 0) return;
    Push(TPosRecord{depth_, result, 0, 0});
    pos_ = start_ = position;
}

void TInterpreter::DoWhile() {
    if (!RunPendingStatement()) {
        stopped_ = true;
        return;
    }
    const int condition_start = pos_ + 6;
    Push(TPosRecord{depth_, condition_start, 0, 0});
    int position = condition_start;
    std::string condition;
    if (!FindKeyword("DO", position, condition)) return;
    if (condition.empty() || condition == ";") {
        Fail("Incorrect syntax WHILE ?... DO from " + std::to_string(position), position);
        return;
    }
    TPosRecord& loop = Top();
    loop.pp = position;
    loop.c = 0;
    const int result = EvaluateCondition(condition, condition_start, true);
    if (result < 0) return;
    if (result == 0) loop.p = loop.pp = 0;
    pos_ = start_ = position;
}

void TInterpreter::DoElse() {
    const int after = pos_ + 4;
    const int length = static_cast<int>(fProg.size());
    int i = pos_ - 1;
    while (i >= 1 && is_blank_or_control(at(i))) --i;
    if (at(i) != '}') {
        Fail("Incorrect syntax:  lack \"}\" before ELSE from " + std::to_string(after), after);
        return;
    }
    int j = after;
    while (j <= length && is_blank_or_control(at(j))) ++j;
    if (at(j) != '{') {
        Fail("Incorrect syntax: lack \"{\" after ELSE from " + std::to_string(after), after);
        return;
    }
    if (!RunPendingStatement()) {
        stopped_ = true;
        return;
    }
    // The IF block that the "}" just closed still lies above the top; ELSE reopens it inverted.
    const bool exists = fInd + 1 < fCnt;
    const TPosRecord closed = exists ? fPos[static_cast<std::size_t>(fInd + 1)] : TPosRecord{};
    if (!exists || closed.pp != 0 || (closed.p != 0 && closed.p != 1) || closed.z != depth_) {
        Fail("Incorrect syntax ?ELSE from " + std::to_string(after), after);
        return;
    }
    ++fInd;
    Top().p = closed.p == 0 ? 1 : 0;
    pos_ = start_ = after;
}

void TInterpreter::DoExec() {
    if (!RunPendingStatement()) {
        stopped_ = true;
        return;
    }
    const int after = pos_ + 5;
    const int length = static_cast<int>(fProg.size());
    int i = after;
    while (i <= length && is_blank_or_control(at(i))) ++i;
    const int name_start = i;
    while (is_name_char(at(i))) ++i;
    std::string name = fProg.substr(static_cast<std::size_t>(name_start - 1), static_cast<std::size_t>(i - name_start));
    for (char& ch : name) ch = upper(ch);
    const int index = name.empty() || !is_name_start(name[0]) ? -1 : fFunc.index_of_name(name);
    if (index < 0) {
        Fail("Invalid EXEC procedure name from " + std::to_string(after), after);
        return;
    }
    int calls = 0;
    for (int k = 1; k <= fInd; ++k) calls += fPos[static_cast<std::size_t>(k)].pp == -1 ? 1 : 0;
    if (calls >= kMaxExecDepth) {
        Fail("Overflow EXEC nesting limit (set max. " + std::to_string(kMaxExecDepth) + ")", after);
        return;
    }
    Push(TPosRecord{depth_, i, -1, 0});
    // The next character read is the procedure's "{", which also starts its statement text.
    const int stored = std::stoi(fFunc.value_at(static_cast<std::size_t>(index)));
    pos_ = start_ = stored + 1;
}

void TInterpreter::DoExit() {
    if (!RunPendingStatement()) {
        stopped_ = true;
        return;
    }
    for (int k = fInd; k >= 1; --k) {
        const TPosRecord call = fPos[static_cast<std::size_t>(k)];
        if (call.pp != -1) continue;
        fInd = k - 1;
        pos_ = call.p + 1;
        start_ = call.p;
        depth_ = call.z;
        return;
    }
    stopped_ = true;  // EXIT outside a procedure ends the run
}

// BREAK leaves the nearest running loop; CONTINUE starts its next pass.
void TInterpreter::DoBreak(bool continue_loop) {
    if (!RunPendingStatement()) {
        stopped_ = true;
        return;
    }
    const int k = NearestRunningLoop();
    if (k < 0) {
        pos_ += continue_loop ? 8 : 5;
        return;
    }
    fInd = k;
    TPosRecord& loop = Top();
    const int condition_start = loop.p, body_start = loop.pp;
    if (continue_loop) {
        const int result = EvaluateCondition(ConditionOf(loop), condition_start, true);
        if (result < 0) return;
        if (result == 1 && !LoopAgain(loop, condition_start)) return;
        if (result == 0) loop.p = loop.pp = 0;
    } else {
        loop.p = loop.pp = 0;
    }
    pos_ = condition_start;
    start_ = body_start;
    depth_ = loop.z;
}

void TInterpreter::DoBeep() {
    RunPendingStatement();  // a failure here does not stop the run
    // No sound device is assumed; the beep is silent.
    start_ = pos_ + 5;
    pos_ += 4;  // the follower may be a brace
}
