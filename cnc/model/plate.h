#pragma once
// The board of a program. An element of the program (it reports its changes to it) but never
// one of its children.
#include "cnc/model/entity.h"

// IPlateCNC's get_offset is the board's own offset, apart from the element offset of
// IEntityCNC that the same object answers; this layer routes it to a name of its own.
class CPlateOffsetFace : public virtual IPlateCNC {
public:
    float3 get_offset() final { return board_offset(); }

protected:
    virtual float3 board_offset() = 0;
};

class CPlate : public CEntity, public CPlateOffsetFace {
public:
    explicit CPlate(CCNC* owner) : CEntity(owner) {}
    CPlate(CCNC* owner, IEntityCNC* tmpl);

    double get_width() override { return _dimensions.x; }
    double get_height() override { return _dimensions.y; }
    double get_thickness() override { return _dimensions.z; }
    float3 get_dimensions() override { return _dimensions; }
    ComPtr<IPartEntity> get_trvkPart() override { return _trvkPart; }
    bool get_dimReverse() override { return _dimReverse; }
    bool get_rotateInCnc() override { return _rotateInCnc; }
    bool get_show_part_works() override { return _show_part_works; }
    bool get_show_part_axis() override { return _show_part_axis; }
    // Rounded first, so setting the same sizes again reports nothing.
    void set_dimensions(const float3& size) override;
    void set_offset(const float3& offset) override;
    void set_trvkPart(const ComPtr<IPartEntity>& part) override { _trvkPart = part; }
    void set_dimReverse(bool value) override { _dimReverse = value; }
    void set_rotateInCnc(bool value) override { _rotateInCnc = value; }
    void set_show_part_works(bool value) override { _show_part_works = value; }
    void set_show_part_axis(bool value) override { _show_part_axis = value; }

    ComPtr<IEntityCNC> clone() override { return clone_of(this); }
    ComPtr<IEntityCNC> create_serie_copy(int) override { return clone(); }

protected:
    bool get_interface(const GUID& iid, void** obj) override;
    float3 board_offset() override { return _offset; }

private:
    float3 _dimensions;
    float3 _offset;
    ComPtr<IPartEntity> _trvkPart;
    bool _dimReverse = false;
    bool _rotateInCnc = false;
    bool _show_part_works = false;
    bool _show_part_axis = false;
};
