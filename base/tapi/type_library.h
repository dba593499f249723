#pragma once
// The host's type library: its application, project, entities, toolbar and docker panels.
// Every operation returns a status and delivers its result through its last argument; callers
// test the status at once (host_status.h). Lengths are in metres.
#include <cstdint>
#include <string>

#include "base/interface.h"
#include "base/tapi/window_types.h"

struct IApplication;
struct IBoundingBox;
struct IDockSite;
struct IDocker;
struct IEntity;
struct IEntityIdentity;
struct IEntityList;
struct IMainWindow;
struct IMaterial;
struct IMaterialPlacement;
struct IOnClickEvent;
struct IPluginItem;
struct IPluginList;
struct IProject;
struct IPropertyList;
struct ISelection;
struct IToolBar;
struct IToolBarButton;
struct IToolBars;

struct IApplication : virtual IInterface {
    static constexpr GUID iid = make_guid("{58FF9736-001F-427D-BFF1-36D030505BCD}");
    using Parent = IInterface;
    virtual HRESULT GetProject(ComPtr<IProject>& project) = 0;
    virtual HRESULT GetMainWindow(ComPtr<IMainWindow>& window) = 0;
    virtual HRESULT GetPlugins(ComPtr<IPluginList>& plugins) = 0;
    // The same project seen through the native API (INProject).
    virtual HRESULT GetNativeProject(ComPtr<IInterface>& project) = 0;
};

// The host's main window; it also answers IProgressInfo and IMessagePump.
struct IMainWindow : virtual IInterface {
    static constexpr GUID iid = make_guid("{B67FE557-4918-4622-B091-A6D8429B3D31}");
    using Parent = IInterface;
    // A window handle (window_types.h).
    virtual HRESULT GetHandle(HWND& handle) = 0;
    virtual HRESULT GetToolBars(ComPtr<IToolBars>& toolbars) = 0;
    virtual HRESULT GetDockSite(ComPtr<IDockSite>& site) = 0;
    virtual HRESULT GetIcon(int32_t& icon) = 0;
    virtual HRESULT GetFontName(std::string& name) = 0;
};

struct IToolBars : virtual IInterface {
    static constexpr GUID iid = make_guid("{44FF66E8-F1B3-4765-9D30-709F12E2A3BE}");
    using Parent = IInterface;
    // The toolbar that carries the plug-ins' buttons.
    virtual HRESULT GetToolBar(ComPtr<IToolBar>& toolbar) = 0;
};

struct IToolBar : virtual IInterface {
    static constexpr GUID iid = make_guid("{792CD3A3-C30D-4A26-99C9-F20900D80CD0}");
    using Parent = IInterface;
    // A new button at the end of the toolbar, enabled, shown at once.
    virtual HRESULT AddButton(ComPtr<IToolBarButton>& button) = 0;
};

struct IToolBarButton : virtual IInterface {
    static constexpr GUID iid = make_guid("{2A0FC68D-CAC1-41C0-9272-8112A645A61E}");
    using Parent = IInterface;
    virtual HRESULT SetCaption(const std::string& caption) = 0;
    virtual HRESULT SetStyleValue(int32_t style) = 0;
    // The button holds a reference to the handler; a click calls OnClick with the button.
    virtual HRESULT SetOnClick(IOnClickEvent* handler) = 0;
    // The image: the name of a bitmap resource of the plug-in.
    virtual HRESULT SetBitmap(const std::string& bitmap) = 0;
    virtual HRESULT SetHint(const std::string& hint) = 0;
    virtual HRESULT SetEnabled(bool enabled) = 0;
};

// Implemented by a plug-in for its toolbar buttons.
struct IOnClickEvent : virtual IInterface {
    static constexpr GUID iid = make_guid("{18A4D5C1-F5D1-45D4-A4C3-6265F67FA1FC}");
    using Parent = IInterface;
    // sender is the clicked IToolBarButton.
    virtual HRESULT OnClick(IInterface* sender) = 0;
};

struct IDockSite : virtual IInterface {
    static constexpr GUID iid = make_guid("{48490CA4-7A98-4DF6-94A1-3898BE857134}");
    using Parent = IInterface;
    // A new, empty docker panel.
    virtual HRESULT NewDocker(ComPtr<IDocker>& docker) = 0;
};

// A docker panel of the main window that holds one plug-in window.
struct IDocker : virtual IInterface {
    static constexpr GUID iid = make_guid("{2F1ECBCB-AA30-4A14-B55D-653AFBBDCFF1}");
    using Parent = IInterface;
    virtual HRESULT GetVisible(bool& visible) = 0;
    // The panel's window, a handle (window_types.h).
    virtual HRESULT GetWindow(intptr_t& window) = 0;
    virtual HRESULT SetCaption(const std::string& caption) = 0;
    virtual HRESULT SetVisible(bool visible) = 0;
    // The plug-in window shown in the panel, a handle (window_types.h); 0 detaches it.
    virtual HRESULT SetWindow(intptr_t window) = 0;
    virtual HRESULT GetColor(int32_t& color) = 0;
};

// The loaded plug-ins in load order.
struct IPluginList : virtual IInterface {
    static constexpr GUID iid = make_guid("{ADA92468-3B98-4995-8005-BAA803CEDEE3}");
    using Parent = IInterface;
    virtual HRESULT GetCount(int32_t& count) = 0;
    virtual HRESULT GetItem(int32_t index, ComPtr<IPluginItem>& item) = 0;
};

struct IPluginItem : virtual IInterface {
    static constexpr GUID iid = make_guid("{2A59232B-9066-4987-BFDF-56D772CE0B0F}");
    using Parent = IInterface;
    // The object that the plug-in's create_object returned.
    virtual HRESULT GetInstance(ComPtr<IInterface>& instance) = 0;
};

struct IProject : virtual IInterface {
    static constexpr GUID iid = make_guid("{0BD68E8F-B4AF-4CA3-A9DF-A641B5F8880F}");
    using Parent = IInterface;
    // The top-level entities in project order.
    virtual HRESULT GetEntities(ComPtr<IEntityList>& entities) = 0;
    virtual HRESULT GetSelection(ComPtr<ISelection>& selection) = 0;
    virtual HRESULT GetBoundingBox(ComPtr<IBoundingBox>& box) = 0;
    virtual HRESULT GetModified(bool& modified) = 0;
    virtual HRESULT SetModified(bool modified) = 0;
    virtual HRESULT GetTag(std::string& tag) = 0;
    // A day number counted from 1899-12-30, the time as its fraction.
    virtual HRESULT GetDate(double& date) = 0;
    virtual HRESULT GetCustomer(std::string& customer) = 0;
    virtual HRESULT GetDesigner(std::string& designer) = 0;
    virtual HRESULT GetComment(std::string& comment) = 0;
    virtual HRESULT GetFileName(std::string& file_name) = 0;
};

struct ISelection : virtual IInterface {
    static constexpr GUID iid = make_guid("{A4788786-22BF-456D-B5F1-0E86475EF8D3}");
    using Parent = IInterface;
    // The selected entities in selection order.
    virtual HRESULT GetEntities(ComPtr<IEntityList>& entities) = 0;
    virtual HRESULT Clear() = 0;
    // Appends the entity; one already selected keeps its place.
    virtual HRESULT Add(IEntity* entity) = 0;
    virtual HRESULT Refresh() = 0;
};

struct IEntityList : virtual IInterface {
    static constexpr GUID iid = make_guid("{E7E71421-7969-4B60-9776-1D3E3717250C}");
    using Parent = IInterface;
    virtual HRESULT GetCount(int32_t& count) = 0;
    // Index from 0; an index out of range fails.
    virtual HRESULT GetItem(int32_t index, ComPtr<IEntity>& entity) = 0;
};

struct IEntity : virtual IInterface {
    static constexpr GUID iid = make_guid("{DC7000AF-B69B-4F49-97F5-82A2070249DE}");
    using Parent = IInterface;
    virtual HRESULT GetName(std::string& name) = 0;
    virtual HRESULT GetWidth(double& width) = 0;
    virtual HRESULT GetHeight(double& height) = 0;
    virtual HRESULT GetDepth(double& depth) = 0;
    virtual HRESULT GetProperties(ComPtr<IPropertyList>& properties) = 0;
    // The world box of the entity and everything it holds.
    virtual HRESULT GetBoundingBox(ComPtr<IBoundingBox>& box) = 0;
    // Nil at the top level.
    virtual HRESULT GetParent(ComPtr<IEntity>& parent) = 0;
    virtual HRESULT GetIdentity(ComPtr<IEntityIdentity>& identity) = 0;
    virtual HRESULT GetChildren(ComPtr<IEntityList>& children) = 0;
};

struct IPartEntity : virtual IEntity {
    static constexpr GUID iid = make_guid("{EFB7C78B-CD38-474E-9373-88D515AD2B83}");
    using Parent = IEntity;
    virtual HRESULT GetThickness(double& thickness) = 0;
    virtual HRESULT GetCncEnabled(bool& enabled) = 0;
    // How many of the two length edges and of the two width edges carry a veneer.
    virtual HRESULT GetVeneerLengthCount(int32_t& count) = 0;
    virtual HRESULT SetVeneerLengthCount(int32_t count) = 0;
    virtual HRESULT GetVeneerWidthCount(int32_t& count) = 0;
    virtual HRESULT SetVeneerWidthCount(int32_t count) = 0;
    virtual HRESULT GetMaterialPlacement(ComPtr<IMaterialPlacement>& placement) = 0;
};

// A group of entities; its members are its children.
struct IGroupEntity : virtual IEntity {
    static constexpr GUID iid = make_guid("{247FE6F2-593A-4922-87EF-7C7F22687550}");
    using Parent = IEntity;
};

// An entity other than a part whose edges carry veneers.
struct IEdgedEntity : virtual IInterface {
    static constexpr GUID iid = make_guid("{4E44DAEB-BECC-4EBB-BD76-E14F2FC22533}");
    using Parent = IInterface;
    virtual HRESULT GetVeneerLengthCount(int32_t& count) = 0;
    virtual HRESULT SetVeneerLengthCount(int32_t count) = 0;
    virtual HRESULT GetVeneerWidthCount(int32_t& count) = 0;
    virtual HRESULT SetVeneerWidthCount(int32_t count) = 0;
};

struct IMaterialPlacement : virtual IInterface {
    static constexpr GUID iid = make_guid("{90C6136D-9027-4805-B0E1-918ADB3C00A8}");
    using Parent = IInterface;
    virtual HRESULT GetTextureFile(std::string& path) = 0;
    virtual HRESULT GetRotation(float& rotation) = 0;
    virtual HRESULT GetMaterial(ComPtr<IMaterial>& material) = 0;
};

struct IMaterial : virtual IInterface {
    static constexpr GUID iid = make_guid("{AA111350-0CB2-448D-95CB-699B00E3E64A}");
    using Parent = IInterface;
    virtual HRESULT GetName(std::string& name) = 0;
};

struct IPropertyList : virtual IInterface {
    static constexpr GUID iid = make_guid("{7EABCDA2-E5C9-48FA-A2E0-45D4391CA899}");
    using Parent = IInterface;
    // Empty for a property that was never set.
    virtual HRESULT GetValue(const std::string& key, std::string& value) = 0;
    // An empty value removes the property.
    virtual HRESULT SetValue(const std::string& key, const std::string& value) = 0;
};

struct IBoundingBox : virtual IInterface {
    static constexpr GUID iid = make_guid("{79361390-F526-4F22-8AE4-A9534985FF4C}");
    using Parent = IInterface;
    virtual HRESULT GetMinX(double& v) = 0;
    virtual HRESULT GetMinY(double& v) = 0;
    virtual HRESULT GetMinZ(double& v) = 0;
    virtual HRESULT GetMaxX(double& v) = 0;
    virtual HRESULT GetMaxY(double& v) = 0;
    virtual HRESULT GetMaxZ(double& v) = 0;
    virtual HRESULT GetSizeX(double& v) = 0;
    virtual HRESULT GetSizeY(double& v) = 0;
    virtual HRESULT GetSizeZ(double& v) = 0;
};

struct IEntityIdentity : virtual IInterface {
    static constexpr GUID iid = make_guid("{8662ABA2-9DCE-41A1-9474-2D4D3064096C}");
    using Parent = IInterface;
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
    virtual HRESULT GetUid(std::string& uid) = 0;
};
