#pragma once
// The stand-in host's project: its entities in a tree, the selection, the project's texts
// (tag, customer, designer, comment), date, file name and modified flag. It answers the
// type-library view (IProject) and the native view (INProject, IViewUpdater).
//
// Every change made through the interfaces marks the project modified, as the host does for any
// edit; SetModified is what the plug-ins call to put the flag back, and it is logged.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/interfaced_object.h"
#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"
#include "platform/host/call_log.h"
#include "platform/host/entity.h"
#include "platform/host/selection.h"
#include "platform/host/uid_index.h"
#include "platform/runtime/exception.h"

namespace host {

// A project change the host refuses (a duplicate uid, filing an entity under itself ...).
class EProjectError : public Exception {
public:
    using Exception::Exception;
};

// Uids are random: their first and last eight bytes mixed are as good a hash as any.
struct ProjectInfo {
    std::string tag;
    double date = 0;  // day number from 1899-12-30
    std::string customer;
    std::string designer;
    std::string comment;
    std::string file_name;
};

class CProject : public CInterfacedObject,
                 public virtual IProject,
                 public virtual INProject,
                 public virtual IViewUpdater {
public:
    explicit CProject(std::shared_ptr<CallLog> log);
    ~CProject() override;

    // The host's side, unlogged.
    ProjectInfo& info() { return _info; }
    const ProjectInfo& info() const { return _info; }
    bool modified() const { return _modified; }
    void set_modified(bool modified) { _modified = modified; }
    void mark_modified() {
        _modified = true;
        if (on_change) on_change();
    }
    // Called after every change made through the interfaces, and when a plug-in sets the
    // modified flag; empty: nobody. A window that shows the project follows it with this,
    // whatever input led a plug-in to the change.
    std::function<void()> on_change;
    CallLog& log() { return *_log; }
    CSelection& selection() { return *_selection; }
    const CSelection& selection() const { return *_selection; }
    const std::vector<ComPtr<CEntity>>& entities() const { return _entities; }

    // A new entity filed at the end of parent's members (nil: the top level). A state without
    // uid gets a new one; a uid already in the project raises EProjectError.
    ComPtr<CEntity> add_entity(EntityState state, CEntity* parent = nullptr);
    // The live entity with that uid; nil when there is none.
    CEntity* find(const GUID& uid) const;
    CEntity* find(const std::string& uid_text) const;
    // The first entity (in walk order) of that name; nil when there is none.
    CEntity* find_by_name(const std::string& name) const;
    // Every live entity, parents before their members, in project order.
    void walk(const std::function<void(CEntity&)>& visit) const;
    Bounds world_bounds() const;

    // Files entity at the end of parent's members (nil: the top level). Filing an entity under
    // itself or one of its members, or under an entity of another project, raises EProjectError.
    void file_under(CEntity* entity, CEntity* parent);
    // Removes the entity and everything it holds from the project and the selection.
    void delete_entity(CEntity* entity);
    // A copy of the entity and everything it holds, with new uids and without links, filed
    // right after the original.
    ComPtr<CEntity> clone_entity(CEntity* entity);
    // Forgets every entity (the selection object stays, empty).
    void clear();

    // IProject
    HRESULT GetEntities(ComPtr<IEntityList>& entities) override;
    HRESULT GetSelection(ComPtr<ISelection>& selection) override;
    HRESULT GetBoundingBox(ComPtr<IBoundingBox>& box) override;
    HRESULT GetModified(bool& modified) override;
    HRESULT SetModified(bool modified) override;
    HRESULT GetTag(std::string& tag) override;
    HRESULT GetDate(double& date) override;
    HRESULT GetCustomer(std::string& customer) override;
    HRESULT GetDesigner(std::string& designer) override;
    HRESULT GetComment(std::string& comment) override;
    HRESULT GetFileName(std::string& file_name) override;
    // INProject
    ComPtr<INEntityIterator> GetChildren() override;
    ComPtr<INSelection> GetSelection() override;
    ComPtr<IViewUpdater> GetViewUpdater() override;
    ComPtr<INBlock> CreateBlock() override;
    ComPtr<INMesh> CreateMesh() override;
    // IViewUpdater
    void RedrawViews() override;
    void UpdateViews() override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    friend class CEntity;
    std::vector<ComPtr<CEntity>>& container_of(CEntity* entity);
    // Takes the entity out of the list that holds it.
    void remove_from_container(CEntity* entity);
    void unindex(CEntity* entity);
    ComPtr<CEntity> create(EntityKind kind);
    void forget_entities();

    std::shared_ptr<CallLog> _log;
    ProjectInfo _info;
    bool _modified = false;
    std::vector<ComPtr<CEntity>> _entities;
    UidIndex _index;  // live entities by uid
    ComPtr<CSelection> _selection;
};

}  // namespace host
