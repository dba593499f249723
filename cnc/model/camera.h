#pragma once
// The saved view of a program's editor. An element of the program, never one of its children;
// its setters report nothing.
#include "cnc/model/entity.h"

class CCamera : public CEntity, public virtual ICamera {
public:
    explicit CCamera(CCNC* owner) : CEntity(owner) {}
    CCamera(CCNC* owner, IEntityCNC* tmpl);

    TViewFrom get_view_from() override { return _view_from; }
    double get_scene_scale() override { return _scene_scale; }
    float3 get_position() override { return _position; }
    void set_view_from(TViewFrom value) override { _view_from = value; }
    void set_scene_scale(double value) override { _scene_scale = value; }
    void set_position(const float3& value) override { _position = value; }

    ComPtr<IEntityCNC> clone() override { return clone_of(this); }
    ComPtr<IEntityCNC> create_serie_copy(int) override { return clone(); }

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    TViewFrom _view_from = vFront;
    double _scene_scale = 0;
    float3 _position;
};
