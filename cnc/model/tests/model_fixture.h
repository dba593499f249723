/*
 * The ModelTest fixture gives each test a new program, sets the plate variables in the shared
 * calculator, and attaches a listener that counts program_changed calls. Its group() and work()
 * builders create a CTestGroup or CTestWork through the program's CCNC, set the name and offset,
 * and then add the element to a parent. Both element types answer their own interface in
 * get_interface before falling back to CEntity. Their template constructors serve clone_of and
 * serie_copy_of. The two listeners record notifications so tests can count or inspect them.
 */
#pragma once
// Test-only elements and listeners for the model's tests: a plain group and a work with a side,
// a depth and glued-end flags, just enough to build trees against the base entity. Their series
// copies shift the offset x by distance * ix so that copy positions can be told apart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/event_registry.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/entity.h"
#include "cnc/model/program.h"
#include "platform/runtime/float_text.h"

namespace model_test {

// Copy 0 keeps the template's offset. For ix 2 with x "5" and distance "10", x becomes "5+(10)*2".
inline TPoint3DExp shifted(IEntityCNC* tmpl, int ix) {
    TPoint3DExp offset = tmpl->get_offset_exp();
    if (ix >= 1) offset.x += "+(" + tmpl->get_serie().distanceExp + ")*" + rt::int_to_str(ix);
    return offset;
}

class CTestGroup : public CEntity, public virtual IGroupCNC {
public:
    explicit CTestGroup(CCNC* owner) : CEntity(owner) {}
    CTestGroup(CCNC* owner, IEntityCNC* tmpl) : CEntity(owner, tmpl) {}
    CTestGroup(CCNC* owner, IEntityCNC* tmpl, int ix) : CEntity(owner, tmpl, ix) { _offset_exp = shifted(tmpl, ix); }
    ComPtr<IEntityCNC> clone() override { return clone_of(this); }
    ComPtr<IEntityCNC> create_serie_copy(int ix) override {
        // Setting fail_copies makes every group's series copy throw until the flag is reset,
        // because it is static.
        if (fail_copies) throw Exception("copy refused");
        return serie_copy_of(this, ix);
    }
    static inline bool fail_copies = false;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IGroupCNC>(this, iid, obj) || CEntity::get_interface(iid, obj);
    }
};

class CTestWork : public CEntity, public virtual ILeafCNC {
public:
    explicit CTestWork(CCNC* owner) : CEntity(owner) {}
    // The template must support ILeafCNC, since copy_work queries it for the work fields.
    CTestWork(CCNC* owner, IEntityCNC* tmpl) : CEntity(owner, tmpl) { copy_work(tmpl); }
    CTestWork(CCNC* owner, IEntityCNC* tmpl, int ix) : CEntity(owner, tmpl, ix) {
        copy_work(tmpl);
        _offset_exp = shifted(tmpl, ix);
    }
    ComPtr<IEntityCNC> clone() override { return clone_of(this); }
    ComPtr<IEntityCNC> create_serie_copy(int ix) override { return serie_copy_of(this, ix); }

    TSide get_side() override { return _side; }
    TSide get_workingSide() override { return _side; }
    TTool get_tool() override { return empty_tool(); }
    std::string get_depth_expression() override { return _depth; }
    // Reading the depth raises the error flag when the expression gives NaN, so a read alone can
    // raise it.
    double get_depth() override {
        double v = CalculCNC().CalcToFloat(_depth);
        if (std::isnan(v)) raise_error();
        return v;
    }
    bool get_through() override { return false; }
    bool get_glueEndX() override { return _glueX; }
    bool get_glueEndY() override { return _glueY; }
    TCorner get_cornerIN() override { return aLB; }
    TCorner get_workingCorner() override { return aLB; }
    bool get_force_inherited() override { return false; }
    void set_depth_expression(const std::string& e) override { assign(_depth, e); }
    void set_side(TSide s) override { assign(_side, s); }
    void set_workingSide(TSide s) override { assign(_side, s); }
    // Tool, through, corners and force-inherited are fixed values here, and their setters ignore
    // their argument.
    void set_tool(const TTool&) override {}
    void set_through(bool) override {}
    void set_glueEndX(bool v) override { assign(_glueX, v); }
    void set_glueEndY(bool v) override { assign(_glueY, v); }
    void set_cornerIN(TCorner) override {}
    void set_workingCorner(TCorner) override {}
    void set_force_inherited(bool) override {}

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<ILeafCNC>(this, iid, obj) || CEntity::get_interface(iid, obj);
    }

private:
    void copy_work(IEntityCNC* tmpl) {
        auto work = query<ILeafCNC>(tmpl);
        _side = work->get_side();
        _depth = work->get_depth_expression();
        _glueX = work->get_glueEndX();
        _glueY = work->get_glueEndY();
    }
    TSide _side = Side0;
    // The default depth "10" evaluates without any variable.
    std::string _depth = "10";
    bool _glueX = false;
    bool _glueY = false;
};

class CProgramListener : public CInterfacedObject, public virtual IProgramCNC_events {
public:
    // calls is incremented before the optional on_change hook runs.
    void program_changed(const ComPtr<IProgramCNC>&) override {
        ++calls;
        if (on_change) on_change();
    }
    int calls = 0;
    std::function<void()> on_change;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IProgramCNC_events>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

class CEntityListener : public CInterfacedObject, public virtual IEntityCNC_events {
public:
    // Each notified element is kept in arrival order.
    void entity_changed(const ComPtr<IEntityCNC>& element) override { changed.push_back(element); }
    std::vector<ComPtr<IEntityCNC>> changed;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IEntityCNC_events>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

// A program with the plate variables set, a listener counting program_changed, and builders.
class ModelTest : public ::testing::Test {
protected:
    ModelTest() {
        // Tests depend on these values, for example LPX/2 = 300.
        CalculCNC().SetVariables("LPX=600\r\nLPY=400\r\nLPZ=18\r\n");
        // Default member initialisers run before this body, so program and listener already exist;
        // the destructor disconnects the same pair.
        ConnectEventTarget(program.get(), listener.get(), "test listener");
    }
    ~ModelTest() override { DisconnectEventTarget(program.get(), listener.get()); }

    // The CCNC behind the program is the owner passed to every element the builders create.
    CCNC* cnc() { return static_cast<CCNC*>(entity_object_of(program)); }

    template <class T>
    ComPtr<IEntityCNC> element(const ComPtr<IEntityCNC>& parent, const std::string& name, const TPoint3DExp& offset) {
        ComPtr<IEntityCNC> e = make_object<T>(cnc());
        e->set_name(name);
        e->set_offset_exp(offset);
        parent->add(e);
        return e;
    }
    ComPtr<IEntityCNC> group(const ComPtr<IEntityCNC>& parent, const std::string& name, TPoint3DExp offset = {"0", "0", "0"}) {
        return element<CTestGroup>(parent, name, offset);
    }
    ComPtr<IEntityCNC> work(const ComPtr<IEntityCNC>& parent, const std::string& name, TPoint3DExp offset = {"0", "0", "0"}) {
        return element<CTestWork>(parent, name, offset);
    }
    // The series is active, with a zero length and angle and a distance of "10" unless one is
    // given.
    static TSerie serie(const std::string& quantity, const std::string& distance = "10") {
        TSerie s;
        s.active = true;
        s.quantityExp = quantity;
        s.lengthExp = "0";
        s.distanceExp = distance;
        s.angleExp = "0";
        return s;
    }
    static std::vector<std::string> names(const ComPtr<IEntityCNC>& list) {
        std::vector<std::string> out;
        // Names are listed in the list's current order.
        for (int i = 0; i < list->get_count(); ++i) out.push_back(list->get_item(i)->get_name());
        return out;
    }

    ComPtr<IProgramCNC> program = new_program("EMPTY", "ProgramNr0001", "Drills and cuts");
    ComPtr<CProgramListener> listener = make_object<CProgramListener>();
};

}  // namespace model_test
