// The binding of a plug-in's window toolkit to the stand-in host (attach, detach, the message
// handler, the host's format) and window subclassing over the host's own windows.
#include <gtest/gtest.h>

#include "base/conversion_manager.h"
#include "base/tapi/hook_application.h"
#include "base/tapi/host_status.h"
#include "base/tapi/subclass_wnd.h"
#include "base/tapi/toolkit_application.h"
#include "base/tapi/window_procedures.h"
#include "platform/host/host.h"

namespace host {
namespace {

// The attach count, the toolkit application and the format settings are process-wide, so each test
// starts and ends with them reset.
class HostBindingTest : public ::testing::Test {
protected:
    void SetUp() override { forget_binding(); }
    void TearDown() override { forget_binding(); }
    static void forget_binding() {
        ResetApplicationBinding();
        toolkit_application() = TToolkitApplication{};
        SetCurrentFormatSettings(DefaultConversionManager()->getDefaultSettings());
    }
    static IApplication* app(Host& h) { return &h.application(); }
};

// With the shared toolkit, attaching only counts. No handler is put on the main window, no owner
// is set, and the default format settings stay.
TEST_F(HostBindingTest, WithTheSharedToolkitAttachAndDetachOnlyCount) {
    Host h;
    AttachApplication(app(h));
    AttachApplication(app(h));
    EXPECT_EQ(ApplicationAttachCount(), 2);
    EXPECT_TRUE(IsSharedApplication(app(h)));
    EXPECT_EQ(h.main_window().handler_count(), 0u);
    EXPECT_EQ(toolkit_application().owner, 0);
    EXPECT_TRUE(same_object(CurrentFormatSettings().get(), DefaultConversionManager()->getDefaultSettings().get()));
    DetachApplication(app(h));
    DetachApplication(app(h));
    EXPECT_EQ(ApplicationAttachCount(), 0);
}

// With a foreign main window, the first attach sets owner, icon and font from the main window,
// registers one message handler and installs the host's format (mm, precision 1). An inner attach
// and detach only count. The last detach removes the handler and restores the default format.
TEST_F(HostBindingTest, AForeignMainWindowIsBoundByTheFirstAttachAndUnboundByTheLastDetach) {
    Host h(HostOptions{.shared_toolkit = false});
    AttachApplication(app(h));
    EXPECT_FALSE(IsSharedApplication(app(h)));
    EXPECT_EQ(toolkit_application().owner, h.main_window().handle());
    EXPECT_EQ(toolkit_application().icon, CMainWindow::icon_handle);
    EXPECT_EQ(toolkit_application().default_font_name, CMainWindow::font_name);
    EXPECT_EQ(h.main_window().handler_count(), 1u);
    EXPECT_EQ(CurrentFormatSettings()->getUnits(), "mm");
    EXPECT_EQ(CurrentFormatSettings()->getPrecision(), 1);

    AttachApplication(app(h));
    DetachApplication(app(h));
    EXPECT_EQ(h.main_window().handler_count(), 1u) << "an inner detach only counts";
    DetachApplication(app(h));
    EXPECT_EQ(h.main_window().handler_count(), 0u);
    EXPECT_TRUE(same_object(CurrentFormatSettings().get(), DefaultConversionManager()->getDefaultSettings().get()));
}

// An unmatched detach leaves the count at zero and does not stop the next attach from binding.
TEST_F(HostBindingTest, ADetachWithoutAttachChangesNothing) {
    Host h(HostOptions{.shared_toolkit = false});
    DetachApplication(app(h));
    EXPECT_EQ(ApplicationAttachCount(), 0);
    AttachApplication(app(h));
    EXPECT_EQ(ApplicationAttachCount(), 1);
    EXPECT_EQ(h.main_window().handler_count(), 1u) << "the next attach still binds";
    DetachApplication(app(h));
}

// With services and formats switched off, the handler is still registered but the default format
// settings stay.
TEST_F(HostBindingTest, AHostWithoutServicesOrFormatsIsBoundWithoutThem) {
    Host h(HostOptions{.shared_toolkit = false, .host_services = false, .host_formats = false});
    AttachApplication(app(h));
    EXPECT_EQ(h.main_window().handler_count(), 1u);
    EXPECT_TRUE(same_object(CurrentFormatSettings().get(), DefaultConversionManager()->getDefaultSettings().get()));
    DetachApplication(app(h));
}

// An application whose format service fails, after the message handler was registered.
class CFailingFormats : public CInterfacedObject, public virtual IApplication, public virtual IHostFormats {
public:
    // Forwards every IApplication call to the host's own application; only GetFormatSettings
    // differs, throwing.
    explicit CFailingFormats(ComPtr<IApplication> inner) : _inner(std::move(inner)) {}
    HRESULT GetProject(ComPtr<IProject>& p) override { return _inner->GetProject(p); }
    HRESULT GetMainWindow(ComPtr<IMainWindow>& w) override { return _inner->GetMainWindow(w); }
    HRESULT GetPlugins(ComPtr<IPluginList>& p) override { return _inner->GetPlugins(p); }
    HRESULT GetNativeProject(ComPtr<IInterface>& p) override { return _inner->GetNativeProject(p); }
    ComPtr<IFormatSettings> GetFormatSettings() override { throw std::runtime_error("no formats"); }

protected:
    // Answering IHostFormats makes the attach reach the throwing format step after the handler is
    // registered.
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IApplication, IHostFormats>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    ComPtr<IApplication> _inner;
};

// The throwing attach is rolled back completely: no count, no message handler, nothing on the main
// window. A later attach with the real application still binds.
TEST_F(HostBindingTest, AnAttachThatFailsPartWayLeavesNothingBehind) {
    Host h(HostOptions{.shared_toolkit = false});
    auto failing = make_object<CFailingFormats>(ComPtr<IApplication>(app(h)));
    EXPECT_THROW(AttachApplication(failing.get()), std::runtime_error);
    EXPECT_EQ(ApplicationAttachCount(), 0);
    EXPECT_EQ(MessageHandlerCount(), 0);
    EXPECT_EQ(h.main_window().handler_count(), 0u);
    AttachApplication(app(h));
    EXPECT_EQ(h.main_window().handler_count(), 1u);
    DetachApplication(app(h));
}

// Asking about the shared host first fixes the answer for the process, so the foreign host
// attached afterwards is treated as shared and gets no handler.
TEST_F(HostBindingTest, TheSharedAnswerIsWorkedOutOnceForTheProcess) {
    Host shared;
    Host foreign(HostOptions{.shared_toolkit = false});
    EXPECT_TRUE(IsSharedApplication(app(shared)));
    AttachApplication(app(foreign));
    EXPECT_EQ(foreign.main_window().handler_count(), 0u);
    DetachApplication(app(foreign));
}

// A message the toolkit's key step takes makes dispatch return true and skips the queued calls.
// Any other message runs them and returns false unless on_message marks it handled; even then the
// queued calls still run.
TEST_F(HostBindingTest, TheHostsMessagesRunThroughTheToolkitsSteps) {
    Host h(HostOptions{.shared_toolkit = false});
    AttachApplication(app(h));
    TToolkitApplication& toolkit = toolkit_application();
    std::vector<std::string> seen;
    toolkit.key_message = [&](TMsg& m) { return m.message == 0x100; };  // key down
    toolkit.pending_calls.push_back([&] { seen.push_back("queued call"); });

    TMsg key{0, 0x100};
    EXPECT_TRUE(h.main_window().dispatch(key));
    EXPECT_TRUE(seen.empty()) << "a message the toolkit took runs no queued calls";

    TMsg other{0, 0x200};
    EXPECT_FALSE(h.main_window().dispatch(other));
    EXPECT_EQ(seen, std::vector<std::string>{"queued call"});

    // The application's own event may consume a message; the steps after it are still asked.
    toolkit.on_message = [](TMsg&, bool& handled) { handled = true; };
    toolkit.pending_calls.push_back([&] { seen.push_back("second call"); });
    EXPECT_TRUE(h.main_window().dispatch(other));
    EXPECT_EQ(seen.back(), "second call");
    DetachApplication(app(h));
}

// Subclassing works on the stand-in's windows: the main window of a foreign host.
class CTagger : public CInterfacedObject, public virtual IWndProcHandler {
public:
    explicit CTagger(LRESULT tag) : _tag(tag) {}
    // Each handler adds ten times its tag to whatever the rest of the chain returns; with tag 1
    // over a procedure returning 0, SendMessage gives 10.
    LRESULT WndProc(HWND wnd, UINT msg, WPARAM w, LPARAM l, ISubclassChain* chain) override {
        return _tag * 10 + chain->next()->WndProc(wnd, msg, w, l, chain);
    }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IWndProcHandler>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    LRESULT _tag;
};

TEST_F(HostBindingTest, HandlersChainOverTheHostsMainWindow) {
    Host h(HostOptions{.shared_toolkit = false});
    HWND main = h.main_window().handle();
    auto a = make_object<CTagger>(1);
    AddWndProcHandler(main, a.get());
    EXPECT_EQ(SendMessage(main, 0x10, 0, 0), 10);  // A, then the window's own procedure (0)
    // Removing the only handler puts DefWindowProc back as the window's procedure.
    RemoveWndProcHandler(main, a.get());
    EXPECT_EQ(GetWindowProc(main), &DefWindowProc);
}

}  // namespace
}  // namespace host
