/*
 * Copies a template camera's view direction, scene scale and position. It answers the camera
 * interface before falling back to the entity's own.
 */
#include "cnc/model/camera.h"

#include "base/tapi/interface_cast.h"

CCamera::CCamera(CCNC* owner, IEntityCNC* tmpl) : CEntity(owner, tmpl) {
    auto camera = as_interface<ICamera>(tmpl);
    _view_from = camera->get_view_from();
    _scene_scale = camera->get_scene_scale();
    _position = camera->get_position();
}

bool CCamera::get_interface(const GUID& iid, void** obj) {
    return answer<ICamera>(this, iid, obj) || CEntity::get_interface(iid, obj);
}
