// The status glue between plug-ins and the host, and the mesh records handed to the host.
#include <gtest/gtest.h>

#include <cstring>

#include "base/interfaced_object.h"
#include "base/tapi/host_status.h"
#include "base/tapi/interface_cast.h"
#include "base/tapi/mesh.h"
#include "base/tapi/type_library.h"

namespace {

// Reports a count of 3 and fails every item lookup with E_FAIL, so it exercises ole_get on both a
// success and a failure.
class CList3 : public CInterfacedObject, public virtual IEntityList {
public:
    HRESULT GetCount(int32_t& count) override {
        count = 3;
        return S_OK;
    }
    HRESULT GetItem(int32_t, ComPtr<IEntity>&) override { return E_FAIL; }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IEntityList>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

TEST(HostStatus, FailuresBecomeExceptionsAndExceptionsBecomeFailures) {
    ComPtr<IEntityList> list = make_object<CList3>();
    // On success, ole_get returns the value the method wrote into its last argument.
    EXPECT_EQ(ole_get(list, &IEntityList::GetCount), 3);
    try {
        // A failing status becomes an EOleSysError that carries the status, shown in hex in its
        // message.
        ole_get(list, &IEntityList::GetItem, 0);
        ADD_FAILURE();
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode(), E_FAIL);
        EXPECT_STREQ(e.what(), "The host call failed with status 0x80004005");
    }
    ComPtr<IEntityList> none;
    // An empty interface pointer raises the same exception.
    EXPECT_THROW(ole_get(none, &IEntityList::GetCount), EOleSysError);

    // safecall maps a normal return to S_OK and any escaping exception to E_UNEXPECTED.
    EXPECT_EQ(safecall([] {}), S_OK);
    EXPECT_EQ(safecall([] { throw std::runtime_error("x"); }), E_UNEXPECTED);
    // CList3 answers only IEntityList, so asking it for IEntity raises EIntfCastError.
    EXPECT_THROW(as_interface<IEntity>(list), EIntfCastError);
}

TEST(MeshRecords, FlaggedIndicesAreStoredAsTheirComplements) {
    // A flagged index i is stored as -(i + 1), so flagged 1 becomes -2; unflagged indices are
    // stored unchanged.
    TMeshTriangle t = make_mesh_triangle(1, 2, 3, true, false, false);
    EXPECT_EQ(t.a, -2);
    EXPECT_EQ(t.b, 2);
    EXPECT_EQ(t.c, 3);
    TMeshQuad q = make_mesh_quad(0, 1, 2, 3, true, true, true, true);
    EXPECT_EQ(q.a, -1);
    EXPECT_EQ(q.d, -4);
    // mesh_index undoes the complement: -4 gives back 3.
    EXPECT_EQ(mesh_index(q.d), 3);
    EXPECT_TRUE(mesh_index_flagged(q.a));

    TMeshVertex v = make_mesh_vertex(half3(1, 2, 3), half3(0, 0, 1), half2(0.5, 0.25));
    float raw[8];
    // The vertex reads back as eight floats: position, then normal, then texture coordinates.
    std::memcpy(raw, &v, sizeof raw);
    EXPECT_EQ(raw[2], 3.0f);
    EXPECT_EQ(raw[5], 1.0f);
    EXPECT_EQ(raw[7], 0.25f);

    TMeshPart p = make_mesh_part(make_mesh_range(0, 33), make_mesh_range(0, 32), make_mesh_range(0, 15), 0.5);
    // The value field sits 24 bytes in, after the three ranges.
    EXPECT_EQ(reinterpret_cast<const char*>(&p.value) - reinterpret_cast<const char*>(&p), 24);
    EXPECT_EQ(p.quads.last, 15);
}

}  // namespace
