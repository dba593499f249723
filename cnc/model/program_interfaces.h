#pragma once
// The program (the root element of a CNC program tree), its board, its saved view and the
// listener of program changes.
#include <string>

#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"
#include "cnc/model/entity_interfaces.h"
#include "cnc/model/model_enums.h"
#include "platform/runtime/date_time.h"

struct IPlateCNC;
struct ICamera;
struct IDimensionsCNC;
struct IDrillCNC;
struct ILineCNC;
struct IArcCNC;
struct IBezierCNC;
struct IOutlineGroupCNC;
struct ISetupGroupCNC;
struct IHelperCNC;

using TDateTime = rt::DateTime;

struct IProgramCNC : virtual IEntityCNC {
    static constexpr GUID iid = make_guid("{5ADC44F7-4EC9-4512-BB8D-C5EDE928D09F}");
    using Parent = IEntityCNC;

    // Version of the XML the program was read from.
    virtual int get_xml_file_version() = 0;
    // Name of the host part the program belongs to, and the host project's fields.
    virtual std::string get_TRVK_name() = 0;
    virtual std::string get_TRVK_number() = 0;
    virtual TDateTime get_TRVK_date() = 0;
    virtual std::string get_TRVK_customer() = 0;
    virtual std::string get_TRVK_designer() = 0;
    virtual std::string get_TRVK_comments() = 0;
    virtual ComPtr<INProject> get_TRVK_nproject() = 0;
    virtual ComPtr<IPlateCNC> get_plate() = 0;
    // The host part's barcode, also stored in the part.
    virtual std::string get_barcodeValue() = 0;
    virtual std::string get_barcodeValueTAGS() = 0;
    // Made on first use.
    virtual ComPtr<IDimensionsCNC> get_dimensions() = 0;
    virtual ComPtr<ICamera> get_camera() = 0;
    // Some active exported work lies on the reverse face.
    virtual bool has_revers() = 0;
    virtual void set_xml_file_version(int version) = 0;
    virtual void set_TRVK_name(const std::string& value) = 0;
    virtual void set_TRVK_number(const std::string& value) = 0;
    virtual void set_TRVK_date(TDateTime value) = 0;
    virtual void set_TRVK_customer(const std::string& value) = 0;
    virtual void set_TRVK_designer(const std::string& value) = 0;
    virtual void set_TRVK_comments(const std::string& value) = 0;
    virtual void set_TRVK_nproject(const ComPtr<INProject>& project) = 0;
    virtual void set_camera(const ComPtr<ICamera>& camera) = 0;
    // A new empty board and no children.
    virtual void reset() = 0;
    // Removes every child that is not an outline group.
    virtual void clear_works() = 0;
    virtual void clear_dimensions() = 0;
    // check_errors on every element of the tree.
    virtual void check_all_errors() = 0;
    // Factories: new elements with their default values, not yet in the tree.
    virtual ComPtr<IDrillCNC> new_drill() = 0;
    virtual ComPtr<IGroupCNC> new_group() = 0;
    virtual ComPtr<ILineCNC> new_line() = 0;
    virtual ComPtr<IArcCNC> new_arc() = 0;
    virtual ComPtr<IBezierCNC> new_bezier() = 0;
    virtual ComPtr<IOutlineGroupCNC> new_outline_group() = 0;
    virtual ComPtr<ISetupGroupCNC> new_setup_group() = 0;
    virtual ComPtr<IHelperCNC> new_helper() = 0;
};

// The board of a program, sizes in millimetres.
struct IPlateCNC : virtual IInterface {
    static constexpr GUID iid = make_guid("{9A7B65BD-6E58-4AAB-AEF9-85C9E6058E98}");
    using Parent = IInterface;
    virtual double get_width() = 0;
    virtual double get_height() = 0;
    virtual double get_thickness() = 0;
    virtual float3 get_dimensions() = 0;
    // The board's own offset (not the element offset of IEntityCNC).
    virtual float3 get_offset() = 0;
    virtual ComPtr<IPartEntity> get_trvkPart() = 0;
    virtual bool get_dimReverse() = 0;
    // The board lies rotated in the machine.
    virtual bool get_rotateInCnc() = 0;
    virtual bool get_show_part_works() = 0;
    virtual bool get_show_part_axis() = 0;
    // Rounded to the settings' plate precision.
    virtual void set_dimensions(const float3& size) = 0;
    virtual void set_offset(const float3& offset) = 0;
    virtual void set_trvkPart(const ComPtr<IPartEntity>& part) = 0;
    virtual void set_dimReverse(bool value) = 0;
    virtual void set_rotateInCnc(bool value) = 0;
    virtual void set_show_part_works(bool value) = 0;
    virtual void set_show_part_axis(bool value) = 0;
};

// The saved view of a program.
struct ICamera : virtual IInterface {
    static constexpr GUID iid = make_guid("{0B9A5D7C-1CB9-48CF-8877-23114E9A3851}");
    using Parent = IInterface;
    virtual TViewFrom get_view_from() = 0;
    virtual double get_scene_scale() = 0;
    virtual float3 get_position() = 0;
    virtual void set_view_from(TViewFrom value) = 0;
    virtual void set_scene_scale(double value) = 0;
    virtual void set_position(const float3& value) = 0;
};

// Listener of program changes: told once per outermost update of the program.
struct IProgramCNC_events : virtual IInterface {
    static constexpr GUID iid = make_guid("{3938F008-167C-4B93-B2F6-57C78BE0B52F}");
    using Parent = IInterface;
    virtual void program_changed(const ComPtr<IProgramCNC>& program) = 0;
};
