#pragma once
// Runs a small block-structured script on a calculator. Everything between two keywords or
// braces is one calculator formula; the keywords are IF .. THEN { } ELSE { }, WHILE .. DO { },
// EXEC name, EXIT, BREAK, CONTINUE, BEEP and END. (procedures: PROCEDURE name { } after END.).
// Script errors never raise: they set Error, ErrorText and ErrorPos.
#include <string>
#include <vector>

#include "platform/runtime/string_list.h"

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
    };

    bool CollectProcedures();
    bool FindKeyword(const std::string& keyword, int& position, std::string& condition);
    bool RunPendingStatement();

    // The run.
    void Step();
    void CloseBrace();
    void Keyword();
    void DoIf();
    void DoWhile();
    void DoElse();
    void DoExec();
    void DoExit();
    void DoBreak(bool continue_loop);
    void DoBeep();
    bool LoopAgain(TPosRecord& loop, int error_position);
    int EvaluateCondition(const std::string& condition, int error_position, bool with_formula);
    std::string ConditionOf(const TPosRecord& loop) const;
    int NearestRunningLoop() const;
    void Push(const TPosRecord& record);
    void Fail(const std::string& text, int position);
    char at(int position) const {
        return position >= 1 && position <= static_cast<int>(fProg.size()) ? fProg[static_cast<std::size_t>(position - 1)] : '\0';
    }
    bool Matches(int position, const char* word) const;
    TPosRecord& Top() { return fPos[static_cast<std::size_t>(fInd)]; }

    bool fErr = false;
    std::string fErrText;
    int fErrPos = 0;
    std::string fProg;
    TCalcul* fCalcul = nullptr;  // not owned
    rt::StringList fFunc;         // NAME=position of the procedure's "{" minus 1
    std::vector<TPosRecord> fPos;
    int fInd = 0;
    int fCnt = 0;

    // Scanner state of a run.
    int pos_ = 1;
    int start_ = 1;  // start of the pending statement
    int depth_ = 0;
    bool in_quotes_ = false, in_apostrophes_ = false, in_comment_ = false;
    bool stopped_ = false;
};
