#pragma once
// The program: the root element of a CNC program tree. Beside its children it holds the board,
// the saved view, the dimension list and the link to its host part and project; its factories
// make new elements with their default values; every change of any of its elements reaches its
// listeners as one program_changed per outermost update.
#include <string>

#include "cnc/model/entity.h"

class CCNC : public CEntity, public virtual IProgramCNC {
public:
    CCNC(const std::string& aTRVK_name, const std::string& aID, const std::string& aName);
    ~CCNC() override;

    int get_xml_file_version() override { return _xml_file_version; }
    std::string get_TRVK_name() override { return _TRVK_name; }
    std::string get_TRVK_number() override { return _TRVK_number; }
    TDateTime get_TRVK_date() override { return _TRVK_date; }
    std::string get_TRVK_customer() override { return _TRVK_customer; }
    std::string get_TRVK_designer() override { return _TRVK_designer; }
    std::string get_TRVK_comments() override { return _TRVK_comments; }
    ComPtr<INProject> get_TRVK_nproject() override { return _TRVK_nproject; }
    ComPtr<IPlateCNC> get_plate() override { return _plate; }
    std::string get_barcodeValue() override;
    std::string get_barcodeValueTAGS() override { return "CCNC.get_barcodeValueTAGS ()"; }
    ComPtr<IDimensionsCNC> get_dimensions() override;
    ComPtr<ICamera> get_camera() override { return _camera; }
    bool has_revers() override;
    void set_xml_file_version(int version) override { _xml_file_version = version; }
    void set_TRVK_name(const std::string& value) override { _TRVK_name = value; }
    void set_TRVK_number(const std::string& value) override { _TRVK_number = value; }
    void set_TRVK_date(TDateTime value) override { _TRVK_date = value; }
    void set_TRVK_customer(const std::string& value) override { _TRVK_customer = value; }
    void set_TRVK_designer(const std::string& value) override { _TRVK_designer = value; }
    void set_TRVK_comments(const std::string& value) override { _TRVK_comments = value; }
    void set_TRVK_nproject(const ComPtr<INProject>& project) override { _TRVK_nproject = project; }
    void set_camera(const ComPtr<ICamera>& camera) override { _camera = camera; }
    void reset() override;
    void clear_works() override;
    void clear_dimensions() override;
    void check_all_errors() override;
    ComPtr<IDrillCNC> new_drill() override;
    ComPtr<IGroupCNC> new_group() override;
    ComPtr<ILineCNC> new_line() override;
    ComPtr<IArcCNC> new_arc() override;
    ComPtr<IBezierCNC> new_bezier() override;
    ComPtr<IOutlineGroupCNC> new_outline_group() override;
    ComPtr<ISetupGroupCNC> new_setup_group() override;
    ComPtr<IHelperCNC> new_helper() override;
    // The same with the given id: an element read back keeps its stored one.
    ComPtr<IDrillCNC> new_drill(std::string id);
    ComPtr<IGroupCNC> new_group(std::string id);
    ComPtr<ILineCNC> new_line(std::string id);
    ComPtr<IArcCNC> new_arc(std::string id);
    ComPtr<IBezierCNC> new_bezier(std::string id);
    ComPtr<IOutlineGroupCNC> new_outline_group(std::string id);
    ComPtr<ISetupGroupCNC> new_setup_group(std::string id);
    ComPtr<IHelperCNC> new_helper(std::string id);

    // A program is not an element of another program: it cannot be copied as one.
    ComPtr<IEntityCNC> clone() override;
    ComPtr<IEntityCNC> create_serie_copy(int index) override;

    // The program's lock fired: its listeners hear program_changed.
    void onChanged(IInterface* sender, uint32_t flags) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    friend class CEntity;

    ComPtr<IDimensionsCNC> _dimensions;
    int _xml_file_version = 0;
    std::string _TRVK_name;
    ComPtr<INProject> _TRVK_nproject;
    std::string _TRVK_number;
    TDateTime _TRVK_date = 0;
    std::string _TRVK_customer;
    std::string _TRVK_designer;
    std::string _TRVK_comments;
    ComPtr<IPlateCNC> _plate;
    ComPtr<ICamera> _camera;

    CEntity* _members = nullptr;  // head of the chain of the program's living elements
};

// An empty program. The editor makes its empty program with "EMPTY", "ProgramNr0001" and
// "Drills and cuts".
ComPtr<IProgramCNC> new_program(const std::string& aTRVK_name, const std::string& aID, const std::string& aName);
