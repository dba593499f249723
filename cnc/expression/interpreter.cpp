/*
 * Runs the compiled script by scanning it in segments, each ending at a keyword or brace. The
 * handler for that stop first runs the calculator statement pending since start_, then moves the
 * scan position and updates the block stack fPos. Each stack entry holds the brace depth its block
 * was entered at and whether the block runs. Skipped blocks are scanned through without running,
 * loops repeat by moving the scan back to their condition, and procedure calls keep their return
 * position. Errors set the error fields; Fail also stops the scan. Compiled scripts stay in a
 * most-recently-used list that this object's runs share.
 */
#include "cnc/expression/interpreter.h"

#include <algorithm>
#include <exception>

#include "cnc/expression/calcul.h"

namespace {

// Joins a calculator error text to the formula line that caused it.
const char* const kLineBreak = "\r\n";

// Bytes 0..13 and the space count as blanks; the unsigned cast keeps UTF-8 bytes of 128 and above
// out.
bool is_blank_or_control(char c) { return static_cast<unsigned char>(c) <= 13 || c == ' '; }

}  // namespace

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
    // A run of unchanged text reuses the script it compiled last time without searching the list.
    if (!script_ || script_->text() != fProg) script_ = &Compiled(fProg);
    script_->follow_decimal_separator();
    const CompiledScript::Procedures& procedures = script_->procedures();
    if (!procedures.ok) {
        fErr = true;
        fErrText = procedures.error;
        fErrPos = procedures.error_position;
        return;
    }
    // The stack starts with room for 20 entries and grows by 20. Entry 0 is the main block (depth
    // 0, p=1, so it runs) and is never popped.
    fCnt = 20;
    fPos.assign(static_cast<std::size_t>(fCnt), TPosRecord{});
    fInd = 0;
    fPos[0] = TPosRecord{0, 1, 0, 0};
    // Script positions count from 1.
    pos_ = start_ = 1;
    depth_ = 0;
    stopped_ = false;
    const int length = script_->length();
    using Stop = CompiledScript::Stop;
    while (!stopped_ && pos_ <= length) {
        // The second argument tells the scanner whether the innermost block runs.
        const CompiledScript::Segment segment = script_->segment(pos_, Top().p != 0);
        depth_ += segment.opened;
        if (segment.start) start_ = segment.start;
        pos_ = segment.stop_at;
        switch (segment.stop) {
            case Stop::end: break;
            case Stop::close_brace: CloseBrace(); break;
            case Stop::if_: DoIf(); break;
            case Stop::while_: DoWhile(); break;
            case Stop::else_: DoElse(); break;
            case Stop::exec: DoExec(); break;
            case Stop::exit: DoExit(); break;
            // END. runs what is pending and ends the run, so procedures written after it are
            // reached only through EXEC.
            case Stop::end_dot:
                RunPendingStatement();
                stopped_ = true;
                break;
            case Stop::beep: DoBeep(); break;
            case Stop::break_: DoBreak(false); break;
            case Stop::continue_: DoBreak(true); break;
        }
    }
}

// Rotating moves only the unique_ptrs, so the scripts themselves stay where they are and script_
// and the Clause/Statement pointers held in stack entries remain valid. The least recently used
// script is dropped once kCompiledKept are held.
CompiledScript& TInterpreter::Compiled(const std::string& text) {
    auto found = std::find_if(compiled_.begin(), compiled_.end(),
                              [&](const std::unique_ptr<CompiledScript>& script) { return script->text() == text; });
    if (found == compiled_.end()) {
        if (compiled_.size() == kCompiledKept) compiled_.pop_back();
        compiled_.push_back(std::make_unique<CompiledScript>(text));
        found = compiled_.end() - 1;
    }
    std::rotate(compiled_.begin(), found, found + 1);
    return *compiled_.front();
}

bool TInterpreter::RunPendingStatement() {
    // start_ >= pos_ means nothing is pending, which counts as success.
    if (start_ >= pos_) return true;
    return RunStatement(script_->statement(start_, pos_));
}

// The pending statement at a running loop's closing brace, which is mostly the one of the
// pass before.
bool TInterpreter::RunLoopTail(TPosRecord& loop) {
    if (start_ >= pos_) return true;
    // The cached statement is reused only while the pending span is the one it was looked up for.
    if (!loop.tail || loop.tail_start != start_ || loop.tail_end != pos_) {
        loop.tail = &script_->statement(start_, pos_);
        loop.tail_start = start_;
        loop.tail_end = pos_;
    }
    return RunStatement(*loop.tail);
}

bool TInterpreter::RunStatement(const CompiledScript::Statement& statement) {
    if (!statement.runs) return true;
    try {
        fCalcul->Evaluate(statement.formula);
    } catch (const std::exception&) {
        // The first error stays; a later exception does not overwrite it.
        if (!fErr) {
            fErr = true;
            fErrText = "Invalid formula:" + statement.text;
            fErrPos = start_;
        }
        return false;
    }
    if (!fCalcul->CalcError()) return true;
    fErr = true;
    fErrText = fCalcul->CalcErrorText() + kLineBreak + " formula:" + statement.text;
    fErrPos = start_;
    return false;
}

int TInterpreter::EvaluateCondition(const CompiledScript::Clause& clause, int error_position, bool with_formula) {
    bool zero = false;
    try {
        zero = fCalcul->CalcGivesZero(clause.test);
    } catch (const std::exception&) {
        Fail("Invalid formula:" + clause.condition, error_position);
        return -1;
    }
    if (fCalcul->CalcError()) {
        std::string text = fCalcul->CalcErrorText();
        if (with_formula) text += kLineBreak + std::string("Formula:") + clause.condition;
        Fail(text, error_position);
        return -1;
    }
    return zero ? 0 : 1;
}

// Scans from the top down and passes procedure entries (pp == -1), so it can reach a loop of the
// caller. The main block has pp 0 and is never found.
int TInterpreter::NearestRunningLoop() const {
    for (int k = fInd; k >= 0; --k)
        if (fPos[static_cast<std::size_t>(k)].pp > 0) return k;
    return -1;
}

void TInterpreter::Push(const TPosRecord& record) {
    // fCnt tracks fPos.size().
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

void TInterpreter::CloseBrace() {
    // A block entered at depth z opened its own "{" to z+1, so only the brace at that depth closes
    // it; other braces just pass.
    const bool ends_block = depth_ == Top().z + 1;
    if (Top().p != 0) {
        const bool ends_running_loop = ends_block && Top().pp > 0;
        if (!(ends_running_loop ? RunLoopTail(Top()) : RunPendingStatement()) && ends_running_loop) {
            stopped_ = true;
            return;
        }
    }
    // The next statement starts after the brace.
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
        // Example: with condition 1 the pass is counted and scanning resumes at the condition.
        // With 0 the entry is marked skipped, and the scan passes through the body once more
        // without running it until this brace pops it.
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

void TInterpreter::DoIf() {
    if (!RunPendingStatement()) {
        stopped_ = true;
        return;
    }
    // "IF" plus one character: the condition starts 3 past the keyword.
    const CompiledScript::Clause& clause = script_->clause(pos_ + 3, "THEN");
    if (!clause.ok) return Fail(clause.error, clause.error_position);
    if (clause.condition.empty() || clause.condition == ";")
        return Fail("Incorrect syntax IF ... THEN from " + std::to_string(clause.position), clause.position);
    const int result = EvaluateCondition(clause, pos_ + 3, true);
    if (result < 0) return;
    // p is the condition's result, so a false IF pushes a skipped block.
    Push(TPosRecord{depth_, result, 0, 0});
    pos_ = start_ = clause.position;
}

void TInterpreter::DoWhile() {
    if (!RunPendingStatement()) {
        stopped_ = true;
        return;
    }
    // "WHILE" plus one character is 6.
    const int condition_start = pos_ + 6;
    // Pushed before the clause is read, so an error still leaves the loop entry on the stack.
    Push(TPosRecord{depth_, condition_start, 0, 0});
    const CompiledScript::Clause& clause = script_->clause(condition_start, "DO");
    if (!clause.ok) return Fail(clause.error, clause.error_position);
    if (clause.condition.empty() || clause.condition == ";")
        return Fail("Incorrect syntax WHILE ?... DO from " + std::to_string(clause.position), clause.position);
    TPosRecord& loop = Top();
    loop.pp = clause.position;
    loop.c = 0;
    // Points into the compiled script, so later passes evaluate it without looking it up again.
    loop.condition = &clause;
    const int result = EvaluateCondition(clause, condition_start, true);
    if (result < 0) return;
    if (result == 0) loop.p = loop.pp = 0;
    pos_ = start_ = clause.position;
}

void TInterpreter::DoElse() {
    const int after = pos_ + 4;
    const int length = script_->length();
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
    // "EXEC" plus one character.
    const int after = pos_ + 5;
    const CompiledScript::Call& call = script_->call(pos_);
    if (call.target < 0) {
        Fail("Invalid EXEC procedure name from " + std::to_string(after), after);
        return;
    }
    int calls = 0;
    // Each procedure entry on the stack is one call in progress.
    for (int k = 1; k <= fInd; ++k) calls += fPos[static_cast<std::size_t>(k)].pp == -1 ? 1 : 0;
    if (calls >= kMaxExecDepth) {
        Fail("Overflow EXEC nesting limit (set max. " + std::to_string(kMaxExecDepth) + ")", after);
        return;
    }
    // The entry's depth is the caller's; at the procedure's closing brace it matches and control
    // returns.
    Push(TPosRecord{depth_, call.name_end, -1, 0});
    // The next character read is the procedure's "{", which also starts its statement text.
    pos_ = start_ = call.target + 1;
}

void TInterpreter::DoExit() {
    if (!RunPendingStatement()) {
        stopped_ = true;
        return;
    }
    for (int k = fInd; k >= 1; --k) {
        const TPosRecord call = fPos[static_cast<std::size_t>(k)];
        if (call.pp != -1) continue;
        // Pops the procedure entry and every block above it. Depth is restored from the entry
        // because the braces between were never closed.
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
        // Without a running loop the keyword is just stepped over: 8 letters for CONTINUE, 5 for
        // BREAK.
        pos_ += continue_loop ? 8 : 5;
        return;
    }
    // Blocks inside the loop are dropped.
    fInd = k;
    TPosRecord& loop = Top();
    // Copied before a stop may zero them.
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
    // The rescan from the condition reopens the body's "{", taking the depth back to z+1.
    depth_ = loop.z;
}

void TInterpreter::DoBeep() {
    RunPendingStatement();  // a failure here does not stop the run
    // No sound device is assumed; the beep is silent.
    start_ = pos_ + 5;
    // Stepping only past the 4 letters lets a brace right after BEEP still be scanned.
    pos_ += 4;  // the follower may be a brace
}
