/*
 * Drives the subclassing code with real window messages. The fixture window's own procedure logs
 * "own" and answers the message number plus 1000, while named handlers log themselves to a shared
 * trail and then either pass the message on or answer 7. The tests check dispatch order, the chain
 * standing in for the window procedure at its end, the procedure being restored when the last
 * handler goes or the window is destroyed, and handlers changing registrations mid-message.
 */
#include "base/tapi/subclass_wnd.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/tapi/window_procedures.h"

namespace {

// A plain window procedure has no context of its own, so the log is reached through this pointer;
// it is set only while a fixture exists.
std::vector<std::string>* trail = nullptr;

LRESULT own_procedure(HWND, UINT msg, WPARAM, LPARAM) {
    if (trail) trail->push_back("own");
    // Example: message 5 yields 1005, which shows the window's own procedure gave the answer.
    return static_cast<LRESULT>(msg) + 1000;
}

// A handler that notes its name and then does what its test asks.
class CHandler : public CInterfacedObject, public virtual IWndProcHandler {
public:
    explicit CHandler(std::string name) : _name(std::move(name)) {}
    // Runs before the message is passed on, so a test can change registrations in the middle of a
    // dispatch.
    std::function<void(HWND)> during;
    bool pass_on = true;

    LRESULT WndProc(HWND wnd, UINT msg, WPARAM w, LPARAM l, ISubclassChain* chain) override {
        trail->push_back(_name);
        if (during) during(wnd);
        // 7 marks a handler that ended the message itself.
        return pass_on ? chain->next()->WndProc(wnd, msg, w, l, chain) : 7;
    }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IWndProcHandler>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    std::string _name;
};

class SubclassTest : public ::testing::Test {
protected:
    SubclassTest() : wnd(CreateWindowHandle(own_procedure)) { trail = &seen; }
    ~SubclassTest() override {
        // The window is destroyed while trail still points at seen, because handlers left
        // registered log during WM_DESTROY.
        DestroyWindow(wnd);
        trail = nullptr;
    }

    std::vector<std::string> seen;
    HWND wnd;
    ComPtr<CHandler> a = make_object<CHandler>("A");
    ComPtr<CHandler> b = make_object<CHandler>("B");
};

TEST_F(SubclassTest, HandlersSeeAMessageInTheOrderTheyWereAddedThenTheWindow) {
    AddWndProcHandler(wnd, a.get());
    AddWndProcHandler(wnd, b.get());
    AddWndProcHandler(wnd, a.get());  // once only
    EXPECT_EQ(SendMessage(wnd, 5, 0, 0), 1005);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "own"}));
    b->pass_on = false;
    seen.clear();
    // B stops the message: the own procedure never runs, and A passes B's 7 back up.
    EXPECT_EQ(SendMessage(wnd, 5, 0, 0), 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
}

// After the last handler the chain gives itself, whose WndProc is the window's own procedure.
class CChainProbe : public CInterfacedObject, public virtual IWndProcHandler {
public:
    LRESULT WndProc(HWND wnd, UINT msg, WPARAM w, LPARAM l, ISubclassChain* chain) override {
        auto first = chain->next();
        auto again = chain->next();
        // After the last handler, the chain is returned by every call to next, not only the first.
        gave_itself = same_object(first.get(), chain) && same_object(again.get(), chain);
        return first->WndProc(wnd, msg, w, l, chain);
    }
    bool gave_itself = false;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IWndProcHandler>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

TEST_F(SubclassTest, AfterTheLastHandlerTheChainGivesItself) {
    auto probe = make_object<CChainProbe>();
    AddWndProcHandler(wnd, probe.get());
    EXPECT_EQ(SendMessage(wnd, 1, 0, 0), 1001);
    EXPECT_TRUE(probe->gave_itself);
    // Removing the probe here unsubclasses the window before the probe is released.
    RemoveWndProcHandler(wnd, probe.get());
}

TEST_F(SubclassTest, RemovingTheLastHandlerGivesTheWindowItsProcedureBack) {
    AddWndProcHandler(wnd, a.get());
    EXPECT_EQ(GetWindowProc(wnd), &SubclassWndProc);
    RemoveWndProcHandler(wnd, b.get());  // not there: no error
    RemoveWndProcHandler(wnd, a.get());
    EXPECT_EQ(GetWindowProc(wnd), &own_procedure);
    TSubclassRec rec;
    EXPECT_FALSE(FindSubclassRec(wnd, rec));
    RemoveWndProcHandler(wnd, a.get());  // not subclassed: no error
    AddWndProcHandler(wnd, b.get());
    ASSERT_TRUE(FindSubclassRec(wnd, rec));
    // The record saves the restored own procedure, not SubclassWndProc.
    EXPECT_EQ(rec.srWndProc, &own_procedure);
    RemoveWndProcHandler(wnd, b.get());
}

TEST_F(SubclassTest, DestroyReachesTheHandlersThenUnsubclasses) {
    AddWndProcHandler(wnd, a.get());
    DestroyWindow(wnd);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "own"}));
    TSubclassRec rec;
    EXPECT_FALSE(FindSubclassRec(wnd, rec));
    // Only the fixture's own reference remains.
    EXPECT_EQ(a->ref_count(), 1) << "the record let go of its handler";
}

TEST_F(SubclassTest, HandlersMayRemoveHandlersWhileAMessageRuns) {
    HWND other = CreateWindowHandle(own_procedure);
    AddWndProcHandler(wnd, a.get());
    AddWndProcHandler(wnd, b.get());
    // A drops itself and B, and subclasses another window (the record table may move).
    a->during = [&](HWND w) {
        RemoveWndProcHandler(w, a.get());
        RemoveWndProcHandler(w, b.get());
        // Subclassing another window adds a record and may reallocate the table while wnd's
        // dispatch is still running on its copy.
        AddWndProcHandler(other, a.get());
    };
    EXPECT_EQ(SendMessage(wnd, 5, 0, 0), 1005);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "own"})) << "B was removed before its turn";
    // wnd lost its last handler during the message and got its procedure back.
    EXPECT_EQ(GetWindowProc(wnd), &own_procedure);
    a->during = nullptr;
    RemoveWndProcHandler(other, a.get());
    DestroyWindow(other);
}

}  // namespace
