#pragma once
// Runs a small block-structured script on a calculator. Everything between two keywords or
// braces is one calculator formula; the keywords are IF .. THEN { } ELSE { }, WHILE .. DO { },
// EXEC name, EXIT, BREAK, CONTINUE, BEEP and END. (procedures: PROCEDURE name { } after END.).
// Script errors never raise: they set Error, ErrorText and ErrorPos.
//
// A script is compiled on its first run (compiled_script.h) and later runs of the same text
// reuse what the earlier ones worked out, also after runs of a few other texts in between.
#include <memory>
#include <string>
#include <vector>

#include "cnc/expression/compiled_script.h"

class TCalcul;

class TInterpreter {
public:
    // Passes of one loop (through its closing brace or CONTINUE) before the run stops.
    static constexpr int kMaxWhilePasses = 65000;
    // Procedure calls in progress at once (runaway recursion).
    static constexpr int kMaxExecDepth = 1000;

    const std::string& Prog() const { return fProg; }
    void SetProg(std::string prog) { fProg = std::move(prog); }
    TCalcul* Calcul() const { return fCalcul; }
    void SetCalcul(TCalcul* calcul) { fCalcul = calcul; }
    bool Error() const { return fErr; }
    const std::string& ErrorText() const { return fErrText; }
    int ErrorPos() const { return fErrPos; }

    void Execute();

private:
    // One block-stack entry.
    struct TPosRecord {
        int z = 0;   // brace depth when the block was entered
        int p = 0;   // 0: skipped; IF/ELSE 1; WHILE: start of its condition; EXEC: return position
        int pp = 0;  // WHILE running: position after DO; EXEC: -1; else 0
        int c = 0;   // passes of a WHILE block
        // A running loop: its condition, and the statement last run at its closing brace with
        // where it stood, so that a pass looks neither up again.
        const CompiledScript::Clause* condition = nullptr;
        const CompiledScript::Statement* tail = nullptr;
        int tail_start = 0, tail_end = 0;
    };

    bool RunPendingStatement();
    bool RunStatement(const CompiledScript::Statement& statement);
    bool RunLoopTail(TPosRecord& loop);

    // The run.
    void CloseBrace();
    void DoIf();
    void DoWhile();
    void DoElse();
    void DoExec();
    void DoExit();
    void DoBreak(bool continue_loop);
    void DoBeep();
    bool LoopAgain(TPosRecord& loop, int error_position);
    // Result of "logic(condition)": 1, 0, or -1 after an error (the run stops).
    int EvaluateCondition(const CompiledScript::Clause& clause, int error_position, bool with_formula);
    const CompiledScript::Clause& ConditionOf(const TPosRecord& loop) { return *loop.condition; }
    int NearestRunningLoop() const;
    void Push(const TPosRecord& record);
    void Fail(const std::string& text, int position);
    CompiledScript& Compiled(const std::string& text);
    char at(int position) const { return script_->at(position); }
    TPosRecord& Top() { return fPos[static_cast<std::size_t>(fInd)]; }

    bool fErr = false;
    std::string fErrText;
    int fErrPos = 0;
    std::string fProg;
    TCalcul* fCalcul = nullptr;  // not owned
    std::vector<TPosRecord> fPos;
    int fInd = 0;
    int fCnt = 0;
    // The parameter table runs each of its rows as a script of its own, again for every plate
    // size: the scripts run lately stay compiled, the last one run first.
    static constexpr std::size_t kCompiledKept = 256;
    std::vector<std::unique_ptr<CompiledScript>> compiled_;
    CompiledScript* script_ = nullptr;  // fProg compiled, one of compiled_

    // Scanner state of a run.
    int pos_ = 1;
    int start_ = 1;  // start of the pending statement
    int depth_ = 0;
    bool stopped_ = false;
};
