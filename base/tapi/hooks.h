#pragma once
// The host's native hooks into its message loop, drag and drop and progress display.
#include <cstdint>
#include <string>

#include "base/interface.h"
#include "base/tapi/window_types.h"

// Called by the host for every message its loop takes from the queue.
struct IMessageHandler : virtual IInterface {
    static constexpr GUID iid = make_guid("{80C44E6B-9DF7-4B73-8F06-CF38CE4CC075}");
    using Parent = IInterface;
    // handled true tells the host that the message was consumed.
    virtual void HandleMessage(TMsg& msg, bool& handled) = 0;
};

// Answered by the host's main window.
struct IMessagePump : virtual IInterface {
    static constexpr GUID iid = make_guid("{EABBBB5A-DCB5-4AD8-901D-01DD83733E9E}");
    using Parent = IInterface;
    virtual void RegisterHandler(IMessageHandler* handler) = 0;
    virtual void UnregisterHandler(IMessageHandler* handler) = 0;
};

// Implemented by a plug-in that wants to know what is dragged into the project.
struct IDragDropHook : virtual IInterface {
    static constexpr GUID iid = make_guid("{E525F683-5D3B-4822-B661-9497EDB297DF}");
    using Parent = IInterface;
    virtual void DragObject(IInterface* dragged) = 0;
};

// A progress display: answered by the host's main window (and offered by plug-ins).
struct IProgressInfo : virtual IInterface {
    static constexpr GUID iid = make_guid("{7C829ACC-9A3A-47E5-8D6E-77B7215378CE}");
    using Parent = IInterface;
    // Back to position 0 of max steps (0: an open count).
    virtual void Reset(int32_t max) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void Step() = 0;
    virtual void StepBy(int32_t steps) = 0;
    virtual void SetPosition(int32_t position) = 0;
    virtual int32_t GetPosition() = 0;
    virtual void SetMax(int32_t max) = 0;
    virtual int32_t GetMax() = 0;
    virtual std::string GetText() = 0;
};
