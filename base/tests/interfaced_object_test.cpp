/*
 * Tests reference counting and interface lookup in CInterfacedObject, aggregation through
 * CAggregatedObject, and the GUID helpers. Probes count their destructions in g_destroyed.
 * CSelfRegistering takes and drops a reference while it is being built. CController owns an
 * aggregated CLockLike, whose faces count their references on the controller.
 */
#include "base/interfaced_object.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct IProbe : virtual IInterface {
    static constexpr GUID iid = make_guid("{0B7E4A53-6C0F-4F8E-9E2B-1D2C3A4B5C6D}");
    using Parent = IInterface;
    virtual int value() = 0;
};

struct IProbe2 : virtual IProbe {
    static constexpr GUID iid = make_guid("{1C8F5B64-7D10-4091-AF3C-2E3D4B5C6D7E}");
    using Parent = IProbe;
    virtual int value2() = 0;
};

// The CProbe constructor resets it, so each test counts only its own probe.
int g_destroyed = 0;

class CProbe : public CInterfacedObject, public virtual IProbe {
public:
    CProbe() { g_destroyed = 0; }
    ~CProbe() override { ++g_destroyed; }
    int value() override { return 1; }

protected:
    // Answers its own interface first and falls back to the base class for the rest.
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IProbe>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

// Adds a derived interface on top of a base class that implements its parent.
class CProbe2 : public CProbe, public virtual IProbe2 {
public:
    int value2() override { return 2; }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        // IProbe2 is answered here, and IProbe through the CProbe chain.
        return answer<IProbe2>(this, iid, obj) || CProbe::get_interface(iid, obj);
    }
};

// Registers itself through a temporary reference while constructing.
std::vector<IInterface*> g_table;
class CSelfRegistering : public CInterfacedObject {
public:
    CSelfRegistering() {
        // This reference is released before the constructor returns. The test below expects the
        // object to survive it, with a count of 1 after make_object.
        ComPtr<IInterface> tmp(static_cast<IInterface*>(this));
        g_table.push_back(tmp.get());
    }
};

struct ILockLike : virtual IInterface {
    static constexpr GUID iid = make_guid("{2D906C75-8E21-41A2-B04D-3F4E5C6D7E8F}");
    using Parent = IInterface;
    virtual int ping() = 0;
};

class CLockLike : public CAggregatedObject, public ILockLike {
public:
    using CAggregatedObject::CAggregatedObject;
    int ping() override { return 7; }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<ILockLike>(this, iid, obj) || CAggregatedObject::get_interface(iid, obj);
    }
};

class CController : public CInterfacedObject {
public:
    // The controller becomes the outer object of the lock and holds it through its inner face, so
    // the controller's reference does not count on itself.
    CController() { _lock = ComPtr<IInterface>(CInterfacedObject::create_raw<CLockLike>(static_cast<IInterface*>(this))->inner()); }
    ComPtr<IInterface> _lock;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        // Only ILockLike is forwarded to the aggregated object; everything else is answered by the
        // controller.
        return (iid == ILockLike::iid && answer_from(_lock.get(), iid, obj)) || CInterfacedObject::get_interface(iid, obj);
    }
};

}  // namespace

// create_raw returns an object with no references. The first ComPtr makes the count 1, and
// releasing it destroys the object.
TEST(InterfacedObject, CountsAndDestroysOnLastRelease) {
    CProbe* raw = CInterfacedObject::create_raw<CProbe>();
    EXPECT_EQ(raw->ref_count(), 0);
    {
        ComPtr<IProbe> p(raw);
        EXPECT_EQ(raw->ref_count(), 1);
        EXPECT_EQ(p->value(), 1);
    }
    EXPECT_EQ(g_destroyed, 1);
}

TEST(InterfacedObject, ConstructorMayTakeAndDropReferences) {
    auto obj = make_object<CSelfRegistering>();
    EXPECT_EQ(obj->ref_count(), 1);
    EXPECT_EQ(g_table.back(), static_cast<IInterface*>(obj.get()));
}

// destroy refuses an object that still has references and throws EInvalidPointer. The object
// survives until keep goes out of scope.
TEST(InterfacedObject, DirectDestructionWithReferencesFails) {
    CProbe* raw = CInterfacedObject::create_raw<CProbe>();
    ComPtr<IProbe> keep(raw);
    EXPECT_THROW(CInterfacedObject::destroy(raw), EInvalidPointer);
    EXPECT_EQ(g_destroyed, 0);
}

TEST(InterfacedObject, QueryAnswersDeclaredAndParentInterfaces) {
    auto obj = make_object<CProbe2>();
    auto p2 = query<IProbe2>(obj.get());
    ASSERT_TRUE(p2);
    EXPECT_EQ(p2->value(), 1);
    EXPECT_EQ(p2->value2(), 2);
    EXPECT_TRUE(query<IProbe>(p2));
    EXPECT_FALSE(query<ILockLike>(p2));
    // out is preset to a non-null value to show that a failed query writes null.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(obj->QueryInterface(ILockLike::iid, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    // InnerObject gives one identity whichever face it starts from.
    EXPECT_EQ(InnerObject(p2).get(), InnerObject(query<IProbe>(obj.get())).get());
}

// A face obtained through the controller counts on the controller. The lock keeps its own inner
// identity, and OuterObject of either lock face leads back to the controller.
TEST(AggregatedObject, OuterFacesCountOnControllerAndIdentitiesDiffer) {
    auto ctl = make_object<CController>();
    int before = ctl->ref_count();
    auto lock = query<ILockLike>(ctl.get());
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->ping(), 7);
    EXPECT_EQ(ctl->ref_count(), before + 1);

    auto ctl_id = InnerObject(static_cast<IInterface*>(ctl.get()));
    EXPECT_NE(InnerObject(lock).get(), ctl_id.get());
    EXPECT_EQ(InnerObject(lock).get(), InnerObject(ctl->_lock).get());
    EXPECT_EQ(OuterObject(lock).get(), ctl_id.get());
    EXPECT_EQ(OuterObject(ctl->_lock).get(), ctl_id.get());
}

// Without a controller, the aggregated object is its own outer object and counts its references
// itself.
TEST(AggregatedObject, NilControllerBehavesLikePlainObject) {
    CLockLike* raw = CInterfacedObject::create_raw<CLockLike>(nullptr);
    ComPtr<ILockLike> lock(raw);
    EXPECT_EQ(raw->ref_count(), 1);
    EXPECT_EQ(OuterObject(lock).get(), InnerObject(lock).get());
    EXPECT_EQ(InnerObject(lock).get(), static_cast<IInterface*>(raw->inner()));
}

// Parsing needs braces and accepts lower-case hex, while formatting writes upper case. A non-hex
// character fails the parse. Two new GUIDs differ, and a default-constructed GUID reports itself
// empty.
TEST(Guid, ParsesFormatsAndCompares) {
    constexpr GUID g = make_guid("{86BEDCE1-70C5-4D46-99B6-A5B65BC507D5}");
    EXPECT_EQ(guid_to_string(g), "{86BEDCE1-70C5-4D46-99B6-A5B65BC507D5}");
    EXPECT_EQ(try_parse_guid("{86bedce1-70c5-4d46-99b6-a5b65bc507d5}"), g);
    EXPECT_FALSE(try_parse_guid("86BEDCE1-70C5-4D46-99B6-A5B65BC507D5"));
    EXPECT_FALSE(try_parse_guid("{86BEDCE1-70C5-4D46-99B6-A5B65BC507DZ}"));
    EXPECT_NE(new_guid(), new_guid());
    EXPECT_TRUE(GUID{}.is_empty());
}
